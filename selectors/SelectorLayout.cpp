#include "selectors/SelectorLayout.h"

#include "gamedata/ImageResource.h"
#include "gamedata/TextLine.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace zotel {

namespace {

constexpr std::int64_t kSmallArea = 768;
constexpr int kLimitHeight = 128;

bool isImageKind(AssetKind kind)
{
    return kind == AssetKind::Texture || kind == AssetKind::Frame || kind == AssetKind::Animation;
}

// The panel's quicksort over [first, last]: the first element is the pivot,
// a left index runs up over keys at most the pivot's, a right index runs
// down over keys greater than it, out-of-place pairs are exchanged, and the
// pivot goes to the right index. The order it leaves equal keys in is part
// of what the panel shows, so the partition is kept as it is; only the
// recursion goes into the smaller part while the larger one is looped over,
// so that the depth stays logarithmic even when every key is equal.
template <class Compare>
void panelQuicksort(std::vector<std::size_t>& order, std::ptrdiff_t first, std::ptrdiff_t last, const Compare& compare)
{
    while (first < last) {
        const std::size_t pivot = order[static_cast<std::size_t>(first)];
        std::ptrdiff_t left = first;
        std::ptrdiff_t right = last;
        while (left < right) {
            while (left < last && compare(order[static_cast<std::size_t>(left)], pivot) <= 0)
                ++left;
            while (right > first && compare(order[static_cast<std::size_t>(right)], pivot) > 0)
                --right;
            if (left < right)
                std::swap(order[static_cast<std::size_t>(left)], order[static_cast<std::size_t>(right)]);
        }
        std::swap(order[static_cast<std::size_t>(first)], order[static_cast<std::size_t>(right)]);
        if (right - first < last - right) {
            panelQuicksort(order, first, right - 1, compare);
            first = right + 1;
        } else {
            panelQuicksort(order, right + 1, last, compare);
            last = right - 1;
        }
    }
}

template <class Compare>
void sortBy(std::vector<SelectorItem>& items, const Compare& compare)
{
    // The sort moves indices; the items are moved into place once at the end.
    std::vector<std::size_t> order(items.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    panelQuicksort(order, 0, static_cast<std::ptrdiff_t>(items.size()) - 1, compare);
    std::vector<SelectorItem> sorted;
    sorted.reserve(items.size());
    for (std::size_t index : order)
        sorted.push_back(std::move(items[index]));
    items = std::move(sorted);
}

} // namespace

void selectorNaturalSize(AssetKind kind, const Resource* resource, int& width, int& height)
{
    width = 0;
    height = 0;
    if (kind == AssetKind::Model) {
        width = height = SelectorModel::kModelSize;
        return;
    }
    if (kind == AssetKind::Sound) {
        width = height = SelectorModel::kSoundSize;
        return;
    }
    const auto* image = dynamic_cast<const ImageResource*>(resource);
    if (image == nullptr || image->cells.empty())
        return;
    if (kind != AssetKind::Animation) {
        width = image->cells.front().width;
        height = image->cells.front().height;
        return;
    }
    for (const ImageCell& cell : image->cells) {
        width = std::max(width, cell.width);
        height = std::max(height, cell.height);
    }
}

void sizeSelectorItem(AssetKind kind, SelectorItem& item, bool limitSize)
{
    int width = 0;
    int height = 0;
    selectorNaturalSize(kind, item.resource, width, height);
    item.magnification = 1;
    item.reduction = 1;
    if (isImageKind(kind)) {
        // An image without pixels would never grow by doubling.
        width = std::max(width, 1);
        height = std::max(height, 1);
        while (std::int64_t{width} * height < kSmallArea && item.magnification < kMaxSelectorMagnification) {
            width *= 2;
            height *= 2;
            item.magnification *= 2;
        }
    }
    if (kind == AssetKind::Texture && limitSize) {
        while (height > kLimitHeight) {
            width = std::max(width / 2, 1);
            item.reduction *= 2;
            height /= 2;
        }
    }
    item.displayWidth = width;
    item.displayHeight = height;
}

void sortSelectorItems(AssetKind kind, std::vector<SelectorItem>& items, int textureSorting)
{
    const int sorting = kind == AssetKind::Texture ? textureSorting : 0;
    if (sorting == 0) {
        sortBy(items, [&items](std::size_t a, std::size_t b) {
            return items[a].displayHeight < items[b].displayHeight   ? -1
                   : items[a].displayHeight > items[b].displayHeight ? 1
                                                                     : 0;
        });
    } else if (sorting == 1) {
        // Names compared upper-cased, each converted once.
        std::vector<std::string> keys;
        keys.reserve(items.size());
        for (const SelectorItem& item : items)
            keys.push_back(toUpper(item.name));
        sortBy(items, [&keys](std::size_t a, std::size_t b) { return keys[a].compare(keys[b]); });
    }
}

SelectorScrollRange layoutSelectorItems(std::vector<SelectorItem>& items, int panelWidth, int clientHeight)
{
    SelectorScrollRange range;
    if (items.empty())
        return range;
    int x = 8;
    int y = 8;
    int row = 0;
    int rowMaximum = 0;
    std::size_t rowStart = 0;
    auto closeRow = [&items, &rowStart](std::size_t end, int height) {
        for (std::size_t i = rowStart; i < end; ++i)
            items[i].rowHeight = height;
        rowStart = end;
    };
    const std::size_t last = items.size() - 1;
    for (std::size_t i = 0; i < last; ++i) {
        SelectorItem& item = items[i];
        item.x = x;
        item.y = y;
        item.row = row;
        rowMaximum = std::max(rowMaximum, item.displayHeight);
        x += item.displayWidth < 17 ? 22 : item.displayWidth + 6;
        if (panelWidth - 32 < x + items[i + 1].displayWidth) {
            closeRow(i + 1, rowMaximum);
            y += rowMaximum + 36;
            x = 8;
            rowMaximum = 0;
            ++row;
        }
    }
    SelectorItem& final = items[last];
    final.x = x;
    final.y = y;
    final.row = row;
    closeRow(items.size(), std::max(rowMaximum, final.displayHeight));
    range.maximum = y + std::max(rowMaximum, final.displayHeight);
    range.page = std::max(clientHeight - 140, 1);
    return range;
}

} // namespace zotel
