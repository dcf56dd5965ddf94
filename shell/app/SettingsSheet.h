#pragma once
// The "Settings" sheet: the pages "Folders", "Preview" and "Selectors", or
// the Folders page alone (at start-up, when the game folder is not set).
//
// Each page reads the running program's settings when the sheet is made.
// After OK, store() writes the keys of every page that was displayed to
// zotel.ini and into the running settings; pages never looked at keep their
// keys untouched, and after Cancel nothing is stored.
//
// The Folders page searches the disks for the game on a thread of its own,
// so the window stays responsive; the search stops when the user asks, when
// the sheet closes and when the page goes.

#include "shell/app/GameFolderSearch.h"
#include "shell/app/Settings.h"

#include <QColor>
#include <QDialog>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;

namespace zotel {

class CSettingsFoldersPage : public QWidget {
    Q_OBJECT

public:
    // Runs a search on the calling thread (the page's worker thread) under
    // `control`; the folder found, ending with a separator, or none.
    using Search = std::function<std::optional<std::string>(const GameFolderSearchControl& control)>;

    explicit CSettingsFoldersPage(const Settings& current, QWidget* parent = nullptr);
    // Stops a running search and waits for its thread.
    ~CSettingsFoldersPage() override;

    // The installation folder as typed or chosen.
    QString gameFolder() const;
    bool isChanged() const { return changed_; }
    QLineEdit* folderEdit() const { return folderEdit_; }
    QLineEdit* launcherEdit() const { return launcherEdit_; }
    QCheckBox* fullScreenBox() const { return fullScreenBox_; }
    QPushButton* browseButton() const { return browseButton_; }
    QPushButton* searchButton() const { return searchButton_; }
    QLabel* searchLabel() const { return searchLabel_; }

    // Puts `folder` in the edit as the folder picker does: with a separator
    // at its end.
    void takeChosenFolder(const QString& folder);
    // The page's values over `settings`; the game folder exactly as typed.
    void storeInto(Settings& settings) const;

    // Replaces the search of the user's home and the mounted disks (tests
    // search a folder of their own).
    void setSearch(Search search) { search_ = std::move(search); }
    void startSearch();
    // Cancels a running search and waits for its thread; the edit keeps
    // what it held.
    void stopSearch();
    bool isSearching() const { return worker_.joinable(); }

signals:
    // A search ended by itself, with a hit or without.
    void searchFinished();

private:
    struct SearchState;

    void browse();
    void pollSearch();
    void showSearching(bool searching);

    QLineEdit* folderEdit_ = nullptr;
    QPushButton* browseButton_ = nullptr;
    QPushButton* searchButton_ = nullptr;
    QLabel* searchLabel_ = nullptr;
    QLineEdit* launcherEdit_ = nullptr;
    QCheckBox* fullScreenBox_ = nullptr;
    QTimer* searchPoll_ = nullptr;
    Search search_;
    std::shared_ptr<SearchState> searchState_;
    std::thread worker_;
    bool changed_ = false;
};

class CSettingsPreviewPage : public QWidget {
    Q_OBJECT

public:
    // `compressedTextures`: the OpenGL device can make compressed textures;
    // otherwise "Allow texture compression" cannot be changed.
    CSettingsPreviewPage(const Settings& current, bool compressedTextures, QWidget* parent = nullptr);

    QCheckBox* startEnabledBox() const { return startEnabledBox_; }
    QLineEdit* widthEdit() const { return widthEdit_; }
    QLineEdit* heightEdit() const { return heightEdit_; }
    QCheckBox* compressionBox() const { return compressionBox_; }
    QPushButton* changeButton() const { return changeButton_; }
    QFrame* colourSample() const { return colourSample_; }
    QCheckBox* selectedItemBox() const { return selectedItemBox_; }
    QColor colour() const { return colour_; }

    // The page's values over `settings`; a width out of range keeps the
    // width `settings` has.
    void storeInto(Settings& settings) const;

private:
    void widthEdited();
    void heightEdited();
    void settleFields(std::int64_t width);
    void chooseColour();
    void showColour();

    QCheckBox* startEnabledBox_ = nullptr;
    QLineEdit* widthEdit_ = nullptr;
    QLineEdit* heightEdit_ = nullptr;
    QCheckBox* compressionBox_ = nullptr;
    QPushButton* changeButton_ = nullptr;
    QFrame* colourSample_ = nullptr;
    QCheckBox* selectedItemBox_ = nullptr;
    QColor colour_;
};

class CSettingsSelectors : public QWidget {
    Q_OBJECT

public:
    explicit CSettingsSelectors(const Settings& current, QWidget* parent = nullptr);

    QRadioButton* bySizeButton() const { return bySize_; }
    QRadioButton* byNameButton() const { return byName_; }
    QCheckBox* limitSizeBox() const { return limitSize_; }

    // The page's values over `settings`; with neither order chosen the
    // order `settings` has stays.
    void storeInto(Settings& settings) const;

private:
    QRadioButton* bySize_ = nullptr;
    QRadioButton* byName_ = nullptr;
    QCheckBox* limitSize_ = nullptr;
};

class SettingsSheet : public QDialog {
    Q_OBJECT

public:
    enum class Pages { FoldersOnly, All };

    SettingsSheet(const Settings& current, Pages pages, bool compressedTextures, QWidget* parent = nullptr);

    CSettingsFoldersPage* foldersPage() const { return folders_; }
    // None on the sheet that holds the Folders page alone.
    CSettingsPreviewPage* previewPage() const { return preview_; }
    CSettingsSelectors* selectorsPage() const { return selectors_; }
    QTabWidget* tabs() const { return tabs_; }

    // What OK stores: the keys of every page displayed so far go into the
    // settings file at `settingsPath` (created with its folder when
    // missing; other keys and lines stay) and into `running`, whose game
    // folder gets its separator. False when the file could not be read or
    // written; `running` has the new values all the same.
    bool store(Settings& running, const std::string& settingsPath) const;

    // Stops a search of the Folders page before the sheet closes.
    void done(int result) override;

private:
    QTabWidget* tabs_ = nullptr;
    CSettingsFoldersPage* folders_ = nullptr;
    CSettingsPreviewPage* preview_ = nullptr;
    CSettingsSelectors* selectors_ = nullptr;
    SettingsPageSet displayed_{true, false, false};
};

} // namespace zotel
