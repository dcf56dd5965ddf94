#pragma once
// Named game resources referenced by a level: the LEV texture table and the
// four resource lists of the O file.

#include "gamedata/Resource.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zotel {

enum class ResourceKind { Texture, Pod, Sprite, Frame, Sound };

// Data a renderer keeps with a texture entry (the device texture). Owned by
// the entry and released with it.
class DeviceResource {
public:
    virtual ~DeviceResource() = default;
};

class ResourceEntry {
public:
    static constexpr std::size_t kMaxName = 12;

    ResourceKind kind() const { return kind_; }
    const std::string& name() const { return name_; }
    // At most 12 characters, upper case.
    void setName(std::string_view name);

    // The decoded resource once an asset loader has loaded it.
    std::unique_ptr<Resource> resource;
    std::unique_ptr<DeviceResource> deviceTexture;

private:
    friend class ResourceTable;
    ResourceEntry(ResourceKind kind, std::string_view name) : kind_(kind) { setName(name); }
    ResourceKind kind_;
    std::string name_;
    mutable std::size_t index_ = 0; // position cache, checked before use
};

class ResourceTable {
public:
    explicit ResourceTable(ResourceKind kind) : kind_(kind) {}
    ResourceTable(const ResourceTable&) = delete;
    ResourceTable& operator=(const ResourceTable&) = delete;

    ResourceKind kind() const { return kind_; }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const std::vector<std::unique_ptr<ResourceEntry>>& entries() const { return entries_; }

    // Appends a new entry, even when one of the same name exists.
    ResourceEntry* add(std::string_view name);
    // The entry at `index`; none out of range, negative included.
    ResourceEntry* at(std::int64_t index) const;
    // Position of this very entry object, -1 when it is not in the table.
    int indexOf(const ResourceEntry* entry) const;
    // First entry whose name equals `name` ignoring case.
    ResourceEntry* findByName(std::string_view name) const;
    // findByName, or a new entry of that name.
    ResourceEntry* ensure(std::string_view name);
    // Removes the entry; the caller clears references to it first.
    void remove(const ResourceEntry* entry);
    void clear() { entries_.clear(); }
    // Exchanges the entries of two tables of one kind.
    void swap(ResourceTable& other) { entries_.swap(other.entries_); }

private:
    ResourceKind kind_;
    std::vector<std::unique_ptr<ResourceEntry>> entries_;
};

} // namespace zotel
