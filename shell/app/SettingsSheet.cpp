#include "shell/app/SettingsSheet.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zotel {

CSettingsFoldersPage::CSettingsFoldersPage(const QString& gameFolder, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CSettingsFoldersPage"));
    auto* group = new QGroupBox(QStringLiteral("Dark Forces Folders:"), this);
    auto* label = new QLabel(QStringLiteral("Installation Folder:"), group);
    folderEdit_ = new QLineEdit(gameFolder, group);
    folderEdit_->setObjectName(QStringLiteral("folderEdit"));
    label->setBuddy(folderEdit_);
    browseButton_ = new QPushButton(QStringLiteral("&Browse"), group);
    browseButton_->setObjectName(QStringLiteral("browseButton"));
    // The search of the drives for the game comes with the full settings
    // sheet; its button is there but does nothing yet.
    searchButton_ = new QPushButton(QStringLiteral("&Search"), group);
    searchButton_->setObjectName(QStringLiteral("searchButton"));
    searchButton_->setEnabled(false);
    searchLabel_ = new QLabel(group);
    searchLabel_->setObjectName(QStringLiteral("searchLabel"));

    auto* grid = new QGridLayout(group);
    grid->addWidget(label, 0, 0, 1, 3);
    grid->addWidget(folderEdit_, 1, 0, 1, 3);
    grid->addWidget(browseButton_, 2, 1);
    grid->addWidget(searchButton_, 2, 2);
    grid->addWidget(searchLabel_, 3, 0, 1, 3);
    grid->setColumnStretch(0, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addStretch(1);

    connect(folderEdit_, &QLineEdit::textEdited, this, [this] { changed_ = true; });
    connect(browseButton_, &QPushButton::clicked, this, &CSettingsFoldersPage::browse);
}

QString CSettingsFoldersPage::gameFolder() const
{
    return folderEdit_->text();
}

void CSettingsFoldersPage::takeChosenFolder(const QString& folder)
{
    QString text = folder;
    if (!text.endsWith(QLatin1Char('/')) && !text.endsWith(QLatin1Char('\\')))
        text += QLatin1Char('/');
    folderEdit_->setText(text);
    changed_ = true;
}

void CSettingsFoldersPage::browse()
{
    QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("Select folder"), folderEdit_->text());
    if (!folder.isEmpty())
        takeChosenFolder(folder);
}

SettingsSheet::SettingsSheet(const QString& gameFolder, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SettingsSheet"));
    setWindowTitle(QStringLiteral("Settings"));
    tabs_ = new QTabWidget(this);
    folders_ = new CSettingsFoldersPage(gameFolder, tabs_);
    tabs_->addTab(folders_, QStringLiteral("Folders"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(buttons);
    resize(420, 320);
}

} // namespace zotel
