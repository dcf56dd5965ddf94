#pragma once
// The five property panels (sector, wall, vertex, object, camera) and what
// they share: the level they edit, the fields bound to the element shown
// when the user began to type, the texture-target toggles, and the keys that
// send the focus back to the map.
//
// The panels keep no copy of the level. A refresh reads the current
// elements again, except into a field that has the focus and holds typing
// not yet committed. A commit writes through the panel-field rules
// (PanelFields.h) as one edit of the level window the typing was done in,
// on the element shown then; when that window or element is gone the typing
// is dropped. Only text the user changed is committed: passing through a
// field changes nothing.

#include "mapeditor/EditorHost.h"
#include "panels/PanelFields.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QObject>
#include <QPointer>

#include <array>
#include <functional>
#include <map>
#include <optional>

class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace zotel {

class TexturePreviewTip;
class ValidatingLineEdit;
class LogicEdit;

// The level the panels show: its window (the panels let go when it is
// destroyed), the level and the window's editor host.
struct PanelTarget {
    QPointer<QObject> window;
    Level* level = nullptr;
    EditorHost* host = nullptr;

    bool valid() const { return !window.isNull() && level != nullptr && host != nullptr; }
};

class PropertyPanels : public QObject {
    Q_OBJECT

public:
    explicit PropertyPanels(QObject* parent = nullptr);
    ~PropertyPanels() override;

    // The panel widget of a mode ("Sector Properties:" ... group boxes);
    // the caller may dock it, but it goes with this object.
    QWidget* panel(EditMode mode) const { return panels_[index(mode)]; }

    // The level to show (none: no active level window). Shows it at once.
    void setTarget(PanelTarget target);
    const PanelTarget& target() const { return target_; }

    // Refreshes the panels in `panels` (PanelBits) from the target's
    // current elements, in the order sector, wall, vertex, object, camera.
    void refresh(unsigned panels);
    // Enter in the map: the focus goes to the first field of the mode's panel.
    void focusPanel(EditMode mode);

    // Gives the keyboard focus back to the map (Enter or Escape in a field,
    // a texture toggle).
    std::function<void()> returnFocus;
    // The frame's texture-preview tip, for the texture name fields; none
    // leaves them with plain tool tips.
    void setTexturePreviewTip(TexturePreviewTip* tip) { textureTip_ = tip; }

    // --- Fields and buttons, for the frame and for tests ------------------
    QLineEdit* lineField(PanelField field) const;
    ValidatingLineEdit* editField(PanelField field) const;
    QPlainTextEdit* logicField() const;
    // A button by its control id: toggles, "..." buttons, Remove, Default.
    QAbstractButton* button(int id) const;
    QComboBox* classList() const { return classList_.data(); }
    // Easy, Medium, Hard.
    QCheckBox* difficultyBox(int which) const { return difficulty_[static_cast<std::size_t>(which)].data(); }
    TextureTarget textureTarget() const { return textureTarget_; }
    bool dataFileTargetPressed() const;
    // The texture selector closed: every texture-target toggle goes up
    // (textureTargetChanged(None) when one was down).
    void releaseTextureTargets();
    // An object selector closed after a pick: the File toggle goes up.
    void releaseDataFileTarget();

signals:
    // A texture toggle went down (its target) or every one is up (None).
    void textureTargetChanged(zotel::TextureTarget target);
    // The File toggle of the object panel went down or up.
    void dataFileTargetChanged(bool pressed);

private:
    struct Binding {
        PanelTarget target;
        ElementKey key;
    };
    struct FieldEntry {
        PanelField field;
        ValidatingLineEdit* edit = nullptr;
        LogicEdit* logic = nullptr;
        std::optional<Binding> pending; // set at the first keystroke after a refresh
    };

    static std::size_t index(EditMode mode);
    void buildSectorPanel();
    void buildWallPanel();
    void buildVertexPanel();
    void buildObjectPanel();
    void buildCameraPanel();
    QWidget* makePanel(EditMode mode, const QString& caption);
    // Adds the row of a field (label, edit, and what stands beside it).
    ValidatingLineEdit* addField(EditMode mode, PanelField field, QWidget* beside = nullptr,
                                 const char* tip = nullptr);
    QLineEdit* addReadOnly(EditMode mode, PanelField field, QWidget* beside = nullptr);
    QAbstractButton* makeToggle(int id, EditMode mode);
    QAbstractButton* makeButton(int id, const QString& text, EditMode mode);

    void refreshPanel(EditMode mode);
    void refreshTips(EditMode mode);
    void showField(FieldEntry& entry);
    void bindIfNew(FieldEntry& entry);
    void commit(FieldEntry& entry);
    void fieldLeft(FieldEntry& entry);
    void leaveField();
    void toggleTexture(TextureTarget target, bool pressed);
    void openFlags(int which);
    void classChosen(int row);
    void difficultyClicked();
    void removeSignClicked();
    void defaultLogicClicked();
    std::optional<Binding> currentBinding(EditMode mode) const;
    FieldEntry* entryOf(PanelField field);
    const FieldEntry* entryOf(PanelField field) const;

    PanelTarget target_;
    std::array<QWidget*, 5> panels_{};
    std::array<QFormLayout*, 5> forms_{};
    std::map<PanelField, FieldEntry> fields_;
    // Guarded: the docks may destroy the panels before this object goes.
    std::map<int, QPointer<QAbstractButton>> buttons_;
    QPointer<QComboBox> classList_;
    std::array<QPointer<QCheckBox>, 3> difficulty_{};
    TextureTarget textureTarget_ = TextureTarget::None;
    TexturePreviewTip* textureTip_ = nullptr;
    bool refreshing_ = false;
};

} // namespace zotel
