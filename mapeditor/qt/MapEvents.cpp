/*
 * Turns Qt's mouse and key events into the map view's MouseInput and KeyInput, and the view's
 * MapCursor into a Qt cursor shape. Mouse positions are scaled from logical to device pixels. Keys
 * are matched by Qt key code first, then by native scan code for the digit row, then by name.
 */
#include "mapeditor/qt/MapEvents.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <cmath>

namespace zotel {

// Only the three buttons the view knows are mapped; the map view's event handlers test this before
// anything else and pass any other button on to Qt.
std::optional<MouseButton> mapButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return MouseButton::Left;
    case Qt::MiddleButton:
        return MouseButton::Middle;
    case Qt::RightButton:
        return MouseButton::Right;
    default:
        return std::nullopt;
    }
}

MouseInput mapMouseInput(const QMouseEvent& event, qreal pixelRatio)
{
    MouseInput input;
    // Logical pixels become device pixels, rounded to the nearest: x = 10.4 at a ratio of 1.5 is
    // 15.6, so input.x is 16.
    const QPointF position = event.position() * pixelRatio;
    input.x = static_cast<int>(std::lround(position.x()));
    input.y = static_cast<int>(std::lround(position.y()));
    // A move carries Qt::NoButton, which reads as Left here, as does any other unknown button;
    // presses, releases and double clicks of unknown buttons are filtered out by mapButton before
    // this is called.
    input.button = mapButton(event.button()).value_or(MouseButton::Left);
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    input.modifiers.shift = modifiers.testFlag(Qt::ShiftModifier);
    input.modifiers.ctrl = modifiers.testFlag(Qt::ControlModifier);
    input.modifiers.alt = modifiers.testFlag(Qt::AltModifier);
    return input;
}

namespace {

Key namedKey(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Space:
        return Key::Space;
    case Qt::Key_Comma:
        return Key::Comma;
    case Qt::Key_Period:
        return Key::Period;
    case Qt::Key_Backspace:
        return Key::Backspace;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return Key::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Key::Enter;
    case Qt::Key_Shift:
        return Key::Shift;
    case Qt::Key_Control:
        return Key::Control;
    case Qt::Key_Alt:
        return Key::Alt;
    case Qt::Key_PageUp:
        return Key::PageUp;
    case Qt::Key_PageDown:
        return Key::PageDown;
    case Qt::Key_Left:
        return Key::Left;
    case Qt::Key_Right:
        return Key::Right;
    case Qt::Key_Up:
        return Key::Up;
    case Qt::Key_Down:
        return Key::Down;
    case Qt::Key_Insert:
        return Key::Insert;
    case Qt::Key_Delete:
        return Key::Delete;
    // Keyboards without a keypad zoom with the main keyboard's + and -.
    case Qt::Key_Plus:
        return Key::KeypadPlus;
    case Qt::Key_Minus:
        return Key::KeypadMinus;
    case Qt::Key_F5:
        return Key::F5;
    case Qt::Key_F6:
        return Key::F6;
    case Qt::Key_F8:
        return Key::F8;
    case Qt::Key_F10:
        return Key::F10;
    case Qt::Key_Escape:
        return Key::Escape;
    default:
        return Key::None;
    }
}

// The digit of the main keyboard's digit row by the key's position (X11 and
// Wayland key codes 10 to 19 are 1 .. 9, 0), for layouts whose digit row
// needs Shift for its digits; none for other keys.
Key digitByPosition(quint32 scanCode)
{
    constexpr quint32 kFirstDigitKey = 10;
    constexpr quint32 kZeroKey = 19;
    // Codes outside 10..19 are not on the digit row. For example, code 12 gives '1' + 2, the key
    // '3'; code 19, the row's last key, is '0'.
    if (scanCode < kFirstDigitKey || scanCode > kZeroKey)
        return Key::None;
    if (scanCode == kZeroKey)
        return keyOf('0');
    return keyOf(static_cast<char>('1' + (scanCode - kFirstDigitKey)));
}

} // namespace

KeyInput mapKeyInput(const QKeyEvent& event)
{
    KeyInput input;
    const int qtKey = event.key();
    // Letters and digits come first. Qt's codes for A..Z and 0..9 equal their ASCII characters, so
    // the cast gives the character. A digit the layout already produces never reaches the position
    // check.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        input.key = keyOf(static_cast<char>(qtKey));
    else if (const Key digit = digitByPosition(event.nativeScanCode()); digit != Key::None)
        input.key = digit; // French '-' on the 6 key is camera 6, not zoom out
    else
        input.key = namedKey(qtKey);
    input.system = event.modifiers().testFlag(Qt::AltModifier) || qtKey == Qt::Key_Alt;
    return input;
}

Qt::CursorShape mapCursorShape(MapCursor cursor)
{
    switch (cursor) {
    case MapCursor::ResizeHorizontal:
        return Qt::SizeHorCursor;
    case MapCursor::ResizeVertical:
        return Qt::SizeVerCursor;
    case MapCursor::Arrow:
        break;
    }
    // Arrow breaks out to this fallback, which any value outside the enum also reaches.
    return Qt::ArrowCursor;
}

} // namespace zotel
