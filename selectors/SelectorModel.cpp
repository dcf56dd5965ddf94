#include "selectors/SelectorModel.h"

namespace zotel {

SelectorModel::SelectorModel(AssetKind kind) : kind_(kind) {}
int SelectorModel::minimumWidth() const { return kind_ == AssetKind::Texture ? 290 : 64; }
void SelectorModel::fill(SelectorSource source, int, const ResourceLists&, const ResourceLists*, const Level*,
                         const ObjectList*, const SelectorOptions& options)
{
    source_ = source;
    options_ = options;
    clear();
}
void SelectorModel::clear()
{
    all_.clear();
    items_.clear();
    selectedIndex_ = hoveredIndex_ = -1;
}
bool SelectorModel::animates() const { return false; }
void SelectorModel::setNameFilter(std::string_view text) { nameFilter_ = text; }
const SelectorItem* SelectorModel::itemAt(int) const { return nullptr; }
void SelectorModel::setSelectedIndex(int) {}
void SelectorModel::setHoveredIndex(int) {}
int SelectorModel::selectName(std::string_view) { return -1; }
void SelectorModel::layout(int panelWidth, int clientHeight)
{
    panelWidth_ = panelWidth;
    clientHeight_ = clientHeight;
}
int SelectorModel::scrollLimit() const { return 0; }
void SelectorModel::scrollLines(int) {}
void SelectorModel::scrollPages(int) {}
void SelectorModel::scrollTo(int) {}
void SelectorModel::scrollToTop() {}
void SelectorModel::scrollToBottom() {}
int SelectorModel::hitTest(int, int) const { return -1; }
SelectorInfo SelectorModel::info(const SelectorItem&) const { return {}; }
SelectorInfo SelectorModel::hoverInfo() const { return {}; }
SelectorPress SelectorModel::press(int, int) { return {}; }
SelectorMove SelectorModel::move(int, int) { return {}; }
SelectorRelease SelectorModel::release(int, int, bool) { return {}; }
void SelectorModel::buildVisible() {}
void SelectorModel::sizeItem(SelectorItem&) const {}
const ImageCell* selectorCell(const Resource*, std::uint32_t) { return nullptr; }
SelectorInfo selectorInfo(AssetKind, const Resource*, std::string_view) { return {}; }
bool applyTexturePick(Level&, std::string_view, SelectorTarget) { return false; }
bool applyObjectPick(ObjectList&, AssetKind, std::string_view) { return false; }
std::optional<ObjectClass> selectorObjectClass(AssetKind) { return std::nullopt; }

} // namespace zotel
