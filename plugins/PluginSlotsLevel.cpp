// The level and texture-reference slots of the plug-in table.

#include "plugins/PluginSlots.h"

#include "levellib/LevFormat.h"
#include "levellib/Level.h"
#include "levellib/ObjectList.h"

namespace zotel {

namespace slots {

namespace {

// Answered by the text getters for a stale handle, a thrown exception or a missing host; it is a
// string literal, so the pointer stays valid for the program's life.
const char* const kNoText = "";

// Every level slot resolves its handle through here, so a stale or forged handle gives null and
// the slot then leaves everything as it was.
Level* levelOf(PluginHost& host, ZotelLevel handle)
{
    return host.level(in(handle));
}

ZotelLevel GetActiveLevel()
{
    return guard(ZotelLevel{}, [](PluginHost& host) { return out<ZotelLevel>(host.handleOf(host.activeLevel())); });
}

ZotelObjectList GetActiveObjectList()
{
    return guard(ZotelObjectList{}, [](PluginHost& host) {
        Level* active = host.activeLevel();
        // Without an active level the answer is the null list handle.
        return out<ZotelObjectList>(active != nullptr ? host.handleOf(active->objects) : 0);
    });
}

ZotelLevel CreateLevel()
{
    return guard(ZotelLevel{}, [](PluginHost& host) { return out<ZotelLevel>(host.handleOf(host.createLevel())); });
}

void DeleteLevel(ZotelLevel handle)
{
    guardVoid([&](PluginHost& host) { host.deleteLevel(levelOf(host, handle)); });
}

std::int32_t LoadLevelFile(ZotelLevel handle, const char* path)
{
    // Answers 1 on success and 0 for a stale level, a null path or a file that is no level; only
    // success marks the run changed.
    return guard(std::int32_t{0}, [&](PluginHost& host) -> std::int32_t {
        Level* level = levelOf(host, handle);
        std::string_view name;
        if (level == nullptr || !text(path, name))
            return 0;
        // Read aside, so that a file that is no level leaves the level alone.
        Level read;
        if (!readLevFileChecked(read, std::string(name)).isLevel)
            return 0;
        level->takeGeometry(read);
        host.markChanged();
        return 1;
    });
}

// No slot makes a text source, so no handle can name one.
std::int32_t ReadLevel(ZotelLevel, ZotelTextSource)
{
    return 0;
}

// One instance per Level setter; fillLevelSlots binds name, palette and music. A null value leaves
// the level untouched and the run unmarked.
template <void (Level::*Set)(std::string_view)>
void setLevelText(ZotelLevel handle, const char* value)
{
    guardVoid([&](PluginHost& host) {
        Level* level = levelOf(host, handle);
        std::string_view typed;
        if (level != nullptr && text(value, typed)) {
            (level->*Set)(typed);
            host.markChanged();
        }
    });
}

// The pointer is the level's own string storage, so it stays valid only until that text is set
// again or the level goes; a plug-in that keeps it must copy it first.
template <const std::string& (Level::*Get)() const>
const char* levelText(ZotelLevel handle)
{
    return guard(kNoText, [&](PluginHost& host) {
        Level* level = levelOf(host, handle);
        return level != nullptr ? (level->*Get)().c_str() : kNoText;
    });
}

void SetLevelParallax(ZotelLevel handle, float x, float y)
{
    guardVoid([&](PluginHost& host) {
        if (Level* level = levelOf(host, handle)) {
            level->parallaxX = x;
            level->parallaxY = y;
            host.markChanged();
        }
    });
}

// Either output pointer may be null; put then skips it, so a plug-in can ask for one coordinate
// alone.
void GetLevelParallax(ZotelLevel handle, float* x, float* y)
{
    guardVoid([&](PluginHost& host) {
        if (Level* level = levelOf(host, handle)) {
            put(x, level->parallaxX);
            put(y, level->parallaxY);
        }
    });
}

ZotelSector AddSector(ZotelLevel handle)
{
    return guard(ZotelSector{}, [&](PluginHost& host) {
        Level* level = levelOf(host, handle);
        if (level == nullptr)
            return ZotelSector{};
        // The change is marked before the sector is made, so if newSector throws, the run stays
        // marked while the guard answers the null handle.
        host.markChanged();
        return out<ZotelSector>(host.handleOf(level->newSector()));
    });
}

std::int32_t GetSectorCount(ZotelLevel handle)
{
    return guard(std::int32_t{0}, [&](PluginHost& host) {
        Level* level = levelOf(host, handle);
        return level != nullptr ? static_cast<std::int32_t>(level->sectorCount()) : 0;
    });
}

ZotelSector GetSector(ZotelLevel handle, std::uint32_t index)
{
    return guard(ZotelSector{}, [&](PluginHost& host) {
        Level* level = levelOf(host, handle);
        // No range check happens here; the index goes straight to sectorAtIndex.
        return out<ZotelSector>(level != nullptr ? host.handleOf(level->sectorAtIndex(index)) : 0);
    });
}

ZotelSector GetSectorByName(ZotelLevel handle, const char* name)
{
    return guard(ZotelSector{}, [&](PluginHost& host) {
        Level* level = levelOf(host, handle);
        std::string_view typed;
        if (level == nullptr || !text(name, typed))
            return ZotelSector{};
        return out<ZotelSector>(host.handleOf(level->sectorByName(typed)));
    });
}

ZotelSector GetSectorByCopyLink(ZotelLevel handle, std::uintptr_t value)
{
    return guard(ZotelSector{}, [&](PluginHost& host) {
        if (Level* level = levelOf(host, handle)) {
            // Walks the sectors in list order and answers the first whose copy link equals value;
            // every sector visited gets a handle on the way.
            for (const auto& sector : level->sectors()) {
                std::uintptr_t found = host.handleOf(sector.get());
                if (host.copyLink(found) == value)
                    return out<ZotelSector>(found);
            }
        }
        return ZotelSector{};
    });
}

// The sector when it is one of the level's listed sectors.
Sector* listedIn(PluginHost& host, Level* level, ZotelSector handle)
{
    // A loose sector lies alone in a level of its own, so it fails this same-level test just as a
    // sector of another level does.
    Sector* sector = host.sector(in(handle));
    return level != nullptr && sector != nullptr && sector->level() == level ? sector : nullptr;
}

std::int32_t GetSectorIndex(ZotelLevel levelHandle, ZotelSector sectorHandle)
{
    return guard(std::int32_t{-1}, [&](PluginHost& host) {
        Level* level = levelOf(host, levelHandle);
        Sector* sector = listedIn(host, level, sectorHandle);
        return sector != nullptr ? static_cast<std::int32_t>(level->sectorIndex(sector)) : -1;
    });
}

std::int32_t SetCurrentSector(ZotelLevel levelHandle, ZotelSector sectorHandle)
{
    return guard(std::int32_t{0}, [&](PluginHost& host) -> std::int32_t {
        Level* level = levelOf(host, levelHandle);
        if (level == nullptr)
            return 0;
        Sector* sector = listedIn(host, level, sectorHandle);
        // An unlisted or stale sector answers the sector count, e.g. 7 for a level of seven
        // sectors, and leaves currentSector alone.
        if (sector == nullptr)
            return static_cast<std::int32_t>(level->sectorCount());
        std::int32_t index = level->sectorIndex(sector);
        // Only a real move marks the run changed, so selecting the sector that is already current
        // adds no undo step.
        if (level->currentSector != index) {
            level->currentSector = index;
            host.markChanged();
        }
        return index;
    });
}

void GetLevelBounds(ZotelLevel handle, float* minX, float* minZ, float* maxX, float* maxZ)
{
    guardVoid([&](PluginHost& host) {
        if (Level* level = levelOf(host, handle)) {
            Bounds bounds = level->levelBounds();
            put(minX, bounds.minX);
            put(minZ, bounds.minZ);
            put(maxX, bounds.maxX);
            put(maxZ, bounds.maxZ);
        }
    });
}

ZotelSector GetSectorAt(ZotelLevel handle, float x, float z)
{
    return guard(ZotelSector{}, [&](PluginHost& host) {
        Level* level = levelOf(host, handle);
        return out<ZotelSector>(level != nullptr ? host.handleOf(level->sectorAt(x, z)) : 0);
    });
}

ZotelSector GetSectorAt3D(ZotelLevel handle, float x, float y, float z)
{
    return guard(ZotelSector{}, [&](PluginHost& host) {
        Level* level = levelOf(host, handle);
        return out<ZotelSector>(level != nullptr ? host.handleOf(level->sectorAt3D(x, y, z)) : 0);
    });
}

void ClearWallMarks(ZotelLevel handle)
{
    guardVoid([&](PluginHost& host) {
        // Clearing marks does not call markChanged, so a run that only does this is not reported
        // as changed by endRun; DiscardTessellations below behaves the same.
        if (Level* level = levelOf(host, handle))
            level->clearAllWallMarks();
    });
}

void ClearVertexMarks(ZotelLevel handle)
{
    guardVoid([&](PluginHost& host) {
        if (Level* level = levelOf(host, handle))
            level->clearAllVertexMarks();
    });
}

// Only a level and a list that both came from the create slots can be tied
// together: a level window owns its list, and tying it to another level
// would leave a link that dangles when either goes.
void SetLevelObjectList(ZotelLevel levelHandle, ZotelObjectList listHandle)
{
    guardVoid([&](PluginHost& host) {
        Level* level = levelOf(host, levelHandle);
        ObjectList* list = host.objectList(in(listHandle));
        // A level the host did not create is refused before anything is touched.
        if (level == nullptr || !host.ownsLevel(level))
            return;
        // A null list handle passes and detaches the level's list; a non-null one must name a
        // living list the host created.
        if (listHandle != nullptr && (list == nullptr || !host.ownsObjectList(list)))
            return;
        // The old list's back-link is cleared only when it still points at this level, so a list
        // already tied elsewhere keeps its link.
        if (level->objects != nullptr && level->objects->level == level)
            level->objects->level = nullptr;
        level->objects = list;
        if (list != nullptr)
            list->level = level;
        host.markChanged();
    });
}

ZotelObjectList GetLevelObjectList(ZotelLevel handle)
{
    return guard(ZotelObjectList{}, [&](PluginHost& host) {
        Level* level = levelOf(host, handle);
        return out<ZotelObjectList>(level != nullptr ? host.handleOf(level->objects) : 0);
    });
}

// No slot makes an INF script, and a level window owns its own: the only
// script a level may take is the one it has.
void SetLevelInf(ZotelLevel, ZotelInfScript) {}

ZotelInfScript GetLevelInf(ZotelLevel handle)
{
    return guard(ZotelInfScript{}, [&](PluginHost& host) {
        Level* level = levelOf(host, handle);
        // The level is given as the script's owner, so each later use of the handle is checked
        // against this level.
        return out<ZotelInfScript>(level != nullptr ? host.handleOf(level->inf, level) : 0);
    });
}

void DiscardTessellations(ZotelLevel handle)
{
    guardVoid([&](PluginHost& host) {
        if (Level* level = levelOf(host, handle))
            level->clearMeshes();
    });
}

// --- Texture references -------------------------------------------------------

ZotelTextureRef CreateTextureRef()
{
    return guard(ZotelTextureRef{},
                 [](PluginHost& host) { return out<ZotelTextureRef>(host.handleOf(host.createTextureRef())); });
}

void DeleteTextureRef(ZotelTextureRef handle)
{
    // Only references made by CreateTextureRef are destroyed; a placed one belongs to its sector
    // or wall and is left alone.
    guardVoid([&](PluginHost& host) { host.deleteTextureRef(in(handle)); });
}

void SetTextureOffsets(ZotelTextureRef handle, float x, float y)
{
    guardVoid([&](PluginHost& host) {
        TextureRefView ref = host.textureRef(in(handle));
        // A placed reference is written in its sector or wall, a loose one in the host's own copy;
        // either marks the run changed, while a stale handle writes and marks nothing.
        if (ref.placed != nullptr) {
            ref.placed->offsetX = x;
            ref.placed->offsetY = y;
        } else if (ref.loose != nullptr) {
            ref.loose->offsetX = x;
            ref.loose->offsetY = y;
        }
        if (ref)
            host.markChanged();
    });
}

void GetTextureOffsets(ZotelTextureRef handle, float* x, float* y)
{
    guardVoid([&](PluginHost& host) {
        TextureRefView ref = host.textureRef(in(handle));
        if (ref.placed != nullptr) {
            put(x, ref.placed->offsetX);
            put(y, ref.placed->offsetY);
        } else if (ref.loose != nullptr) {
            put(x, ref.loose->offsetX);
            put(y, ref.loose->offsetY);
        }
    });
}

void SetTextureExtra(ZotelTextureRef handle, std::int32_t value)
{
    guardVoid([&](PluginHost& host) {
        TextureRefView ref = host.textureRef(in(handle));
        if (ref.placed != nullptr)
            ref.placed->extra = value;
        else if (ref.loose != nullptr)
            ref.loose->extra = value;
        if (ref)
            host.markChanged();
    });
}

std::int32_t GetTextureExtra(ZotelTextureRef handle)
{
    // A stale handle answers 0, the same as a real extra number of 0, so the answer alone cannot
    // tell them apart.
    return guard(std::int32_t{0}, [&](PluginHost& host) {
        TextureRefView ref = host.textureRef(in(handle));
        if (ref.placed != nullptr)
            return ref.placed->extra;
        return ref.loose != nullptr ? ref.loose->extra : 0;
    });
}

// A reference placed in a level takes an entry of that level's table; an
// entry of another level's table is taken by its name.
void SetTexture(ZotelTextureRef refHandle, ZotelResource textureHandle)
{
    guardVoid([&](PluginHost& host) {
        TextureRefView ref = host.textureRef(in(refHandle));
        if (!ref)
            return;
        Level* owner = nullptr;
        ObjectList* list = nullptr;
        ResourceEntry* entry = host.resource(in(textureHandle), &owner, &list);
        // A non-null texture must name a living entry of a level's texture table; owner stays null
        // for an entry of an object list's table, which is refused. A null handle passes and
        // clears the texture.
        if (textureHandle != nullptr && (entry == nullptr || owner == nullptr))
            return; // stale, forged, or an object's data file
        // A loose reference keeps the handle itself, which is checked again whenever it is read or
        // assigned.
        if (ref.loose != nullptr)
            ref.loose->texture = in(textureHandle);
        else if (entry == nullptr)
            ref.placed->texture = nullptr;
        else
            ref.placed->texture = owner == ref.level ? entry : ref.level->ensureTexture(entry->name());
        host.markChanged();
    });
}

ZotelResource GetTexture(ZotelTextureRef handle)
{
    return guard(ZotelResource{}, [&](PluginHost& host) {
        TextureRefView ref = host.textureRef(in(handle));
        // A placed reference's entry is handed out together with the level whose table holds it.
        if (ref.placed != nullptr)
            return out<ZotelResource>(host.handleOfTexture(ref.placed->texture, ref.level));
        if (ref.loose == nullptr)
            return ZotelResource{};
        Level* owner = nullptr;
        ObjectList* list = nullptr;
        // The stored handle is checked again, so a texture whose level has gone reads back as the
        // null handle.
        return out<ZotelResource>(host.resource(ref.loose->texture, &owner, &list) != nullptr ? ref.loose->texture : 0);
    });
}

} // namespace

} // namespace slots

void assignTextureRef(PluginHost& host, TextureRef& target, Level& level, std::uintptr_t source)
{
    TextureRefView ref = host.textureRef(source);
    if (ref.placed != nullptr) {
        // The whole reference is copied first; only its texture is then swapped for an entry of
        // the target level's table when the source lay in another level.
        TextureRef copy = *ref.placed;
        if (copy.texture != nullptr && ref.level != &level)
            copy.texture = level.ensureTexture(copy.texture->name());
        target = copy;
    } else if (ref.loose != nullptr) {
        Level* owner = nullptr;
        ObjectList* list = nullptr;
        ResourceEntry* entry = host.resource(ref.loose->texture, &owner, &list);
        target.offsetX = ref.loose->offsetX;
        target.offsetY = ref.loose->offsetY;
        target.extra = ref.loose->extra;
        // A stale stored handle, or one naming an object list's data entry, clears the target's
        // texture while offsets and extra number are still copied.
        if (entry == nullptr || owner == nullptr)
            target.texture = nullptr;
        else
            target.texture = owner == &level ? entry : level.ensureTexture(entry->name());
    } else {
        // A stale or null source returns here, before markChanged, so the run is not marked.
        return;
    }
    host.markChanged();
}

void fillLevelSlots(ZotelPluginApi& table)
{
    using namespace slots;
    table.GetActiveLevel = &GetActiveLevel;
    table.GetActiveObjectList = &GetActiveObjectList;
    table.CreateLevel = &CreateLevel;
    table.DeleteLevel = &DeleteLevel;
    table.LoadLevelFile = &LoadLevelFile;
    table.ReadLevel = &ReadLevel;
    // Each text slot is its own instance of the setLevelText or levelText template, bound to one
    // Level member.
    table.SetLevelName = &setLevelText<&Level::setName>;
    table.GetLevelName = &levelText<&Level::name>;
    table.SetLevelPalette = &setLevelText<&Level::setPalette>;
    table.GetLevelPalette = &levelText<&Level::palette>;
    table.SetLevelMusic = &setLevelText<&Level::setMusic>;
    table.GetLevelMusic = &levelText<&Level::music>;
    table.SetLevelParallax = &SetLevelParallax;
    table.GetLevelParallax = &GetLevelParallax;
    table.AddSector = &AddSector;
    table.GetSectorCount = &GetSectorCount;
    table.GetSector = &GetSector;
    table.GetSectorByName = &GetSectorByName;
    table.GetSectorByCopyLink = &GetSectorByCopyLink;
    table.GetSectorIndex = &GetSectorIndex;
    table.SetCurrentSector = &SetCurrentSector;
    table.GetLevelBounds = &GetLevelBounds;
    table.GetSectorAt = &GetSectorAt;
    table.GetSectorAt3D = &GetSectorAt3D;
    table.ClearWallMarks = &ClearWallMarks;
    table.ClearVertexMarks = &ClearVertexMarks;
    table.SetLevelObjectList = &SetLevelObjectList;
    table.GetLevelObjectList = &GetLevelObjectList;
    table.SetLevelInf = &SetLevelInf;
    table.GetLevelInf = &GetLevelInf;
    table.DiscardTessellations = &DiscardTessellations;
    table.CreateTextureRef = &CreateTextureRef;
    table.DeleteTextureRef = &DeleteTextureRef;
    table.SetTextureOffsets = &SetTextureOffsets;
    table.GetTextureOffsets = &GetTextureOffsets;
    table.SetTextureExtra = &SetTextureExtra;
    table.GetTextureExtra = &GetTextureExtra;
    table.SetTexture = &SetTexture;
    table.GetTexture = &GetTexture;
}

} // namespace zotel
