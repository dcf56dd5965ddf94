/*
 * Keeps a selector panel's state apart from its widget. fill collects items from one source into
 * all_, sizes and sorts them, then buildVisible copies the ones matching the name filter into
 * items_ and layout places them and resets the scroll range. Every public index (selected,
 * hovered, applyIndex) refers to items_, so each rebuild of items_ resets them. press, move and
 * release share resizing_, pressHit_ and the press point: a release picks only when the press
 * before it hit an item without starting an edge drag.
 */
#include "selectors/SelectorModel.h"

#include "gamedata/ResourceCategories.h"
#include "gamedata/TextLine.h"
#include "levellib/Level.h"
#include "selectors/SelectorLayout.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>

namespace zotel {

namespace {

// The widest a dragged panel may become; only keeps the arithmetic in range.
constexpr std::int64_t kMaxPanelWidth = 1 << 20;
constexpr int kLinePixels = 8;
// A page scrolls by the client height minus this margin, at least 1 pixel; a 600-pixel client area
// scrolls 396 pixels a page.
constexpr int kPageMargin = 204;

// The names of the textures the level's surfaces use, in order of first use
// (per sector the floor, the ceiling, then per wall mid, bottom, top and
// sign), each name once ignoring case.
std::vector<std::string_view> usedTextureNames(const Level& level)
{
    std::vector<std::string_view> names;
    // Most surfaces share a few table entries: look at each entry once.
    std::vector<char> entrySeen(level.textures.size(), 0);
    // Keys are upper-cased, so "Wall.bm" and "WALL.BM" count once and the first spelling met is
    // the one returned.
    std::unordered_set<std::string> nameSeen;
    auto use = [&](const TextureRef& ref) {
        if (ref.texture == nullptr)
            return;
        const int index = level.textureIndex(ref.texture);
        // A texture not found in the table gives a negative index; it skips the per-entry shortcut
        // but is still deduplicated by name below.
        if (index >= 0) {
            char& seen = entrySeen[static_cast<std::size_t>(index)];
            if (seen != 0)
                return;
            seen = 1;
        }
        if (nameSeen.insert(toUpper(ref.texture->name())).second)
            names.push_back(ref.texture->name());
    };
    for (const auto& sector : level.sectors()) {
        use(sector->floor);
        use(sector->ceiling);
        for (const auto& wall : sector->walls()) {
            use(wall->mid);
            use(wall->bottom);
            use(wall->top);
            use(wall->sign);
        }
    }
    return names;
}

// The data files of the objects of `objectClass`, in object order, each
// name once ignoring case.
std::vector<std::string_view> usedDataNames(const ObjectList& objects, ObjectClass objectClass)
{
    std::vector<std::string_view> names;
    std::unordered_set<std::string> nameSeen;
    for (const auto& object : objects.objects()) {
        // Objects of another class or without a data file add nothing.
        if (object->objectClass != objectClass || object->data == nullptr)
            continue;
        if (nameSeen.insert(toUpper(object->data->name())).second)
            names.push_back(object->data->name());
    }
    return names;
}

void addEntry(std::vector<SelectorItem>& items, const ResourceListEntry& entry)
{
    // Entries without a loaded resource are dropped here, which is why no item holds a null
    // resource.
    if (entry.resource == nullptr)
        return;
    SelectorItem item;
    item.resource = entry.resource.get();
    item.name = entry.name;
    items.push_back(std::move(item));
}

bool containsIgnoringCase(std::string_view text, std::string_view part)
{
    if (part.empty())
        return true;
    if (part.size() > text.size())
        return false;
    // Tries each start position in turn; for text "WALL01.BM" and part "l0", the match is found at
    // start 3.
    for (std::size_t start = 0; start + part.size() <= text.size(); ++start) {
        if (equalsIgnoringCase(text.substr(start, part.size()), part))
            return true;
    }
    return false;
}

} // namespace

SelectorModel::SelectorModel(AssetKind kind) : kind_(kind) {}

int SelectorModel::minimumWidth() const
{
    // move() clamps a dragged width to at least this value.
    return kind_ == AssetKind::Texture ? 290 : 64;
}

void SelectorModel::fill(SelectorSource source, int categoryIndex, const ResourceLists& game,
                         const ResourceLists* project, const Level* level, const ObjectList* objects,
                         const SelectorOptions& options)
{
    // clear() resets the selection, hover and press state before anything is added, so a refill
    // never keeps a selection.
    clear();
    source_ = source;
    options_ = options;
    // Recorded so animates() can tell a project source with no project list.
    hasProjectList_ = project != nullptr;
    const ResourceList& gameList = game.list(kind_);
    switch (source) {
    case SelectorSource::Game: {
        const auto categories = resourceCategories(kind_);
        // Index 0, a negative index or one past the last category shows the whole list.
        if (categoryIndex > 0 && static_cast<std::size_t>(categoryIndex) < categories.size()) {
            for (std::size_t index : filterByCategory(gameList, categories[static_cast<std::size_t>(categoryIndex)]))
                addEntry(all_, gameList.entries()[index]);
        } else {
            for (const ResourceListEntry& entry : gameList.entries())
                addEntry(all_, entry);
        }
        break;
    }
    case SelectorSource::Project:
        if (project != nullptr) {
            for (const ResourceListEntry& entry : project->list(kind_).entries())
                addEntry(all_, entry);
        }
        break;
    case SelectorSource::Used: {
        std::vector<std::string_view> names;
        if (kind_ == AssetKind::Texture) {
            if (level != nullptr)
                names = usedTextureNames(*level);
        } else if (objects != nullptr) {
            names = usedDataNames(*objects, *selectorObjectClass(kind_));
        }
        // The project list is searched first, so a project resource shadows a game resource of the
        // same name; names found in neither list are skipped.
        const ResourceList* projectList = project != nullptr ? &project->list(kind_) : nullptr;
        for (std::string_view name : names) {
            int index = projectList != nullptr ? projectList->indexOf(name) : -1;
            if (index >= 0) {
                addEntry(all_, projectList->entries()[static_cast<std::size_t>(index)]);
                continue;
            }
            index = gameList.indexOf(name);
            if (index >= 0)
                addEntry(all_, gameList.entries()[static_cast<std::size_t>(index)]);
        }
        break;
    }
    }
    // Sizing has to come before sorting, because the default sort key is displayHeight.
    for (SelectorItem& item : all_)
        sizeSelectorItem(kind_, item, options_.textureLimitSize);
    sortSelectorItems(kind_, all_, options_.textureSorting);
    buildVisible();
    layout(panelWidth_, clientHeight_);
}

void SelectorModel::clear()
{
    all_.clear();
    items_.clear();
    selectedIndex_ = -1;
    hoveredIndex_ = -1;
    pressHit_ = false;
    // Laying out the empty list brings the scroll range back to its empty values.
    layout(panelWidth_, clientHeight_);
}

bool SelectorModel::animates() const
{
    if (kind_ == AssetKind::Model)
        return false;
    // The timer runs for every source except a project source filled without a project list.
    return source_ != SelectorSource::Project || hasProjectList_;
}

void SelectorModel::setNameFilter(std::string_view text)
{
    nameFilter_ = std::string(text);
    buildVisible();
    layout(panelWidth_, clientHeight_);
}

void SelectorModel::buildVisible()
{
    // The selected resource is taken before items_ is cleared, because the old index is
    // meaningless in the new list; if the filter still shows that resource, its new index is
    // selected again.
    const SelectorItem* selectedItem = itemAt(selectedIndex_);
    const Resource* selected = selectedItem != nullptr ? selectedItem->resource : nullptr;
    items_.clear();
    selectedIndex_ = -1;
    hoveredIndex_ = -1;
    pressHit_ = false;
    for (const SelectorItem& item : all_) {
        if (!containsIgnoringCase(item.name, nameFilter_))
            continue;
        // Only the first item holding that resource is selected.
        if (selected != nullptr && item.resource == selected && selectedIndex_ < 0)
            selectedIndex_ = static_cast<int>(items_.size());
        items_.push_back(item);
    }
}

const SelectorItem* SelectorModel::itemAt(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= items_.size())
        return nullptr;
    return &items_[static_cast<std::size_t>(index)];
}

void SelectorModel::setSelectedIndex(int index)
{
    selectedIndex_ = itemAt(index) != nullptr ? index : -1;
}

void SelectorModel::setHoveredIndex(int index)
{
    hoveredIndex_ = itemAt(index) != nullptr ? index : -1;
}

int SelectorModel::selectName(std::string_view name)
{
    selectedIndex_ = -1;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (equalsIgnoringCase(items_[i].name, name)) {
            selectedIndex_ = static_cast<int>(i);
            // This scrolls the item's row to 8 pixels below the top; an item at y 180 scrolls to
            // 172, and items in the first row (y 8) scroll to 0. scrollTo clamps the value.
            scrollTo(items_[i].y >= 9 ? items_[i].y - 8 : 0);
            break;
        }
    }
    return selectedIndex_;
}

void SelectorModel::layout(int panelWidth, int clientHeight)
{
    panelWidth_ = panelWidth;
    clientHeight_ = clientHeight;
    const SelectorScrollRange range = layoutSelectorItems(items_, panelWidth, clientHeight);
    scrollMaximum_ = range.maximum;
    scrollPage_ = range.page;
    // Every layout, including one after a filter change or a resize, returns to the top.
    scrollPosition_ = 0;
}

int SelectorModel::scrollLimit() const
{
    // With a maximum of 1000 and a page of 460, positions run from 0 to 541.
    return std::max(scrollMaximum_ - scrollPage_ + 1, 0);
}

void SelectorModel::scrollBy(std::int64_t pixels)
{
    // The sum is formed in 64 bits so that a large step cannot overflow before it is clamped.
    scrollTo(static_cast<int>(std::clamp<std::int64_t>(scrollPosition_ + pixels, 0, scrollLimit())));
}

void SelectorModel::scrollLines(int lines)
{
    scrollBy(std::int64_t{lines} * kLinePixels);
}

void SelectorModel::scrollPages(int pages)
{
    scrollBy(std::int64_t{pages} * std::max(clientHeight_ - kPageMargin, 1));
}

void SelectorModel::scrollTo(int position)
{
    scrollPosition_ = std::clamp(position, 0, scrollLimit());
}

void SelectorModel::scrollToTop()
{
    scrollTo(0);
}

void SelectorModel::scrollToBottom()
{
    // Asking for the maximum lands on scrollLimit() after clamping.
    scrollTo(scrollMaximum_);
}

int SelectorModel::hitTest(int px, int py) const
{
    const std::int64_t areaY = std::int64_t{py} - kItemAreaTop;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const SelectorItem& item = items_[i];
        const std::int64_t top = std::int64_t{item.y} - scrollPosition_;
        // An item's band runs from its top to 32 pixels below its row height, at both edges
        // inclusive. With item y 8, scroll 0 and rowHeight 64, client rows 132 to 228 hit it.
        if (item.x <= px && px <= item.x + item.displayWidth && top <= areaY && areaY <= top + item.rowHeight + 32)
            return static_cast<int>(i);
    }
    return -1;
}

SelectorInfo SelectorModel::info(const SelectorItem& item) const
{
    return selectorInfo(kind_, item.resource, item.name);
}

SelectorInfo SelectorModel::hoverInfo() const
{
    const SelectorItem* item = itemAt(hoveredIndex_);
    return item != nullptr ? info(*item) : SelectorInfo{};
}

SelectorPress SelectorModel::press(int px, int py)
{
    SelectorPress result;
    pressX_ = px;
    pressY_ = py;
    // The press point and this flag feed move() and release().
    resizing_ = px <= kEdgeWidth;
    result.startResize = resizing_;
    // Presses above the item area belong to the buttons and texts there.
    const int hit = py >= kItemAreaTop ? hitTest(px, py) : -1;
    if (hit >= 0) {
        selectedIndex_ = hit;
        result.selectionChanged = true;
    }
    // Only a press on an item may lead to a pick: a press on blank space
    // would otherwise apply the item openSelector preselected.
    pressHit_ = hit >= 0 && !resizing_;
    return result;
}

SelectorMove SelectorModel::move(int px, int py)
{
    SelectorMove result;
    if (resizing_) {
        // Dragging the left edge left widens the panel: with width 290, a press at x 4 and the
        // pointer at x -46, the wanted width is 340. The result is clamped and then laid out,
        // which also scrolls back to the top.
        const std::int64_t wanted = std::int64_t{panelWidth_} + pressX_ - px;
        const int width = static_cast<int>(std::clamp<std::int64_t>(wanted, minimumWidth(), kMaxPanelWidth));
        if (width != panelWidth_) {
            layout(width, clientHeight_);
            result.widthChanged = true;
        }
    }
    if (px < kEdgeWidth) {
        result.sizingCursor = true;
        return result;
    }
    // Hovering is only tested when the pointer is not over the edge strip; a miss sets the hover
    // to -1.
    const int hit = py > kItemAreaTop ? hitTest(px, py) : -1;
    if (hit != hoveredIndex_) {
        hoveredIndex_ = hit;
        result.hoverChanged = true;
        result.infoChanged = true;
    }
    return result;
}

SelectorRelease SelectorModel::release(int px, int py, bool ctrlHeld)
{
    SelectorRelease result;
    result.endResize = resizing_;
    // Both flags are cleared on every release, so a stale press cannot pick on a later release.
    resizing_ = false;
    const bool pressedItem = pressHit_;
    pressHit_ = false;
    // A pick also needs the selected index to still name an item, since a filter change or refill
    // between press and release resets it.
    if (px > 7 && py > kItemAreaTop - 1 && !ctrlHeld && pressedItem && itemAt(selectedIndex_) != nullptr) {
        result.apply = true;
        result.applyIndex = selectedIndex_;
    }
    return result;
}

} // namespace zotel
