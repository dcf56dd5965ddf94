#pragma once
// The logic the game expects for its own sprites, frames and 3D models, given
// to an object when its data file is chosen.

#include "levellib/ObjectList.h"

#include <optional>
#include <string_view>

namespace zotel {

// The default logic lines for a data file of the class, as text for
// LevelObject::setLogicText (one key-colon-value line per line feed). The
// name is compared ignoring case. Nothing for a file the game does not know
// and for classes other than SPRITE, FRAME and 3D.
std::optional<std::string_view> defaultLogicFor(ObjectClass objectClass, std::string_view dataFile);

} // namespace zotel
