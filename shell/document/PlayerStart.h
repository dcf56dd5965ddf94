#pragma once
// Where a test run puts the player instead of the level's own start: Gob &
// Test from the camera, and `zotel-cli project pack --start`. Only the O
// file packed into the test archive carries it; the project's files never
// change.

#include <optional>
#include <string>

namespace zotel {

class Level;
class ObjectList;
struct EditorCamera;

// A position in the stored orientation (Y down); without a yaw the player
// keeps the one the level gives it.
struct PlayerStart {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    std::optional<float> yaw;
};

// The start at the camera: its X, Z and yaw, standing on the floor of the
// sector the camera is in. Sectors on every layer count. When sectors lie
// under or over the camera but none holds it between floor and ceiling, the
// player starts at the camera's height. None when no sector lies under or
// over the camera at all.
std::optional<PlayerStart> playerStartAtCamera(const Level& level, const EditorCamera& camera);

// The start at (x, z) on the floor of the first sector, on any layer, that
// holds the point; none outside every sector.
std::optional<PlayerStart> playerStartAt(const Level& level, float x, float z, std::optional<float> yaw);

// Moves the list's first SPIRIT object to the start. False, with the list
// unchanged, when it has none.
bool movePlayerStart(ObjectList& objects, const PlayerStart& start);

// Reads "X,Z" or "X,Z,YAW" (numbers in C notation, no blanks); none for
// anything else, non-finite numbers included.
std::optional<PlayerStart> parseStartOption(const std::string& text);

} // namespace zotel
