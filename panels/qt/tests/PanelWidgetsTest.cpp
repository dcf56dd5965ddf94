// The property panels as the user meets them: typing into fields, leaving
// them, the spin arrows, the switches of element and window while typing,
// the field kinds with typed and pasted text, the tips and the object
// panel's class and difficulty.

#include "PanelTestSupport.h"

#include "mapeditor/EditModes.h"
#include "panels/qt/BalloonTip.h"
#include "panels/qt/LogicEdit.h"
#include "panels/qt/SpinArrows.h"
#include "panels/qt/ValidatingLineEdit.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

#include <clocale>

namespace zotel {
namespace {

using enum PanelField;

// A frame holding a plain line edit named map, standing for the map, beside all five panels;
// returnFocus moves the focus to it, so leaving a field in these tests means focusing map.
class PanelWidgets : public testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QHBoxLayout(&frame);
        map = new QLineEdit(&frame);
        map->setObjectName(QStringLiteral("map"));
        layout->addWidget(map);
        for (EditMode mode : {EditMode::Sector, EditMode::Wall, EditMode::Vertex, EditMode::Object, EditMode::Camera})
            layout->addWidget(panels.panel(mode));
        panels.returnFocus = [this] { map->setFocus(); };
        panels.setTarget(one.target());
        frame.show();
        // Focus events, and with them the commits on leaving, need the frame to be the active
        // window.
        QApplication::setActiveWindow(&frame);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    }

    ValidatingLineEdit& field(PanelField id) { return *panels.editField(id); }

    // Clicks into the field, replaces its text by typing and leaves it for
    // the map.
    void type(PanelField id, const QString& text, bool leave = true)
    {
        // Select-all before the key clicks makes the typing replace the text; with leave false the
        // field keeps the focus and has not been left yet.
        ValidatingLineEdit& edit = field(id);
        edit.setFocus();
        edit.selectAll();
        QTest::keyClicks(&edit, text);
        if (leave)
            map->setFocus();
    }

    // Destroyed in reverse order: frame goes before panels and takes the panel widgets laid out in
    // it.
    PropertyPanels panels;
    test::PanelWindow one{&panels};
    QWidget frame;
    QLineEdit* map = nullptr;
};

TEST_F(PanelWidgets, PassingThroughAFieldChangesNothing)
{
    one.sector(7).floor.offsetX = 0.126f;
    panels.refresh(kAllPanels);
    // Two decimals are shown, but the stored 0.126 must survive focusing, leaving and an Escape
    // sent to another field, with no edit recorded.
    EXPECT_EQ(field(FloorOffsetX).text(), QStringLiteral("0.13"));
    field(FloorOffsetX).setFocus();
    map->setFocus();
    QTest::keyClick(&field(FloorAltitude), Qt::Key_Escape);
    EXPECT_EQ(one.sector(7).floor.offsetX, 0.126f);
    EXPECT_TRUE(one.host.calls.empty());
}

TEST_F(PanelWidgets, TypedAltitudeGoesToTheSelectedSectorsWhenTheFieldIsLeft)
{
    one.sector(2).selected = true;
    one.sector(5).selected = true;
    type(FloorAltitude, QStringLiteral("12"), false);
    EXPECT_EQ(one.sector(2).floorAltitude, 0.0f) << "nothing is written before the field is left";
    map->setFocus();
    // Altitude is shown negated: typed 12 is stored as -12 in each selected sector, while sector
    // 7, current but not selected, keeps 0.
    EXPECT_EQ(one.sector(2).floorAltitude, -12.0f);
    EXPECT_EQ(one.sector(5).floorAltitude, -12.0f);
    EXPECT_EQ(one.sector(7).floorAltitude, 0.0f);
    EXPECT_EQ(one.host.calls, std::vector<std::string>{"changed Sector Properties"});
    // The refresh after the commit shows the current sector again.
    EXPECT_EQ(field(FloorAltitude).text(), QStringLiteral("0.00"));
}

TEST_F(PanelWidgets, EnterAndEscapeLeaveTheFieldAndCommit)
{
    for (const auto key : {Qt::Key_Return, Qt::Key_Escape}) {
        // Both keys move the focus to map and commit; the offset is reset and refreshed before the
        // next key.
        type(FloorOffsetX, QStringLiteral("3.5"), false);
        QTest::keyClick(&field(FloorOffsetX), key);
        EXPECT_TRUE(map->hasFocus());
        EXPECT_EQ(one.sector(7).floor.offsetX, 3.5f);
        one.sector(7).floor.offsetX = 0.0f;
        panels.refresh(kAllPanels);
    }
}

TEST_F(PanelWidgets, LightIsClampedWhileTheTypedTextStays)
{
    type(SectorLight, QStringLiteral("40"), false);
    // Light commits on each keystroke and clamps to 31, while the field keeps showing what was
    // typed until a refresh after leaving.
    EXPECT_EQ(one.sector(7).ambient(), 31);
    EXPECT_EQ(field(SectorLight).text(), QStringLiteral("40"));
    // Each keystroke was one edit: 4, then 31.
    EXPECT_EQ(one.host.calls.size(), 2u);
    map->setFocus();
    panels.refresh(kSectorPanel);
    EXPECT_EQ(field(SectorLight).text(), QStringLiteral("31"));

    // The arrows step within the range and commit as typing does.
    auto* arrows = panels.panel(EditMode::Sector)->findChildren<SpinArrows*>().front();
    // At 31 the up arrow clamps and changes nothing; the down arrow gives 30 and rewrites the
    // text.
    arrows->step(1);
    EXPECT_EQ(one.sector(7).ambient(), 31);
    arrows->step(-1);
    EXPECT_EQ(one.sector(7).ambient(), 30);
    EXPECT_EQ(field(SectorLight).text(), QStringLiteral("30"));

    type(WallLight, QStringLiteral("-40"));
    // Wall light clamps at the other end too: -40 is stored as -31.
    EXPECT_EQ(currentWall(one.level)->light(), -31);
    // A refresh from the program commits nothing.
    one.host.calls.clear();
    one.sector(7).setAmbient(5);
    panels.refresh(kAllPanels);
    EXPECT_EQ(field(SectorLight).text(), QStringLiteral("5"));
    EXPECT_TRUE(one.host.calls.empty());
}

TEST_F(PanelWidgets, TypingLandsOnTheElementShownWhenItBegan)
{
    // The binding is taken at the first keystroke, to sector 7.
    type(FloorAltitude, QStringLiteral("4"), false);
    one.level.currentSector = 3;
    panels.refresh(kAllPanels); // a pick while the field holds the typing
    EXPECT_EQ(field(FloorAltitude).text(), QStringLiteral("4"));
    map->setFocus();
    // Leaving commits to sector 7, the one shown when the typing began, not to the picked sector
    // 3.
    EXPECT_EQ(one.sector(7).floorAltitude, -4.0f);
    EXPECT_EQ(one.sector(3).floorAltitude, 0.0f);
}

TEST_F(PanelWidgets, TypingStaysWithItsWindowOrGoesNowhere)
{
    test::PanelWindow two{&panels};
    type(FloorAltitude, QStringLiteral("5"), false);
    panels.setTarget(two.target()); // another level window becomes active
    EXPECT_EQ(field(FloorAltitude).text(), QStringLiteral("5"));
    map->setFocus();
    // The commit goes to window one's level through one's host; two's level and host are
    // untouched.
    EXPECT_EQ(one.sector(7).floorAltitude, -5.0f);
    EXPECT_EQ(two.sector(7).floorAltitude, 0.0f);
    EXPECT_TRUE(two.host.calls.empty());
    EXPECT_EQ(field(FloorAltitude).text(), QStringLiteral("0.00")) << "the active window's sector is shown";

    // The window the typing began in closes before the field is left.
    {
        test::PanelWindow three{&panels};
        panels.setTarget(three.target());
        type(FloorAltitude, QStringLiteral("6"), false);
        // Destroying window three's QObject empties the QPointer in the pending binding, so the
        // typing has no window and is dropped.
        three.window.reset();
    }
    map->setFocus();
    EXPECT_EQ(two.sector(7).floorAltitude, 0.0f);
    EXPECT_TRUE(two.host.calls.empty());
}

TEST_F(PanelWidgets, NumbersKeepTheirPointUnderAGermanLocale)
{
    // Both the C locale and Qt's default locale are saved and restored; the EXPECTs do not return
    // early, so the restoring lines run before any skip.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    one.sector(7).floorAltitude = -12.5f;
    panels.refresh(kAllPanels);
    EXPECT_EQ(field(FloorAltitude).text(), QStringLiteral("12.50"));
    // Typed with a German comma, the text shows a point and stores -12.5.
    type(FloorAltitude, QStringLiteral("12,5"), false);
    EXPECT_EQ(field(FloorAltitude).text(), QStringLiteral("12.5"));
    map->setFocus();
    EXPECT_EQ(one.sector(7).floorAltitude, -12.5f);
    QLocale::setDefault(previous);
    std::setlocale(LC_ALL, before.c_str());
    if (!german)
        GTEST_SKIP() << "no de_DE C locale; Qt's German locale was used";
}

TEST_F(PanelWidgets, FieldKindsFilterTypedAndPastedText)
{
    struct Case {
        PanelField field;
        QString typed;
        QString pasted;
        QString text;
        bool balloon;
    };
    // Floating-point fields turn a comma into a point without a balloon; the flag field drops
    // letters, the name field drops a hyphen and the euro sign but keeps underscore and point, and
    // the layer field keeps a minus but drops x.
    const Case cases[] = {
        {FloorOffsetX, QStringLiteral("-1,5"), {}, QStringLiteral("-1.5"), false},
        {FloorOffsetX, {}, QStringLiteral("12,5"), QStringLiteral("12.5"), false},
        {SectorFlags2, QStringLiteral("4a"), {}, QStringLiteral("4"), true},
        {SectorFlags2, {}, QStringLiteral("1x2"), QStringLiteral("12"), true},
        {SectorName, QStringLiteral("MY-NAME"), {}, QStringLiteral("MYNAME"), true},
        {SectorName, {}, QStringLiteral("MY_NAME.2"), QStringLiteral("MY_NAME.2"), false},
        {SectorName, {}, QString::fromUtf8("A\u20ACB"), QStringLiteral("AB"), true},
        {SectorLayer, QStringLiteral("-2x"), {}, QStringLiteral("-2"), true},
    };
    for (const Case& c : cases) {
        ValidatingLineEdit& edit = field(c.field);
        edit.setFocus();
        edit.selectAll();
        // Each case starts from an empty field.
        edit.del();
        if (!c.typed.isEmpty())
            QTest::keyClicks(&edit, c.typed);
        if (!c.pasted.isEmpty()) {
            QApplication::clipboard()->setText(c.pasted);
            edit.paste();
        }
        EXPECT_EQ(edit.text(), c.text) << c.typed.toStdString() << c.pasted.toStdString();
        // The balloon is shown from a zero-delay timer the validator queues, so the event loop
        // must run before checking.
        QCoreApplication::processEvents();
        const bool shown = edit.balloon() != nullptr && edit.balloon()->isVisible();
        EXPECT_EQ(shown, c.balloon) << c.text.toStdString();
        if (shown) {
            EXPECT_EQ(edit.balloon()->title(), QStringLiteral("Unacceptable Character"));
            EXPECT_EQ(edit.balloon()->text().toStdString(), refusedCharacterText(edit.kind()));
            edit.balloon()->hide();
        }
        map->setFocus();
    }
    // Text the program shows is not filtered: a negative flag word stays
    // negative while digits are added.
    one.sector(7).flags2 = -5;
    panels.refresh(kAllPanels);
    field(SectorFlags2).setFocus();
    // Caret at the end, so the validator sees only the inserted 1 and leaves the program's -5
    // alone.
    field(SectorFlags2).end(false);
    QTest::keyClicks(&field(SectorFlags2), QStringLiteral("1"));
    EXPECT_EQ(field(SectorFlags2).text(), QStringLiteral("-51"));
}

TEST_F(PanelWidgets, FirstClickIntoAFieldSelectsItsText)
{
    ValidatingLineEdit& edit = field(FloorOffsetZ);
    // A field not clicked into has its caret at 0 with nothing selected, so the first click
    // selects all of 0.00.
    EXPECT_EQ(edit.cursorPosition(), 0);
    QTest::mouseClick(&edit, Qt::LeftButton, Qt::NoModifier, edit.rect().center());
    EXPECT_EQ(edit.selectedText(), QStringLiteral("0.00"));
    QTest::mouseClick(&edit, Qt::LeftButton, Qt::NoModifier, edit.rect().center());
    EXPECT_TRUE(edit.selectedText().isEmpty()) << "a second click places the caret";
}

TEST_F(PanelWidgets, TipsAndTheSignFollowTheCurrentElements)
{
    one.sector(7).flags1 = 0x80003;
    currentWall(one.level)->flags3 = 0x18;
    panels.refresh(kAllPanels);
    // The tips name the set flags, one per line; a zero word gives an empty tip.
    EXPECT_EQ(field(SectorFlags1).toolTip(), QStringLiteral("SKY\nDOOR\nSECRET"));
    EXPECT_EQ(field(WallFlags3).toolTip(), QStringLiteral("CAN_NOT_FIRE"));
    EXPECT_EQ(field(WallFlags1).toolTip(), QString());
    // Without a sign texture its name, offsets and Remove are disabled.
    EXPECT_FALSE(field(SignTexture).isEnabled());
    EXPECT_FALSE(field(SignOffsetX).isEnabled());
    // 1178 is the Remove button's control id.
    EXPECT_FALSE(panels.button(1178)->isEnabled());
    currentWall(one.level)->sign.texture = one.level.ensureTexture("SIGN.BM");
    panels.refresh(kWallPanel);
    EXPECT_EQ(field(SignTexture).text(), QStringLiteral("SIGN.BM"));
    ASSERT_TRUE(panels.button(1178)->isEnabled());
    // Remove clears the sign texture and then disables itself again.
    panels.button(1178)->click();
    EXPECT_EQ(currentWall(one.level)->sign.texture, nullptr);
    EXPECT_FALSE(panels.button(1178)->isEnabled());
}

TEST_F(PanelWidgets, ObjectClassAndDifficulty)
{
    LevelObject& object = *currentObject(one.level);
    // Difficulty 1 shows all three boxes checked; unchecking Easy stores 2.
    object.difficulty = 1;
    panels.refresh(kAllPanels);
    EXPECT_EQ(panels.classList()->currentText(), QStringLiteral("Spirit"));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(panels.difficultyBox(i)->isChecked());
    panels.difficultyBox(0)->click();
    EXPECT_EQ(object.difficulty, 2);
    EXPECT_FALSE(panels.difficultyBox(0)->isChecked());

    QSignalSpy data(&panels, &PropertyPanels::dataFileTargetChanged);
    panels.classList()->setCurrentIndex(2);
    // setCurrentIndex alone is no user choice, so activated is emitted by hand; Sprite empties the
    // logic and presses the File toggle once.
    emit panels.classList()->activated(2); // the user's choice of "Sprite"
    EXPECT_EQ(object.objectClass, ObjectClass::Sprite);
    EXPECT_TRUE(object.logic.empty());
    EXPECT_TRUE(panels.dataFileTargetPressed());
    ASSERT_EQ(data.size(), 1);
    EXPECT_TRUE(panels.logicField()->toPlainText().isEmpty());

    // SEQ: the typed text replaces the logic when the field is left.
    panels.logicField()->setFocus();
    // The typed lower-case logic is stored in capitals: key LOGIC, value TROOPER.
    QTest::keyClicks(panels.logicField(), QStringLiteral("logic: trooper"));
    map->setFocus();
    ASSERT_EQ(object.logic.size(), 1u);
    EXPECT_EQ(object.logic[0].key, "LOGIC");
    EXPECT_EQ(object.logic[0].textValue, "TROOPER");
}

TEST_F(PanelWidgets, TextureTogglesReleaseEachOther)
{
    // 1039 is the floor toggle and 1126 the mid toggle; a press returns the focus to map, pressing
    // one releases the other, and pressing the down one again gives None, three signals in all.
    QSignalSpy targets(&panels, &PropertyPanels::textureTargetChanged);
    panels.button(1039)->click();
    EXPECT_EQ(panels.textureTarget(), TextureTarget::Floor);
    EXPECT_TRUE(map->hasFocus());
    panels.button(1126)->click();
    EXPECT_EQ(panels.textureTarget(), TextureTarget::Mid);
    EXPECT_FALSE(panels.button(1039)->isChecked());
    panels.button(1126)->click();
    EXPECT_EQ(panels.textureTarget(), TextureTarget::None);
    EXPECT_EQ(targets.size(), 3);
}

TEST_F(PanelWidgets, FocusPanelGoesToTheModesFirstField)
{
    panels.focusPanel(EditMode::Wall);
    EXPECT_EQ(QApplication::focusWidget(), &field(WallNumber));
    // The camera call moves no focus, so it stays on the wall panel's first field.
    panels.focusPanel(EditMode::Camera);
    EXPECT_EQ(QApplication::focusWidget(), &field(WallNumber));
}

} // namespace
} // namespace zotel
