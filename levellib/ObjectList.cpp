/*
 * Keeps a level's objects as uniquely owned LevelObjects next to four ResourceTables (pods,
 * sprites, frames, sounds), with each object's data pointing at an entry of one of them.
 * Operations that move objects between lists (duplicateObject, swapContents, cloneInto) repoint
 * list_, drop the cached sector and re-resolve data, so no object keeps a pointer into another
 * list's tables. currentObject is clamped after anything that shrinks or replaces the objects.
 * objectNear reads the Level's layer settings and fills each object's sector for the layer filter.
 */
#include "levellib/ObjectList.h"

#include "gamedata/TextLine.h"
#include "levellib/Level.h"

#include <algorithm>
#include <utility>
#include <cmath>

namespace zotel {

namespace {

struct ClassWord {
    ObjectClass objectClass;
    std::string_view word;
};

// The one table behind both conversions: a class without a row gets an empty name, and a word
// without a row falls back to Safe, so a new class needs a row here.
constexpr ClassWord kClassWords[] = {
    {ObjectClass::Spirit, "SPIRIT"},
    {ObjectClass::Sprite, "SPRITE"},
    {ObjectClass::Model3D, "3D"},
    {ObjectClass::Frame, "FRAME"},
    {ObjectClass::Sound, "SOUND"},
    {ObjectClass::Safe, "SAFE"},
};

} // namespace

std::string_view objectClassName(ObjectClass objectClass)
{
    for (const ClassWord& c : kClassWords) {
        if (c.objectClass == objectClass)
            return c.word;
    }
    return {};
}

ObjectClass objectClassFromWord(std::string_view word)
{
    for (const ClassWord& c : kClassWords) {
        if (equalsIgnoringCase(word, c.word))
            return c.objectClass;
    }
    return ObjectClass::Safe;
}

ObjectList::~ObjectList()
{
    // Checks that the level still points here, so destroying a list the level has already replaced
    // leaves the link to the newer list intact.
    if (level != nullptr && level->objects == this)
        level->objects = nullptr;
}

void ObjectList::setName(std::string_view name)
{
    name_ = upperCut(name, kMaxName);
}

LevelObject* ObjectList::objectAt(std::int64_t index) const
{
    // Negative indices are rejected first; the rest are compared unsigned, so with 3 objects index
    // 5 gives null.
    if (index < 0 || static_cast<std::uint64_t>(index) >= objects_.size())
        return nullptr;
    return objects_[static_cast<std::size_t>(index)].get();
}

int ObjectList::objectIndex(const LevelObject* object) const
{
    if (object == nullptr)
        return -1;
    auto it = std::find_if(objects_.begin(), objects_.end(), [object](const auto& o) { return o.get() == object; });
    return it == objects_.end() ? -1 : static_cast<int>(it - objects_.begin());
}

ResourceTable* ObjectList::tableFor(ObjectClass objectClass)
{
    // Forwards to the const overload; casting the result back is sound because the tables are
    // members of this non-const list.
    return const_cast<ResourceTable*>(static_cast<const ObjectList*>(this)->tableFor(objectClass));
}

const ResourceTable* ObjectList::tableFor(ObjectClass objectClass) const
{
    switch (objectClass) {
    case ObjectClass::Model3D:
        return &pods;
    case ObjectClass::Sprite:
        return &sprites;
    case ObjectClass::Frame:
        return &frames;
    case ObjectClass::Sound:
        return &sounds;
    default:
        return nullptr;
    }
}

LevelObject* ObjectList::addObject()
{
    objects_.push_back(std::make_unique<LevelObject>(this));
    return objects_.back().get();
}

LevelObject* ObjectList::duplicateObject(const LevelObject& source)
{
    // Copy what is needed before appending: `source` may be one of ours.
    LevelObject copy(this);
    // selected and sector are not copied: the copy starts unselected and without a sector until
    // the next objectNear search.
    copy.objectClass = source.objectClass;
    copy.data = source.data;
    if (source.list() != this && source.data != nullptr) {
        ResourceTable* table = tableFor(source.objectClass);
        // A Spirit or Safe source that somehow carries data gets no data here, since those classes
        // have no table.
        copy.data = table != nullptr ? table->ensure(source.data->name()) : nullptr;
    }
    copy.x = source.x;
    copy.y = source.y;
    copy.z = source.z;
    copy.pitch = source.pitch;
    copy.yaw = source.yaw;
    copy.roll = source.roll;
    copy.difficulty = source.difficulty;
    copy.unknownFields = source.unknownFields;
    copy.logic = source.logic;
    objects_.push_back(std::make_unique<LevelObject>(std::move(copy)));
    return objects_.back().get();
}

void ObjectList::removeObject(const LevelObject* object)
{
    int index = objectIndex(object);
    if (index < 0)
        return;
    objects_.erase(objects_.begin() + index);
    // std::max keeps the upper bound at least 0, as std::clamp requires; with 3 objects and
    // currentObject 2, removing any one leaves currentObject 1.
    currentObject = std::clamp(currentObject, 0, std::max(0, static_cast<int>(objects_.size()) - 1));
}

void ObjectList::clear()
{
    // Name, level and currentObject are left as they are.
    objects_.clear();
    pods.clear();
    sprites.clear();
    frames.clear();
    sounds.clear();
}

void ObjectList::takeContents(ObjectList& source)
{
    swapContents(source);
    // source ends up with this list's former name, because clear does not reset the name.
    source.clear();
}

void ObjectList::swapContents(ObjectList& other)
{
    std::swap(name_, other.name_);
    objects_.swap(other.objects_);
    pods.swap(other.pods);
    sprites.swap(other.sprites);
    frames.swap(other.frames);
    sounds.swap(other.sounds);
    // After the vectors are exchanged each object's list_ still names its old owner; this repoints
    // it, and drops the sector because it came from the other list's level.
    for (ObjectList* list : {this, &other}) {
        for (const auto& object : list->objects_) {
            object->list_ = list;
            object->sector = nullptr;
        }
        const auto count = static_cast<std::int32_t>(list->objects_.size());
        list->currentObject = std::clamp(list->currentObject, 0, std::max(0, count - 1));
    }
}

void ObjectList::cloneInto(ObjectList& target) const
{
    target.clear();
    target.name_ = name_;
    // Tables are paired by position; since target's tables were just emptied, add puts entry i of
    // each source table at index i of its target.
    const std::pair<const ResourceTable*, ResourceTable*> tables[] = {
        {&pods, &target.pods}, {&sprites, &target.sprites}, {&frames, &target.frames}, {&sounds, &target.sounds}};
    for (const auto& [from, to] : tables) {
        for (const auto& entry : from->entries())
            to->add(entry->name());
    }
    target.objects_.reserve(objects_.size());
    for (const auto& object : objects_) {
        // The copy constructor duplicates list_, sector and data pointing into this list; the next
        // lines repoint all three.
        target.objects_.push_back(std::make_unique<LevelObject>(*object));
        LevelObject& copy = *target.objects_.back();
        copy.list_ = &target;
        copy.sector = nullptr;
        copy.data = nullptr;
        for (const auto& [from, to] : tables) {
            // data is matched by position, trying pods, sprites, frames, sounds in turn: an object
            // using entry 2 of sprites gets entry 2 of target.sprites; data in no table stays
            // null.
            if (const int index = from->indexOf(object->data); index >= 0) {
                copy.data = to->at(index);
                break;
            }
        }
    }
}

std::size_t ObjectList::contentBytes() const
{
    // An estimate from vector and string capacities; names and loaded resources are not counted.
    std::size_t bytes = sizeof(ObjectList);
    for (const auto& object : objects_)
        bytes += sizeof(LevelObject) + object->logic.capacity() * sizeof(LogicProperty) + object->unknownFields.capacity();
    for (const ResourceTable* table : {&pods, &sprites, &frames, &sounds})
        bytes += table->size() * sizeof(ResourceEntry);
    return bytes;
}

void ObjectList::removeResource(const ResourceEntry* entry)
{
    if (entry == nullptr)
        return;
    // References are cleared before the entry is destroyed, as ResourceTable::remove expects; each
    // table is tried, and the tables that do not hold the entry do nothing.
    for (const auto& object : objects_) {
        if (object->data == entry)
            object->data = nullptr;
    }
    for (ResourceTable* table : {&pods, &sprites, &frames, &sounds})
        table->remove(entry);
}

LevelObject* ObjectList::firstSpirit() const
{
    for (const auto& object : objects_) {
        if (object->objectClass == ObjectClass::Spirit)
            return object.get();
    }
    return nullptr;
}

LevelObject* ObjectList::objectNear(float x, float z, float maxDistance)
{
    if (objects_.empty())
        return nullptr;
    // Display mode 1 or a missing level makes every object editable.
    const bool allLayers = level == nullptr || level->layerDisplayMode == 1;
    auto editable = [this, allLayers](const LevelObject& object) {
        return allLayers || object.sector == nullptr || object.sector->layer == level->currentLayer;
    };

    LevelObject* candidate = nullptr;
    if (allLayers) {
        // In this mode no sector lookups happen, so each sector keeps its last value.
        candidate = objects_.front().get();
    } else {
        // Altitudes are compared as stored: the object's Y and the sector's
        // floor and ceiling are both in file orientation.
        for (const auto& object : objects_) {
            // The sector is stored for every object, editable or not, and must be set before
            // editable() reads it.
            object->sector = level->sectorAt3D(object->x, object->y, object->z);
            if (candidate == nullptr && editable(*object))
                candidate = object.get();
        }
        if (candidate == nullptr)
            return nullptr;
    }

    // Horizontal distance only, Y ignored: from (0, 0) an object at x 3, z 4 is 5 away.
    auto distance = [x, z](const LevelObject& object) { return std::hypot(x - object.x, z - object.z); };
    LevelObject* best = candidate;
    float bestDistance = distance(*candidate);
    for (const auto& object : objects_) {
        if (!editable(*object))
            continue;
        float d = distance(*object);
        if (d < bestDistance) {
            best = object.get();
            bestDistance = d;
        }
    }
    // A maxDistance of 0 or less means no limit; with a limit of 5 an object exactly 5 away is
    // rejected.
    if (maxDistance > 0.0f && bestDistance >= maxDistance)
        return nullptr;
    return best;
}

void ObjectList::placeObject(LevelObject& object, float x, float z) const
{
    // Only x and z change; y stays as it was.
    if (level != nullptr && level->sectorAt(x, z) == nullptr)
        return;
    object.x = x;
    object.z = z;
}

void ObjectList::newLevelObjects()
{
    LevelObject* player = addObject();
    player->objectClass = ObjectClass::Spirit;
    // All three boxes give difficulty -3.
    player->setDifficulty(true, true, true);
    player->addLogicLine("TYPE:PLAYER");
    player->addLogicLine("EYE:TRUE");

    LevelObject* safe = addObject();
    safe->objectClass = ObjectClass::Safe;
    safe->x = 1.0f;
    safe->difficulty = 1;
}

void ObjectList::clearObjectMarks()
{
    for (const auto& object : objects_)
        object->selected = false;
}

bool ObjectList::anyObjectSelected() const
{
    return std::any_of(objects_.begin(), objects_.end(), [](const auto& object) { return object->selected; });
}

} // namespace zotel
