// Qt's events as the map view's inputs.

#include "mapeditor/qt/MapEvents.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMouseEvent>

namespace zotel {
namespace {

TEST(MapEvents, KeysTheViewKnows)
{
    struct Case {
        int qtKey;
        Qt::KeyboardModifiers modifiers;
        Key key;
        bool system;
    };
    const Case cases[] = {
        {Qt::Key_S, Qt::NoModifier, keyOf('S'), false},
        {Qt::Key_G, Qt::ShiftModifier, keyOf('G'), false}, // the view tracks Shift itself
        {Qt::Key_7, Qt::NoModifier, keyOf('7'), false},
        {Qt::Key_G, Qt::AltModifier, keyOf('G'), true},    // Alt+G toggles the grid
        {Qt::Key_Alt, Qt::NoModifier, Key::Alt, true},
        {Qt::Key_Backtab, Qt::ShiftModifier, Key::Tab, false},
        {Qt::Key_Plus, Qt::KeypadModifier, Key::KeypadPlus, false},
        {Qt::Key_Plus, Qt::ShiftModifier, Key::KeypadPlus, false}, // keyboards without a keypad
        {Qt::Key_Minus, Qt::NoModifier, Key::KeypadMinus, false},
        {Qt::Key_Period, Qt::NoModifier, Key::Period, false},
        {Qt::Key_PageUp, Qt::NoModifier, Key::PageUp, false},
        {Qt::Key_Enter, Qt::KeypadModifier, Key::Enter, false},
        {Qt::Key_F8, Qt::ControlModifier | Qt::AltModifier, Key::F8, true},
        {Qt::Key_Eacute, Qt::NoModifier, Key::None, false},
        {Qt::Key_F1, Qt::NoModifier, Key::None, false},
    };
    for (const Case& c : cases) {
        QKeyEvent event(QEvent::KeyPress, c.qtKey, c.modifiers);
        KeyInput input = mapKeyInput(event);
        EXPECT_EQ(input.key, c.key) << std::hex << c.qtKey;
        EXPECT_EQ(input.system, c.system) << std::hex << c.qtKey;
    }
}

// The camera keys work on keyboards whose digit row gives other characters
// without Shift (French: & é " ' ( - è _ ç à): the key's position on the
// keyboard tells the digit.
TEST(MapEvents, DigitsFromTheKeyPosition)
{
    struct Case {
        int qtKey;
        quint32 scanCode;
        Key key;
    };
    const Case cases[] = {
        {Qt::Key_Ampersand, 10, keyOf('1')},
        {Qt::Key_Eacute, 11, keyOf('2')},
        {Qt::Key_Ccedilla, 18, keyOf('9')},
        {Qt::Key_Agrave, 19, keyOf('0')},
        {Qt::Key_Minus, 15, keyOf('6')},   // not the zoom key there
        {Qt::Key_Minus, 20, Key::KeypadMinus},
        {Qt::Key_7, 16, keyOf('7')},       // a plain digit stays what it says
        {Qt::Key_A, 10, keyOf('A')},       // a letter is never taken for a digit
        {Qt::Key_Ampersand, 0, Key::None}, // no position known
        {Qt::Key_Eacute, 38, Key::None},   // another key of the keyboard
    };
    for (const Case& c : cases) {
        QKeyEvent event(QEvent::KeyPress, c.qtKey, Qt::NoModifier, c.scanCode, 0, 0);
        EXPECT_EQ(mapKeyInput(event).key, c.key) << std::hex << c.qtKey;
    }
}

TEST(MapEvents, MouseInTargetPixelsWithItsModifiers)
{
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(100.4, 50.6), QPointF(100.4, 50.6), Qt::MiddleButton,
                      Qt::MiddleButton, Qt::ShiftModifier | Qt::ControlModifier);
    MouseInput input = mapMouseInput(event, 1.0);
    EXPECT_EQ(input.x, 100);
    EXPECT_EQ(input.y, 51);
    EXPECT_EQ(input.button, MouseButton::Middle);
    EXPECT_TRUE(input.modifiers.shift);
    EXPECT_TRUE(input.modifiers.ctrl);
    EXPECT_FALSE(input.modifiers.alt);

    // On a screen of two device pixels to a logical one the view works in
    // device pixels.
    MouseInput scaled = mapMouseInput(event, 2.0);
    EXPECT_EQ(scaled.x, 201);
    EXPECT_EQ(scaled.y, 101);

    EXPECT_FALSE(mapButton(Qt::BackButton).has_value());
    EXPECT_EQ(mapButton(Qt::RightButton), MouseButton::Right);
}

} // namespace
} // namespace zotel
