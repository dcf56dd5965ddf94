/*
 * Names are stored upper case and cut to 12 characters, and firstIndex_ maps each stored name to
 * its first entry. indexOf and find therefore cost one hash lookup, and later duplicates are
 * reachable only by their position in entries().
 */
#include "gamedata/ResourceList.h"

#include "gamedata/TextLine.h"

namespace zotel {

std::string_view assetExtension(AssetKind kind)
{
    switch (kind) {
    case AssetKind::Texture:
        return "BM";
    case AssetKind::Frame:
        return "FME";
    case AssetKind::Animation:
        return "WAX";
    case AssetKind::Model:
        return "3DO";
    case AssetKind::Sound:
        return "VOC";
    }
    return {};
}

void ResourceList::add(std::string_view name, std::unique_ptr<Resource> resource)
{
    ResourceListEntry entry;
    entry.name = upperCut(name, kMaxName);
    entry.resource = std::move(resource);
    // try_emplace leaves an existing key alone, so a second entry of the same name is appended but
    // lookups keep finding the first; entries_.size() taken before push_back is the new entry's
    // index.
    firstIndex_.try_emplace(entry.name, entries_.size());
    entries_.push_back(std::move(entry));
}

void ResourceList::clear()
{
    entries_.clear();
    firstIndex_.clear();
}

int ResourceList::indexOf(std::string_view name) const
{
    // Stored names are at most 12 characters: a longer name matches nothing.
    if (name.size() > kMaxName)
        return -1;
    auto found = firstIndex_.find(toUpper(name));
    return found == firstIndex_.end() ? -1 : static_cast<int>(found->second);
}

Resource* ResourceList::find(std::string_view name) const
{
    int index = indexOf(name);
    return index < 0 ? nullptr : entries_[static_cast<std::size_t>(index)].resource.get();
}

ResourceList& ResourceLists::list(AssetKind kind)
{
    switch (kind) {
    case AssetKind::Texture:
        return textures;
    case AssetKind::Frame:
        return frames;
    case AssetKind::Animation:
        return animations;
    case AssetKind::Model:
        return models;
    // Sound, and any value outside the enum, gives the sounds list.
    case AssetKind::Sound:
        break;
    }
    return sounds;
}

const ResourceList& ResourceLists::list(AssetKind kind) const
{
    return const_cast<ResourceLists*>(this)->list(kind);
}

} // namespace zotel
