/*
 * Builds the editor's top-level window and keeps it in step with the active level window. The
 * constructor creates the MDI area, tool bar, status bar, menus, accelerators, docks, tips and
 * notices, and registers the frame's own commands with the shared CommandRouter. Those handlers
 * receive a LevelWindowHandle from the router through the activeLevelWindow callback.
 * updateCommandStates runs on activation changes, after every triggered command and on a 250 ms
 * timer. It switches the menu bar, refreshes enabled and checked states, the status panes, the
 * property docks and the title. The destructor unregisters the commands so the router, which
 * outlives the frame, never calls back into it.
 */
#include "shell/app/MainFrame.h"

#include "gamedata/ImageResource.h"
#include "gamedata/Palette.h"
#include "gamedata/ResourceList.h"
#include "shell/app/AboutBox.h"
#include "shell/app/CommandIds.h"
#include "shell/app/CommandRouter.h"
#include "shell/app/LevelWindow.h"
#include "widgets/NoticePresenter.h"
#include "widgets/TipWindows.h"
#include "shell/app/ToolIcons.h"

#include <QCloseEvent>
#include <QDockWidget>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace zotel {

namespace {

using namespace command;

// The default clock when the caller passes none; a steady clock cannot jump with wall-clock
// changes, so status-message timeouts stay correct.
std::int64_t steadyMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The size is passed explicitly, so the string_view need not be null-terminated; each byte becomes
// one Latin-1 character.
QString latin1(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// kModes and kModeCommands are parallel arrays: index i pairs a mode with its command, and the
// same index selects propertyDocks_[i] and its title in createDocks.
constexpr EditMode kModes[] = {EditMode::Sector, EditMode::Wall, EditMode::Vertex, EditMode::Object,
                               EditMode::Camera};
constexpr int kModeCommands[] = {kModeSector, kModeWall, kModeVertex, kModeObject, kModeCamera};

// Maps a mode to its dock index as its enum value minus one, clamped to 0..4, so any value selects
// one of the five docks: a value of 0 or below gives 0, and 9 gives 4.
int modeIndex(EditMode mode)
{
    return std::clamp(static_cast<int>(mode) - 1, 0, 4);
}

// A dock's content until its panel is built: an empty place of the panel's
// width.
class PanelPlace : public QWidget {
public:
    PanelPlace(int width, QWidget* parent) : QWidget(parent), width_(width) {}
    // The dock layout sizes itself from this hint (the given width, 240 high) before the real
    // panel replaces the placeholder.
    QSize sizeHint() const override { return {width_, 240}; }

private:
    int width_;
};

} // namespace

// selectorWidth_ is a quarter of the screen width but at least 290: 1920 gives 480, while 1024
// gives 256 and so 290.
CMainFrame::CMainFrame(CommandRouter& router, const RecentFileList& recentFiles, int screenWidth, Clock clock,
                       QWidget* parent)
    : QMainWindow(parent), router_(router), recentFiles_(recentFiles),
      clock_(clock ? std::move(clock) : Clock(steadyMilliseconds)),
      selectorWidth_(std::max(screenWidth / 4, kMinimumSelectorWidth))
{
    setObjectName(QStringLiteral("CMainFrame"));
    setWindowIcon(programIcon());
    // The router stores a callback, not a pointer, so it always sees whichever child is current
    // when a command runs. It is installed before the MDI area exists, which is why
    // activeLevelWindow checks mdiArea_ for null.
    router_.setActiveLevelWindow([this] { return activeLevelWindow(); });

    // Order matters here. The MDI area comes first because most lambdas use mdiArea_. Commands are
    // registered before the menus because createPopup asks router_.hasCheckMark. The status bar
    // and docks must exist before the first updateCommandStates, which reads panes_ and
    // propertyDocks_.
    createMdiArea();
    createToolBar();
    createStatusBar();
    registerFrameCommands();
    createMenus();
    createAccelerators();
    createDocks();
    createTips();
    notices_ = new NoticePresenter(this);

    idleTimer_ = new QTimer(this);
    connect(idleTimer_, &QTimer::timeout, this, &CMainFrame::updateCommandStates);
    idleTimer_->start(kIdleUpdateMs);
    // currentMenu_ starts at 0, so this first call always installs menu 128 or 129 without waiting
    // for the timer.
    updateCommandStates();
}

CMainFrame::~CMainFrame()
{
    // The router outlives the frame; nothing may call back into it.
    idleTimer_->stop();
    // Closing the children as the window goes must not reach this half-gone
    // frame.
    disconnect(mdiArea_, nullptr, this, nullptr);
    // Dismissed here so a pending notice cannot fire against the frame after it is gone.
    notices_->dismiss();
    // Every registered handler captures this, so each command the frame registered is taken out of
    // the router.
    for (int command : frameCommands_)
        router_.remove(command);
    // An empty callback, so the router no longer reaches this frame's MDI area.
    router_.setActiveLevelWindow({});
}

void CMainFrame::createMdiArea()
{
    mdiArea_ = new QMdiArea(this);
    mdiArea_->setObjectName(QStringLiteral("mdiArea"));
    mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdiArea_);
    // Refreshes immediately on activation, so the menu, panes and docks switch without waiting for
    // the idle timer.
    connect(mdiArea_, &QMdiArea::subWindowActivated, this, &CMainFrame::updateCommandStates);
}

LevelWindowHandle* CMainFrame::activeLevelWindow() const
{
    // currentSubWindow, unlike activeSubWindow, still names a child while the frame itself is not
    // the active window.
    QMdiSubWindow* window = mdiArea_ != nullptr ? mdiArea_->currentSubWindow() : nullptr;
    if (window == nullptr)
        return nullptr;
    // Both shapes are accepted: a level window that is the sub-window itself, or one placed inside
    // it as its widget.
    if (auto* level = dynamic_cast<LevelWindowHandle*>(window))
        return level;
    return dynamic_cast<LevelWindowHandle*>(window->widget());
}

void CMainFrame::registerFrameCommands()
{
    // Records the inclusive range first..last, so the destructor can remove each command.
    auto remember = [this](int first, int last) {
        for (int command = first; command <= last; ++command)
            frameCommands_.push_back(command);
    };

    for (int i = 0; i < 5; ++i) {
        EditMode mode = kModes[i];
        router_.addLevel(
            kModeCommands[i],
            [this, mode](LevelWindowHandle& level, int) {
                // Choosing an edit mode always leaves draw mode, then shows the dock that fits the
                // new mode.
                level.setDrawingSector(false);
                level.level().editMode = mode;
                updatePanelVisibility();
                level.repaintMap();
            },
            [mode](LevelWindowHandle& level, int) { return level.level().editMode == mode; });
        remember(kModeCommands[i], kModeCommands[i]);
    }
    // Draw mode toggles and keeps the current edit mode; its check mark follows drawingSector.
    router_.addLevel(
        kModeDrawSector, [](LevelWindowHandle& level, int) { level.setDrawingSector(!level.drawingSector()); },
        [](LevelWindowHandle& level, int) { return level.drawingSector(); });
    remember(kModeDrawSector, kModeDrawSector);
    for (int command : {kZoomIn, kZoomOut, kFitLevel, kIncreaseGrid, kDecreaseGrid, kNextLayer, kPreviousLayer}) {
        // These carry their id to the level window, which decides what each does; they register no
        // check state.
        router_.addLevel(command, [](LevelWindowHandle& level, int id) { level.runViewCommand(id); });
        remember(command, command);
    }
    router_.addLevel(
        kEnlargedPreview, [](LevelWindowHandle& level, int id) { level.runViewCommand(id); },
        [](LevelWindowHandle& level, int) {
            // Only a concrete LevelWindow exposes its map view, so any other handle shows the item
            // unchecked.
            auto* window = dynamic_cast<LevelWindow*>(&level);
            return window != nullptr && window->mapView().previewEnlarged();
        });
    remember(kEnlargedPreview, kEnlargedPreview);
    router_.addLevel(
        kViewGrid,
        [](LevelWindowHandle& level, int) {
            level.level().gridVisible = !level.level().gridVisible;
            level.repaintMap();
        },
        [](LevelWindowHandle& level, int) { return level.level().gridVisible; });
    remember(kViewGrid, kViewGrid);
    router_.addLevel(
        kAllLayers, kCurrentLayerOnly,
        [](LevelWindowHandle& level, int id) {
            // The offset within the range, plus one, is the display mode: kAllLayers gives 1 and
            // the next id gives 2.
            level.level().layerDisplayMode = id - kAllLayers + 1;
            level.repaintMap();
        },
        [](LevelWindowHandle& level, int id) { return level.level().layerDisplayMode == id - kAllLayers + 1; });
    remember(kAllLayers, kCurrentLayerOnly);
    router_.addLevel(
        kPropertiesEditor,
        [this](LevelWindowHandle&, int) {
            // This switch belongs to the frame, not to a level, so it holds across every level
            // window.
            propertiesEditorOn_ = !propertiesEditorOn_;
            updatePanelVisibility();
        },
        [this](LevelWindowHandle&, int) { return propertiesEditorOn_; });
    remember(kPropertiesEditor, kPropertiesEditor);
    router_.addLevel(kFileClose, [this](LevelWindowHandle&, int) {
        // close may be refused, for example by a level window keeping unsaved changes, and the
        // window then stays.
        if (QMdiSubWindow* window = mdiArea_->currentSubWindow())
            window->close();
    });
    remember(kFileClose, kFileClose);

    // The arrangement commands are enabled only while at least one sub-window exists.
    auto hasWindows = [this](int) { return !mdiArea_->subWindowList().isEmpty(); };
    router_.add(kWindowCascade, [this](int) { mdiArea_->cascadeSubWindows(); }, hasWindows);
    router_.add(kWindowTile, [this](int) { mdiArea_->tileSubWindows(); }, hasWindows);
    router_.add(kWindowArrange, [this](int) { arrangeIcons(); }, hasWindows);
    remember(kWindowArrange, kWindowArrange);
    remember(kWindowCascade, kWindowTile);
    // The Window pop-up's list: each item activates its window and the
    // active one carries the check mark.
    auto windowAt = [this](int command) -> QMdiSubWindow* {
        const QList<QMdiSubWindow*> windows = mdiArea_->subWindowList();
        // The command's offset from kWindowFirst indexes the MDI area's list: with two windows,
        // kWindowFirst + 2 gives null, which disables that item.
        const qsizetype index = command - kWindowFirst;
        return index < windows.size() ? windows[index] : nullptr;
    };
    router_.add(
        kWindowFirst, kWindowLast,
        [this, windowAt](int command) {
            if (QMdiSubWindow* window = windowAt(command))
                mdiArea_->setActiveSubWindow(window);
        },
        [windowAt](int command) { return windowAt(command) != nullptr; },
        [this, windowAt](int command) {
            QMdiSubWindow* window = windowAt(command);
            return window != nullptr && window == mdiArea_->currentSubWindow();
        });
    remember(kWindowFirst, kWindowLast);

    router_.add(
        kViewToolbar, [this](int) { toolBar_->setVisible(toolBar_->isHidden()); }, {},
        [this](int) { return !toolBar_->isHidden(); });
    router_.add(
        kViewStatusBar, [this](int) { statusBar()->setVisible(statusBar()->isHidden()); }, {},
        [this](int) { return !statusBar()->isHidden(); });
    remember(kViewToolbar, kViewStatusBar);
    router_.add(kAbout, [this](int) { showAboutBox(this); });
    router_.add(kExit, [this](int) { close(); });
    remember(kAbout, kAbout);
    remember(kExit, kExit);
}

void CMainFrame::createStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("statusBar"));
    // Pane 0 holds the ready prompt and takes the stretch; the other panes are permanent,
    // fixed-width and disabled until a level window is active.
    promptPane_ = new QLabel(latin1(commandPrompt(kReadyString)), bar);
    promptPane_->setObjectName(QStringLiteral("pane0"));
    bar->addWidget(promptPane_, 1);
    // The widths were made for a small 8-point font; with the desktop's font
    // a pane grows where its longest usual text would not fit, and further
    // while a longer text is shown (fitPane).
    const std::map<int, QString> longestText = {
        {kPaneStatusMessage, QStringLiteral("Unadjoined 2 walls.")},
        {kPaneStitching, QStringLiteral("Stitching Mode: Ceiling")},
        {kPaneMouseX, QStringLiteral("X: -9999.99")},
        {kPaneMouseZ, QStringLiteral("Z: -9999.99")},
        {kPaneGrid, QStringLiteral("Grid: 1/8192")},
        {kPaneLayer, QStringLiteral("Layer: -99")},
    };
    for (const StatusPaneEntry& entry : statusPanes()) {
        auto* pane = new QLabel(bar);
        pane->setObjectName(QStringLiteral("pane%1").arg(entry.id));
        pane->setFrameShape(QFrame::Panel);
        pane->setFrameShadow(QFrame::Sunken);
        pane->setTextFormat(Qt::PlainText);
        // The table width or the measured longest usual text, whichever is wider, becomes the
        // pane's floor in paneWidths_.
        paneWidths_[entry.id] = std::max(entry.width, paneWidthFor(*pane, longestText.at(entry.id)));
        pane->setFixedWidth(paneWidths_[entry.id]);
        pane->setEnabled(false);
        bar->addPermanentWidget(pane);
        panes_[entry.id] = pane;
    }
}

int CMainFrame::paneWidthFor(const QLabel& pane, const QString& text)
{
    // Text advance plus the frame on both sides plus 8 pixels: a 100-pixel text in a 1-pixel frame
    // gives 110.
    return pane.fontMetrics().horizontalAdvance(text) + 2 * pane.frameWidth() + 8;
}

void CMainFrame::fitPane(int paneId, QLabel& pane)
{
    // Never narrower than the pane's floor; the width is set only when it differs, which avoids
    // needless relayouts.
    const int width = std::max(paneWidths_.at(paneId), paneWidthFor(pane, pane.text()));
    if (pane.minimumWidth() != width || pane.maximumWidth() != width)
        pane.setFixedWidth(width);
}

QLabel* CMainFrame::statusPane(int paneId) const
{
    // Pane 0 is the prompt pane, kept outside panes_; an unknown id gives null.
    if (paneId == 0)
        return promptPane_;
    auto it = panes_.find(paneId);
    return it == panes_.end() ? nullptr : it->second;
}

void CMainFrame::createDocks()
{
    static constexpr const char* kPropertyTitles[] = {"Sector", "Wall", "Vertex", "Object", "Camera"};
    static constexpr const char* kPropertyNames[] = {"sectorPanel", "wallPanel", "vertexPanel", "objectPanel",
                                                     "cameraPanel"};
    static constexpr const char* kSelectorTitles[] = {"Texture Selector", "FME Selector", "WAX Selector",
                                                      "3DO Selector", "Sound Selector"};
    static constexpr const char* kSelectorNames[] = {"textureSelector", "fmeSelector", "waxSelector",
                                                     "modelSelector", "soundSelector"};
    for (int i = 0; i < 5; ++i) {
        auto* dock = new QDockWidget(QString::fromLatin1(kPropertyTitles[i]), this);
        dock->setObjectName(QString::fromLatin1(kPropertyNames[i]));
        // The Properties Editor switch and the edit mode decide visibility.
        dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
        dock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
        dock->setWidget(new PanelPlace(220, dock));
        addDockWidget(Qt::LeftDockWidgetArea, dock);
        dock->hide();
        propertyDocks_[static_cast<std::size_t>(i)] = dock;
    }
    for (int i = 0; i < 5; ++i) {
        // Selector docks keep Qt's default features and start hidden on the right at the selector
        // width.
        auto* dock = new QDockWidget(QString::fromLatin1(kSelectorTitles[i]), this);
        dock->setObjectName(QString::fromLatin1(kSelectorNames[i]));
        dock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
        dock->setWidget(new PanelPlace(selectorWidth_, dock));
        addDockWidget(Qt::RightDockWidgetArea, dock);
        dock->hide();
        selectorDocks_[static_cast<std::size_t>(i)] = dock;
    }
}

QDockWidget* CMainFrame::propertyDock(EditMode mode) const
{
    return propertyDocks_[static_cast<std::size_t>(modeIndex(mode))];
}

QDockWidget* CMainFrame::selectorDock(int index) const
{
    return index >= 0 && index < 5 ? selectorDocks_[static_cast<std::size_t>(index)] : nullptr;
}

void CMainFrame::createTips()
{
    textTip_ = new TextTipWindow(this);
    // Builds the tip's image from the first cell of the texture, coloured with the active level's
    // palette or the built-in one. A missing texture or an empty first cell gives a null image.
    textureTip_ = new TexturePreviewTip(
        [this](std::string_view name) -> QImage {
            const ImageResource* texture = findTexture(name);
            if (texture == nullptr || texture->cells.empty() || texture->cells.front().empty())
                return {};
            LevelWindowHandle* level = activeLevelWindow();
            const Palette& palette = level != nullptr ? level->palette() : Palette::builtIn();
            const ImageCell& cell = texture->cells.front();
            QImage image(cell.width, cell.height, QImage::Format_ARGB32);
            std::vector<std::uint32_t> colours = toColour(cell, palette);
            const auto width = static_cast<std::size_t>(cell.width);
            // Row y is copied from colours starting at y * width, one scanline at a time.
            for (int y = 0; y < cell.height; ++y)
                std::memcpy(image.scanLine(y), colours.data() + static_cast<std::size_t>(y) * width,
                            width * sizeof(std::uint32_t));
            return image;
        },
        this);
}

const ImageResource* CMainFrame::findTexture(std::string_view name) const
{
    // Project textures come first, so one shadows a game texture with the same name.
    if (LevelWindowHandle* level = activeLevelWindow()) {
        if (const ImageResource* texture = level->findProjectTexture(name))
            return texture;
    }
    return gameTextures_ != nullptr ? gameTextures_->findAs<ImageResource>(name) : nullptr;
}

void CMainFrame::setStatusMessage(std::string_view text)
{
    // Stamped with the current clock, so the status message's timeout counts from here; the panes
    // are refreshed at once.
    statusMessage_.set(text, clock_());
    updateStatusPanes();
}

void CMainFrame::showNotice(const Notice& notice)
{
    notices_->show(notice);
}

void CMainFrame::updateCommandStates()
{
    // The choice depends on any sub-window existing, not on one being a level window.
    showMenu(mdiArea_->subWindowList().isEmpty() ? 128 : 129);
    // Only menu items and tool buttons are refreshed; accelerators are left enabled.
    for (const auto& [command, actions] : actions_)
        updateActions(QList<QAction*>(actions.begin(), actions.end()));
    updateStatusPanes();
    updatePanelVisibility();
    updateTitle();
}

void CMainFrame::updateActions(const QList<QAction*>& actions)
{
    for (QAction* action : actions) {
        bool isCommand = false;
        int command = action->data().toInt(&isCommand);
        // Actions without an integer command, and separators with command 0, are skipped.
        if (!isCommand || command == 0)
            continue;
        action->setEnabled(router_.isEnabled(command));
        // Menu items change their text with the state; accelerators and
        // tool buttons have none to change.
        if (std::optional<std::string> label = router_.label(command); label && !action->text().isEmpty())
            action->setText(latin1(*label));
        std::optional<bool> checked = router_.isChecked(command);
        if (checked && action->isCheckable())
            action->setChecked(*checked);
    }
}

void CMainFrame::updateStatusPanes()
{
    // Without a level window the message is not shown, but its time runs.
    const std::string& message = statusMessage_.update(clock_());
    LevelWindowHandle* level = activeLevelWindow();
    // Without a level window the texts are empty and every pane is blanked and disabled.
    LevelStatusTexts texts = level != nullptr ? level->statusTexts() : LevelStatusTexts{};
    const std::pair<int, std::string_view> values[] = {
        {kPaneStatusMessage, message}, {kPaneStitching, texts.stitching}, {kPaneMouseX, texts.mouseX},
        {kPaneMouseZ, texts.mouseZ},   {kPaneGrid, texts.grid},           {kPaneLayer, texts.layer},
    };
    for (const auto& [id, text] : values) {
        QLabel* pane = panes_.at(id);
        QString shown = level != nullptr ? latin1(text) : QString();
        // Only a changed text triggers refitting, so widths are recomputed only when needed.
        if (pane->text() != shown) {
            pane->setText(shown);
            fitPane(id, *pane);
        }
        pane->setEnabled(level != nullptr);
    }
}

void CMainFrame::updatePanelVisibility()
{
    LevelWindowHandle* level = activeLevelWindow();
    for (int i = 0; i < 5; ++i) {
        EditMode mode = kModes[i];
        // A dock shows only when the editor switch is on, its mode is current and that mode has a
        // current element.
        bool visible = propertiesEditorOn_ && level != nullptr && level->level().editMode == mode &&
                       level->hasCurrentElement(mode);
        QDockWidget* dock = propertyDocks_[static_cast<std::size_t>(i)];
        // setVisible is called only when the state actually changes.
        if (dock->isHidden() == visible)
            dock->setVisible(visible);
    }
}

void CMainFrame::updateTitle()
{
    // The active level window's title is added as Qt's MDI adds a maximised
    // child's: "Frame - [Child[*]]", the frame's modified mark following
    // the child's. Qt rewrites the title that way itself while a child is
    // maximised; this keeps the same title for every state of the child.
    QString title = latin1(kApplicationTitle) + latin1(kReleaseSuffix);
    bool modified = false;
    if (activeLevelWindow() != nullptr) {
        if (QMdiSubWindow* window = mdiArea_->currentSubWindow(); window != nullptr && !window->windowTitle().isEmpty()) {
            title += QStringLiteral(" - [") + window->windowTitle() + QStringLiteral("]");
            // The mark needs the "[*]" placeholder in the composed title; without it, modified
            // stays false.
            modified = window->isWindowModified() && title.contains(QStringLiteral("[*]"));
        }
    }
    if (windowTitle() != title)
        setWindowTitle(title);
    if (isWindowModified() != modified)
        setWindowModified(modified);
}

void CMainFrame::arrangeIcons()
{
    // Minimised windows line up from the left along the viewport's bottom: two of width 160 sit at
    // x 0 and 160.
    int x = 0;
    for (QMdiSubWindow* window : mdiArea_->subWindowList()) {
        if (!window->isMinimized())
            continue;
        QSize size = window->size();
        window->move(x, mdiArea_->viewport()->height() - size.height());
        x += size.width();
    }
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // Each level window asks about its unsaved changes as it closes; one
    // that stays open (Cancel, or a save that failed) keeps the program
    // running and the windows after it open without asking them.
    for (QMdiSubWindow* window : mdiArea_->subWindowList()) {
        // A refused close keeps the program running and stops the loop, so the remaining windows
        // are not asked.
        if (!window->close()) {
            event->ignore();
            return;
        }
    }
    // With every child closed, the notices and tips are removed so none stays on screen after the
    // frame closes.
    notices_->dismiss();
    textTip_->hide();
    textureTip_->hide();
    event->accept();
}

} // namespace zotel
