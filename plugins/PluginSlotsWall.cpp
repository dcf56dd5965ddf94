// The wall slots of the plug-in table.

#include "plugins/PluginSlots.h"

#include "levellib/Level.h"

#include <cmath>

namespace zotel {

namespace slots {

namespace {

// Turns a plug-in wall handle into the editor's wall through the host's lookup, which answers null
// for a handle it refuses; every slot below checks that null before touching the wall.
Wall* wallOf(PluginHost& host, ZotelWall handle)
{
    return host.wall(in(handle));
}

// Reaches the level through the wall's sector with no null check on either pointer, so callers use
// it only on a wall that wallOf has already resolved.
Level& levelOf(const Wall& wall)
{
    return *wall.sector()->level();
}

ZotelWall CreateWall(ZotelSector sectorHandle)
{
    // ZotelWall{} is both the default handed to guard and the answer for an unknown sector, so a
    // plug-in gets the same null wall either way.
    return guard(ZotelWall{}, [&](PluginHost& host) {
        if (host.sector(in(sectorHandle)) == nullptr)
            return ZotelWall{};
        // The wall comes from host.createWall rather than from the sector's list, so DeleteWall,
        // SetWallSector and GetWallSector treat it as a created, loose wall.
        return out<ZotelWall>(host.handleOf(host.createWall(in(sectorHandle))));
    });
}

// A created wall is destroyed; a listed one leaves its sector through the
// level's own removal, which first clears every link to it.
void DeleteWall(ZotelWall handle)
{
    guardVoid([&](PluginHost& host) {
        Wall* wall = wallOf(host, handle);
        // deleteLoose answers true once it has disposed of a created wall itself, so only a listed
        // wall goes on to the level's removal; a refused handle also stops here, with no
        // markChanged call.
        if (wall == nullptr || host.deleteLoose(wall))
            return;
        levelOf(*wall).removeWall(wall);
        // Only a listed wall's removal reaches markChanged; the created-wall branch has already
        // returned.
        host.markChanged();
    });
}

// A wall's ends are vertices of its own sector.
template <Vertex* Wall::*End>
void setEnd(ZotelWall handle, ZotelVertex vertexHandle)
{
    guardVoid([&](PluginHost& host) {
        Wall* wall = wallOf(host, handle);
        Vertex* vertex = host.vertex(in(vertexHandle));
        // A null vertex handle clears the end; a non-null handle must resolve to a vertex of the
        // wall's own sector, or the call changes nothing. Example: a vertex of sector B given to a
        // wall of sector A is dropped without notice.
        if (wall == nullptr || (vertexHandle != nullptr && (vertex == nullptr || vertex->sector() != wall->sector())))
            return;
        // End is a pointer to a Wall member, so this one body serves both ends; fillWallSlots
        // instantiates it with &Wall::left and &Wall::right.
        wall->*End = vertex;
        // Moving an end changes the sector's outline, hence the mesh invalidation; the link and
        // number setters below touch no geometry and leave the mesh alone.
        wall->sector()->invalidateMesh();
        host.markChanged();
    });
}

template <Vertex* Wall::*End>
ZotelVertex end(ZotelWall handle)
{
    return guard(ZotelVertex{}, [&](PluginHost& host) {
        Wall* wall = wallOf(host, handle);
        // An unset end passes a null pointer to handleOf; a refused wall sends the number 0
        // through out without consulting handleOf.
        return out<ZotelVertex>(wall != nullptr ? host.handleOf(wall->*End) : 0);
    });
}

template <TextureRef Wall::*Field>
void setWallTexture(ZotelWall handle, ZotelTextureRef ref)
{
    guardVoid([&](PluginHost& host) {
        // Unlike the other setters here, this slot makes no markChanged call itself and leaves the
        // whole assignment, the wall's level included, to assignTextureRef.
        if (Wall* wall = wallOf(host, handle))
            assignTextureRef(host, wall->*Field, levelOf(*wall), in(ref));
    });
}

template <TextureRef Wall::*Field>
ZotelTextureRef wallTexture(ZotelWall handle)
{
    return guard(ZotelTextureRef{}, [&](PluginHost& host) {
        Wall* wall = wallOf(host, handle);
        // The ref is stored inside the wall, so its handle comes from handleOfPlaced with the
        // field's address and the owning wall's handle; one template serves mid, top, bottom and
        // sign.
        return out<ZotelTextureRef>(wall != nullptr ? host.handleOfPlaced(&(wall->*Field), host.handleOf(wall)) : 0);
    });
}

// The links take sectors and walls of the wall's own level only: a link
// into another level would dangle once that level goes.
template <Sector* Wall::*Link>
void setSectorLink(ZotelWall handle, ZotelSector sectorHandle)
{
    guardVoid([&](PluginHost& host) {
        Wall* wall = wallOf(host, handle);
        Sector* sector = host.sector(in(sectorHandle));
        // Same shape as setEnd at level scope: a null sector clears the link, while an unknown
        // sector or one of another level leaves the link as it was. Unlike setEnd, no mesh is
        // invalidated.
        if (wall == nullptr || (sectorHandle != nullptr && (sector == nullptr || sector->level() != &levelOf(*wall))))
            return;
        // Link is &Wall::adjoinSector or &Wall::walkSector, as fillWallSlots instantiates it.
        wall->*Link = sector;
        host.markChanged();
    });
}

template <Sector* Wall::*Link>
ZotelSector sectorLink(ZotelWall handle)
{
    return guard(ZotelSector{}, [&](PluginHost& host) {
        Wall* wall = wallOf(host, handle);
        return out<ZotelSector>(wall != nullptr ? host.handleOf(wall->*Link) : 0);
    });
}

void SetWallMirror(ZotelWall handle, ZotelWall mirrorHandle)
{
    guardVoid([&](PluginHost& host) {
        Wall* wall = wallOf(host, handle);
        Wall* mirror = wallOf(host, mirrorHandle);
        // The two walls' levels are compared through their sectors by levelOf; a null mirror
        // handle clears the link, an unknown one or one from another level changes nothing.
        if (wall == nullptr || (mirrorHandle != nullptr && (mirror == nullptr || &levelOf(*mirror) != &levelOf(*wall))))
            return;
        // Only the mirrorWall pointer changes; mirrorIndex is a separate number with its own slots
        // and is left untouched.
        wall->mirrorWall = mirror;
        host.markChanged();
    });
}

ZotelWall GetWallMirror(ZotelWall handle)
{
    return guard(ZotelWall{}, [&](PluginHost& host) {
        Wall* wall = wallOf(host, handle);
        return out<ZotelWall>(wall != nullptr ? host.handleOf(wall->mirrorWall) : 0);
    });
}

template <std::int32_t Wall::*Field>
void setWallNumber(ZotelWall handle, std::int32_t value)
{
    guardVoid([&](PluginHost& host) {
        if (Wall* wall = wallOf(host, handle)) {
            // One template backs the spare, index and flag slots; the value is stored as given,
            // with no range check, and markChanged follows.
            wall->*Field = value;
            host.markChanged();
        }
    });
}

template <std::int32_t Wall::*Field>
std::int32_t wallNumber(ZotelWall handle)
{
    return guard(std::int32_t{0}, [&](PluginHost& host) {
        Wall* wall = wallOf(host, handle);
        // A refused wall reads as 0, which a caller cannot tell apart from a stored 0.
        return wall != nullptr ? wall->*Field : 0;
    });
}

// Only the low 16 bits count, as a signed number limited to -31..31.
std::int32_t SetWallLight(ZotelWall handle, std::int32_t value)
{
    return guard(std::int32_t{0}, [&](PluginHost& host) -> std::int32_t {
        Wall* wall = wallOf(host, handle);
        if (wall == nullptr)
            return 0;
        // The value passes through uint32 to keep its low 16 bits, which are then read as int16:
        // 0x0001FFFF becomes 0xFFFF, that is -1, while 40 stays 40, before setLight applies its
        // limit.
        wall->setLight(static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(value) & 0xFFFFu)));
        host.markChanged();
        // The answer is read back from the wall, so the caller sees what setLight kept rather than
        // what was passed.
        return wall->light();
    });
}

std::int32_t GetWallLight(ZotelWall handle)
{
    return guard(std::int32_t{0}, [&](PluginHost& host) {
        Wall* wall = wallOf(host, handle);
        // The int16 light widens with its sign kept, so a stored -5 reads as -5.
        return wall != nullptr ? static_cast<std::int32_t>(wall->light()) : 0;
    });
}

// A listed wall stays in its sector's list; a created one takes the sector
// as the owner it claims.
void SetWallSector(ZotelWall handle, ZotelSector sectorHandle)
{
    guardVoid([&](PluginHost& host) {
        Wall* wall = wallOf(host, handle);
        // A listed wall is ignored, so its sector never changes through this slot; for a created
        // wall the claim is recorded by handle values, and an unknown sector leaves any earlier
        // claim in place.
        if (wall != nullptr && host.isLoose(wall) && host.sector(in(sectorHandle)) != nullptr)
            host.claim(in(handle), in(sectorHandle));
    });
}

ZotelSector GetWallSector(ZotelWall handle)
{
    return guard(ZotelSector{}, [&](PluginHost& host) {
        Wall* wall = wallOf(host, handle);
        if (wall == nullptr)
            return ZotelSector{};
        // A created wall answers the sector it claimed, looked up again because that sector may
        // have gone since the claim; a claim that no longer resolves reads as null.
        if (host.isLoose(wall)) {
            std::uintptr_t owner = host.claimedOwner(in(handle));
            return out<ZotelSector>(host.sector(owner) != nullptr ? owner : 0);
        }
        return out<ZotelSector>(host.handleOf(wall->sector()));
    });
}

ZotelLevel GetWallLevel(ZotelWall handle)
{
    return guard(ZotelLevel{}, [&](PluginHost& host) {
        // Going through GetWallSector lets a created wall's claimed sector count; the level then
        // comes from the table's own GetSectorLevel slot, re-entering guard from inside this
        // lambda.
        ZotelSector sector = GetWallSector(handle);
        return sector != nullptr ? host.table()->GetSectorLevel(sector) : ZotelLevel{};
    });
}

template <Vertex* Wall::*End>
std::int32_t endIndex(ZotelWall handle)
{
    return guard(std::int32_t{-1}, [&](PluginHost& host) {
        Wall* wall = wallOf(host, handle);
        // -1 covers both a refused wall and an unset end, so the answer alone cannot tell them
        // apart.
        if (wall == nullptr || wall->*End == nullptr)
            return -1;
        // The index is counted within the wall's own sector, the same sector setEnd requires each
        // end to belong to.
        return Level::vertexIndex(*wall->sector(), wall->*End);
    });
}

std::int32_t UpdateAdjoinIndex(ZotelWall handle)
{
    return guard(std::int32_t{-1}, [&](PluginHost& host) {
        Wall* wall = wallOf(host, handle);
        if (wall == nullptr)
            return -1;
        // markChanged runs before the number is computed, so every accepted call counts as a
        // change even if the number comes out the same.
        host.markChanged();
        return levelOf(*wall).adjoinNumber(*wall);
    });
}

std::int32_t UpdateMirrorIndex(ZotelWall handle)
{
    return guard(std::int32_t{-1}, [&](PluginHost& host) {
        Wall* wall = wallOf(host, handle);
        if (wall == nullptr)
            return -1;
        host.markChanged();
        // Same order as UpdateAdjoinIndex: markChanged first, then the level's mirrorNumber
        // supplies the answer.
        return levelOf(*wall).mirrorNumber(*wall);
    });
}

std::int32_t UpdateWalkIndex(ZotelWall handle)
{
    return guard(std::int32_t{-1}, [&](PluginHost& host) {
        Wall* wall = wallOf(host, handle);
        if (wall == nullptr)
            return -1;
        host.markChanged();
        return levelOf(*wall).walkNumber(*wall);
    });
}

// The unit normal (R.z - L.z, L.x - R.x); unscaled for a wall of no length,
// (0, 0) for a wall without both ends.
void GetWallNormal(ZotelWall handle, float* x, float* z)
{
    guardVoid([&](PluginHost& host) {
        Wall* wall = wallOf(host, handle);
        // A refused wall returns before put, so the caller's floats are left as they were, unlike
        // the (0, 0) written for a wall missing an end.
        if (wall == nullptr)
            return;
        float nx = 0.0f;
        float nz = 0.0f;
        if (wall->hasVertices()) {
            // Example: L = (0, 0) and R = (4, 0) give nx = 0 - 0 = 0 and nz = 0 - 4 = -4, length
            // 4, so the normal is (0, -1).
            nx = wall->right->z - wall->left->z;
            nz = wall->left->x - wall->right->x;
            float length = std::hypot(nx, nz);
            // hypot is 0 only when both components are 0, so skipping the division leaves (0, 0)
            // for a wall whose ends coincide instead of dividing by zero.
            if (length > 0.0f) {
                nx /= length;
                nz /= length;
            }
        }
        put(x, nx);
        put(z, nz);
    });
}

float GetWallLength(ZotelWall handle)
{
    return guard(0.0f, [&](PluginHost& host) {
        Wall* wall = wallOf(host, handle);
        if (wall == nullptr || !wall->hasVertices())
            return 0.0f;
        // Example: L = (0, 0) and R = (3, 4) give hypot(3, 4) = 5; a wall missing either end reads
        // 0.
        return std::hypot(wall->right->x - wall->left->x, wall->right->z - wall->left->z);
    });
}

float GetWallSectorHeight(ZotelWall handle)
{
    return guard(0.0f, [&](PluginHost& host) {
        Wall* wall = wallOf(host, handle);
        // The sector is dereferenced without a check; floor altitude 0 and ceiling altitude -16
        // give 16.
        return wall != nullptr ? wall->sector()->floorAltitude - wall->sector()->ceilingAltitude : 0.0f;
    });
}

void SetWallDrawnMark(ZotelWall handle, std::int32_t drawn)
{
    guardVoid([&](PluginHost& host) {
        // Any non-zero value sets the mark, and unlike the other setters no markChanged call
        // follows.
        if (Wall* wall = wallOf(host, handle))
            wall->drawnMark = drawn != 0;
    });
}

std::int32_t GetWallDrawnMark(ZotelWall handle)
{
    return guard(std::int32_t{0}, [&](PluginHost& host) {
        Wall* wall = wallOf(host, handle);
        // Answers only 0 or 1, with 0 also for a refused wall.
        return wall != nullptr && wall->drawnMark ? 1 : 0;
    });
}

ZotelWall GetPreviousWall(ZotelWall handle)
{
    return guard(ZotelWall{}, [&](PluginHost& host) {
        Wall* wall = wallOf(host, handle);
        // Level::previousWall picks the neighbour from the wall itself; GetNextWall below does the
        // same with nextWall.
        return out<ZotelWall>(wall != nullptr ? host.handleOf(Level::previousWall(*wall)) : 0);
    });
}

ZotelWall GetNextWall(ZotelWall handle)
{
    return guard(ZotelWall{}, [&](PluginHost& host) {
        Wall* wall = wallOf(host, handle);
        return out<ZotelWall>(wall != nullptr ? host.handleOf(Level::nextWall(*wall)) : 0);
    });
}

// The item must belong to the INF script of the wall's own level.
void SetWallInfItem(ZotelWall handle, ZotelInfItem itemHandle)
{
    guardVoid([&](PluginHost& host) {
        Wall* wall = wallOf(host, handle);
        InfItem* item = host.infItem(in(itemHandle));
        // A null item clears the link; a non-null item must resolve and pass itemOfLevel for the
        // wall's own level, or nothing changes.
        if (wall == nullptr || (itemHandle != nullptr && (item == nullptr || !PluginHost::itemOfLevel(item, levelOf(*wall)))))
            return;
        wall->infItem = item;
        host.markChanged();
    });
}

ZotelInfItem GetWallInfItem(ZotelWall handle)
{
    return guard(ZotelInfItem{}, [&](PluginHost& host) {
        Wall* wall = wallOf(host, handle);
        if (wall == nullptr)
            return ZotelInfItem{};
        Level& level = levelOf(*wall);
        // handleOf receives the level's INF script and the level along with the item, so the
        // handle is formed in that script's context; a wall without an item passes null.
        return out<ZotelInfItem>(host.handleOf(wall->infItem, level.inf, &level));
    });
}

} // namespace

} // namespace slots

// Assigns every wall slot from CreateWall (95) to GetWallCopyLink (151) by member name, so only
// the names tie it to the header's order; member-pointer template instances fill the many slots
// that differ only in the field they touch.
void fillWallSlots(ZotelPluginApi& table)
{
    using namespace slots;
    table.CreateWall = &CreateWall;
    table.DeleteWall = &DeleteWall;
    table.SetWallLeftVertex = &setEnd<&Wall::left>;
    table.GetWallLeftVertex = &end<&Wall::left>;
    table.SetWallRightVertex = &setEnd<&Wall::right>;
    table.GetWallRightVertex = &end<&Wall::right>;
    table.SetWallMidTexture = &setWallTexture<&Wall::mid>;
    table.GetWallMidTexture = &wallTexture<&Wall::mid>;
    table.SetWallTopTexture = &setWallTexture<&Wall::top>;
    table.GetWallTopTexture = &wallTexture<&Wall::top>;
    table.SetWallBottomTexture = &setWallTexture<&Wall::bottom>;
    table.GetWallBottomTexture = &wallTexture<&Wall::bottom>;
    table.SetWallSignTexture = &setWallTexture<&Wall::sign>;
    table.GetWallSignTexture = &wallTexture<&Wall::sign>;
    table.SetWallAdjoin = &setSectorLink<&Wall::adjoinSector>;
    table.GetWallAdjoin = &sectorLink<&Wall::adjoinSector>;
    table.SetWallMirror = &SetWallMirror;
    table.GetWallMirror = &GetWallMirror;
    table.SetWallWalk = &setSectorLink<&Wall::walkSector>;
    table.GetWallWalk = &sectorLink<&Wall::walkSector>;
    table.SetWallSpare1 = &setWallNumber<&Wall::spare1>;
    table.GetWallSpare1 = &wallNumber<&Wall::spare1>;
    table.SetWallSpare2 = &setWallNumber<&Wall::spare2>;
    table.GetWallSpare2 = &wallNumber<&Wall::spare2>;
    // The index slots store and read raw numbers like the flags do; UpdateAdjoinIndex and its two
    // kin are separate slots that ask the level instead.
    table.SetWallAdjoinIndex = &setWallNumber<&Wall::adjoinIndex>;
    table.GetWallAdjoinIndex = &wallNumber<&Wall::adjoinIndex>;
    table.SetWallMirrorIndex = &setWallNumber<&Wall::mirrorIndex>;
    table.GetWallMirrorIndex = &wallNumber<&Wall::mirrorIndex>;
    table.SetWallWalkIndex = &setWallNumber<&Wall::walkIndex>;
    table.GetWallWalkIndex = &wallNumber<&Wall::walkIndex>;
    table.SetWallFlags1 = &setWallNumber<&Wall::flags1>;
    table.GetWallFlags1 = &wallNumber<&Wall::flags1>;
    table.SetWallFlags2 = &setWallNumber<&Wall::flags2>;
    table.GetWallFlags2 = &wallNumber<&Wall::flags2>;
    table.SetWallFlags3 = &setWallNumber<&Wall::flags3>;
    table.GetWallFlags3 = &wallNumber<&Wall::flags3>;
    // Light has its own pair rather than the number template because the setter trims the value
    // and answers what was kept.
    table.SetWallLight = &SetWallLight;
    table.GetWallLight = &GetWallLight;
    table.SetWallSector = &SetWallSector;
    table.GetWallSector = &GetWallSector;
    table.GetWallLevel = &GetWallLevel;
    table.GetLeftVertexIndex = &endIndex<&Wall::left>;
    table.GetRightVertexIndex = &endIndex<&Wall::right>;
    table.UpdateAdjoinIndex = &UpdateAdjoinIndex;
    table.UpdateMirrorIndex = &UpdateMirrorIndex;
    table.UpdateWalkIndex = &UpdateWalkIndex;
    table.GetWallNormal = &GetWallNormal;
    table.GetWallLength = &GetWallLength;
    table.GetWallSectorHeight = &GetWallSectorHeight;
    table.SetWallDrawnMark = &SetWallDrawnMark;
    table.GetWallDrawnMark = &GetWallDrawnMark;
    table.GetPreviousWall = &GetPreviousWall;
    table.GetNextWall = &GetNextWall;
    table.SetWallInfItem = &SetWallInfItem;
    table.GetWallInfItem = &GetWallInfItem;
    // setCopyLink and copyLinkOf take the handle type and HandleKind::Wall as template parameters,
    // so wall copy links go through templates that are parameterised by element kind.
    table.SetWallCopyLink = &setCopyLink<ZotelWall, HandleKind::Wall>;
    table.GetWallCopyLink = &copyLinkOf<ZotelWall, HandleKind::Wall>;
}

} // namespace zotel
