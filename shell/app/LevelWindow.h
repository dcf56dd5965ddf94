#pragma once
// LevelWindow (CChildFrame): the MDI child of one open level. It wraps the
// level's document (the level, objects, INF script, palette, colour map,
// level list and project lists with their files) and holds the map view
// with its window. The main frame's commands reach it through
// LevelWindowHandle.
//
// The window title is the level's title with Qt's modified mark ([*]); the
// mark follows the document's modified flag. Closing a window whose level
// has unsaved changes first asks the window's close guard, which may save,
// discard or keep the window open.

#include "mapeditor/EditorHost.h"
#include "mapeditor/MapView.h"
#include "mapeditor/UndoHistory.h"
#include "mapeditor/ModelSource.h"
#include "shell/app/LevelWindowHandle.h"

#include <QMdiSubWindow>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>

namespace zotel {

class InfEditorWindow;
class LevelDocument;
class LevelInfHost;
class LevelPreview;
class MapViewWindow;
class ResourceList;
class LevelWindow;

// How a level window is made.
struct LevelWindowSetup {
    // The preview inset: shown at first (StartEnabled), its width
    // (InitialWidth) and background colour (0x00BBGGRR, BackgroundColor).
    bool previewShown = true;
    int previewWidth = 0;
    std::int32_t previewBackground = 0xFF0000;
    // The ShowSelected and AllowDXT preview settings.
    bool previewShowSelected = true;
    bool allowDxt = false;
    // The game's 3DO models, for the wireframes of 3DO objects; may be none.
    const ResourceList* gameModels = nullptr;
    // The game's textures, for the preview and the sizes stitching works
    // from; may be none.
    const ResourceList* gameTextures = nullptr;
    // False draws no map: a plain black widget stands in for the OpenGL
    // window (platforms without OpenGL, such as the offscreen one).
    bool openGlMap = true;
    // Asked when a window with unsaved changes is about to close; true lets
    // it close. Without a guard the window closes.
    std::function<bool(LevelWindow&)> confirmClose;
    // Where the map editor's status messages and notices go (the frame's
    // status pane and notice board); none drops them.
    std::function<void(std::string_view text)> statusMessage;
    std::function<void(std::string_view text, std::string_view caption)> notice;
};

class LevelWindow : public QMdiSubWindow, public LevelWindowHandle, public EditorHost {
    Q_OBJECT

public:
    LevelWindow(std::unique_ptr<LevelDocument> document, LevelWindowSetup setup, QWidget* parent = nullptr);
    ~LevelWindow() override;

    LevelDocument& document() { return *document_; }
    const LevelDocument& document() const { return *document_; }
    MapView& mapView() { return view_; }
    // The map's native OpenGL window; none when the window was made without
    // OpenGL.
    MapViewWindow* mapWindow() const { return mapWindow_; }
    // The widget in the map's place (the container of the OpenGL window, or
    // its stand-in). Giving it the focus gives the map the keys.
    QWidget* mapSurface() const { return surface_; }

    // Takes the document's title again (after Save As).
    void refreshTitle();

    // --- Undo and the clipboard --------------------------------------------
    UndoHistory& history() { return history_; }
    // Undo and Redo put the level back, refresh the panels and the map, and
    // leave the document modified unless it is back where it was saved.
    bool undo();
    bool redo();
    void setUndoPoint() { history_.setUndoPoint(); }
    // Pastes the clipboard level's sectors as one edit: every element of the
    // level is deselected and the pasted ones selected; the level keeps its
    // own header. Nothing happens when the clipboard holds no sector.
    bool pasteFrom(Level& clipboard);

    // --- LevelWindowHandle ---------------------------------------------
    Level& level() override;
    void repaintMap() override;
    LevelStatusTexts statusTexts() const override;
    bool hasCurrentElement(EditMode mode) const override;
    void runViewCommand(int command) override;
    bool drawingSector() const override { return view_.drawing(); }
    void setDrawingSector(bool on) override;
    const ImageResource* findProjectTexture(std::string_view name) const override;
    const Palette& palette() const override;
    void markModified() override;

    // --- EditorHost: what the map editor asks of its window --------------
    // A finished edit that changed the level marks the document modified
    // and repaints the map.
    void beginEdit(std::string_view operation) override;
    void beginTypingEdit(std::string_view operation, std::string_view typing) override;
    void endEdit(bool changed) override;
    void showStatusMessage(std::string_view text) override;
    void showNotice(std::string_view text, std::string_view caption) override;
    // Panels, the clipboard and the subsector dialog are reached through
    // the signals below until the window has them itself.
    void refreshPanels(unsigned panels) override { emit panelsRefreshRequested(panels); }
    void focusPanel(EditMode mode) override { emit panelFocusRequested(mode); }
    void copy() override { emit copyRequested(); }
    void paste() override { emit pasteRequested(); }
    std::optional<SubsectorRequest> askSubsector() override;
    const TextureSizes& textureSizes() const override { return textureSizes_; }

    // --- The INF editor (LevelInfEditor.cpp) -------------------------------
    // Opens the window's INF editor on the project's INF file (or on the
    // new-file template when there is none), or brings the open one forward.
    // The window closes its editor before it closes itself.
    void openInfEditor() override;
    InfEditorWindow* infEditor() const;

signals:
    // The map view handled an input: the frame refreshes its panes and the
    // panel of the edit mode.
    void viewResponded(const zotel::ViewResponse& response);
    void panelsRefreshRequested(unsigned panels);
    void panelFocusRequested(zotel::EditMode mode);
    void copyRequested();
    void pasteRequested();
    // The level's files now hold what the window shows (a save, or an undo
    // back to the saved level).
    void documentSaved();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // After an undo or redo: the modified mark, the panels and the map.
    void afterTravel();

    std::unique_ptr<LevelDocument> document_;
    CatalogueModelSource models_;
    CatalogueTextureSizes textureSizes_;
    MapView view_;
    std::function<bool(LevelWindow&)> confirmClose_;
    std::function<void(std::string_view)> statusMessage_;
    std::function<void(std::string_view, std::string_view)> notice_;
    UndoHistory history_;
    QWidget* surface_ = nullptr;
    MapViewWindow* mapWindow_ = nullptr;
    std::unique_ptr<LevelInfHost> infHost_;
    QPointer<InfEditorWindow> infEditor_;
    std::unique_ptr<LevelPreview> preview_;
};

// The MDI child frame class of a level window.
using CChildFrame = LevelWindow;

// The preview background setting (0x00BBGGRR) as an opaque ARGB colour.
std::uint32_t previewBackgroundArgb(std::int32_t colorRef);

} // namespace zotel
