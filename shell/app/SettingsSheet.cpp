/*
 * Builds the Settings dialog and carries its fields to and from a Settings value. SettingsSheet
 * always holds the Folders page, and for Pages::All also the Preview and Selectors pages. It
 * records which pages were shown, and store copies only those pages into the running settings and
 * writes only their keys. The Folders page can search for the game folder on its own thread,
 * sharing a SearchState that a 50 ms timer polls; stopSearch must run before the page or dialog
 * goes away. The Preview page keeps its width and height fields at 4:3 through the SettingsFields
 * helpers.
 */
#include "shell/app/SettingsSheet.h"

#include "shell/app/IniFile.h"
#include "shell/app/SettingsFields.h"
#include "shell/document/GameLauncher.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>

namespace zotel {

namespace {

// Settings keep paths as bytes. These two helpers convert through Qt's local file-name encoding in
// each direction.
QString fromBytes(const std::string& bytes)
{
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}

std::string toBytes(const QString& text)
{
    return QFile::encodeName(text).toStdString();
}

// The search the Folders page runs unless told otherwise: the user's home
// first, then every mounted disk.
std::optional<std::string> searchHomeAndDisks(const GameFolderSearchControl& control)
{
    // The mount table is read whole as text and passed to gameSearchRoots along with the home
    // folder. If the file cannot be opened, the table string is empty.
    std::ifstream mounts("/proc/self/mounts", std::ios::binary);
    std::string table((std::istreambuf_iterator<char>(mounts)), std::istreambuf_iterator<char>());
    return findGameFolder(gameSearchRoots(toBytes(QDir::homePath()), table), control);
}

// A label that explains; it wraps to the page's width.
QLabel* explanation(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

QLineEdit* digitsEdit(const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    // Only digits can be typed, and the field may also be empty, so fieldNumber sees a run of
    // digits or nothing. The field is about twelve digits wide.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 12);
    return edit;
}

QString numberText(std::int64_t value)
{
    return QString::number(value);
}

// 0x00BBGGRR, red in the low byte.
QColor colourOf(std::int32_t value)
{
    // Red sits in the low byte, so the default 0xFF0000 gives red 0, green 0 and blue 255. Bits
    // above the third byte are dropped.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

std::int32_t valueOf(const QColor& colour)
{
    // This is the reverse packing, so valueOf(colourOf(v)) returns v for any v from 0 to 0xFFFFFF.
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

} // namespace

// What the search thread shares with the page. The thread writes only here;
// the page reads it on a timer.
struct CSettingsFoldersPage::SearchState {
    // stopSearch sets this flag and the search reads it through GameFolderSearchControl::cancel,
    // without taking the mutex.
    std::atomic<bool> cancel{false};
    // Guards current, done and found, which the thread writes and pollSearch copies out.
    std::mutex mutex;
    std::string current; // the folder being searched
    bool done = false;
    std::optional<std::string> found;
};

CSettingsFoldersPage::CSettingsFoldersPage(const Settings& current, QWidget* parent)
    : QWidget(parent), search_(searchHomeAndDisks)
{
    setObjectName(QStringLiteral("CSettingsFoldersPage"));
    auto* group = new QGroupBox(QStringLiteral("Dark Forces Folders:"), this);
    auto* label = new QLabel(QStringLiteral("Installation Folder:"), group);
    folderEdit_ = new QLineEdit(fromBytes(current.gameFolder), group);
    folderEdit_->setObjectName(QStringLiteral("folderEdit"));
    label->setBuddy(folderEdit_);
    browseButton_ = new QPushButton(QStringLiteral("&Browse"), group);
    browseButton_->setObjectName(QStringLiteral("browseButton"));
    searchButton_ = new QPushButton(QStringLiteral("&Search"), group);
    searchButton_->setObjectName(QStringLiteral("searchButton"));
    searchLabel_ = new QLabel(group);
    searchLabel_->setObjectName(QStringLiteral("searchLabel"));
    // Deep paths must not widen the sheet.
    searchLabel_->setMinimumWidth(1);
    searchLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    auto* grid = new QGridLayout(group);
    grid->addWidget(label, 0, 0, 1, 3);
    grid->addWidget(folderEdit_, 1, 0, 1, 3);
    grid->addWidget(browseButton_, 2, 1);
    grid->addWidget(searchButton_, 2, 2);
    grid->addWidget(searchLabel_, 3, 0, 1, 3);
    grid->setColumnStretch(0, 1);

    // How Gob & Test starts the game.
    auto* start = new QGroupBox(QStringLiteral("Game Start:"), this);
    fullScreenBox_ = new QCheckBox(QStringLiteral("Start the game full screen"), start);
    fullScreenBox_->setObjectName(QStringLiteral("fullScreenBox"));
    fullScreenBox_->setChecked(current.gameFullScreen);
    launcherEdit_ = new QLineEdit(fromBytes(current.gameLauncher), start);
    launcherEdit_->setObjectName(QStringLiteral("launcherEdit"));
    launcherEdit_->setPlaceholderText(QString::fromLatin1(kDefaultLauncher.data(), qsizetype(kDefaultLauncher.size())));
    auto* form = new QFormLayout(start);
    form->addRow(fullScreenBox_);
    form->addRow(QStringLiteral("Game launcher:"), launcherEdit_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(start);
    layout->addStretch(1);

    // While a search runs, the timer calls pollSearch every 50 ms; showSearching(false) stops it.
    searchPoll_ = new QTimer(this);
    searchPoll_->setInterval(50);
    connect(searchPoll_, &QTimer::timeout, this, &CSettingsFoldersPage::pollSearch);

    // These connections are made after the fields are filled, so filling them does not count as a
    // change. textEdited also ignores setText, so takeChosenFolder and pollSearch set changed_
    // themselves.
    auto markChanged = [this] { changed_ = true; };
    connect(folderEdit_, &QLineEdit::textEdited, this, markChanged);
    connect(launcherEdit_, &QLineEdit::textEdited, this, markChanged);
    connect(fullScreenBox_, &QCheckBox::toggled, this, markChanged);
    connect(browseButton_, &QPushButton::clicked, this, &CSettingsFoldersPage::browse);
    // One button both starts and stops the search; showSearching relabels it Stop while a search
    // runs.
    connect(searchButton_, &QPushButton::clicked, this, [this] {
        if (isSearching())
            stopSearch();
        else
            startSearch();
    });
}

CSettingsFoldersPage::~CSettingsFoldersPage()
{
    // Joins a running search, because destroying a std::thread that is still joinable terminates
    // the program. With no search running it returns at once.
    stopSearch();
}

QString CSettingsFoldersPage::gameFolder() const
{
    return folderEdit_->text();
}

void CSettingsFoldersPage::takeChosenFolder(const QString& folder)
{
    // Follows the same rule as completeFolder: /home/u/df becomes /home/u/df/, and a path already
    // ending in '/' or '\' is kept.
    QString text = folder;
    if (!text.endsWith(QLatin1Char('/')) && !text.endsWith(QLatin1Char('\\')))
        text += QLatin1Char('/');
    folderEdit_->setText(text);
    changed_ = true;
}

void CSettingsFoldersPage::storeInto(Settings& settings) const
{
    // The fields are stored as typed. The trailing separator is added later, in store, and only to
    // the running copy.
    settings.gameFolder = toBytes(folderEdit_->text());
    settings.gameLauncher = toBytes(launcherEdit_->text());
    settings.gameFullScreen = fullScreenBox_->isChecked();
}

void CSettingsFoldersPage::browse()
{
    QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("Select folder"), folderEdit_->text());
    if (!folder.isEmpty())
        takeChosenFolder(folder);
}

void CSettingsFoldersPage::startSearch()
{
    // Starting while a search is already running does nothing.
    if (isSearching())
        return;
    // Each search gets fresh state. The page and the worker share it, so the worker's writes stay
    // valid after the page drops its pointer.
    auto state = std::make_shared<SearchState>();
    searchState_ = state;
    showSearching(true);
    // The thread holds the state and the search function, never the page.
    worker_ = std::thread([state, search = search_] {
        GameFolderSearchControl control;
        control.cancel = &state->cancel;
        // This callback captures the worker's own copy of the state pointer by reference, and that
        // copy lives in the closure for the whole run.
        control.progress = [&state](const std::string& folder) {
            std::lock_guard lock(state->mutex);
            state->current = folder;
        };
        // An empty search function finishes at once with nothing found.
        std::optional<std::string> found = search ? search(control) : std::nullopt;
        // found and done are set together under the lock, so pollSearch never sees done without
        // the result.
        std::lock_guard lock(state->mutex);
        state->found = std::move(found);
        state->done = true;
    });
    searchPoll_->start();
}

void CSettingsFoldersPage::stopSearch()
{
    // There is no thread to wait for: either none was started or pollSearch already joined it.
    if (!worker_.joinable())
        return;
    // Setting cancel only asks the search to stop. join then blocks the caller until the search
    // notices and returns.
    searchState_->cancel = true;
    worker_.join();
    searchState_.reset();
    showSearching(false);
}

void CSettingsFoldersPage::pollSearch()
{
    // A timer tick that arrives after the search was stopped finds no state and does nothing.
    if (!searchState_)
        return;
    std::string current;
    bool done = false;
    std::optional<std::string> found;
    {
        // Copies the values out under the lock, so the label and the edit are updated without
        // holding it.
        std::lock_guard lock(searchState_->mutex);
        current = searchState_->current;
        done = searchState_->done;
        found = searchState_->found;
    }
    // While the search is still running, the label shows the folder being searched; setText is
    // skipped when the text has not changed.
    if (!done) {
        QString shown = fromBytes(current);
        if (searchLabel_->text() != shown)
            searchLabel_->setText(shown);
        return;
    }
    // done is set as the thread's last step, so this join waits only for the lock to be released.
    // Afterwards stopSearch finds nothing to join.
    worker_.join();
    searchState_.reset();
    showSearching(false);
    // A search that found nothing leaves the folder field and changed_ as they were.
    // searchFinished is emitted either way.
    if (found) {
        folderEdit_->setText(fromBytes(*found));
        changed_ = true;
    }
    emit searchFinished();
}

void CSettingsFoldersPage::showSearching(bool searching)
{
    browseButton_->setEnabled(!searching);
    searchButton_->setText(searching ? QStringLiteral("S&top") : QStringLiteral("&Search"));
    // During a search, Browse is disabled and the cursor is busy. The idle branch also stops the
    // poll timer and clears the progress label.
    if (searching) {
        setCursor(Qt::BusyCursor);
    } else {
        searchPoll_->stop();
        searchLabel_->clear();
        unsetCursor();
    }
}

CSettingsPreviewPage::CSettingsPreviewPage(const Settings& current, bool compressedTextures, QWidget* parent)
    : QWidget(parent), colour_(colourOf(current.backgroundColor))
{
    setObjectName(QStringLiteral("CSettingsPreviewPage"));

    auto* defaults = new QGroupBox(QStringLiteral("Default Settings:"), this);
    startEnabledBox_ = new QCheckBox(QStringLiteral("Start with the preview enabled"), defaults);
    startEnabledBox_->setObjectName(QStringLiteral("startEnabledBox"));
    startEnabledBox_->setChecked(current.startEnabled);
    widthEdit_ = digitsEdit(QStringLiteral("widthEdit"), defaults);
    heightEdit_ = digitsEdit(QStringLiteral("heightEdit"), defaults);
    widthEdit_->setText(numberText(current.initialWidth));
    // The height starts out derived from the stored width; for example, 480 gives 360.
    heightEdit_->setText(numberText(previewHeightForWidth(current.initialWidth)));
    auto* defaultsForm = new QFormLayout(defaults);
    defaultsForm->addRow(startEnabledBox_);
    defaultsForm->addRow(QStringLiteral("Width:"), widthEdit_);
    defaultsForm->addRow(QStringLiteral("Height:"), heightEdit_);

    auto* textures = new QGroupBox(QStringLiteral("Textures:"), this);
    compressionBox_ = new QCheckBox(QStringLiteral("Allow texture compression"), textures);
    compressionBox_->setObjectName(QStringLiteral("compressionBox"));
    compressionBox_->setChecked(current.allowDxt);
    // Without compressed-texture support the box is greyed out, but it still shows and stores the
    // saved value.
    compressionBox_->setEnabled(compressedTextures);
    auto* texturesLayout = new QVBoxLayout(textures);
    texturesLayout->addWidget(compressionBox_);
    texturesLayout->addWidget(explanation(
        QStringLiteral("Texture compression reduces the amount of video memory used by Zotel by as much as a factor "
                       "of 4, leading to higher performance. However, it also leads to a degradation of the preview "
                       "quality."),
        textures));

    auto* background = new QGroupBox(QStringLiteral("Background Color:"), this);
    colourSample_ = new QFrame(background);
    colourSample_->setObjectName(QStringLiteral("colourSample"));
    colourSample_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    colourSample_->setFixedSize(96, 65);
    colourSample_->setAutoFillBackground(true);
    changeButton_ = new QPushButton(QStringLiteral("Change"), background);
    changeButton_->setObjectName(QStringLiteral("changeButton"));
    auto* backgroundLayout = new QHBoxLayout(background);
    backgroundLayout->addWidget(colourSample_);
    backgroundLayout->addWidget(changeButton_, 0, Qt::AlignBottom);
    backgroundLayout->addStretch(1);

    auto* display = new QGroupBox(QStringLiteral("Display:"), this);
    selectedItemBox_ = new QCheckBox(QStringLiteral("Selected Item"), display);
    selectedItemBox_->setObjectName(QStringLiteral("selectedItemBox"));
    selectedItemBox_->setChecked(current.showSelected);
    auto* displayLayout = new QVBoxLayout(display);
    displayLayout->addWidget(selectedItemBox_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(defaults);
    layout->addWidget(textures);
    auto* lowRow = new QHBoxLayout;
    lowRow->addWidget(background, 1);
    lowRow->addWidget(display, 1);
    layout->addLayout(lowRow);
    layout->addStretch(1);

    showColour();
    // textEdited fires only when the user types, so each field updates the other at once and the
    // other's setText does not fire back. For example, typing a width of 641 shows a height of
    // 480.
    connect(widthEdit_, &QLineEdit::textEdited, this, &CSettingsPreviewPage::widthEdited);
    connect(heightEdit_, &QLineEdit::textEdited, this, &CSettingsPreviewPage::heightEdited);
    // The field being typed in comes to rest when the typing ends, so a
    // partly typed number is not rewritten under the cursor.
    connect(widthEdit_, &QLineEdit::editingFinished, this,
            [this] { settleFields(fieldNumber(toBytes(widthEdit_->text()))); });
    connect(heightEdit_, &QLineEdit::editingFinished, this,
            [this] { settleFields(previewWidthForHeight(fieldNumber(toBytes(heightEdit_->text())))); });
    connect(changeButton_, &QPushButton::clicked, this, &CSettingsPreviewPage::chooseColour);
}

void CSettingsPreviewPage::widthEdited()
{
    QString height = numberText(previewHeightForWidth(fieldNumber(toBytes(widthEdit_->text()))));
    if (heightEdit_->text() != height)
        heightEdit_->setText(height);
}

void CSettingsPreviewPage::heightEdited()
{
    QString width = numberText(previewWidthForHeight(fieldNumber(toBytes(heightEdit_->text()))));
    if (widthEdit_->text() != width)
        widthEdit_->setText(width);
}

void CSettingsPreviewPage::settleFields(std::int64_t width)
{
    // For example, a typed height of 481 gives a width of 641, which settles to 640, so the fields
    // show 640 and 480.
    std::int64_t settled = settledPreviewWidth(width);
    QString widthText = numberText(settled);
    QString heightText = numberText(previewHeightForWidth(settled));
    // Text is set only when it differs, so a field that already matches keeps its cursor.
    if (widthEdit_->text() != widthText)
        widthEdit_->setText(widthText);
    if (heightEdit_->text() != heightText)
        heightEdit_->setText(heightText);
}

void CSettingsPreviewPage::chooseColour()
{
    QColorDialog dialog(colour_, this);
    dialog.setObjectName(QStringLiteral("backgroundColourDialog"));
    // A cancelled dialog leaves the colour unchanged.
    if (dialog.exec() != QDialog::Accepted)
        return;
    colour_ = dialog.selectedColor();
    showColour();
}

void CSettingsPreviewPage::showColour()
{
    QPalette palette = colourSample_->palette();
    palette.setColor(QPalette::Window, colour_);
    colourSample_->setPalette(palette);
    colourSample_->update();
}

void CSettingsPreviewPage::storeInto(Settings& settings) const
{
    settings.backgroundColor = valueOf(colour_);
    settings.allowDxt = compressionBox_->isChecked();
    settings.startEnabled = startEnabledBox_->isChecked();
    settings.showSelected = selectedItemBox_->isChecked();
    // A width of 0, an empty field, or a width above kMaxInitialWidth keeps the InitialWidth
    // already in settings. Because store passes a copy of the running settings, that is the
    // current value.
    settings.initialWidth = acceptedInitialWidth(fieldNumber(toBytes(widthEdit_->text())), settings.initialWidth);
}

CSettingsSelectors::CSettingsSelectors(const Settings& current, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CSettingsSelectors"));
    auto* group = new QGroupBox(QStringLiteral("Texture Selector:"), this);
    // Both buttons share the group box as parent, so Qt's auto-exclusive radio buttons allow at
    // most one of them to be checked.
    bySize_ = new QRadioButton(QStringLiteral("Sort by Size"), group);
    bySize_->setObjectName(QStringLiteral("bySizeButton"));
    byName_ = new QRadioButton(QStringLiteral("Sort by Name"), group);
    byName_->setObjectName(QStringLiteral("byNameButton"));
    // Another stored order checks neither button.
    bySize_->setChecked(current.textureSorting == 0);
    byName_->setChecked(current.textureSorting == 1);
    limitSize_ = new QCheckBox(QStringLiteral("Limit Displayed Texture Size"), group);
    limitSize_->setObjectName(QStringLiteral("limitSizeBox"));
    limitSize_->setChecked(current.textureLimitSize);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(bySize_);
    groupLayout->addWidget(byName_);
    groupLayout->addWidget(limitSize_);
    groupLayout->addWidget(explanation(QStringLiteral("Texture size limitation comes with a significant performance "
                                                      "penalty. It should not be enabled on low-end machines."),
                                       group));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addStretch(1);
}

void CSettingsSelectors::storeInto(Settings& settings) const
{
    settings.textureLimitSize = limitSize_->isChecked();
    // If neither button is checked, an unusual stored order such as 2 survives. Once the user
    // picks one, 0 or 1 replaces it.
    settings.textureSorting = chosenTextureSorting(bySize_->isChecked(), byName_->isChecked(), settings.textureSorting);
}

SettingsSheet::SettingsSheet(const Settings& current, Pages pages, bool compressedTextures, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SettingsSheet"));
    setWindowTitle(QStringLiteral("Settings"));
    tabs_ = new QTabWidget(this);
    folders_ = new CSettingsFoldersPage(current, tabs_);
    tabs_->addTab(folders_, QStringLiteral("Folders"));
    // Any other page set gives a sheet with only the Folders page. store checks preview_ and
    // selectors_ for null before using them.
    if (pages == Pages::All) {
        preview_ = new CSettingsPreviewPage(current, compressedTextures, tabs_);
        tabs_->addTab(preview_, QStringLiteral("Preview"));
        selectors_ = new CSettingsSelectors(current, tabs_);
        tabs_->addTab(selectors_, QStringLiteral("Selectors"));
    }
    // The sheet opens on the Folders page; the others count once shown.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        // widget returns null for an index out of range. The null test keeps that from matching a
        // page pointer that is null on a Folders-only sheet.
        QWidget* page = tabs_->widget(index);
        if (page != nullptr && page == preview_)
            displayed_.preview = true;
        if (page != nullptr && page == selectors_)
            displayed_.selectors = true;
    });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(buttons);
    resize(480, 500);
}

bool SettingsSheet::store(Settings& running, const std::string& settingsPath) const
{
    // Works on a copy, so pages that were not shown keep the running values, and each storeInto
    // can use them as fallbacks.
    Settings values = running;
    if (displayed_.folders)
        folders_->storeInto(values);
    if (displayed_.preview && preview_ != nullptr)
        preview_->storeInto(values);
    if (displayed_.selectors && selectors_ != nullptr)
        selectors_->storeInto(values);
    // The running settings take the new values before the file is touched, so they change even
    // when store returns false. Only the running folder gets the trailing separator; the file gets
    // DFPath as typed, and readSettings completes it on the next read.
    running = values;
    running.gameFolder = completeFolder(values.gameFolder);

    // An existing file that cannot be read is not replaced by our keys alone.
    IniFile file;
    std::error_code error;
    // If loading fails because no file exists, store continues with an empty file. If the file
    // exists but failed to load, it is left alone and store returns false.
    if (!file.load(settingsPath) && std::filesystem::exists(settingsPath, error))
        return false;
    std::filesystem::path folder = std::filesystem::path(settingsPath).parent_path();
    // Any missing parent folders are made first, so that save can create the file.
    if (!folder.empty())
        std::filesystem::create_directories(folder, error);
    // Only the displayed pages' keys are written, and the loaded file's other keys are not touched
    // here. store returns whatever save returns.
    writeSettings(file, values, displayed_);
    return file.save(settingsPath);
}

void SettingsSheet::done(int result)
{
    // This covers OK, Cancel and closing the window alike: any running search is joined before the
    // dialog ends.
    folders_->stopSearch();
    QDialog::done(result);
}

} // namespace zotel
