#pragma once
// Plain input events for the map view and what the view asks of its window
// in return. The window (a widget) translates its toolkit's events into these
// and acts on the response; the view itself never sees a toolkit type.

#include <cstdint>

namespace zotel {

// Modifier keys as delivered with a mouse event.
struct Modifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

enum class MouseButton { Left, Middle, Right };

// A press, release, double click or move at a pixel of the view (origin at
// the top left). `button` is ignored for moves.
struct MouseInput {
    int x = 0;
    int y = 0;
    MouseButton button = MouseButton::Left;
    Modifiers modifiers;
};

// Key codes: letters and digits are their upper-case ASCII codes (see
// keyOf); the other keys have codes above the character range.
enum class Key : std::int32_t {
    None = 0,
    Space = 0x20,
    Comma = ',',
    Period = '.',
    Backspace = 0x100,
    Tab,
    Enter,
    Shift,
    Control,
    Alt,
    PageUp,
    PageDown,
    Left,
    Right,
    Up,
    Down,
    Insert,
    Delete,
    KeypadPlus,
    KeypadMinus,
    F5,
    F6,
    F8,
    F10,
    Escape,
};

// The code of a letter (either case) or a digit.
constexpr Key keyOf(char c)
{
    if (c >= 'a' && c <= 'z')
        c = static_cast<char>(c - 'a' + 'A');
    return static_cast<Key>(c);
}

// A key event. `system` marks a key pressed while Alt is down (the window
// system's "system key"): those reach the Alt commands instead of the plain
// ones.
struct KeyInput {
    Key key = Key::None;
    bool system = false;
};

enum class MapCursor { Arrow, ResizeHorizontal, ResizeVertical };

// What the view asks of its window after an event.
struct ViewResponse {
    bool handled = false;       // the view used the event (keys: no further handling needed)
    bool repaint = false;       // draw the map again
    bool refreshPanels = false; // refresh the five property panels from the current elements
    bool modeChanged = false;   // the edit mode changed: show that mode's panel, hide the others
    bool takeFocus = false;     // take the keyboard focus
    bool captureMouse = false;
    bool releaseMouse = false;

    ViewResponse& operator|=(const ViewResponse& other)
    {
        handled |= other.handled;
        repaint |= other.repaint;
        refreshPanels |= other.refreshPanels;
        modeChanged |= other.modeChanged;
        takeFocus |= other.takeFocus;
        captureMouse |= other.captureMouse;
        releaseMouse |= other.releaseMouse;
        return *this;
    }
};

} // namespace zotel
