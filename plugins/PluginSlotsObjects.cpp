// The object list and object slots of the plug-in table.

#include "plugins/PluginSlots.h"

#include "levellib/Level.h"
#include "levellib/ObjectList.h"

#include <string>

namespace zotel {

namespace slots {

namespace {

// Handed back by the name getter when the handle names no list, so a caller gets a pointer rather
// than null.
const char* const kNoText = "";

// Class codes from 1 through 6 pass. So 0, 7 or any negative code is refused by AddObject and
// SetObjectClass, and GetObjectClass reports 0 for an object whose stored class lies outside that
// range.
bool isClassCode(std::int32_t code)
{
    return code >= 1 && code <= 6;
}

// Turns a plug-in handle into the host's list. Every caller treats a null result as a handle that
// names no list and leaves everything unchanged.
ObjectList* listOf(PluginHost& host, ZotelObjectList handle)
{
    return host.objectList(in(handle));
}

LevelObject* objectOf(PluginHost& host, ZotelObject handle)
{
    return host.object(in(handle));
}

// The list an object belongs to: the one holding it, or for a created
// object the list it was made for, while that list lives.
ObjectList* ownerOf(PluginHost& host, LevelObject& object, ZotelObject handle)
{
    // A created object sits in no list, so its owner comes from the list handle given to
    // createObject when CreateObject made it. That handle is looked up again on each call.
    if (host.isLooseObject(&object))
        return host.objectList(host.claimedOwner(in(handle)));
    // A listed object answers with the list that actually holds it.
    return object.list();
}

ZotelObjectList CreateObjectList()
{
    // The new list is host-made, which is what ownsObjectList checks before SetObjectListLevel
    // will tie it to a level.
    return guard(ZotelObjectList{},
                 [](PluginHost& host) { return out<ZotelObjectList>(host.handleOf(host.createObjectList())); });
}

// Only a list the host made is destroyed; a level window's list is its own.
void DeleteObjectList(ZotelObjectList handle)
{
    guardVoid([&](PluginHost& host) { host.deleteObjectList(listOf(host, handle)); });
}

// No slot makes a text source, so no handle can name one.
std::int32_t ReadObjectList(ZotelObjectList, ZotelTextSource)
{
    // Always 0; neither argument is read.
    return 0;
}

void SetObjectListLevelName(ZotelObjectList handle, const char* name)
{
    guardVoid([&](PluginHost& host) {
        ObjectList* list = listOf(host, handle);
        std::string_view typed;
        // The name changes only when the list resolves and text accepts the string. Otherwise
        // nothing is stored and the level is not marked changed.
        if (list != nullptr && text(name, typed)) {
            list->setName(typed);
            host.markChanged();
        }
    });
}

const char* GetObjectListLevelName(ZotelObjectList handle)
{
    return guard(kNoText, [&](PluginHost& host) {
        ObjectList* list = listOf(host, handle);
        return list != nullptr ? list->name().c_str() : kNoText;
    });
}

ZotelObject AddObject(ZotelObjectList handle, std::int32_t objectClass)
{
    return guard(ZotelObject{}, [&](PluginHost& host) {
        ObjectList* list = listOf(host, handle);
        // Both the handle and the class code are checked before anything is added, so a bad code
        // leaves the list as it was.
        if (list == nullptr || !isClassCode(objectClass))
            return ZotelObject{};
        LevelObject* object = list->addObject();
        // The code is cast as given, which isClassCode has already limited to 1–6.
        object->objectClass = static_cast<ObjectClass>(objectClass);
        host.markChanged();
        return out<ZotelObject>(host.handleOf(object));
    });
}

std::int32_t GetObjectCount(ZotelObjectList handle)
{
    return guard(std::int32_t{0}, [&](PluginHost& host) {
        ObjectList* list = listOf(host, handle);
        // The list's count is narrowed to a signed 32-bit value; an unknown handle counts as 0.
        return list != nullptr ? static_cast<std::int32_t>(list->objectCount()) : 0;
    });
}

ZotelObject GetObject(ZotelObjectList handle, std::uint32_t index)
{
    return guard(ZotelObject{}, [&](PluginHost& host) {
        ObjectList* list = listOf(host, handle);
        // An unknown list gives handle 0; otherwise the index goes to objectAt as given.
        return out<ZotelObject>(list != nullptr ? host.handleOf(list->objectAt(index)) : 0);
    });
}

// Only a list and a level that both came from the create slots are tied.
void SetObjectListLevel(ZotelObjectList handle, ZotelLevel levelHandle)
{
    guardVoid([&](PluginHost& host) {
        ObjectList* list = listOf(host, handle);
        Level* level = host.level(in(levelHandle));
        // The list must be host-made. A non-null level handle must also name a host-made level,
        // while a null level handle skips that second check.
        if (list == nullptr || !host.ownsObjectList(list))
            return;
        if (levelHandle != nullptr && (level == nullptr || !host.ownsLevel(level)))
            return;
        // The tie is stored only after both checks pass, so a refused level leaves the old tie in
        // place.
        list->level = level;
        host.markChanged();
    });
}

ZotelLevel GetObjectListLevel(ZotelObjectList handle)
{
    return guard(ZotelLevel{}, [&](PluginHost& host) {
        ObjectList* list = listOf(host, handle);
        return out<ZotelLevel>(list != nullptr ? host.handleOf(list->level) : 0);
    });
}

ZotelObject CreateObject(ZotelObjectList handle)
{
    return guard(ZotelObject{}, [&](PluginHost& host) {
        ObjectList* list = listOf(host, handle);
        // The list handle itself is passed as the owner the new object claims. ownerOf reads it
        // back while the object is in no list.
        return out<ZotelObject>(list != nullptr ? host.handleOf(host.createObject(list, in(handle))) : 0);
    });
}

// A created object is destroyed; a listed one leaves its list.
void DeleteObject(ZotelObject handle)
{
    guardVoid([&](PluginHost& host) {
        LevelObject* object = objectOf(host, handle);
        // When deleteObject reports it handled the object, the call ends. Otherwise the object is
        // taken out of the list that holds it and the level is marked changed.
        if (object == nullptr || host.deleteObject(object))
            return;
        object->list()->removeObject(object);
        host.markChanged();
    });
}

// The table of `list` that holds `entry`, found by address alone.
const ResourceTable* tableHolding(const ObjectList& list, const ResourceEntry* entry)
{
    // Only these four classes are searched, in this order, and the first table whose entries hold
    // the exact pointer wins. An entry with the same name in another list's table never matches,
    // since only addresses are compared.
    for (ObjectClass objectClass : {ObjectClass::Model3D, ObjectClass::Sprite, ObjectClass::Frame, ObjectClass::Sound}) {
        const ResourceTable* table = list.tableFor(objectClass);
        for (const auto& own : table->entries()) {
            if (own.get() == entry)
                return table;
        }
    }
    // No table of this list holds the entry.
    return nullptr;
}

// A data file of another class's table no longer fits once the class changes.
std::int32_t SetObjectClass(ZotelObject handle, std::int32_t objectClass)
{
    // The code passed in is what the slot returns, whether or not the object changed.
    return guard(objectClass, [&](PluginHost& host) {
        LevelObject* object = objectOf(host, handle);
        if (object == nullptr || !isClassCode(objectClass))
            return objectClass;
        object->objectClass = static_cast<ObjectClass>(objectClass);
        ObjectList* owner = ownerOf(host, *object, handle);
        const ResourceTable* wanted = owner != nullptr ? owner->tableFor(object->objectClass) : nullptr;
        // Example: an object whose data lies in its list's Sprite table is switched to Sound.
        // wanted is then the Sound table and tableHolding finds the Sprite table; they differ, so
        // the data is dropped. Setting the same class again keeps the data. With no owner, or no
        // table for the new class, the data is dropped too.
        if (object->data != nullptr && (owner == nullptr || wanted == nullptr || tableHolding(*owner, object->data) != wanted))
            object->data = nullptr;
        host.markChanged();
        return objectClass;
    });
}

std::int32_t GetObjectClass(ZotelObject handle)
{
    return guard(std::int32_t{0}, [&](PluginHost& host) {
        LevelObject* object = objectOf(host, handle);
        if (object == nullptr)
            return 0;
        auto code = static_cast<std::int32_t>(object->objectClass);
        // A stored class outside 1–6 reads back as 0, the same as an unknown handle.
        return isClassCode(code) ? code : 0;
    });
}

// The object's data file comes from its own list's table for its class; an
// entry of another list is taken by its name.
void SetObjectData(ZotelObject handle, ZotelResource dataHandle)
{
    guardVoid([&](PluginHost& host) {
        LevelObject* object = objectOf(host, handle);
        if (object == nullptr)
            return;
        ObjectList* owner = ownerOf(host, *object, handle);
        // Without an owner list or a table for the object's current class, the call does nothing,
        // even for a null data handle.
        ResourceTable* table = owner != nullptr ? owner->tableFor(object->objectClass) : nullptr;
        if (table == nullptr)
            return;
        // A null data handle unlinks the data file.
        if (dataHandle == nullptr) {
            object->data = nullptr;
            host.markChanged();
            return;
        }
        Level* level = nullptr;
        ObjectList* list = nullptr;
        // Besides the entry, host.resource reports through the two out pointers the level and list
        // it came from.
        ResourceEntry* entry = host.resource(in(dataHandle), &level, &list);
        if (entry == nullptr || list == nullptr)
            return;
        // An entry from this list's own table for the class is linked directly. Any other entry,
        // whether from another list or from a table of another class, is replaced by ensure on the
        // own table, called with the entry's name.
        object->data = list == owner && tableHolding(*owner, entry) == table ? entry : table->ensure(entry->name());
        host.markChanged();
    });
}

ZotelResource GetObjectData(ZotelObject handle)
{
    return guard(ZotelResource{}, [&](PluginHost& host) {
        LevelObject* object = objectOf(host, handle);
        ObjectList* owner = object != nullptr ? ownerOf(host, *object, handle) : nullptr;
        // Data not found in any of the owner's four tables gives a null handle, so a pointer into
        // another list's table is never handed out.
        if (owner == nullptr || object->data == nullptr || tableHolding(*owner, object->data) == nullptr)
            return ZotelResource{};
        return out<ZotelResource>(host.handleOfData(object->data, owner));
    });
}

// One body serves any three float members. fillObjectSlots binds it to x, y, z for position and to
// pitch, yaw, roll for orientation. Example: SetObjectPosition(h, 1, 2, 3) sets x = 1, y = 2, z =
// 3.
template <float LevelObject::*A, float LevelObject::*B, float LevelObject::*C>
void setTriple(ZotelObject handle, float a, float b, float c)
{
    guardVoid([&](PluginHost& host) {
        if (LevelObject* object = objectOf(host, handle)) {
            object->*A = a;
            object->*B = b;
            object->*C = c;
            host.markChanged();
        }
    });
}

// The reading twin of setTriple: each member goes through put to the matching pointer, in the same
// order.
template <float LevelObject::*A, float LevelObject::*B, float LevelObject::*C>
void triple(ZotelObject handle, float* a, float* b, float* c)
{
    guardVoid([&](PluginHost& host) {
        if (LevelObject* object = objectOf(host, handle)) {
            put(a, object->*A);
            put(b, object->*B);
            put(c, object->*C);
        }
    });
}

void SetObjectDifficulty(ZotelObject handle, std::int32_t difficulty)
{
    guardVoid([&](PluginHost& host) {
        if (LevelObject* object = objectOf(host, handle)) {
            // Stored as given, with no range check.
            object->difficulty = difficulty;
            host.markChanged();
        }
    });
}

std::int32_t GetObjectDifficulty(ZotelObject handle)
{
    return guard(std::int32_t{0}, [&](PluginHost& host) {
        LevelObject* object = objectOf(host, handle);
        return object != nullptr ? object->difficulty : 0;
    });
}

// An object lies in a sector of its own list's level, or in none.
void SetObjectSector(ZotelObject handle, ZotelSector sectorHandle)
{
    guardVoid([&](PluginHost& host) {
        LevelObject* object = objectOf(host, handle);
        if (object == nullptr)
            return;
        ObjectList* owner = ownerOf(host, *object, handle);
        Sector* sector = host.sector(in(sectorHandle));
        // A null sector handle clears the sector. A non-null one must resolve, and the object
        // needs an owner whose level is the sector's level.
        if (sectorHandle != nullptr && (sector == nullptr || owner == nullptr || sector->level() != owner->level))
            return;
        object->sector = sector;
        host.markChanged();
    });
}

ZotelSector GetObjectSector(ZotelObject handle)
{
    return guard(ZotelSector{}, [&](PluginHost& host) {
        LevelObject* object = objectOf(host, handle);
        ObjectList* owner = object != nullptr ? ownerOf(host, *object, handle) : nullptr;
        if (owner == nullptr || owner->level == nullptr || object->sector == nullptr)
            return ZotelSector{};
        // The sector is taken only while the level still lists it.
        for (const auto& sector : owner->level->sectors()) {
            if (sector.get() == object->sector)
                return out<ZotelSector>(host.handleOf(sector.get()));
        }
        return ZotelSector{};
    });
}

ZotelObjectList GetObjectOwner(ZotelObject handle)
{
    return guard(ZotelObjectList{}, [&](PluginHost& host) {
        LevelObject* object = objectOf(host, handle);
        ObjectList* owner = object != nullptr ? ownerOf(host, *object, handle) : nullptr;
        // A null owner is passed straight to handleOf.
        return out<ZotelObjectList>(host.handleOf(owner));
    });
}

std::int32_t GetSequenceEntryCount(ZotelObject handle)
{
    return guard(std::int32_t{0}, [&](PluginHost& host) {
        LevelObject* object = objectOf(host, handle);
        // The entry count is the size of the object's logic list.
        return object != nullptr ? static_cast<std::int32_t>(object->logic.size()) : 0;
    });
}

void SetSequence(ZotelObject handle, const char* sequence)
{
    guardVoid([&](PluginHost& host) {
        LevelObject* object = objectOf(host, handle);
        std::string_view typed;
        if (object != nullptr && text(sequence, typed)) {
            object->setLogicText(typed);
            host.markChanged();
        }
    });
}

std::int32_t ClearSequence(ZotelObject handle)
{
    return guard(std::int32_t{0}, [&](PluginHost& host) {
        if (LevelObject* object = objectOf(host, handle)) {
            object->clearLogic();
            host.markChanged();
        }
        // Returns 0 whether or not the object was found.
        return 0;
    });
}

// An unknown key gives an empty string.
std::int32_t GetSequenceValue(ZotelObject handle, const char* key, char* buffer, std::uint32_t size)
{
    return guard(std::int32_t{0}, [&](PluginHost& host) {
        LevelObject* object = objectOf(host, handle);
        std::string_view typed;
        if (object == nullptr || !text(key, typed))
            return copyOut({}, buffer, size);
        const LogicProperty* property = object->property(typed);
        return copyOut(property != nullptr ? property->format() : std::string(), buffer, size);
    });
}

std::int32_t GetSequenceEntry(ZotelObject handle, std::uint32_t index, char* buffer, std::uint32_t size)
{
    return guard(std::int32_t{0}, [&](PluginHost& host) {
        LevelObject* object = objectOf(host, handle);
        // An index at or past the end gives an empty string, just as an unknown object does.
        if (object == nullptr || index >= object->logic.size())
            return copyOut({}, buffer, size);
        const LogicProperty& property = object->logic[index];
        // Example: a property with key speed whose format gives 5 is copied out as "speed: 5".
        return copyOut(property.key + ": " + property.format(), buffer, size);
    });
}

} // namespace

} // namespace slots

// Each slot gets one function. The position and orientation slots are two instantiations of the
// same templates, bound to different members.
void fillObjectSlots(ZotelPluginApi& table)
{
    using namespace slots;
    table.CreateObjectList = &CreateObjectList;
    table.DeleteObjectList = &DeleteObjectList;
    table.ReadObjectList = &ReadObjectList;
    table.SetObjectListLevelName = &SetObjectListLevelName;
    table.GetObjectListLevelName = &GetObjectListLevelName;
    table.AddObject = &AddObject;
    table.GetObjectCount = &GetObjectCount;
    table.GetObject = &GetObject;
    table.SetObjectListLevel = &SetObjectListLevel;
    table.GetObjectListLevel = &GetObjectListLevel;
    table.CreateObject = &CreateObject;
    table.DeleteObject = &DeleteObject;
    table.SetObjectClass = &SetObjectClass;
    table.GetObjectClass = &GetObjectClass;
    table.SetObjectData = &SetObjectData;
    table.GetObjectData = &GetObjectData;
    table.SetObjectPosition = &setTriple<&LevelObject::x, &LevelObject::y, &LevelObject::z>;
    table.GetObjectPosition = &triple<&LevelObject::x, &LevelObject::y, &LevelObject::z>;
    table.SetObjectOrientation = &setTriple<&LevelObject::pitch, &LevelObject::yaw, &LevelObject::roll>;
    table.GetObjectOrientation = &triple<&LevelObject::pitch, &LevelObject::yaw, &LevelObject::roll>;
    table.SetObjectDifficulty = &SetObjectDifficulty;
    table.GetObjectDifficulty = &GetObjectDifficulty;
    table.SetObjectSector = &SetObjectSector;
    table.GetObjectSector = &GetObjectSector;
    table.GetObjectOwner = &GetObjectOwner;
    table.GetSequenceEntryCount = &GetSequenceEntryCount;
    table.SetSequence = &SetSequence;
    table.ClearSequence = &ClearSequence;
    table.GetSequenceValue = &GetSequenceValue;
    table.GetSequenceEntry = &GetSequenceEntry;
}

} // namespace zotel
