/*
 * Applies a name chosen in a selector panel to the level. A texture name goes onto the floor or
 * ceiling of the selected sectors, or onto one surface of the selected walls. An asset name
 * becomes the data of the current object. A name not yet in the matching resource table is added
 * first, and that addition alone counts as a change. When nothing is selected, the current sector
 * or its current wall takes the texture instead. Each apply function returns true only when
 * something in the level actually differs afterwards.
 */
#include "selectors/SelectorModel.h"

#include "levellib/Level.h"

#include <vector>

namespace zotel {

namespace {

// Only the floor and ceiling targets map to a sector surface; any other target gives null, so
// setTexture leaves the sector untouched.
TextureRef* surfaceOf(Sector& sector, TextureTarget target)
{
    switch (target) {
    case TextureTarget::Floor:
        return &sector.floor;
    case TextureTarget::Ceiling:
        return &sector.ceiling;
    default:
        return nullptr;
    }
}

// Only the four wall targets map to a wall surface; sector targets give null and are skipped by
// setTexture.
TextureRef* surfaceOf(Wall& wall, TextureTarget target)
{
    switch (target) {
    case TextureTarget::Mid:
        return &wall.mid;
    case TextureTarget::Top:
        return &wall.top;
    case TextureTarget::Bottom:
        return &wall.bottom;
    case TextureTarget::Sign:
        return &wall.sign;
    default:
        return nullptr;
    }
}

// Reports a change only when the reference really moves to another entry, so applying the texture
// a surface already has counts as no change.
bool setTexture(TextureRef* ref, ResourceEntry* entry)
{
    if (ref == nullptr || ref->texture == entry)
        return false;
    ref->texture = entry;
    return true;
}

} // namespace

bool applyTexturePick(Level& level, std::string_view name, TextureTarget target)
{
    // An empty name is refused before the table is touched, so no nameless entry is ever added.
    if (name.empty())
        return false;
    bool changed = false;
    // The existing entry is reused when the name is known; otherwise the new entry alone makes the
    // result true, even if no surface ends up taking it.
    ResourceEntry* entry = level.textures.findByName(name);
    if (entry == nullptr) {
        entry = level.textures.add(name);
        changed = true;
    }
    const bool sectorTarget = target == TextureTarget::Floor || target == TextureTarget::Ceiling;
    const bool wallTarget = target == TextureTarget::Mid || target == TextureTarget::Top ||
                            target == TextureTarget::Bottom || target == TextureTarget::Sign;
    // Selection wins over the cursor: the current sector is used only when no sector at all is
    // selected, even if every selected one already had the texture.
    if (sectorTarget) {
        bool anySelected = false;
        for (const auto& sector : level.sectors()) {
            if (!sector->selected)
                continue;
            anySelected = true;
            changed |= setTexture(surfaceOf(*sector, target), entry);
        }
        Sector* current = level.sectorAtIndex(level.currentSector);
        if (!anySelected && current != nullptr)
            changed |= setTexture(surfaceOf(*current, target), entry);
    } else if (wallTarget) {
        bool anySelected = false;
        // Walls are searched across every sector, so a selection that spans several sectors is
        // textured everywhere at once.
        for (const auto& sector : level.sectors()) {
            for (const auto& wall : sector->walls()) {
                if (!wall->selected)
                    continue;
                anySelected = true;
                changed |= setTexture(surfaceOf(*wall, target), entry);
            }
        }
        Sector* current = level.sectorAtIndex(level.currentSector);
        // The fallback is the current wall of the current sector; if either is missing, no wall is
        // textured.
        Wall* wall = current != nullptr ? current->wallAt(current->currentWall) : nullptr;
        if (!anySelected && wall != nullptr)
            changed |= setTexture(surfaceOf(*wall, target), entry);
    }
    // For a target that is neither a sector nor a wall target, the result still reports true when
    // the name was newly added to the table.
    return changed;
}

// Texture has no object class, so it gives nullopt and a texture can never become an object's
// data.
std::optional<ObjectClass> selectorObjectClass(AssetKind kind)
{
    switch (kind) {
    case AssetKind::Model:
        return ObjectClass::Model3D;
    case AssetKind::Animation:
        return ObjectClass::Sprite;
    case AssetKind::Frame:
        return ObjectClass::Frame;
    case AssetKind::Sound:
        return ObjectClass::Sound;
    case AssetKind::Texture:
        break;
    }
    return std::nullopt;
}

// A pick fits when the kind has an object class and either no object is current or the current
// object already has that class.
bool objectPickFits(const ObjectList& objects, AssetKind kind)
{
    const std::optional<ObjectClass> objectClass = selectorObjectClass(kind);
    if (!objectClass)
        return false;
    // A data file of another kind would leave the object without one.
    const LevelObject* current = objects.objectAt(objects.currentObject);
    return current == nullptr || current->objectClass == *objectClass;
}

bool applyObjectPick(ObjectList& objects, AssetKind kind, std::string_view name)
{
    if (name.empty() || !objectPickFits(objects, kind))
        return false;
    const std::optional<ObjectClass> objectClass = selectorObjectClass(kind);
    LevelObject* current = objects.objectAt(objects.currentObject);
    // The table is chosen by object class; a class without a table refuses the pick before any
    // name is added.
    ResourceTable* table = objects.tableFor(*objectClass);
    if (table == nullptr)
        return false;
    bool changed = false;
    ResourceEntry* entry = table->findByName(name);
    if (entry == nullptr) {
        entry = table->add(name);
        changed = true;
    }
    if (current != nullptr) {
        // The old logic and data are copied before applyDefaultLogic rewrites them, so the change
        // test compares real before and after values.
        const std::vector<LogicProperty> oldLogic = current->logic;
        const ResourceEntry* oldData = current->data;
        current->data = entry;
        current->applyDefaultLogic();
        changed |= current->data != oldData || !(current->logic == oldLogic);
    }
    return changed;
}

} // namespace zotel
