#pragma once
// ResourceList: decoded game resources of one kind under their names, in the
// order they were added. The application keeps one list of each kind for the
// game's archives and one of each kind per level window for its project
// folder; lookups by name ignore case and give the first entry of that name.

#include "gamedata/Resource.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zotel {

enum class AssetKind { Texture, Frame, Animation, Model, Sound };

// "BM", "FME", "WAX", "3DO", "VOC".
std::string_view assetExtension(AssetKind kind);

struct ResourceListEntry {
    std::string name; // at most 12 characters, upper case
    std::unique_ptr<Resource> resource;
};

class ResourceList {
public:
    static constexpr std::size_t kMaxName = 12;

    explicit ResourceList(AssetKind kind) : kind_(kind) {}
    ResourceList(ResourceList&&) = default;
    ResourceList& operator=(ResourceList&&) = default;

    AssetKind kind() const { return kind_; }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const std::vector<ResourceListEntry>& entries() const { return entries_; }

    // Appends `resource` under `name` (upper-cased, cut to 12 characters),
    // even when an entry of that name exists; lookups keep finding the first.
    void add(std::string_view name, std::unique_ptr<Resource> resource);
    void clear();

    // The first resource whose name equals `name` ignoring case, or none.
    Resource* find(std::string_view name) const;
    int indexOf(std::string_view name) const;

    // find() as the concrete type; none when the entry is of another type.
    template <class T>
    T* findAs(std::string_view name) const
    {
        return dynamic_cast<T*>(find(name));
    }

private:
    AssetKind kind_;
    std::vector<ResourceListEntry> entries_;
    std::unordered_map<std::string, std::size_t> firstIndex_; // upper-cased name -> first entry
};

// The five lists of one source: the game's archives or a project folder.
struct ResourceLists {
    ResourceList textures{AssetKind::Texture};
    ResourceList frames{AssetKind::Frame};
    ResourceList animations{AssetKind::Animation};
    ResourceList models{AssetKind::Model};
    ResourceList sounds{AssetKind::Sound};

    ResourceList& list(AssetKind kind);
    const ResourceList& list(AssetKind kind) const;
};

} // namespace zotel
