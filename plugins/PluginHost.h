#pragma once
// The host side of the plug-in function table: the table itself, and the
// handles the table's functions give out and take back.
//
// A handle is a number the host chose, never an address. Each names one
// element by its owner (a sector by its level, a wall by its sector, a
// texture reference by its sector or wall) and is looked up again on every
// call: the owner must still be alive and must still hold the element.
// Elements go away behind the plug-in's back (undo, the user's edits, a
// closed level), so a handle may be stale by its next call; it then gets
// the refusal value (null, 0, -1, an empty string) and changes nothing.
//
// Living levels are those the host made for a plug-in (CreateLevel) and,
// while a plug-in runs, the active level. Outside a run the active level
// and its elements cannot be reached, so every change to it falls inside
// the one edit step that brackets a run.
//
// Elements a create slot makes (sector, wall, vertex, texture reference,
// object, object list, level) belong to the host until the matching delete
// slot; the host destroys only those. Deleting an element that sits in its
// level's lists goes through the level's own removal, which clears every
// link to it.
//
// One host serves the program; the table's functions reach it through
// PluginHost::current(). Every table function catches every exception.

#include "plugins/api/zotel_plugin.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace zotel {

class Level;
class Sector;
class Wall;
class Vertex;
struct TextureRef;
class ResourceEntry;
class ObjectList;
class LevelObject;
class InfScript;
class InfItem;

enum class HandleKind : std::uint8_t { Level, Sector, Wall, Vertex, TextureRef, Resource, ObjectList, Object, InfScript, InfItem };

// A texture reference the host made (CreateTextureRef). Its texture is kept
// as a handle, because the entry belongs to some level's table that may go.
struct LooseTextureRef {
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    std::int32_t extra = 0;
    std::uintptr_t texture = 0;
};

// A texture reference as the table's functions see it: one that a sector or
// wall holds (with the level whose table its entry lies in), or a loose one.
struct TextureRefView {
    TextureRef* placed = nullptr;
    Level* level = nullptr;
    LooseTextureRef* loose = nullptr;
    explicit operator bool() const { return placed != nullptr || loose != nullptr; }
};

class PluginHost {
public:
    PluginHost();
    ~PluginHost();
    PluginHost(const PluginHost&) = delete;
    PluginHost& operator=(const PluginHost&) = delete;

    // The host the table's functions use: the one made first and still alive.
    static PluginHost* current();

    const ZotelPluginApi* table() const { return &table_; }

    // Brackets one plug-in call: `active` (may be none) is reachable until
    // endRun, which answers whether any table function changed anything.
    void beginRun(Level* active);
    bool endRun();
    Level* activeLevel() const { return active_; }
    void markChanged() { changed_ = true; }

    // --- Handles out ----------------------------------------------------------
    std::uintptr_t handleOf(Level* level);
    std::uintptr_t handleOf(Sector* sector);
    std::uintptr_t handleOf(Wall* wall);
    std::uintptr_t handleOf(Vertex* vertex);
    std::uintptr_t handleOfPlaced(TextureRef* ref, std::uintptr_t owner);
    std::uintptr_t handleOf(LooseTextureRef* ref);
    // An entry of a level's texture table or of an object list's tables.
    std::uintptr_t handleOfTexture(ResourceEntry* entry, Level* level);
    std::uintptr_t handleOfData(ResourceEntry* entry, ObjectList* list);
    std::uintptr_t handleOf(ObjectList* list);
    std::uintptr_t handleOf(LevelObject* object);
    std::uintptr_t handleOf(InfScript* script, Level* level);
    std::uintptr_t handleOf(InfItem* item, InfScript* script, Level* level);

    // --- Handles in: none for a stale, forged or mistyped handle --------------
    Level* level(std::uintptr_t handle);
    Sector* sector(std::uintptr_t handle);
    Wall* wall(std::uintptr_t handle);
    Vertex* vertex(std::uintptr_t handle);
    TextureRefView textureRef(std::uintptr_t handle);
    // The entry and the level or list whose table holds it.
    ResourceEntry* resource(std::uintptr_t handle, Level** level, ObjectList** list);
    ObjectList* objectList(std::uintptr_t handle);
    LevelObject* object(std::uintptr_t handle);
    InfScript* infScript(std::uintptr_t handle);
    InfItem* infItem(std::uintptr_t handle);

    // The level an element really lies in (for the same-level rule of the
    // link setters); none for a stale handle.
    Level* levelOfSector(Sector* sector) const;
    // What a created element says it belongs to (it lies in no list of it):
    // the handle of the level, sector or list given to the create slot, or
    // 0 for an element in its owner's list.
    std::uintptr_t claimedOwner(std::uintptr_t handle) const;

    // --- Elements the host owns -------------------------------------------------
    Level* createLevel();
    // Destroys a level the host made; false for any other.
    bool deleteLevel(Level* level);
    // A sector, wall or vertex outside any list: each lies alone in a level
    // of its own that no one else sees, remembering `owner` as its claimed owner.
    Sector* createSector(std::uintptr_t owner);
    Wall* createWall(std::uintptr_t owner);
    Vertex* createVertex(std::uintptr_t owner);
    // Destroys a created sector, wall or vertex; false for any other.
    bool deleteLoose(const void* element);
    bool isLoose(const void* element) const { return loose_.count(element) != 0; }
    LooseTextureRef* createTextureRef();
    bool deleteTextureRef(std::uintptr_t handle);
    ObjectList* createObjectList();
    bool deleteObjectList(ObjectList* list);
    bool ownsObjectList(const ObjectList* list) const;
    bool ownsLevel(const Level* level) const;
    LevelObject* createObject(ObjectList* owner, std::uintptr_t ownerHandle);
    bool deleteObject(LevelObject* object);
    bool isLooseObject(const LevelObject* object) const { return looseObjects_.count(object) != 0; }

    // Whether the handle names a living element of that kind.
    bool isAlive(std::uintptr_t handle, HandleKind kind) { return alive(handle, kind) != nullptr; }
    // Whether the INF item belongs to the level's own script.
    static bool itemOfLevel(const InfItem* item, const Level& level);
    void claim(std::uintptr_t handle, std::uintptr_t owner) { claimed_[handle] = owner; }

    // --- Copy links: the plug-in's own numbers, kept beside the elements -------
    std::uintptr_t copyLink(std::uintptr_t handle) const;
    void setCopyLink(std::uintptr_t handle, std::uintptr_t value) { copyLinks_[handle] = value; }

private:
    struct Record {
        HandleKind kind;
        const void* address;
        std::uintptr_t parent; // the owner's handle; 0 for a level, a loose element, a created list
        std::size_t hint;      // where the element was last found in its owner's list
        std::uint8_t table;    // a resource's table (ResourceKind)
        bool dead;
    };

    std::uintptr_t remember(HandleKind kind, const void* address, std::uintptr_t parent, std::uint8_t table = 0);
    // The record when the handle names a living element of that kind.
    Record* alive(std::uintptr_t handle, HandleKind kind);
    bool isLiveLevel(const Level* level) const;
    void fillTable();

    ZotelPluginApi table_{};
    std::vector<Record> records_; // handle n is records_[n - 1]
    std::map<std::pair<HandleKind, const void*>, std::uintptr_t> handles_;
    std::map<std::uintptr_t, std::uintptr_t> copyLinks_;
    std::map<std::uintptr_t, std::uintptr_t> claimed_;
    Level* active_ = nullptr;
    bool changed_ = false;
    std::vector<std::unique_ptr<Level>> levels_;
    std::map<const void*, std::unique_ptr<Level>> loose_; // by the element alone in it
    std::unordered_set<const Level*> looseLevels_;
    std::map<const LooseTextureRef*, std::unique_ptr<LooseTextureRef>> refs_;
    std::vector<std::unique_ptr<ObjectList>> lists_;
    std::map<const LevelObject*, std::unique_ptr<LevelObject>> looseObjects_;
};

// The table's slots, by topic (PluginSlots*.cpp).
void fillLevelSlots(ZotelPluginApi& table);
void fillSectorSlots(ZotelPluginApi& table);
void fillWallSlots(ZotelPluginApi& table);
void fillObjectSlots(ZotelPluginApi& table);

} // namespace zotel
