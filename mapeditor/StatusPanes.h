#pragma once
// The status-bar texts the map view fills for the active level window.

#include "levellib/Level.h"

#include <string>

namespace zotel {

// "Grid: 4" or "Grid: 1/2": the spacing as a fraction, reduced by halving
// numerator and divisor together while both are even; the stored values are
// left as they are.
std::string gridPaneText(const Level& level);
// "Layer: %i"
std::string layerPaneText(const Level& level);
// "X: %.2f" and "Z: %.2f" of the world point under the mouse pixel.
std::string mouseXPaneText(const Level& level, int mouseX);
std::string mouseZPaneText(const Level& level, int mouseY);
// "Stitching Mode: None", "... Mid", "... Top", "... Bot", "... Sign",
// "... Floor", "... Ceiling" for stitching modes 0 to 6; "Stitching Mode: "
// followed by nothing for any other value.
std::string stitchingPaneText(const Level& level);

} // namespace zotel
