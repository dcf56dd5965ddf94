// The sector and vertex slots of the plug-in table.

#include "plugins/PluginSlots.h"

#include "levellib/Level.h"

namespace zotel {

namespace slots {

namespace {

// Handed back by the name getter when the handle names no sector.
const char* const kNoText = "";

Sector* sectorOf(PluginHost& host, ZotelSector handle)
{
    return host.sector(in(handle));
}

ZotelSector CreateSector(ZotelLevel levelHandle)
{
    return guard(ZotelSector{}, [&](PluginHost& host) {
        // The level handle is checked first. It is then passed to createSector as the owner the
        // new sector claims, which GetSectorLevel reads back while the sector is loose.
        if (host.level(in(levelHandle)) == nullptr)
            return ZotelSector{};
        return out<ZotelSector>(host.handleOf(host.createSector(in(levelHandle))));
    });
}

// A created sector is destroyed; a listed one leaves its level through the
// level's own removal, which first clears every link to it.
void DeleteSector(ZotelSector handle)
{
    guardVoid([&](PluginHost& host) {
        Sector* sector = sectorOf(host, handle);
        // When deleteLoose reports it handled a created sector, the call ends. Otherwise the
        // sector is listed in a level and must go through that level.
        if (sector == nullptr || host.deleteLoose(sector))
            return;
        sector->level()->removeSector(sector);
        host.markChanged();
    });
}

// One body serves the floor and ceiling fields. The chosen field, the sector's own level and the
// resolved reference handle all go to assignTextureRef.
template <TextureRef Sector::*Field>
void setSectorTexture(ZotelSector handle, ZotelTextureRef ref)
{
    guardVoid([&](PluginHost& host) {
        if (Sector* sector = sectorOf(host, handle))
            assignTextureRef(host, sector->*Field, *sector->level(), in(ref));
    });
}

template <TextureRef Sector::*Field>
ZotelTextureRef sectorTexture(ZotelSector handle)
{
    return guard(ZotelTextureRef{}, [&](PluginHost& host) {
        Sector* sector = sectorOf(host, handle);
        // The handle is made for the field's address and placed under the sector's handle; an
        // unknown sector gives 0.
        return out<ZotelTextureRef>(sector != nullptr ? host.handleOfPlaced(&(sector->*Field), host.handleOf(sector)) : 0);
    });
}

void SetSectorName(ZotelSector handle, const char* name)
{
    guardVoid([&](PluginHost& host) {
        Sector* sector = sectorOf(host, handle);
        std::string_view typed;
        if (sector != nullptr && text(name, typed)) {
            sector->setName(typed);
            host.markChanged();
        }
    });
}

const char* GetSectorName(ZotelSector handle)
{
    return guard(kNoText, [&](PluginHost& host) {
        Sector* sector = sectorOf(host, handle);
        return sector != nullptr ? sector->name().c_str() : kNoText;
    });
}

// Only the low 8 bits count, as an unsigned number limited to 31.
void SetSectorAmbient(ZotelSector handle, std::int32_t value)
{
    guardVoid([&](PluginHost& host) {
        if (Sector* sector = sectorOf(host, handle)) {
            // Going through unsigned first makes negatives wrap before the mask. Example: -1
            // becomes 0xFFFFFFFF, then 255; 0x1234 becomes 0x34, which is 52.
            sector->setAmbient(static_cast<int>(static_cast<std::uint32_t>(value) & 0xFFu));
            host.markChanged();
        }
    });
}

std::int32_t GetSectorAmbient(ZotelSector handle)
{
    return guard(std::int32_t{0}, [&](PluginHost& host) {
        Sector* sector = sectorOf(host, handle);
        // The stored ambient is returned as a signed 32-bit value; an unknown sector gives 0.
        return sector != nullptr ? static_cast<std::int32_t>(sector->ambient()) : 0;
    });
}

// Altitudes as the user sees them: negated when the level flips them.
template <float Sector::*Field>
void setAltitude(ZotelSector handle, float altitude)
{
    guardVoid([&](PluginHost& host) {
        if (Sector* sector = sectorOf(host, handle)) {
            // The stored value is the level's internal altitude. The getter runs it back through
            // toUserAltitude, so plug-ins only ever see the user's view.
            sector->*Field = sector->level()->fromUserAltitude(altitude);
            host.markChanged();
        }
    });
}

template <float Sector::*Field>
float altitude(ZotelSector handle)
{
    return guard(0.0f, [&](PluginHost& host) {
        Sector* sector = sectorOf(host, handle);
        return sector != nullptr ? sector->level()->toUserAltitude(sector->*Field) : 0.0f;
    });
}

// Serves the three flag words and the layer; values are stored raw, with no range check.
template <std::int32_t Sector::*Field>
void setSectorNumber(ZotelSector handle, std::int32_t value)
{
    guardVoid([&](PluginHost& host) {
        if (Sector* sector = sectorOf(host, handle)) {
            sector->*Field = value;
            host.markChanged();
        }
    });
}

template <std::int32_t Sector::*Field>
std::int32_t sectorNumber(ZotelSector handle)
{
    return guard(std::int32_t{0}, [&](PluginHost& host) {
        Sector* sector = sectorOf(host, handle);
        return sector != nullptr ? sector->*Field : 0;
    });
}

ZotelWall AddWall(ZotelSector handle)
{
    return guard(ZotelWall{}, [&](PluginHost& host) {
        Sector* sector = sectorOf(host, handle);
        if (sector == nullptr)
            return ZotelWall{};
        host.markChanged();
        // The new wall is added through the sector's level with nullptr for both of its other
        // arguments.
        return out<ZotelWall>(host.handleOf(sector->level()->addWall(*sector, nullptr, nullptr)));
    });
}

ZotelVertex AddVertex(ZotelSector handle)
{
    return guard(ZotelVertex{}, [&](PluginHost& host) {
        Sector* sector = sectorOf(host, handle);
        if (sector == nullptr)
            return ZotelVertex{};
        host.markChanged();
        // The new vertex starts at x = 0, z = 0; SetVertexPosition moves it.
        return out<ZotelVertex>(host.handleOf(sector->level()->addVertex(*sector, 0.0f, 0.0f)));
    });
}

std::int32_t GetVertexCount(ZotelSector handle)
{
    return guard(std::int32_t{0}, [&](PluginHost& host) {
        Sector* sector = sectorOf(host, handle);
        return sector != nullptr ? static_cast<std::int32_t>(sector->vertexCount()) : 0;
    });
}

ZotelVertex GetVertex(ZotelSector handle, std::uint32_t index)
{
    return guard(ZotelVertex{}, [&](PluginHost& host) {
        Sector* sector = sectorOf(host, handle);
        // An unknown sector gives handle 0; otherwise the index goes to vertexAt as given.
        return out<ZotelVertex>(sector != nullptr ? host.handleOf(sector->vertexAt(index)) : 0);
    });
}

ZotelVertex GetVertexByCopyLink(ZotelSector handle, std::uintptr_t value)
{
    return guard(ZotelVertex{}, [&](PluginHost& host) {
        if (Sector* sector = sectorOf(host, handle)) {
            // This is a linear walk over the sector's vertices in list order. The first vertex
            // whose copy link equals value wins, so among duplicates the earliest is returned;
            // with no match the result is an empty handle.
            for (const auto& vertex : sector->vertices()) {
                std::uintptr_t found = host.handleOf(vertex.get());
                if (host.copyLink(found) == value)
                    return out<ZotelVertex>(found);
            }
        }
        return ZotelVertex{};
    });
}

std::int32_t GetVertexIndex(ZotelSector sectorHandle, ZotelVertex vertexHandle)
{
    return guard(std::int32_t{-1}, [&](PluginHost& host) {
        Sector* sector = sectorOf(host, sectorHandle);
        Vertex* vertex = host.vertex(in(vertexHandle));
        // Returns -1 for an unknown sector, an unknown vertex, or a vertex of another sector.
        // vertexIndex is only reached with a vertex whose sector is this one.
        if (sector == nullptr || vertex == nullptr || vertex->sector() != sector)
            return -1;
        return Level::vertexIndex(*sector, vertex);
    });
}

std::int32_t GetWallCount(ZotelSector handle)
{
    return guard(std::int32_t{0}, [&](PluginHost& host) {
        Sector* sector = sectorOf(host, handle);
        return sector != nullptr ? static_cast<std::int32_t>(sector->wallCount()) : 0;
    });
}

ZotelWall GetWall(ZotelSector handle, std::uint32_t index)
{
    return guard(ZotelWall{}, [&](PluginHost& host) {
        Sector* sector = sectorOf(host, handle);
        // An unknown sector gives handle 0; otherwise the index goes to wallAt as given.
        return out<ZotelWall>(sector != nullptr ? host.handleOf(sector->wallAt(index)) : 0);
    });
}

ZotelWall GetWallByCopyLink(ZotelSector handle, std::uintptr_t value)
{
    return guard(ZotelWall{}, [&](PluginHost& host) {
        if (Sector* sector = sectorOf(host, handle)) {
            // Walks the walls in list order, like the vertex search, and returns the first whose
            // copy link equals value.
            for (const auto& wall : sector->walls()) {
                std::uintptr_t found = host.handleOf(wall.get());
                if (host.copyLink(found) == value)
                    return out<ZotelWall>(found);
            }
        }
        return ZotelWall{};
    });
}

std::int32_t GetWallIndex(ZotelSector sectorHandle, ZotelWall wallHandle)
{
    return guard(std::int32_t{-1}, [&](PluginHost& host) {
        Sector* sector = sectorOf(host, sectorHandle);
        Wall* wall = host.wall(in(wallHandle));
        // Returns -1 unless the wall resolves and reports this sector as its own.
        if (sector == nullptr || wall == nullptr || wall->sector() != sector)
            return -1;
        return Level::wallIndex(*sector, wall);
    });
}

ZotelLevel GetSectorLevel(ZotelSector handle)
{
    return guard(ZotelLevel{}, [&](PluginHost& host) {
        Sector* sector = sectorOf(host, handle);
        if (sector == nullptr)
            return ZotelLevel{};
        if (host.isLoose(sector))
            return out<ZotelLevel>(host.level(host.claimedOwner(in(handle))) != nullptr ? host.claimedOwner(in(handle)) : 0);
        return out<ZotelLevel>(host.handleOf(sector->level()));
    });
}

void GetSectorBounds(ZotelSector handle, float* minX, float* minZ, float* maxX, float* maxZ)
{
    guardVoid([&](PluginHost& host) {
        if (Sector* sector = sectorOf(host, handle)) {
            // Bounds cover only the X and Z axes. When the handle names no sector, no output is
            // written.
            Bounds bounds = Level::bounds(*sector);
            put(minX, bounds.minX);
            put(minZ, bounds.minZ);
            put(maxX, bounds.maxX);
            put(maxZ, bounds.maxZ);
        }
    });
}

void GetSectorCentre(ZotelSector handle, float* x, float* z)
{
    guardVoid([&](PluginHost& host) {
        if (Sector* sector = sectorOf(host, handle)) {
            // Only X and Z come back; the sector's altitudes play no part.
            std::array<float, 2> centre = Level::centre(*sector);
            put(x, centre[0]);
            put(z, centre[1]);
        }
    });
}

std::int32_t IsPointInSector(ZotelSector handle, float x, float z)
{
    return guard(std::int32_t{0}, [&](PluginHost& host) {
        Sector* sector = sectorOf(host, handle);
        // 1 when the sector exists and holds the point on X and Z, else 0.
        return sector != nullptr && Level::containsPoint(*sector, x, z) ? 1 : 0;
    });
}

std::int32_t IsPointInSector3D(ZotelSector handle, float x, float y, float z)
{
    return guard(std::int32_t{0}, [&](PluginHost& host) {
        Sector* sector = sectorOf(host, handle);
        // Like IsPointInSector but also given y, so containsPoint3D can test height.
        return sector != nullptr && Level::containsPoint3D(*sector, x, y, z) ? 1 : 0;
    });
}

void ClearSectorVertexMarks(ZotelSector handle)
{
    guardVoid([&](PluginHost& host) {
        if (Sector* sector = sectorOf(host, handle))
            Level::clearVertexMarks(*sector);
    });
}

// The item must belong to the INF script of the sector's own level.
void SetSectorInfItem(ZotelSector handle, ZotelInfItem itemHandle)
{
    guardVoid([&](PluginHost& host) {
        Sector* sector = sectorOf(host, handle);
        InfItem* item = host.infItem(in(itemHandle));
        // A null item handle clears the link. A non-null one must resolve and pass itemOfLevel
        // against the sector's own level.
        if (sector == nullptr || (itemHandle != nullptr && (item == nullptr || !host.itemOfLevel(item, *sector->level()))))
            return;
        sector->infItem = item;
        host.markChanged();
    });
}

ZotelInfItem GetSectorInfItem(ZotelSector handle)
{
    return guard(ZotelInfItem{}, [&](PluginHost& host) {
        Sector* sector = sectorOf(host, handle);
        if (sector == nullptr)
            return ZotelInfItem{};
        Level* level = sector->level();
        // The item handle is built from the sector's item along with its level's INF script and
        // the level itself.
        return out<ZotelInfItem>(host.handleOf(sector->infItem, level->inf, level));
    });
}

// --- Vertices ------------------------------------------------------------------

ZotelVertex CreateVertex(ZotelSector sectorHandle)
{
    return guard(ZotelVertex{}, [&](PluginHost& host) {
        if (sectorOf(host, sectorHandle) == nullptr)
            return ZotelVertex{};
        // The sector handle becomes the owner the new vertex claims. SetVertexSector can move that
        // claim, and GetVertexSector reads it.
        return out<ZotelVertex>(host.handleOf(host.createVertex(in(sectorHandle))));
    });
}

void DeleteVertex(ZotelVertex handle)
{
    guardVoid([&](PluginHost& host) {
        Vertex* vertex = host.vertex(in(handle));
        // When deleteLoose reports it handled a created vertex, the call ends. Otherwise the
        // vertex is removed through its sector's level.
        if (vertex == nullptr || host.deleteLoose(vertex))
            return;
        Sector& sector = *vertex->sector();
        sector.level()->removeVertex(sector, vertex);
        host.markChanged();
    });
}

void SetVertexPosition(ZotelVertex handle, float x, float z)
{
    guardVoid([&](PluginHost& host) {
        if (Vertex* vertex = host.vertex(in(handle))) {
            vertex->x = x;
            vertex->z = z;
            // The owning sector's mesh is invalidated after the move, since the mesh depends on
            // vertex positions.
            vertex->sector()->invalidateMesh();
            host.markChanged();
        }
    });
}

void GetVertexPosition(ZotelVertex handle, float* x, float* z)
{
    guardVoid([&](PluginHost& host) {
        if (Vertex* vertex = host.vertex(in(handle))) {
            put(x, vertex->x);
            put(z, vertex->z);
        }
    });
}

// A listed vertex stays in its sector's list; a created one takes the
// sector as the owner it claims.
void SetVertexSector(ZotelVertex handle, ZotelSector sectorHandle)
{
    guardVoid([&](PluginHost& host) {
        Vertex* vertex = host.vertex(in(handle));
        // Only a created vertex can switch sectors, and only to a sector handle that resolves. The
        // claim records that handle; a listed vertex is left in its sector's list.
        if (vertex != nullptr && host.isLoose(vertex) && sectorOf(host, sectorHandle) != nullptr)
            host.claim(in(handle), in(sectorHandle));
    });
}

ZotelSector GetVertexSector(ZotelVertex handle)
{
    return guard(ZotelSector{}, [&](PluginHost& host) {
        Vertex* vertex = host.vertex(in(handle));
        if (vertex == nullptr)
            return ZotelSector{};
        if (host.isLoose(vertex)) {
            std::uintptr_t owner = host.claimedOwner(in(handle));
            // The claimed handle is returned only while it still names a sector; otherwise 0.
            return out<ZotelSector>(host.sector(owner) != nullptr ? owner : 0);
        }
        return out<ZotelSector>(host.handleOf(vertex->sector()));
    });
}

ZotelLevel GetVertexLevel(ZotelVertex handle)
{
    // Built from two other slots, each with its own guard. A vertex with no sector short-circuits
    // to an empty level handle.
    ZotelSector sector = GetVertexSector(handle);
    return sector != nullptr ? GetSectorLevel(sector) : ZotelLevel{};
}

void SetVertexMoved(ZotelVertex handle, std::int32_t moved)
{
    guardVoid([&](PluginHost& host) {
        // Any nonzero value sets the flag, and GetVertexMoved reads it back as exactly 1 or 0.
        if (Vertex* vertex = host.vertex(in(handle)))
            vertex->moved = moved != 0;
    });
}

std::int32_t GetVertexMoved(ZotelVertex handle)
{
    return guard(std::int32_t{0}, [&](PluginHost& host) {
        Vertex* vertex = host.vertex(in(handle));
        return vertex != nullptr && vertex->moved ? 1 : 0;
    });
}

} // namespace

} // namespace slots

// Besides the named functions, the copy-link slots come from the shared setCopyLink and copyLinkOf
// templates, keyed by HandleKind.
void fillSectorSlots(ZotelPluginApi& table)
{
    using namespace slots;
    table.CreateSector = &CreateSector;
    table.DeleteSector = &DeleteSector;
    table.SetFloorTexture = &setSectorTexture<&Sector::floor>;
    table.GetFloorTexture = &sectorTexture<&Sector::floor>;
    table.SetCeilingTexture = &setSectorTexture<&Sector::ceiling>;
    table.GetCeilingTexture = &sectorTexture<&Sector::ceiling>;
    table.SetSectorName = &SetSectorName;
    table.GetSectorName = &GetSectorName;
    table.SetSectorAmbient = &SetSectorAmbient;
    table.GetSectorAmbient = &GetSectorAmbient;
    table.SetFloorAltitude = &setAltitude<&Sector::floorAltitude>;
    table.GetFloorAltitude = &altitude<&Sector::floorAltitude>;
    table.SetCeilingAltitude = &setAltitude<&Sector::ceilingAltitude>;
    table.GetCeilingAltitude = &altitude<&Sector::ceilingAltitude>;
    table.SetSecondAltitude = &setAltitude<&Sector::secondAltitude>;
    table.GetSecondAltitude = &altitude<&Sector::secondAltitude>;
    table.SetSectorFlags1 = &setSectorNumber<&Sector::flags1>;
    table.GetSectorFlags1 = &sectorNumber<&Sector::flags1>;
    table.SetSectorFlags2 = &setSectorNumber<&Sector::flags2>;
    table.GetSectorFlags2 = &sectorNumber<&Sector::flags2>;
    table.SetSectorFlags3 = &setSectorNumber<&Sector::flags3>;
    table.GetSectorFlags3 = &sectorNumber<&Sector::flags3>;
    table.SetSectorLayer = &setSectorNumber<&Sector::layer>;
    table.GetSectorLayer = &sectorNumber<&Sector::layer>;
    table.AddWall = &AddWall;
    table.AddVertex = &AddVertex;
    table.GetVertexCount = &GetVertexCount;
    table.GetVertex = &GetVertex;
    table.GetVertexByCopyLink = &GetVertexByCopyLink;
    table.GetVertexIndex = &GetVertexIndex;
    table.GetWallCount = &GetWallCount;
    table.GetWall = &GetWall;
    table.GetWallByCopyLink = &GetWallByCopyLink;
    table.GetWallIndex = &GetWallIndex;
    table.GetSectorLevel = &GetSectorLevel;
    table.GetSectorBounds = &GetSectorBounds;
    table.GetSectorCentre = &GetSectorCentre;
    table.IsPointInSector = &IsPointInSector;
    table.IsPointInSector3D = &IsPointInSector3D;
    table.ClearSectorVertexMarks = &ClearSectorVertexMarks;
    table.SetSectorInfItem = &SetSectorInfItem;
    table.GetSectorInfItem = &GetSectorInfItem;
    table.SetSectorCopyLink = &setCopyLink<ZotelSector, HandleKind::Sector>;
    table.GetSectorCopyLink = &copyLinkOf<ZotelSector, HandleKind::Sector>;
    table.CreateVertex = &CreateVertex;
    table.DeleteVertex = &DeleteVertex;
    table.SetVertexPosition = &SetVertexPosition;
    table.GetVertexPosition = &GetVertexPosition;
    table.SetVertexSector = &SetVertexSector;
    table.GetVertexSector = &GetVertexSector;
    table.GetVertexLevel = &GetVertexLevel;
    table.SetVertexMoved = &SetVertexMoved;
    table.GetVertexMoved = &GetVertexMoved;
    table.SetVertexCopyLink = &setCopyLink<ZotelVertex, HandleKind::Vertex>;
    table.GetVertexCopyLink = &copyLinkOf<ZotelVertex, HandleKind::Vertex>;
}

} // namespace zotel
