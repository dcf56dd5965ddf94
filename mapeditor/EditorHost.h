#pragma once
// What the map editor asks of the level window that hosts it. The editor's
// operations run on the level alone; everything that reaches beyond the
// level (the document's modified mark and undo history, the status pane,
// notices, the property panels, the keyboard focus, the INF editor, the
// clipboard, dialogs) goes through this interface, which the level window
// implements and tests replace with a recording fake.

#include "levellib/Level.h"
#include "mapeditor/GeometryOps.h"

#include <optional>
#include <string_view>

namespace zotel {

// Every property panel (see PanelBits).
inline constexpr unsigned kAllPanels = kSectorPanel | kWallPanel | kVertexPanel | kObjectPanel | kCameraPanel;

// What the New Sector dialog returns for a subsector: the texts the user
// typed, already converted.
struct SubsectorRequest {
    double radius = 0.0;
    int sides = 0;
    double rotationDegrees = 0.0;
};

class EditorHost {
public:
    virtual ~EditorHost() = default;

    // Every change of the level is bracketed by these two calls. beginEdit
    // comes before anything is touched (the undo history keeps the level as
    // it is, under the operation's name, such as "Split Wall"); endEdit says
    // whether the level changed: when it did, the document is modified and
    // the change is one step of the undo history, else the step is dropped.
    virtual void beginEdit(std::string_view operation) = 0;
    virtual void endEdit(bool changed) = 0;
    // beginEdit for one keystroke of typing that commits as it goes (a
    // panel's light field): keystrokes with the same `typing` key (the field
    // and its element) that follow each other with no other change between
    // them are one step of the undo history. A host without a history
    // treats it as beginEdit.
    virtual void beginTypingEdit(std::string_view operation, std::string_view typing)
    {
        static_cast<void>(typing);
        beginEdit(operation);
    }
    // The status message pane.
    virtual void showStatusMessage(std::string_view text) = 0;
    // A self-dismissing warning.
    virtual void showNotice(std::string_view text, std::string_view caption) = 0;
    // Refreshes the panels in `panels` (PanelBits of GeometryOps.h) from the current elements.
    virtual void refreshPanels(unsigned panels) = 0;
    virtual void repaintMap() = 0;
    // The keyboard focus goes to the property panel of `mode`.
    virtual void focusPanel(EditMode mode) = 0;
    // Opens the INF editor of this level, unless one is open from this view.
    virtual void openInfEditor() = 0;
    // The editor's clipboard and undo history.
    virtual void copy() = 0;
    virtual void paste() = 0;
    // Asks for a new subsector (the "Create New Subsector" dialog); none when
    // the user cancels or no dialog can be shown.
    virtual std::optional<SubsectorRequest> askSubsector() = 0;
    // The sizes of the level's textures, for stitching: the project's, then
    // the game's. A host without textures knows none.
    virtual const TextureSizes& textureSizes() const { return noTextureSizes_; }

private:
    NoTextureSizes noTextureSizes_;
};

// A host that does nothing: the view's default until a window attaches.
class NullEditorHost final : public EditorHost {
public:
    void beginEdit(std::string_view) override {}
    void endEdit(bool) override {}
    void showStatusMessage(std::string_view) override {}
    void showNotice(std::string_view, std::string_view) override {}
    void refreshPanels(unsigned) override {}
    void repaintMap() override {}
    void focusPanel(EditMode) override {}
    void openInfEditor() override {}
    void copy() override {}
    void paste() override {}
    std::optional<SubsectorRequest> askSubsector() override { return std::nullopt; }
};

} // namespace zotel
