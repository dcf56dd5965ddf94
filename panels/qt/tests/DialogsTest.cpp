// The flag dialogs opened from the panels, the New Sector dialog with its
// preview on the map, and Global Properties.

#include "PanelTestSupport.h"

#include "gamedata/ColorMap.h"
#include "gamedata/Palette.h"
#include "mapeditor/EditModes.h"
#include "mapeditor/MapView.h"
#include "panels/qt/DialogRunner.h"
#include "panels/qt/FlagsDialog.h"
#include "panels/qt/GlobalPropertiesDialog.h"
#include "panels/qt/NewSectorDialog.h"
#include "panels/qt/ValidatingLineEdit.h"
#include "render/RecordingDevice.h"
#include "shell/document/LevelDocument.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>

namespace zotel {
namespace {

// Puts a dialog runner in place for one test.
class ScopedRunner {
public:
    // Installs the test's runner and keeps the one setDialogRunner hands back, which the
    // destructor reinstates, so each dialog run in this scope is answered by the code the callback
    // returns.
    explicit ScopedRunner(DialogRunner runner) : previous_(setDialogRunner(std::move(runner))) {}
    ~ScopedRunner() { setDialogRunner(std::move(previous_)); }

private:
    DialogRunner previous_;
};

TEST(FlagDialogs, OpenOkAndCancelFromThePanels)
{
    // One opening of a flag dialog: the word's value before it opens, the boxes expected checked
    // then, an optional click, OK or Cancel, and the word expected afterwards.
    struct Case {
        FlagWord word;
        std::uint32_t opened;
        std::vector<QString> checkedOnOpen; // in table order, Gas where it stands
        QString click;                      // a box the user clicks, or none
        bool ok;
        std::uint32_t stored;
    };
    // Traced from the rows: 6144 (0x1800) opens with both damage boxes and Gas checked, and
    // unchecking Gas then OK stores 0; 0x800 plus a click on High Damage stores 0x1800; Wall3 0x18
    // plus Can Always Walk stores 0x19; Wall1 0x10000 plus Hide On Map stores 0x10400, keeping bit
    // 16.
    const Case cases[] = {
        {FlagWord::Sector1, 6144, {QStringLiteral("Low Damage"), QStringLiteral("High Damage"), QStringLiteral("Gas")},
         QStringLiteral("Gas"), true, 0},
        {FlagWord::Sector1, 6144, {QStringLiteral("Low Damage"), QStringLiteral("High Damage"), QStringLiteral("Gas")},
         QStringLiteral("Gas"), false, 6144},
        // Bit 20 is no flag of the dialog: OK keeps it.
        {FlagWord::Sector1, 1048577, {QStringLiteral("Exterior - No Ceiling (Sky)")}, {}, true, 1048577},
        {FlagWord::Sector1, 0x20000, {QStringLiteral("Rendered (Do Not Use)")}, {}, true, 0x20000},
        {FlagWord::Sector1, 0x800, {QStringLiteral("Low Damage")}, QStringLiteral("High Damage"), true, 0x1800},
        {FlagWord::Wall3, 0x18, {QStringLiteral("Can Not Fire Through Wall")}, {}, true, 0x18},
        {FlagWord::Wall3, 0x18, {QStringLiteral("Can Not Fire Through Wall")}, QStringLiteral("Can Always Walk"), true,
         0x19},
        {FlagWord::Wall1, 0x10000, {}, QStringLiteral("Hide On Map"), true, 0x10400},
    };
    for (const Case& c : cases) {
        // Fresh panels and window per case, so host.calls counts only this case's edits.
        PropertyPanels panels;
        test::PanelWindow window(&panels);
        Sector& sector = window.sector(7);
        Wall& wall = *currentWall(window.level);
        // A reference to the word the case's button edits, read back after the click.
        std::int32_t& word = c.word == FlagWord::Sector1 ? sector.flags1
                             : c.word == FlagWord::Wall1 ? wall.flags1
                                                         : wall.flags3;
        word = static_cast<std::int32_t>(c.opened);
        panels.setTarget(window.target());
        std::vector<QString> checked;
        // Stays true where the dialog has no Rendered box; where it has one, that box must be
        // disabled.
        bool gasGreyed = true;
        // Reads the boxes as the dialog opens, plays the click, and answers as if OK or Cancel was
        // pressed.
        ScopedRunner runner([&](QDialog& dialog) {
            auto& flags = dynamic_cast<FlagsDialog&>(dialog);
            EXPECT_EQ(flags.windowTitle().toStdString(), flagDialogCaption(c.word));
            for (QCheckBox* box : flags.findChildren<QCheckBox*>()) {
                if (box->isChecked())
                    checked.push_back(box->text());
            }
            if (QCheckBox* rendered = flags.boxByText(QStringLiteral("Rendered (Do Not Use)")))
                gasGreyed = !rendered->isEnabled();
            if (!c.click.isEmpty())
                flags.boxByText(c.click)->click();
            return c.ok ? QDialog::Accepted : QDialog::Rejected;
        });
        // Control ids of the three words' dialog buttons, as button() knows them.
        const int button = c.word == FlagWord::Sector1 ? 1052 : c.word == FlagWord::Wall1 ? 1061 : 1072;
        panels.button(button)->click();
        EXPECT_EQ(checked, c.checkedOnOpen) << c.opened;
        EXPECT_TRUE(gasGreyed);
        EXPECT_EQ(static_cast<std::uint32_t>(word), c.stored) << c.opened;
        // Only a stored word that differs from the opened one records an edit: Cancel, and an OK
        // that changes nothing, record none.
        EXPECT_EQ(window.host.calls.size(), c.stored != c.opened ? 1u : 0u);
    }
}

// A map view over the window's level; preview() draws the view's overlay, if any, into a recording
// device and returns its draws, empty without an overlay.
class NewSector : public testing::Test {
protected:
    test::PanelWindow window;
    MapView view{window.level};
    int repaints = 0;

    std::vector<RecordedDraw> preview()
    {
        RecordingDevice device;
        if (view.overlay)
            view.overlay(device);
        return device.draws();
    }
};

TEST_F(NewSector, PreviewFollowsTheFieldsAndGoesWithTheDialog)
{
    {
        // The trailing callback counts the repaints the dialog asks for.
        NewSectorDialog dialog(QStringLiteral("Create New Subsector"), view, 0.0f, 0.0f, [this] { ++repaints; });
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Create New Subsector"));
        EXPECT_EQ(dialog.radiusField()->text(), QStringLiteral("8.0"));
        // The opening shape, radius 8.0, draws twice, the first draw a four-vertex polygon.
        EXPECT_EQ(preview().size(), 2u);
        EXPECT_EQ(preview()[0].vertices.size(), 4u);
        dialog.sidesField()->setFocus();
        dialog.sidesField()->selectAll();
        // Typing over the selection replaces the sides; the preview follows each keystroke.
        QTest::keyClicks(dialog.sidesField(), QStringLiteral("2"));
        EXPECT_TRUE(preview().empty()) << "two sides are no polygon";
        dialog.sidesField()->selectAll();
        QTest::keyClicks(dialog.sidesField(), QStringLiteral("6"));
        EXPECT_EQ(preview()[0].vertices.size(), 6u);
        EXPECT_EQ(dialog.request()->sides, 6);
        const int before = repaints;
        // Cancel both removes the overlay and asks for at least one repaint.
        dialog.reject();
        EXPECT_FALSE(view.overlay) << "Cancel takes the preview away";
        EXPECT_GT(repaints, before);
    }
    // Destroying the dialog at the end of the block leaves no overlay behind.
    EXPECT_FALSE(view.overlay);
}

TEST_F(NewSector, OkAsksOnlyForShapesThatMakeASector)
{
    struct Case {
        QString radius;
        QString sides;
        bool ok;
        bool made;
    };
    // OK alone is not enough: two sides, radius 0 and radius 4096 give no request, while 0.5 with
    // three sides does.
    const Case cases[] = {
        {QStringLiteral("8.0"), QStringLiteral("4"), true, true},
        {QStringLiteral("0.5"), QStringLiteral("3"), true, true},
        {QStringLiteral("8"), QStringLiteral("2"), true, false},
        {QStringLiteral("0"), QStringLiteral("4"), true, false},
        {QStringLiteral("4096"), QStringLiteral("4"), true, false},
        {QStringLiteral("8"), QStringLiteral("4"), false, false},
    };
    for (const Case& c : cases) {
        ScopedRunner runner([&](QDialog& dialog) {
            auto& sector = dynamic_cast<NewSectorDialog&>(dialog);
            sector.radiusField()->setText(c.radius);
            sector.sidesField()->setText(c.sides);
            return c.ok ? QDialog::Accepted : QDialog::Rejected;
        });
        // Runs the dialog through the runner with no parent; the overlay must be gone after every
        // outcome.
        const std::optional<SubsectorRequest> request = askNewSubsector(nullptr, view, [this] { ++repaints; });
        EXPECT_EQ(request.has_value(), c.made) << c.radius.toStdString() << " " << c.sides.toStdString();
        EXPECT_FALSE(view.overlay);
    }
}

class GlobalPropertiesTest : public testing::Test {
protected:
    // A new level made with an empty argument, a host that records its calls, the texts of the
    // message boxes shown, and a temporary folder removed with the fixture.
    std::unique_ptr<LevelDocument> document = LevelDocument::newLevel("");
    test::RecordingHost host;
    std::vector<QString> messages;
    QTemporaryDir folder;

    // Runs the dialog with `play` as the user; the message boxes it shows
    // are written down and answered.
    int run(const std::function<void(GlobalPropertiesDialog&)>& play, const QString& picked = {})
    {
        // Message boxes are recorded and answered with 0; the properties dialog gets a picker
        // returning `picked` whatever it is asked, then `play` drives it and the dialog's own
        // result is the answer.
        ScopedRunner runner([&](QDialog& dialog) {
            if (auto* box = dynamic_cast<QMessageBox*>(&dialog)) {
                messages.push_back(box->text());
                return 0;
            }
            auto& properties = dynamic_cast<GlobalPropertiesDialog&>(dialog);
            properties.setFilePicker([&](const QString&, const QString&) { return picked; });
            play(properties);
            return properties.result();
        });
        GlobalPropertiesDialog dialog(*document, host);
        return runDialog(dialog);
    }
};

TEST_F(GlobalPropertiesTest, OkStoresWhatTheLevelCanHold)
{
    const int result = run(
        [](GlobalPropertiesDialog& dialog) {
            dialog.titleField()->setText(QStringLiteral("Stalk Base"));
            dialog.browseMusic();
            // The picked path comes back as its file name in capitals: /somewhere/music/stalk.gmd
            // gives STALK.GMD.
            EXPECT_EQ(dialog.musicField()->text(), QStringLiteral("STALK.GMD"));
            dialog.parallaxXField()->setText(QStringLiteral("2048"));
            dialog.accept();
        },
        QStringLiteral("/somewhere/music/stalk.gmd"));
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(document->levelTitle(), "Stalk Base");
    EXPECT_EQ(document->level().music(), "STALK.GMD");
    EXPECT_EQ(document->level().parallaxX, 2048.0f);
    // All fields are stored as one recorded edit.
    EXPECT_EQ(host.calls, std::vector<std::string>{"changed Global Properties"});
}

TEST_F(GlobalPropertiesTest, ABadTitleOrParallaxKeepsTheDialogOpen)
{
    const std::string title = document->levelTitle();
    // A comma in the title, an empty title, and a parallax of 1.2.3 each refuse OK with exactly
    // one message.
    const std::pair<QString, QString> cases[] = {{QStringLiteral("Secret, Base"), QStringLiteral("1")},
                                                 {QStringLiteral(""), QStringLiteral("1")},
                                                 {QStringLiteral("Base"), QStringLiteral("1.2.3")}};
    for (const std::pair<QString, QString>& c : cases) {
        messages.clear();
        const int result = run([&c](GlobalPropertiesDialog& dialog) {
            dialog.titleField()->setText(c.first);
            dialog.parallaxYField()->setText(c.second);
            dialog.accept();
            // accept() with a bad field leaves the dialog's result short of Accepted.
            EXPECT_TRUE(dialog.result() != QDialog::Accepted);
        });
        EXPECT_NE(result, QDialog::Accepted);
        EXPECT_EQ(messages.size(), 1u) << c.first.toStdString();
    }
    EXPECT_EQ(document->levelTitle(), title);
    // Nothing refused reaches the document or the host.
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(GlobalPropertiesTest, LoadPalKeepsTheOldPaletteWhenTheFileFails)
{
    // An empty device resource, so the test can see whether a palette load drops the texture's
    // device resource.
    struct Held : DeviceResource {};
    ResourceEntry* texture = document->level().ensureTexture("WALL.BM");
    texture->deviceTexture = std::make_unique<Held>();
    const Palette before = document->palette();

    const QString missing = folder.filePath(QStringLiteral("MISSING.PAL"));
    // A missing file: one message, and palette, device texture and modified flag all stay as they
    // were.
    run([](GlobalPropertiesDialog& dialog) { dialog.loadPalette(); }, missing);
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_TRUE(document->palette() == before);
    EXPECT_NE(texture->deviceTexture, nullptr);
    EXPECT_FALSE(document->isModified());

    const QString good = folder.filePath(QStringLiteral("RED.PAL"));
    {
        std::ofstream out(good.toStdString(), std::ios::binary);
        // 768 bytes: 256 entries of three bytes each, 63, 0, 0.
        for (int i = 0; i < 256; ++i)
            out << static_cast<char>(63) << static_cast<char>(0) << static_cast<char>(0);
    }
    run([](GlobalPropertiesDialog& dialog) { dialog.loadPalette(); }, good);
    EXPECT_FALSE(document->palette() == before);
    // A loaded palette drops the device texture and marks the document modified.
    EXPECT_EQ(texture->deviceTexture, nullptr);
    EXPECT_TRUE(document->isModified());

    // A colour map chosen here is the level's from now on, also when the
    // level had none.
    const QString cmp = folder.filePath(QStringLiteral("LEVEL.CMP"));
    {
        std::ofstream out(cmp.toStdString(), std::ios::binary);
        // kBytes bytes of value 7, so lightTable[0] must read 7.
        out << std::string(ColorMap::kBytes, '\x07');
    }
    messages.clear();
    run([](GlobalPropertiesDialog& dialog) { dialog.loadColorMap(); }, cmp);
    // A readable colour map shows no message.
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(document->hasColorMap());
    EXPECT_EQ(document->colorMap().lightTable[0], 7);
}

} // namespace
} // namespace zotel
