// The parts of the level that look at its objects.

#include "levellib/Level.h"
#include "levellib/ObjectList.h"

namespace zotel {

EditorCamera* Level::addCameraAtPlayer()
{
    if (objects == nullptr)
        return nullptr;
    const LevelObject* player = objects->firstSpirit();
    if (player == nullptr)
        return nullptr;
    EditorCamera* camera = addCamera();
    camera->x = player->x;
    camera->z = player->z;
    // Eye height above the player's feet; Y points down in the stored
    // orientation, whatever the user-facing sign is at the moment.
    camera->y = player->y - 5.7f;
    camera->pitch = player->pitch;
    camera->yaw = player->yaw;
    return camera;
}

} // namespace zotel
