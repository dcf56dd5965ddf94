/*
 * Turns an editor position or a command-line option into a player start, and writes a start into
 * an object list. The camera and (x, z) forms look up the sector under the point to take its floor
 * altitude as the height. parseStartOption does no sector look-up and leaves the height at zero.
 * movePlayerStart copies the position onto the first spirit, and the yaw only when the start has
 * one.
 */
#include "shell/document/PlayerStart.h"

#include "levellib/Level.h"
#include "levellib/ObjectList.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

namespace zotel {

namespace {

// The first sector in the level's order whose outline holds (x, z) seen from above; heights are
// not looked at.
const Sector* sectorHolding(const Level& level, float x, float z)
{
    for (const auto& sector : level.sectors())
        if (Level::containsPoint(*sector, x, z))
            return sector.get();
    return nullptr;
}

} // namespace

std::optional<PlayerStart> playerStartAtCamera(const Level& level, const EditorCamera& camera)
{
    // Level::sectorAt3D looks at every layer, as the game does.
    if (const Sector* sector = level.sectorAt3D(camera.x, camera.y, camera.z))
        return PlayerStart{camera.x, sector->floorAltitude, camera.z, camera.yaw};
    // No sector holds the camera between floor and ceiling, but one lies under or over it, so the
    // camera's own height is kept.
    if (sectorHolding(level, camera.x, camera.z) != nullptr)
        return PlayerStart{camera.x, camera.y, camera.z, camera.yaw};
    return std::nullopt;
}

std::optional<PlayerStart> playerStartAt(const Level& level, float x, float z, std::optional<float> yaw)
{
    const Sector* sector = sectorHolding(level, x, z);
    if (sector == nullptr)
        return std::nullopt;
    // Where sectors on several layers overlap, the first one in the level's order gives the floor.
    return PlayerStart{x, sector->floorAltitude, z, yaw};
}

bool movePlayerStart(ObjectList& objects, const PlayerStart& start)
{
    LevelObject* player = objects.firstSpirit();
    if (player == nullptr)
        return false;
    player->x = start.x;
    player->y = start.y;
    player->z = start.z;
    // Without a yaw the object keeps the one it already has.
    if (start.yaw)
        player->yaw = *start.yaw;
    return true;
}

std::optional<PlayerStart> parseStartOption(const std::string& text)
{
    std::vector<float> numbers;
    std::string_view rest = text;
    while (true) {
        const std::size_t comma = rest.find(',');
        const std::string_view field = rest.substr(0, comma);
        float value = 0.0f;
        const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
        // This rejects an empty field ("1,,2" or a trailing comma), a field with text after the
        // number ("1x"), an out-of-range value and inf or nan.
        if (field.empty() || error != std::errc() || end != field.data() + field.size() || !std::isfinite(value))
            return std::nullopt;
        numbers.push_back(value);
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    // "10,-5" gives x 10, z -5 and no yaw; "10,-5,90" adds yaw 90; "1" and "1,2,3,4" are refused.
    if (numbers.size() != 2 && numbers.size() != 3)
        return std::nullopt;
    PlayerStart start{numbers[0], 0.0f, numbers[1], std::nullopt};
    if (numbers.size() == 3)
        start.yaw = numbers[2];
    return start;
}

} // namespace zotel
