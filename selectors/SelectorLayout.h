#pragma once
// The steps that turn a selector's list of resources into placed items: the
// size each item is drawn at, the order they are shown in and their places
// in rows. SelectorModel runs them after every fill; they are apart so that
// each can be checked on its own.

#include "gamedata/ResourceList.h"
#include "selectors/SelectorModel.h"

#include <vector>

namespace zotel {

// Magnification never goes beyond this. The doubling itself stops sooner
// (a picture of one texel ends at 32 x 32); the cap keeps the loop bounded
// whatever sizes come in.
inline constexpr int kMaxSelectorMagnification = 64;

// The width and height a resource of `kind` has before scaling: the first
// cell of a texture or frame, the widest by the tallest cell of an
// animation, 160 x 160 for a model and 64 x 64 for a sound.
void selectorNaturalSize(AssetKind kind, const Resource* resource, int& width, int& height);

// Sets displayWidth, displayHeight, magnification and reduction:
// textures, frames and animations are doubled until they cover 768 pixels;
// with `limitSize` a texture over 128 high is halved until it is at most
// 128 high. An empty image counts as 1 x 1, and no size drops below 1.
void sizeSelectorItem(AssetKind kind, SelectorItem& item, bool limitSize);

// The panel's order: textures by `textureSorting` (0 by displayHeight, 1 by
// name ignoring case, anything else as filled), the other kinds by
// displayHeight. Items of equal keys come out in the order of the panel's
// quicksort, which moves the first of a run of equal items to its end.
void sortSelectorItems(AssetKind kind, std::vector<SelectorItem>& items, int textureSorting);

struct SelectorScrollRange {
    int maximum = 0;
    int page = 1;
};

// Places the items in rows for a panel `panelWidth` wide and gives the
// scroll range for a client area `clientHeight` high.
SelectorScrollRange layoutSelectorItems(std::vector<SelectorItem>& items, int panelWidth, int clientHeight);

} // namespace zotel
