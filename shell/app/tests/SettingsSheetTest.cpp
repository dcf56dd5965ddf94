/*
 * Drives the real settings dialog and its three pages through Qt widgets. The tests check the
 * texts and starting values each page shows and what store() writes to the ini file and copies
 * into the running settings. They also cover the Width and Height fields under typed keys, the
 * colour chooser, the sort radio buttons and the background search for the game folder. store()
 * writes only the keys of pages whose tab has been made current and keeps the other lines of an
 * existing file. It still updates the running settings when the file cannot be written. The folder
 * search gets a slowed, counting wrapper around findGameFolder, so tests can watch it, stop it and
 * destroy its page while it runs.
 */
#include "shell/app/SettingsSheet.h"

#include "shell/app/IniFile.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

namespace zotel {
namespace {

namespace fs = std::filesystem;

// Defaults for a 1920-pixel screen, with a folder and a colour set so that the pages' display of
// them can be checked.
Settings someSettings()
{
    Settings settings = defaultSettings(1920);
    settings.gameFolder = "/games/old/";
    settings.backgroundColor = 0x123456;
    return settings;
}

// Reads the whole file in binary mode so CRLF endings reach the comparison unchanged; a file that
// cannot be opened gives an empty string.
std::string textOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Collects the text of every T under page in findChildren order, taking the title for group boxes
// since QGroupBox has no text().
template <typename T>
QStringList textsOf(QWidget* page)
{
    QStringList texts;
    for (T* widget : page->findChildren<T*>()) {
        if constexpr (std::is_same_v<T, QGroupBox>)
            texts << widget->title();
        else
            texts << widget->text();
    }
    return texts;
}

TEST(SettingsSheet, HoldsItsPagesWithTheirTexts)
{
    SettingsSheet sheet(someSettings(), SettingsSheet::Pages::All, true);
    EXPECT_EQ(sheet.windowTitle(), "Settings");
    ASSERT_EQ(sheet.tabs()->count(), 3);
    EXPECT_EQ(sheet.tabs()->tabText(0), "Folders");
    EXPECT_EQ(sheet.tabs()->tabText(1), "Preview");
    EXPECT_EQ(sheet.tabs()->tabText(2), "Selectors");

    CSettingsFoldersPage* folders = sheet.foldersPage();
    EXPECT_EQ(textsOf<QGroupBox>(folders), (QStringList{"Dark Forces Folders:", "Game Start:"}));
    EXPECT_TRUE(textsOf<QLabel>(folders).contains("Installation Folder:"));
    EXPECT_TRUE(textsOf<QLabel>(folders).contains("Game launcher:"));
    EXPECT_EQ(textsOf<QPushButton>(folders), (QStringList{"&Browse", "&Search"}));
    EXPECT_EQ(textsOf<QCheckBox>(folders), (QStringList{"Start the game full screen"}));
    // The stored folder keeps its trailing separator in the field; the launcher field starts empty
    // and shows the dosbox template only as a placeholder.
    EXPECT_EQ(folders->folderEdit()->text(), "/games/old/");
    EXPECT_TRUE(folders->launcherEdit()->text().isEmpty());
    EXPECT_TRUE(folders->launcherEdit()->placeholderText().startsWith("dosbox -conf"));
    EXPECT_TRUE(folders->fullScreenBox()->isChecked());

    CSettingsPreviewPage* preview = sheet.previewPage();
    EXPECT_EQ(textsOf<QGroupBox>(preview),
              (QStringList{"Default Settings:", "Textures:", "Background Color:", "Display:"}));
    EXPECT_EQ(textsOf<QCheckBox>(preview),
              (QStringList{"Start with the preview enabled", "Allow texture compression", "Selected Item"}));
    EXPECT_EQ(textsOf<QPushButton>(preview), (QStringList{"Change"}));
    QStringList previewLabels = textsOf<QLabel>(preview);
    EXPECT_TRUE(previewLabels.contains("Width:"));
    EXPECT_TRUE(previewLabels.contains("Height:"));
    EXPECT_TRUE(previewLabels.contains(
        "Texture compression reduces the amount of video memory used by Zotel by as much as a factor of 4, leading "
        "to higher performance. However, it also leads to a degradation of the preview quality."));
    // 480 by 360 comes from the 1920-pixel default; the sample shows the stored 0x123456 as red
    // 0x56, green 0x34, blue 0x12.
    EXPECT_EQ(preview->widthEdit()->text(), "480");
    EXPECT_EQ(preview->heightEdit()->text(), "360");
    EXPECT_EQ(preview->colourSample()->palette().color(QPalette::Window), QColor(0x56, 0x34, 0x12));

    CSettingsSelectors* selectors = sheet.selectorsPage();
    EXPECT_EQ(textsOf<QGroupBox>(selectors), (QStringList{"Texture Selector:"}));
    EXPECT_EQ(textsOf<QRadioButton>(selectors), (QStringList{"Sort by Size", "Sort by Name"}));
    EXPECT_EQ(textsOf<QCheckBox>(selectors), (QStringList{"Limit Displayed Texture Size"}));
    EXPECT_TRUE(textsOf<QLabel>(selectors).contains("Texture size limitation comes with a significant performance "
                                                    "penalty. It should not be enabled on low-end machines."));

    // Every field is named by its label, every button by its text.
    for (QLineEdit* edit : sheet.findChildren<QLineEdit*>()) {
        // A field counts as named when some label has it as its buddy, which is how a label's
        // mnemonic reaches the field.
        auto labels = sheet.findChildren<QLabel*>();
        bool named = std::any_of(labels.begin(), labels.end(), [edit](QLabel* l) { return l->buddy() == edit; });
        EXPECT_TRUE(named) << edit->objectName().toStdString();
    }
    for (QAbstractButton* button : sheet.findChildren<QAbstractButton*>()) {
        if (button->parent() == static_cast<QObject*>(sheet.tabs()->tabBar()))
            continue; // the tab bar's scroll arrows
        EXPECT_FALSE(button->text().isEmpty()) << button->objectName().toStdString();
    }

    // FoldersOnly builds a single-tab sheet with no preview page, so previewPage() returns null.
    SettingsSheet startUp(someSettings(), SettingsSheet::Pages::FoldersOnly, true);
    ASSERT_EQ(startUp.tabs()->count(), 1);
    EXPECT_EQ(startUp.tabs()->tabText(0), "Folders");
    EXPECT_EQ(startUp.previewPage(), nullptr);
}

class SettingsStore : public testing::Test {
protected:
    // The config folder does not exist in a fresh temporary directory, so store() has to create it
    // before writing.
    std::string path() const { return folder.path().toStdString() + "/config/zotel.ini"; }

    QTemporaryDir folder;
};

TEST_F(SettingsStore, OkAfterViewingOnlyFoldersWritesDFPathAlone)
{
    Settings running = someSettings();
    // Only the folders tab is current, so the width and sort changes below must reach neither the
    // file nor the running settings.
    SettingsSheet sheet(running, SettingsSheet::Pages::All, true);
    sheet.previewPage()->widthEdit()->setText(QStringLiteral("800"));
    sheet.selectorsPage()->byNameButton()->setChecked(true);
    sheet.foldersPage()->folderEdit()->setText(QStringLiteral("/games/DF"));
    ASSERT_TRUE(sheet.store(running, path()));

    EXPECT_EQ(textOf(path()), "[Paths]\r\nDFPath=/games/DF\r\n") << "typed without a separator, stored so";
    EXPECT_EQ(running.gameFolder, "/games/DF/") << "the running program completes it";
    EXPECT_EQ(running.initialWidth, 480) << "a page not looked at stores nothing";
    EXPECT_EQ(running.textureSorting, 0);
}

TEST_F(SettingsStore, EveryPageLookedAtStoresItsKeysAndLeavesOtherLines)
{
    // The existing file has LF endings, a comment line, an unknown key and a foreign section, and
    // all of them must survive the write.
    fs::create_directories(folder.path().toStdString() + "/config");
    std::ofstream(path(), std::ios::binary) << "; mine\n[Preview]\nInitialWidth=900\nCustom=kept\n[Plugins]\nX=1\n";
    Settings running = someSettings();
    SettingsSheet sheet(running, SettingsSheet::Pages::All, true);
    // Making each tab current in turn marks all three pages as looked at, ending back on folders.
    sheet.tabs()->setCurrentWidget(sheet.previewPage());
    sheet.tabs()->setCurrentWidget(sheet.selectorsPage());
    sheet.tabs()->setCurrentWidget(sheet.foldersPage());
    sheet.previewPage()->widthEdit()->setText(QStringLiteral("800"));
    sheet.previewPage()->selectedItemBox()->setChecked(false);
    sheet.selectorsPage()->byNameButton()->setChecked(true);
    sheet.selectorsPage()->limitSizeBox()->setChecked(true);
    sheet.foldersPage()->fullScreenBox()->setChecked(false);
    sheet.foldersPage()->launcherEdit()->setText(QStringLiteral("dosbox-x {GameCommand}"));
    ASSERT_TRUE(sheet.store(running, path()));

    // InitialWidth is replaced in place, and the missing Preview keys follow the section's last
    // line. The new sections come after a blank line, and the file keeps its LF endings. 1193046
    // is 0x123456 in decimal.
    EXPECT_EQ(textOf(path()), "; mine\n[Preview]\nInitialWidth=800\nCustom=kept\nBackgroundColor=1193046\nAllowDXT=0\n"
                              "StartEnabled=1\nShowSelected=0\n[Plugins]\nX=1\n\n[Selectors]\nTextureLimitSize=1\n"
                              "TextureSorting=1\n\n[Paths]\nDFPath=/games/old/\nGameLauncher=dosbox-x {GameCommand}\n"
                              "GameFullScreen=0\n");
    Settings expected = someSettings();
    expected.initialWidth = 800;
    expected.showSelected = false;
    expected.textureSorting = 1;
    expected.textureLimitSize = true;
    expected.gameFullScreen = false;
    expected.gameLauncher = "dosbox-x {GameCommand}";
    // The running settings take every edited value; gameFolder stays /games/old/ because its field
    // was not edited.
    EXPECT_EQ(running, expected);
}

TEST_F(SettingsStore, AFileThatCannotBeWrittenIsSaidSo)
{
    Settings running = someSettings();
    SettingsSheet sheet(running, SettingsSheet::Pages::FoldersOnly, false);
    sheet.foldersPage()->folderEdit()->setText(QStringLiteral("/games/new/"));

    // zotel.ini is a folder: neither read nor replaced.
    fs::create_directories(path());
    EXPECT_FALSE(sheet.store(running, path()));
    EXPECT_EQ(running.gameFolder, "/games/new/") << "the running program takes the values all the same";

    // Its folder cannot be made: a file stands where it should be.
    std::string blocked = folder.path().toStdString() + "/file";
    // A plain file named "file" stands where the folder would be made, so store() fails before
    // reaching the ini.
    std::ofstream(blocked) << "x";
    EXPECT_FALSE(sheet.store(running, blocked + "/zotel.ini"));
}

// A Width or Height typed and closed with Enter: what both fields show, and
// the InitialWidth OK stores over the previous 480.
TEST(SettingsPreviewPage, WidthTable)
{
    // field picks the edit typed into. The BeforeEnter columns hold what both fields show while
    // typing, and width and height hold what they settle to after Enter.
    struct Case {
        const char* field; // "width" or "height"
        QString typed;
        QString widthBeforeEnter;
        QString heightBeforeEnter;
        QString width;
        QString height;
        std::int32_t stored;
    };
    // Typing 481 into Height shows width 641 (481 × 4 / 3, rounded down) until Enter settles both
    // to 640 by 480. Typing 99999999999 shows height 74999999999, then settles at 99999999996 by
    // 74999999997.
    const Case cases[] = {
        {"width", "800", "800", "600", "800", "600", 800},
        {"width", "641", "641", "480", "640", "480", 640},
        {"height", "481", "641", "481", "640", "480", 640},
        {"width", "abc", "", "0", "0", "0", 480}, // the field takes digits only
        {"width", "99999999999", "99999999999", "74999999999", "99999999996", "74999999997", 480},
        {"width", "0", "0", "0", "0", "0", 480},
    };
    for (const Case& c : cases) {
        Settings running = someSettings();
        SettingsSheet sheet(running, SettingsSheet::Pages::All, true);
        sheet.tabs()->setCurrentWidget(sheet.previewPage());
        CSettingsPreviewPage* page = sheet.previewPage();
        QLineEdit* edit = std::string_view(c.field) == "width" ? page->widthEdit() : page->heightEdit();
        // Select-all then Backspace clears the field through the keyboard, so the page reacts just
        // as to a user's editing.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, c.typed);
        EXPECT_EQ(page->widthEdit()->text(), c.widthBeforeEnter) << c.typed.toStdString();
        EXPECT_EQ(page->heightEdit()->text(), c.heightBeforeEnter) << c.typed.toStdString();
        // Enter is what makes the fields settle; before it the other field follows the raw typed
        // value.
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(page->widthEdit()->text(), c.width) << c.typed.toStdString();
        EXPECT_EQ(page->heightEdit()->text(), c.height) << c.typed.toStdString();
        page->storeInto(running);
        EXPECT_EQ(running.initialWidth, c.stored) << c.typed.toStdString();
    }

    // Text that is no number counts as 0, and 0 keeps the previous width.
    Settings running = someSettings();
    CSettingsPreviewPage page(running, true);
    page.widthEdit()->setText(QStringLiteral("abc"));
    page.storeInto(running);
    EXPECT_EQ(running.initialWidth, 480);
}

TEST(SettingsPreviewPage, CompressionCanBeChangedOnlyWhereTheDeviceHasIt)
{
    Settings settings = someSettings();
    settings.allowDxt = true;
    // Without the device feature the box is disabled but still shows the stored allowDxt as
    // checked.
    CSettingsPreviewPage without(settings, false);
    EXPECT_FALSE(without.compressionBox()->isEnabled());
    EXPECT_TRUE(without.compressionBox()->isChecked());
    CSettingsPreviewPage with(settings, true);
    EXPECT_TRUE(with.compressionBox()->isEnabled());
}

TEST(SettingsPreviewPage, ChangeChoosesFromTheCurrentColour)
{
    Settings settings = someSettings();
    CSettingsPreviewPage page(settings, true);
    QColor offered;
    // The colour dialog runs modally inside click(), so a zero-delay timer acts on it. It records
    // the colour offered, sets a new one and accepts it.
    QTimer::singleShot(0, [&offered] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        offered = dialog->currentColor();
        dialog->setCurrentColor(QColor(0x10, 0x20, 0x30));
        dialog->accept();
    });
    page.changeButton()->click();
    EXPECT_EQ(offered, QColor(0x56, 0x34, 0x12));
    // 0x302010 holds red 0x10 in the low byte and blue 0x30 in the high byte.
    EXPECT_EQ(page.colourSample()->palette().color(QPalette::Window), QColor(0x10, 0x20, 0x30));
    page.storeInto(settings);
    EXPECT_EQ(settings.backgroundColor, 0x302010) << "red in the low byte";
}

TEST(SettingsSelectorsPage, SortingTable)
{
    struct Case {
        std::int32_t stored;
        bool bySize;
        bool byName;
    };
    // 7 and -1 check neither button, and storeInto leaves such a value alone until a button is
    // clicked.
    for (Case c : {Case{0, true, false}, Case{1, false, true}, Case{7, false, false}, Case{-1, false, false}}) {
        Settings settings = someSettings();
        settings.textureSorting = c.stored;
        CSettingsSelectors page(settings);
        EXPECT_EQ(page.bySizeButton()->isChecked(), c.bySize) << c.stored;
        EXPECT_EQ(page.byNameButton()->isChecked(), c.byName) << c.stored;
        page.storeInto(settings);
        EXPECT_EQ(settings.textureSorting, c.stored) << "unchanged";
        // Clicking by name and then by size shows each button overriding the stored value, giving
        // 1 and 0.
        page.byNameButton()->click();
        page.storeInto(settings);
        EXPECT_EQ(settings.textureSorting, 1);
        page.bySizeButton()->click();
        page.storeInto(settings);
        EXPECT_EQ(settings.textureSorting, 0);
    }
}

// A folder tree for the search, with the game somewhere inside.
class FolderSearch : public testing::Test {
protected:
    FolderSearch()
    {
        // Forty folders, each with a sub-folder, give the search many steps to report. The loop
        // link points back at the root, so a search that followed links would revisit the tree
        // without end.
        root = folder.path().toStdString() + "/";
        for (int i = 0; i < 40; ++i)
            fs::create_directories(root + "disk/f" + std::to_string(i) + "/sub");
        fs::create_directory_symlink(root, root + "disk/loop");
    }

    void placeGame(const std::string& relative)
    {
        fs::create_directories(root + relative);
        std::string path = root + relative + "/Dark.exe";
        // Dark.exe is one byte 'M', which resize_file then extends to kGameProgramSize.
        std::ofstream(path, std::ios::binary).put('M');
        fs::resize_file(path, kGameProgramSize);
    }

    // The real search over the tree; every folder takes `delay`.
    CSettingsFoldersPage::Search search(std::chrono::milliseconds delay = {})
    {
        return [this, delay](const GameFolderSearchControl& control) {
            // progress is replaced on a copy. The new one forwards to the page's own callback
            // through the captured control, so the count and the delay are added without losing
            // the page's updates.
            GameFolderSearchControl slow = control;
            slow.progress = [this, delay, control](const std::string& searched) {
                ++folders;
                control.progress(searched);
                std::this_thread::sleep_for(delay);
            };
            return findGameFolder({root + "disk/"}, slow);
        };
    }

    QTemporaryDir folder;
    std::string root;
    // Atomic because progress runs on the search thread while the test reads the count on the main
    // thread.
    std::atomic<int> folders{0};
};

TEST_F(FolderSearch, FindsTheGameWhileTheWindowStaysResponsive)
{
    placeGame("disk/f30/sub/Dark Forces");
    CSettingsFoldersPage page(someSettings());
    // 2 ms per folder keeps the search running while the states that follow the click are checked.
    page.setSearch(search(std::chrono::milliseconds(2)));
    QSignalSpy finished(&page, &CSettingsFoldersPage::searchFinished);
    page.searchButton()->click();
    EXPECT_TRUE(page.isSearching());
    EXPECT_FALSE(page.browseButton()->isEnabled());
    EXPECT_EQ(page.searchButton()->text(), "S&top");
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() == 1; }, 10000));

    // The found folder gets a trailing separator and marks the page as changed.
    EXPECT_EQ(page.gameFolder().toStdString(), root + "disk/f30/sub/Dark Forces/");
    EXPECT_TRUE(page.isChanged());
    EXPECT_FALSE(page.isSearching());
    EXPECT_TRUE(page.searchLabel()->text().isEmpty());
    EXPECT_TRUE(page.browseButton()->isEnabled());
    EXPECT_EQ(page.searchButton()->text(), "&Search");
}

TEST_F(FolderSearch, NothingFoundLeavesTheFolderAsItWas)
{
    CSettingsFoldersPage page(someSettings());
    page.setSearch(search());
    QSignalSpy finished(&page, &CSettingsFoldersPage::searchFinished);
    page.startSearch();
    // With no Dark.exe anywhere, the search still ends and emits searchFinished once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() == 1; }, 10000));
    EXPECT_EQ(page.gameFolder(), "/games/old/");
    EXPECT_FALSE(page.isChanged());
}

TEST_F(FolderSearch, StopEndsTheSearchAndKeepsTheFolder)
{
    // Deep enough that the search cannot reach it before it is stopped.
    placeGame("disk/f39/sub/1/2/3/4/5/6/7/8/9/10");
    CSettingsFoldersPage page(someSettings());
    // 50 ms per folder leaves time for a searched folder to appear in the label before the stop.
    page.setSearch(search(std::chrono::milliseconds(50)));
    QSignalSpy finished(&page, &CSettingsFoldersPage::searchFinished);
    page.searchButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page.searchLabel()->text().isEmpty(); }, 5000))
        << "the folder being searched is shown";
    EXPECT_TRUE(page.searchLabel()->text().startsWith(QString::fromStdString(root + "disk/")));
    // A second click on the button, now reading S&top, stops the search at once. isSearching is
    // false straight away, and no progress arrives in the next 100 ms.
    page.searchButton()->click();
    EXPECT_FALSE(page.isSearching());
    int seen = folders;
    QTest::qWait(100);
    EXPECT_EQ(folders, seen) << "the search thread has ended";
    EXPECT_EQ(page.gameFolder(), "/games/old/");
    EXPECT_TRUE(page.searchLabel()->text().isEmpty());
    EXPECT_EQ(page.searchButton()->text(), "&Search");
    // A stopped search emits no searchFinished.
    EXPECT_EQ(finished.count(), 0);
}

TEST_F(FolderSearch, ClosingTheSheetMidSearchStopsIt)
{
    // Both endings are tried: reject() and then delete, or delete alone while the search runs.
    for (bool closeFirst : {true, false}) {
        folders = 0;
        auto* sheet = new SettingsSheet(someSettings(), SettingsSheet::Pages::All, true);
        sheet->foldersPage()->setSearch(search(std::chrono::milliseconds(20)));
        sheet->show();
        sheet->foldersPage()->searchButton()->click();
        // Waits until more than one folder has been passed, so the search is surely running on its
        // thread.
        ASSERT_TRUE(QTest::qWaitFor([&] { return folders > 1; }, 5000));
        if (closeFirst) {
            sheet->reject();
            EXPECT_FALSE(sheet->foldersPage()->isSearching());
        }
        delete sheet; // the page goes while the search may still be running
        int seen = folders;
        QTest::qWait(100);
        EXPECT_EQ(folders, seen) << "no search runs on after the sheet";
    }
}

} // namespace
} // namespace zotel
