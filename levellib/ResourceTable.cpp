/*
 * Holds a table's entries as uniquely owned ResourceEntry objects whose addresses stay fixed while
 * the vector grows or shrinks. Each entry caches its position in index_, which indexOf trusts only
 * after checking it and rebuilds by scanning when removals have shifted entries. Names are
 * compared ignoring case, and ensure combines that lookup with add.
 */
#include "levellib/ResourceTable.h"

#include "gamedata/TextLine.h"

#include <algorithm>

namespace zotel {

void ResourceEntry::setName(std::string_view name)
{
    name_ = upperCut(name, kMaxName);
}

ResourceEntry* ResourceTable::add(std::string_view name)
{
    // The entry's constructor is private and reachable only through the friend declaration, hence
    // new rather than make_unique.
    entries_.push_back(std::unique_ptr<ResourceEntry>(new ResourceEntry(kind_, name)));
    entries_.back()->index_ = entries_.size() - 1;
    return entries_.back().get();
}

ResourceEntry* ResourceTable::at(std::int64_t index) const
{
    if (index < 0 || static_cast<std::uint64_t>(index) >= entries_.size())
        return nullptr;
    return entries_[static_cast<std::size_t>(index)].get();
}

int ResourceTable::indexOf(const ResourceEntry* entry) const
{
    if (entry == nullptr)
        return -1;
    // A stale cache is rebuilt by the scan: after removing A from A, B, C, B's index_ 1 now holds
    // C, so the scan resets B to 0 and stops there.
    if (entry->index_ < entries_.size() && entries_[entry->index_].get() == entry)
        return static_cast<int>(entry->index_);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        entries_[i]->index_ = i;
        if (entries_[i].get() == entry)
            return static_cast<int>(i);
    }
    return -1;
}

ResourceEntry* ResourceTable::findByName(std::string_view name) const
{
    // Stored names are cut to their field; a longer name matches its cut form.
    name = name.substr(0, std::min(name.size(), ResourceEntry::kMaxName));
    for (const auto& entry : entries_) {
        if (equalsIgnoringCase(entry->name(), name))
            return entry.get();
    }
    return nullptr;
}

ResourceEntry* ResourceTable::ensure(std::string_view name)
{
    if (ResourceEntry* entry = findByName(name))
        return entry;
    return add(name);
}

void ResourceTable::remove(const ResourceEntry* entry)
{
    // Later entries keep their old index_; indexOf repairs them when asked.
    auto it = std::find_if(entries_.begin(), entries_.end(), [entry](const auto& e) { return e.get() == entry; });
    if (it != entries_.end())
        entries_.erase(it);
}

} // namespace zotel
