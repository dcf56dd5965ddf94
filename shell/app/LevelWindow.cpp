#include "shell/app/LevelWindow.h"

#include "gamedata/ImageResource.h"
#include "gamedata/TextNumbers.h"
#include "infeditor/qt/InfEditorWindow.h"
#include "levellib/ObjectList.h"
#include "mapeditor/EditModes.h"
#include "mapeditor/StatusPanes.h"
#include "render/RenderDevice.h"
#include "shell/app/CommandIds.h"
#include "shell/app/LevelInfEditor.h"
#include "shell/app/LevelPreview.h"
#include "mapeditor/qt/MapViewWindow.h"
#include "panels/qt/NewSectorDialog.h"
#include "shell/app/ToolIcons.h"
#include "shell/document/LevelDocument.h"
#include "shell/document/ProjectFiles.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QMdiArea>
#include <QPointer>

namespace zotel {

namespace {

QString latin1(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

// Example: 0x00112233 gives red 0x33, green 0x22 and blue 0x11, so the result is 0xFF332211. The
// top byte is ignored and alpha is always opaque. The default 0xFF0000 gives 0xFF0000FF.
std::uint32_t previewBackgroundArgb(std::int32_t colorRef)
{
    const auto value = static_cast<std::uint32_t>(colorRef);
    const std::uint32_t red = value & 0xFFu;
    const std::uint32_t green = (value >> 8) & 0xFFu;
    const std::uint32_t blue = (value >> 16) & 0xFFu;
    return 0xFF000000u | (red << 16) | (green << 8) | blue;
}

// The later members are built through document_. This works because document_ is declared first
// and so is initialized before all of them.
LevelWindow::LevelWindow(std::unique_ptr<LevelDocument> document, LevelWindowSetup setup, QWidget* parent)
    : QMdiSubWindow(parent), document_(std::move(document)),
      models_(&document_->projectLists().models, setup.gameModels),
      textureSizes_(&document_->projectLists().textures, setup.gameTextures),
      view_(document_->level(), setup.previewShown, setup.previewWidth), confirmClose_(std::move(setup.confirmClose)),
      statusMessage_(std::move(setup.statusMessage)), notice_(std::move(setup.notice)),
      history_(document_->level())
{
    view_.setHost(this);
    setObjectName(QStringLiteral("CChildFrame"));
    // Closing the window deletes it, and the destructor runs then.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(programIcon());

    preview_ = std::make_unique<LevelPreview>(
        *document_, LevelPreviewSetup{previewBackgroundArgb(setup.previewBackground), setup.previewShowSelected,
                                      setup.allowDxt, setup.gameTextures});
    // The notice arrives later from the event loop, so the lambda captures a QPointer instead of
    // this; a window deleted in the meantime drops the notice.
    QPointer<LevelWindow> self(this);
    preview_->meshFailed = [self](int sector) {
        if (self)
            self->showNotice(tesselationErrorText(sector), "Tesselation Error");
    };
    // view_ calls back into preview_ through this. The destructor clears the callback before it
    // resets preview_.
    view_.preview = [this](RenderDevice& device, const PixelRect& inset) { preview_->draw(device, inset); };

    if (setup.openGlMap) {
        mapWindow_ = new MapViewWindow(view_, &models_);
        mapWindow_->setResponder([this](const ViewResponse& response) { emit viewResponded(response); });
        // The native window's clicks never reach this frame: a click in the
        // map brings its window forward as a click in the frame would.
        mapWindow_->setPressed([this] {
            if (mdiArea() != nullptr && mdiArea()->activeSubWindow() != this)
                mdiArea()->setActiveSubWindow(this);
        });
        // The container widget sits in the subwindow's place and holds the native OpenGL window.
        surface_ = QWidget::createWindowContainer(mapWindow_, this);
        surface_->setObjectName(QStringLiteral("mapView"));
        surface_->setFocusPolicy(Qt::StrongFocus);
    } else {
        surface_ = new QWidget(this);
        surface_->setObjectName(QStringLiteral("mapView"));
        surface_->setAutoFillBackground(true);
        QPalette black = surface_->palette();
        black.setColor(QPalette::Window, Qt::black);
        surface_->setPalette(black);
        surface_->setFocusPolicy(Qt::StrongFocus);
    }
    setWidget(surface_);

    refreshTitle();
    // A level file without a saved view is framed to fit the window.
    if (document_->hasFileName() && document_->level().noEditorInfo)
        view_.fitLevel();
    setWindowModified(document_->isModified());
    // The lambda captures this, so the destructor clears it before the window's members go.
    document_->modifiedChanged = [this](bool modified) {
        // A save, or an undo back to the saved level: the level now is what
        // its files hold.
        if (!modified)
            history_.markSaved();
        setWindowModified(modified);
        if (!modified)
            emit documentSaved();
    };
}

LevelWindow::~LevelWindow()
{
    // The INF editor looks at the level until it goes.
    delete infEditor_.data();
    // The view and the document stop calling back into this window before its parts are deleted.
    view_.setHost(nullptr);
    document_->modifiedChanged = nullptr;
    // The map's window draws from the view and the document; it goes first.
    delete surface_;
    surface_ = nullptr;
    mapWindow_ = nullptr;
    // The map window is gone by now, so nothing can draw through the preview while it is reset.
    view_.preview = nullptr;
    preview_.reset();
}

void LevelWindow::refreshTitle()
{
    // "[*]" is where Qt shows the mark set by setWindowModified.
    setWindowTitle(latin1(document_->title()) + QStringLiteral("[*]"));
    // The LEV file tells windows of levels with the same name apart.
    const std::string path = document_->hasFileName()
                                 ? projectFilePath(document_->projectFolder(), document_->levelFileName() + ".LEV")
                                 : std::string();
    // An unsaved level has an empty file path.
    setWindowFilePath(QFile::decodeName(path.c_str()));
}

Level& LevelWindow::level()
{
    return document_->level();
}

void LevelWindow::repaintMap()
{
    if (mapWindow_ != nullptr)
        mapWindow_->update();
    else if (surface_ != nullptr)
        surface_->update();
}

LevelStatusTexts LevelWindow::statusTexts() const
{
    const Level& level = document_->level();
    LevelStatusTexts texts{stitchingPaneText(level), mouseXPaneText(level, view_.mouseX()),
                           mouseZPaneText(level, view_.mouseY()), gridPaneText(level), layerPaneText(level)};
    // While a drag moves something the panes show where it goes.
    if (const auto& point = view_.dragPoint()) {
        texts.mouseX = "X: " + formatFixed(point->x, 2);
        texts.mouseZ = "Z: " + formatFixed(point->z, 2);
    }
    return texts;
}

bool LevelWindow::hasCurrentElement(EditMode mode) const
{
    const Level& level = document_->level();
    switch (mode) {
    case EditMode::Object:
        return currentObject(level) != nullptr;
    case EditMode::Camera:
        return currentCamera(level) != nullptr;
    case EditMode::Sector:
    case EditMode::Wall:
    case EditMode::Vertex:
        // Sector, wall and vertex modes all have an element whenever a sector is current.
        break;
    }
    return currentSector(level) != nullptr;
}

void LevelWindow::setDrawingSector(bool on)
{
    // Asking for the state the view is already in does nothing and does not repaint.
    if (on == view_.drawing())
        return;
    if (on) {
        view_.startDrawing();
        // The corners are clicked and the outline closed on the map.
        if (surface_ != nullptr)
            surface_->setFocus();
    } else {
        view_.stopDrawing();
    }
    repaintMap();
}

void LevelWindow::runViewCommand(int command)
{
    switch (command) {
    case command::kZoomIn:
        view_.zoomIn();
        break;
    case command::kZoomOut:
        view_.zoomOut();
        break;
    case command::kFitLevel:
        view_.fitLevel();
        break;
    case command::kIncreaseGrid:
        view_.increaseGridDensity();
        break;
    case command::kDecreaseGrid:
        view_.decreaseGridDensity();
        break;
    case command::kNextLayer:
        view_.nextLayer();
        break;
    case command::kPreviousLayer:
        view_.previousLayer();
        break;
    case command::kEnlargedPreview:
        view_.setPreviewEnlarged(!view_.previewEnlarged());
        break;
    default:
        // An unknown command returns without a repaint.
        return;
    }
    repaintMap();
}

const ImageResource* LevelWindow::findProjectTexture(std::string_view name) const
{
    return document_->projectLists().textures.findAs<ImageResource>(name);
}

const Palette& LevelWindow::palette() const
{
    return document_->palette();
}

void LevelWindow::markModified()
{
    document_->markModified();
}

void LevelWindow::beginEdit(std::string_view operation)
{
    history_.begin(operation);
}

void LevelWindow::beginTypingEdit(std::string_view operation, std::string_view typing)
{
    history_.begin(operation, typing);
}

void LevelWindow::endEdit(bool changed)
{
    history_.end(changed);
    // An edit that changed nothing is still closed in the history, but it leaves the modified flag
    // and the map alone.
    if (!changed)
        return;
    document_->markModified();
    repaintMap();
}

bool LevelWindow::undo()
{
    // The cursor is restored before afterTravel, which refreshes every panel.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool done = history_.undo();
    QApplication::restoreOverrideCursor();
    if (done)
        afterTravel();
    return done;
}

bool LevelWindow::redo()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool done = history_.redo();
    QApplication::restoreOverrideCursor();
    if (done)
        afterTravel();
    return done;
}

void LevelWindow::afterTravel()
{
    // Example: save, edit and undo leave the history at its saved state, so the flag clears and
    // modifiedChanged emits documentSaved.
    document_->setModified(!history_.atSavedState());
    refreshPanels(kAllPanels);
    repaintMap();
}

bool LevelWindow::pasteFrom(Level& clipboard)
{
    // An empty clipboard opens no edit, so no history entry is made.
    if (clipboard.sectorCount() == 0)
        return false;
    Level& level = document_->level();
    beginEdit("Paste");
    // The clipboard brings sectors, not the header of the level it came from.
    const std::string name = level.name();
    const std::string palette = level.palette();
    const std::string music = level.music();
    const float parallaxX = level.parallaxX;
    const float parallaxY = level.parallaxY;
    clipboard.copyInto(level, true, true);
    // The saved header fields are written back over whatever copyInto brought in.
    level.setName(name);
    level.setPalette(palette);
    level.setMusic(music);
    level.parallaxX = parallaxX;
    level.parallaxY = parallaxY;
    // endEdit(true) marks the document modified and repaints the map.
    endEdit(true);
    refreshPanels(kAllPanels);
    return true;
}

void LevelWindow::showStatusMessage(std::string_view text)
{
    if (statusMessage_)
        statusMessage_(text);
}

void LevelWindow::showNotice(std::string_view text, std::string_view caption)
{
    if (notice_)
        notice_(text, caption);
}

std::optional<SubsectorRequest> LevelWindow::askSubsector()
{
    // The dialog is given a callback that repaints the map.
    return askNewSubsector(this, view_, [this] { repaintMap(); });
}

void LevelWindow::closeEvent(QCloseEvent* event)
{
    // The INF editor goes first, asking about its own changes.
    if (infEditor_ != nullptr && infEditor_->isVisible() && !infEditor_->close()) {
        event->ignore();
        return;
    }
    // With no guard set, a modified level closes without being asked about.
    if (document_->isModified() && confirmClose_ && !confirmClose_(*this)) {
        event->ignore();
        return;
    }
    // The base class finishes the close. Because WA_DeleteOnClose was set in the constructor, the
    // window is then deleted.
    QMdiSubWindow::closeEvent(event);
}

} // namespace zotel
