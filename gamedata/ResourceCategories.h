#pragma once
// The fixed categories that divide each game catalogue in its selector
// panel. Entry 0 of every panel ("All Textures", ...) has no member list and
// stands for the whole catalogue; every other entry lists the file names it
// shows. A name may belong to several categories of one panel.

#include "gamedata/ResourceList.h"

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace zotel {

struct ResourceCategory {
    std::string_view name;
    // File names with their extension, upper case; empty for entry 0.
    std::span<const std::string_view> members;
};

// The categories of the panel of `kind`, in drop-down order.
std::span<const ResourceCategory> resourceCategories(AssetKind kind);

// How many entries the panel's drop-down list shows at a time.
int categoryVisibleRows(AssetKind kind);

// Whether the category shows the resource `name` (whole name, ignoring
// case). Entry 0's empty list shows everything.
bool categoryContains(const ResourceCategory& category, std::string_view name);

// The indices of the entries of `list` that the category shows, in list order.
std::vector<std::size_t> filterByCategory(const ResourceList& list, const ResourceCategory& category);

} // namespace zotel
