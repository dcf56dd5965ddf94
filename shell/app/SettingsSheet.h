#pragma once
// The "Settings" sheet. For now it holds the Folders page alone: the one
// the program shows at start-up when the game folder is not set, and what
// the Settings command opens.

#include <QDialog>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace zotel {

class CSettingsFoldersPage : public QWidget {
    Q_OBJECT

public:
    explicit CSettingsFoldersPage(const QString& gameFolder, QWidget* parent = nullptr);

    // The installation folder as typed or chosen.
    QString gameFolder() const;
    bool isChanged() const { return changed_; }
    QLineEdit* folderEdit() const { return folderEdit_; }

    // Puts `folder` in the edit as the folder picker does: with a separator
    // at its end.
    void takeChosenFolder(const QString& folder);

private:
    void browse();

    QLineEdit* folderEdit_ = nullptr;
    QPushButton* browseButton_ = nullptr;
    QPushButton* searchButton_ = nullptr;
    QLabel* searchLabel_ = nullptr;
    bool changed_ = false;
};

class SettingsSheet : public QDialog {
    Q_OBJECT

public:
    explicit SettingsSheet(const QString& gameFolder, QWidget* parent = nullptr);

    CSettingsFoldersPage* foldersPage() const { return folders_; }

private:
    QTabWidget* tabs_ = nullptr;
    CSettingsFoldersPage* folders_ = nullptr;
};

} // namespace zotel
