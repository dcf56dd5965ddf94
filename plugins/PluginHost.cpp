/*
 * PluginHost gives plugins integer handles for level elements and turns them back into pointers.
 * remember stores the kind, address, parent handle and table byte in records_, and a handle is the
 * record's index plus one, so 0 means none. handles_ maps kind and address to a handle, reused
 * while the record still matches. alive re-checks each handle on every lookup through its parent
 * chain, comparing addresses only. The host also owns levels, object lists and loose elements, and
 * claimed_ notes which owner handle each loose element was made for.
 */
#include "plugins/PluginHost.h"

#include "levellib/InfScript.h"
#include "levellib/Level.h"
#include "levellib/ObjectList.h"

#include <algorithm>

namespace zotel {

namespace {

// Set by the first host constructed and cleared only by that host's destructor.
PluginHost* currentHost = nullptr;

// Whether `list` still holds `element`, looking first where it was last seen.
// Compares addresses only: a stale element is never read.
template <typename T>
bool holds(const std::vector<std::unique_ptr<T>>& list, const void* element, std::size_t& hint)
{
    // Tries the last known index first; a full scan updates hint so the next check is quick.
    if (hint < list.size() && list[hint].get() == element)
        return true;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == element) {
            hint = i;
            return true;
        }
    }
    return false;
}

} // namespace

PluginHost::PluginHost()
{
    fillTable();
    // While a current host exists, later hosts do not replace it.
    if (currentHost == nullptr)
        currentHost = this;
}

PluginHost::~PluginHost()
{
    if (currentHost == this)
        currentHost = nullptr;
    // Lists first: a list lets go of its level's link when destroyed.
    looseObjects_.clear();
    // Clearing each list's level before destroying it leaves the list's destructor no level link
    // to release.
    for (const auto& list : lists_)
        list->level = nullptr;
    lists_.clear();
}

PluginHost* PluginHost::current()
{
    return currentHost;
}

void PluginHost::fillTable()
{
    fillLevelSlots(table_);
    fillSectorSlots(table_);
    fillWallSlots(table_);
    fillObjectSlots(table_);
    table_.Reserved79 = nullptr;
}

void PluginHost::beginRun(Level* active)
{
    active_ = active;
    changed_ = false;
}

// Reports whether the run changed anything, and clears both the active level and the changed flag
// for the next run.
bool PluginHost::endRun()
{
    active_ = nullptr;
    bool changed = changed_;
    changed_ = false;
    return changed;
}

// --- Records -----------------------------------------------------------------

std::uintptr_t PluginHost::remember(HandleKind kind, const void* address, std::uintptr_t parent, std::uint8_t table)
{
    // A null address always gets handle 0 and no record.
    if (address == nullptr)
        return 0;
    auto key = std::make_pair(kind, address);
    auto found = handles_.find(key);
    if (found != handles_.end()) {
        // Handles are 1-based indices into records_. A record is reused only while it is not dead
        // and has the same parent and table; otherwise a new record is made and handles_ points
        // the address at it.
        Record& record = records_[found->second - 1];
        if (!record.dead && record.parent == parent && record.table == table)
            return found->second;
    }
    // Records are only ever appended, so an issued handle always stays a valid index and its
    // number is never given out again.
    records_.push_back(Record{kind, address, parent, 0, table, false});
    std::uintptr_t handle = records_.size();
    handles_[key] = handle;
    return handle;
}

bool PluginHost::isLiveLevel(const Level* level) const
{
    if (level == nullptr)
        return false;
    // The active level, the private levels holding loose elements and the levels the host owns all
    // count as live.
    if (level == active_ || looseLevels_.count(level) != 0)
        return true;
    return std::any_of(levels_.begin(), levels_.end(), [level](const auto& own) { return own.get() == level; });
}

bool PluginHost::ownsLevel(const Level* level) const
{
    return std::any_of(levels_.begin(), levels_.end(), [level](const auto& own) { return own.get() == level; });
}

bool PluginHost::ownsObjectList(const ObjectList* list) const
{
    return std::any_of(lists_.begin(), lists_.end(), [list](const auto& own) { return own.get() == list; });
}

PluginHost::Record* PluginHost::alive(std::uintptr_t handle, HandleKind kind)
{
    // Handle 0 and numbers past the last record are rejected before indexing.
    if (handle == 0 || handle > records_.size())
        return nullptr;
    Record* record = &records_[handle - 1];
    if (record->dead || record->kind != kind)
        return nullptr;
    // Each kind checks its parent through the matching lookup, which calls alive on the parent in
    // turn. A wall is therefore live only if its sector and that sector's level are live too.
    bool live = false;
    switch (kind) {
    case HandleKind::Level:
        live = isLiveLevel(static_cast<const Level*>(record->address));
        break;
    case HandleKind::Sector:
        if (Level* owner = level(record->parent))
            live = holds(owner->sectors(), record->address, record->hint);
        break;
    case HandleKind::Wall:
        if (Sector* owner = sector(record->parent))
            live = holds(owner->walls(), record->address, record->hint);
        break;
    case HandleKind::Vertex:
        if (Sector* owner = sector(record->parent))
            live = holds(owner->vertices(), record->address, record->hint);
        break;
    case HandleKind::TextureRef:
        // Parent 0 marks a loose ref. Otherwise the parent's kind decides whether to match the
        // sector's floor and ceiling or the wall's four refs.
        if (record->parent == 0) {
            live = refs_.count(static_cast<const LooseTextureRef*>(record->address)) != 0;
        } else if (records_[record->parent - 1].kind == HandleKind::Sector) {
            if (Sector* owner = sector(record->parent))
                live = record->address == &owner->floor || record->address == &owner->ceiling;
        } else if (Wall* owner = wall(record->parent)) {
            live = record->address == &owner->mid || record->address == &owner->top ||
                   record->address == &owner->bottom || record->address == &owner->sign;
        }
        break;
    case HandleKind::Resource:
        // A resource under a level is looked up in its textures. Under an object list it is looked
        // up in the table chosen by the class stored in the record's table byte.
        if (records_[record->parent - 1].kind == HandleKind::Level) {
            if (Level* owner = level(record->parent))
                live = holds(owner->textures.entries(), record->address, record->hint);
        } else if (ObjectList* owner = objectList(record->parent)) {
            const ResourceTable* table = owner->tableFor(static_cast<ObjectClass>(record->table));
            live = table != nullptr && holds(table->entries(), record->address, record->hint);
        }
        break;
    case HandleKind::ObjectList: {
        auto* list = static_cast<const ObjectList*>(record->address);
        // An object list is live if the host owns it or it belongs to the active level.
        live = ownsObjectList(list) || (active_ != nullptr && active_->objects == list);
        break;
    }
    case HandleKind::Object:
        if (record->parent == 0) {
            live = looseObjects_.count(static_cast<const LevelObject*>(record->address)) != 0;
        } else if (ObjectList* owner = objectList(record->parent)) {
            live = holds(owner->objects(), record->address, record->hint);
        }
        break;
    case HandleKind::InfScript:
        if (Level* owner = level(record->parent))
            live = owner->inf == record->address;
        break;
    case HandleKind::InfItem:
        if (InfScript* owner = infScript(record->parent))
            live = holds(owner->items(), record->address, record->hint);
        break;
    }
    if (live)
        return record;
    // Gone for good (an element once removed never comes back under this
    // record); forget its address so that a new element there gets a new handle.
    if (kind != HandleKind::Level && kind != HandleKind::ObjectList && kind != HandleKind::InfScript) {
        record->dead = true;
        auto key = std::make_pair(kind, record->address);
        auto found = handles_.find(key);
        // The mapping is erased only if it still points at this handle, so a newer record for the
        // same address keeps its entry.
        if (found != handles_.end() && found->second == handle)
            handles_.erase(found);
    }
    return nullptr;
}

// --- Handles out ---------------------------------------------------------------

std::uintptr_t PluginHost::handleOf(Level* level)
{
    return isLiveLevel(level) ? remember(HandleKind::Level, level, 0) : 0;
}

std::uintptr_t PluginHost::handleOf(Sector* sector)
{
    if (sector == nullptr)
        return 0;
    // A child needs its parent's handle first, so a sector of a level that is not live gets 0.
    std::uintptr_t owner = handleOf(sector->level());
    return owner != 0 ? remember(HandleKind::Sector, sector, owner) : 0;
}

std::uintptr_t PluginHost::handleOf(Wall* wall)
{
    if (wall == nullptr)
        return 0;
    std::uintptr_t owner = handleOf(wall->sector());
    return owner != 0 ? remember(HandleKind::Wall, wall, owner) : 0;
}

std::uintptr_t PluginHost::handleOf(Vertex* vertex)
{
    if (vertex == nullptr)
        return 0;
    std::uintptr_t owner = handleOf(vertex->sector());
    return owner != 0 ? remember(HandleKind::Vertex, vertex, owner) : 0;
}

// The owner handle comes from the caller and is not checked here, beyond refusing 0.
std::uintptr_t PluginHost::handleOfPlaced(TextureRef* ref, std::uintptr_t owner)
{
    return owner != 0 ? remember(HandleKind::TextureRef, ref, owner) : 0;
}

std::uintptr_t PluginHost::handleOf(LooseTextureRef* ref)
{
    return remember(HandleKind::TextureRef, ref, 0);
}

std::uintptr_t PluginHost::handleOfTexture(ResourceEntry* entry, Level* level)
{
    if (entry == nullptr)
        return 0;
    std::uintptr_t owner = handleOf(level);
    return owner != 0 ? remember(HandleKind::Resource, entry, owner) : 0;
}

std::uintptr_t PluginHost::handleOfData(ResourceEntry* entry, ObjectList* list)
{
    if (entry == nullptr)
        return 0;
    std::uintptr_t owner = handleOf(list);
    if (owner == 0)
        return 0;
    // The table byte follows the entry's kind: Pod maps to Model3D, Frame to Frame and Sound to
    // Sound, and any other kind maps to Sprite. alive later uses this byte with tableFor to find
    // the entry again.
    ObjectClass tableClass = ObjectClass::Sprite;
    switch (entry->kind()) {
    case ResourceKind::Pod:
        tableClass = ObjectClass::Model3D;
        break;
    case ResourceKind::Frame:
        tableClass = ObjectClass::Frame;
        break;
    case ResourceKind::Sound:
        tableClass = ObjectClass::Sound;
        break;
    default:
        break;
    }
    return remember(HandleKind::Resource, entry, owner, static_cast<std::uint8_t>(tableClass));
}

std::uintptr_t PluginHost::handleOf(ObjectList* list)
{
    if (list == nullptr)
        return 0;
    bool live = ownsObjectList(list) || (active_ != nullptr && active_->objects == list);
    return live ? remember(HandleKind::ObjectList, list, 0) : 0;
}

std::uintptr_t PluginHost::handleOf(LevelObject* object)
{
    if (object == nullptr)
        return 0;
    // Loose objects get parent 0 and are checked against looseObjects_, not against any list.
    if (isLooseObject(object))
        return remember(HandleKind::Object, object, 0);
    std::uintptr_t owner = handleOf(object->list());
    return owner != 0 ? remember(HandleKind::Object, object, owner) : 0;
}

std::uintptr_t PluginHost::handleOf(InfScript* script, Level* level)
{
    // The script must be the level's current inf, or no handle is given.
    if (script == nullptr || level == nullptr || level->inf != script)
        return 0;
    std::uintptr_t owner = handleOf(level);
    return owner != 0 ? remember(HandleKind::InfScript, script, owner) : 0;
}

std::uintptr_t PluginHost::handleOf(InfItem* item, InfScript* script, Level* level)
{
    if (item == nullptr)
        return 0;
    std::uintptr_t owner = handleOf(script, level);
    return owner != 0 ? remember(HandleKind::InfItem, item, owner) : 0;
}

// --- Handles in ----------------------------------------------------------------

Level* PluginHost::level(std::uintptr_t handle)
{
    Record* record = alive(handle, HandleKind::Level);
    // Addresses are stored as const void*, so the const is cast away on the way back.
    return record != nullptr ? const_cast<Level*>(static_cast<const Level*>(record->address)) : nullptr;
}

Sector* PluginHost::sector(std::uintptr_t handle)
{
    Record* record = alive(handle, HandleKind::Sector);
    return record != nullptr ? const_cast<Sector*>(static_cast<const Sector*>(record->address)) : nullptr;
}

Wall* PluginHost::wall(std::uintptr_t handle)
{
    Record* record = alive(handle, HandleKind::Wall);
    return record != nullptr ? const_cast<Wall*>(static_cast<const Wall*>(record->address)) : nullptr;
}

Vertex* PluginHost::vertex(std::uintptr_t handle)
{
    Record* record = alive(handle, HandleKind::Vertex);
    return record != nullptr ? const_cast<Vertex*>(static_cast<const Vertex*>(record->address)) : nullptr;
}

TextureRefView PluginHost::textureRef(std::uintptr_t handle)
{
    TextureRefView view;
    Record* record = alive(handle, HandleKind::TextureRef);
    if (record == nullptr)
        return view;
    // A loose ref belongs to no level, so only the loose field of the view is set.
    if (record->parent == 0) {
        view.loose = const_cast<LooseTextureRef*>(static_cast<const LooseTextureRef*>(record->address));
        return view;
    }
    view.placed = const_cast<TextureRef*>(static_cast<const TextureRef*>(record->address));
    // alive has already found the parent chain live, so the sector or wall lookup here returns
    // non-null.
    if (records_[record->parent - 1].kind == HandleKind::Sector)
        view.level = sector(record->parent)->level();
    else
        view.level = wall(record->parent)->sector()->level();
    return view;
}

ResourceEntry* PluginHost::resource(std::uintptr_t handle, Level** level, ObjectList** list)
{
    *level = nullptr;
    *list = nullptr;
    Record* record = alive(handle, HandleKind::Resource);
    if (record == nullptr)
        return nullptr;
    // Exactly one of the two out-parameters is filled, chosen by the kind of the resource's
    // parent.
    if (records_[record->parent - 1].kind == HandleKind::Level)
        *level = this->level(record->parent);
    else
        *list = objectList(record->parent);
    return const_cast<ResourceEntry*>(static_cast<const ResourceEntry*>(record->address));
}

ObjectList* PluginHost::objectList(std::uintptr_t handle)
{
    Record* record = alive(handle, HandleKind::ObjectList);
    return record != nullptr ? const_cast<ObjectList*>(static_cast<const ObjectList*>(record->address)) : nullptr;
}

LevelObject* PluginHost::object(std::uintptr_t handle)
{
    Record* record = alive(handle, HandleKind::Object);
    return record != nullptr ? const_cast<LevelObject*>(static_cast<const LevelObject*>(record->address)) : nullptr;
}

InfScript* PluginHost::infScript(std::uintptr_t handle)
{
    Record* record = alive(handle, HandleKind::InfScript);
    return record != nullptr ? const_cast<InfScript*>(static_cast<const InfScript*>(record->address)) : nullptr;
}

InfItem* PluginHost::infItem(std::uintptr_t handle)
{
    Record* record = alive(handle, HandleKind::InfItem);
    return record != nullptr ? const_cast<InfItem*>(static_cast<const InfItem*>(record->address)) : nullptr;
}

Level* PluginHost::levelOfSector(Sector* sector) const
{
    return sector != nullptr ? sector->level() : nullptr;
}

bool PluginHost::itemOfLevel(const InfItem* item, const Level& level)
{
    return level.inf != nullptr && item != nullptr && item->script() == level.inf;
}

std::uintptr_t PluginHost::claimedOwner(std::uintptr_t handle) const
{
    auto found = claimed_.find(handle);
    // Returns 0 for handles not made by one of the create functions.
    return found != claimed_.end() ? found->second : 0;
}

std::uintptr_t PluginHost::copyLink(std::uintptr_t handle) const
{
    auto found = copyLinks_.find(handle);
    // A handle with no link maps to itself.
    return found != copyLinks_.end() ? found->second : handle;
}

// --- Elements the host owns ------------------------------------------------------

Level* PluginHost::createLevel()
{
    levels_.push_back(std::make_unique<Level>());
    return levels_.back().get();
}

bool PluginHost::deleteLevel(Level* level)
{
    auto found = std::find_if(levels_.begin(), levels_.end(), [level](const auto& own) { return own.get() == level; });
    if (found == levels_.end())
        return false;
    // Lists pointing at the level are unlinked before it is destroyed.
    for (const auto& list : lists_) {
        if (list->level == level)
            list->level = nullptr;
    }
    levels_.erase(found);
    return true;
}

Sector* PluginHost::createSector(std::uintptr_t owner)
{
    // A loose sector lives in a private Level so that sector->level() leads somewhere. Inserting
    // into looseLevels_ before handleOf makes that level live; otherwise handleOf would return 0
    // and the claim would be keyed on 0.
    auto home = std::make_unique<Level>();
    Sector* sector = home->addSector();
    looseLevels_.insert(home.get());
    loose_[sector] = std::move(home);
    claimed_[handleOf(sector)] = owner;
    return sector;
}

Wall* PluginHost::createWall(std::uintptr_t owner)
{
    auto home = std::make_unique<Level>();
    // A wall needs a sector, so one is added to its private level first.
    Wall* wall = home->addWall(*home->addSector(), nullptr, nullptr);
    looseLevels_.insert(home.get());
    loose_[wall] = std::move(home);
    claimed_[handleOf(wall)] = owner;
    return wall;
}

Vertex* PluginHost::createVertex(std::uintptr_t owner)
{
    auto home = std::make_unique<Level>();
    Vertex* vertex = home->addVertex(*home->addSector(), 0.0f, 0.0f);
    looseLevels_.insert(home.get());
    loose_[vertex] = std::move(home);
    claimed_[handleOf(vertex)] = owner;
    return vertex;
}

bool PluginHost::deleteLoose(const void* element)
{
    auto found = loose_.find(element);
    if (found == loose_.end())
        return false;
    // Erasing the map entry destroys the private level and the element inside it.
    looseLevels_.erase(found->second.get());
    loose_.erase(found);
    return true;
}

LooseTextureRef* PluginHost::createTextureRef()
{
    auto ref = std::make_unique<LooseTextureRef>();
    LooseTextureRef* made = ref.get();
    refs_[made] = std::move(ref);
    return made;
}

bool PluginHost::deleteTextureRef(std::uintptr_t handle)
{
    // Only loose refs can be deleted; a placed ref is part of its sector or wall.
    TextureRefView view = textureRef(handle);
    if (view.loose == nullptr)
        return false;
    refs_.erase(view.loose);
    return true;
}

ObjectList* PluginHost::createObjectList()
{
    lists_.push_back(std::make_unique<ObjectList>());
    return lists_.back().get();
}

bool PluginHost::deleteObjectList(ObjectList* list)
{
    auto found = std::find_if(lists_.begin(), lists_.end(), [list](const auto& own) { return own.get() == list; });
    if (found == lists_.end())
        return false;
    // Loose objects made for this list would keep pointing at it.
    for (auto it = looseObjects_.begin(); it != looseObjects_.end();) {
        if (it->second->list() == list)
            it = looseObjects_.erase(it);
        else
            ++it;
    }
    // Owned levels that use this list are unlinked as well.
    for (const auto& own : levels_) {
        if (own->objects == list)
            own->objects = nullptr;
    }
    // The list's level link is cleared so that destroying the list releases nothing.
    list->level = nullptr;
    lists_.erase(found);
    return true;
}

LevelObject* PluginHost::createObject(ObjectList* owner, std::uintptr_t ownerHandle)
{
    // The object is created for its list but held in looseObjects_, so handleOf gives it parent 0
    // and this claim.
    auto object = std::make_unique<LevelObject>(owner);
    LevelObject* made = object.get();
    looseObjects_[made] = std::move(object);
    claimed_[handleOf(made)] = ownerHandle;
    return made;
}

bool PluginHost::deleteObject(LevelObject* object)
{
    // Only loose objects are deleted here; any other pointer returns false.
    return looseObjects_.erase(object) != 0;
}

} // namespace zotel
