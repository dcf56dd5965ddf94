#pragma once
// Qt's input events as the map view's plain inputs, and the view's cursors
// as Qt's. The map view works in the pixels of its drawing target, which are
// the widget's logical pixels times the device pixel ratio.

#include "mapeditor/MapInput.h"

#include <Qt>

#include <optional>

class QKeyEvent;
class QMouseEvent;

namespace zotel {

// The view's button for a Qt button; none for the others (back, forward).
std::optional<MouseButton> mapButton(Qt::MouseButton button);

// A press, release, double click or move at the event's position, scaled by
// `pixelRatio` and rounded, with the event's Shift, Ctrl and Alt.
MouseInput mapMouseInput(const QMouseEvent& event, qreal pixelRatio);

// The view's key for a Qt key: letters and digits, the keys the view knows
// by name, the main keyboard's and the keypad's + and - as the zoom keys.
// A key of the digit row that gives no digit in the keyboard's layout is
// taken by its position as that digit. Key::None for any other key. `system` is set while Alt is held, and for
// the Alt key itself.
KeyInput mapKeyInput(const QKeyEvent& event);

Qt::CursorShape mapCursorShape(MapCursor cursor);

} // namespace zotel
