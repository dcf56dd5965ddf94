/*
 * Builds five property panels (sector, wall, vertex, object, camera), each a widget holding a
 * group box with a form layout, and keeps their fields in `fields_` by PanelField and their
 * buttons in `buttons_` by numeric id. Typing binds a field to the element shown when the typing
 * began (`bindIfNew`), and `commit` later writes the text through `commitField`, either on each
 * change or when focus leaves, depending on the field's rule. `refresh` redraws the chosen panels
 * from the current target's level but leaves focused, uncommitted typing alone. The texture
 * toggles act as one exclusive group, and a change of target is announced through
 * `textureTargetChanged`.
 */
#include "panels/qt/PropertyPanels.h"

#include "mapeditor/EditModes.h"
#include "panels/FlagWords.h"
#include "panels/qt/DialogRunner.h"
#include "panels/qt/FlagsDialog.h"
#include "panels/qt/LogicEdit.h"
#include "panels/qt/SpinArrows.h"
#include "panels/qt/ValidatingLineEdit.h"
#include "widgets/TipWindows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zotel {

namespace {

using enum PanelField;

// The length is passed explicitly, so the view needs no terminator, and each byte becomes one
// character.
QString latin1(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Reverses `latin1`. Text survives the round trip byte for byte only while every character lies
// within Latin-1.
std::string bytes(const QString& text)
{
    return text.toLatin1().toStdString();
}

// Qt's tool tips break lines at "\n".
QString tipLines(const std::string& text)
{
    QString tip = latin1(text);
    // Each "\r\n" pair becomes a single "\n", so no stray "\r" is left in the tip. A lone "\r" is
    // kept as it is.
    tip.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return tip;
}

// Parallel to `kPanelBits` and to the `panels_` slots: `refresh` takes kModes[i] for slot i, so
// entry i must be the mode that `index` maps to i.
constexpr EditMode kModes[] = {EditMode::Sector, EditMode::Wall, EditMode::Vertex, EditMode::Object,
                               EditMode::Camera};
// The panel bit for each slot, in the same order as `kModes`. `refresh` tests a mask against
// these.
constexpr unsigned kPanelBits[] = {kSectorPanel, kWallPanel, kVertexPanel, kObjectPanel, kCameraPanel};

// Shows the frame's texture-preview tip over a texture name field.
class TextureTipFilter : public QObject {
public:
    // Holds a reference to the frame's pointer rather than a copy, so it always sees the tip
    // currently set, including null.
    TextureTipFilter(TexturePreviewTip*& tip, QObject* parent) : QObject(parent), tip_(tip) {}

    // A ToolTip event is swallowed, so Qt's own tip never shows. The preview tip appears 12 pixels
    // below and to the right of the cursor, but only when the field has text. Leave and Hide close
    // the tip and still pass the event on. For anything that is not a line edit, or while there is
    // no tip, the filter does nothing.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* field = qobject_cast<QLineEdit*>(watched);
        if (field == nullptr || tip_ == nullptr)
            return false;
        if (event->type() == QEvent::ToolTip) {
            if (!field->text().isEmpty()) {
                tip_->setText(field->text());
                tip_->showAt(static_cast<QHelpEvent*>(event)->globalPos() + QPoint(12, 12));
            }
            // Returns true even for an empty field, so an empty texture field shows no tip at all.
            return true;
        }
        if (event->type() == QEvent::Leave || event->type() == QEvent::Hide)
            tip_->hide();
        return false;
    }

private:
    TexturePreviewTip*& tip_;
};

} // namespace

// Each build step calls `makePanel` first, which fills the `panels_` and `forms_` slots that the
// later `addField` and `makeButton` calls index into.
PropertyPanels::PropertyPanels(QObject* parent) : QObject(parent)
{
    buildSectorPanel();
    buildWallPanel();
    buildVertexPanel();
    buildObjectPanel();
    buildCameraPanel();
}

PropertyPanels::~PropertyPanels()
{
    // The panels go with their logic, docked or not: nothing in them may
    // call back into this object afterwards.
    for (QWidget*& panel : panels_) {
        // The slot is cleared before the delete. The destroyed handler from `makePanel` runs
        // during the delete, finds its slot already empty, and removes that panel's fields. A
        // panel already destroyed elsewhere has a null slot, so it is not deleted twice.
        QWidget* going = panel;
        panel = nullptr;
        delete going;
    }
}

std::size_t PropertyPanels::index(EditMode mode)
{
    const int value = static_cast<int>(mode);
    // Enum values 1 to 5 map to slots 0 to 4 (Vertex with value 3 gives slot 2). Any other value
    // falls back to slot 0, the sector panel.
    return static_cast<std::size_t>(value >= 1 && value <= 5 ? value - 1 : 0);
}

QWidget* PropertyPanels::makePanel(EditMode mode, const QString& caption)
{
    // Created without a parent. It lives in whatever dock takes it, or is deleted by the
    // destructor.
    auto* panel = new QWidget;
    static constexpr const char* kNames[] = {"sectorProperties", "wallProperties", "vertexProperties",
                                             "objectProperties", "cameraProperties"};
    panel->setObjectName(QString::fromLatin1(kNames[index(mode)]));
    auto* outer = new QVBoxLayout(panel);
    auto* group = new QGroupBox(caption, panel);
    outer->addWidget(group);
    // The stretch keeps the group box at the top when the dock is taller than the form.
    outer->addStretch();
    auto* form = new QFormLayout(group);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    panels_[index(mode)] = panel;
    forms_[index(mode)] = form;
    // Once the panel is gone (its dock went with the frame) nothing may reach it.
    connect(panel, &QObject::destroyed, this, [this, mode] {
        panels_[index(mode)] = nullptr;
        std::erase_if(fields_, [mode](const auto& item) { return fieldRule(item.first).panel == mode; });
    });
    return panel;
}

// Adds a labelled, validated row to the mode's form and registers it in `fields_`. The label's
// buddy is the edit, which lets the sector panel find texture labels later. Spin arrows appear
// only when `spinLow < spinHigh`, so equal bounds mean no arrows. The `beside` widget goes at the
// end of the row.
ValidatingLineEdit* PropertyPanels::addField(EditMode mode, PanelField field, QWidget* beside, const char* tip)
{
    const FieldRule& rule = fieldRule(field);
    QWidget* panel = panels_[index(mode)];
    auto* edit = new ValidatingLineEdit(rule.kind, panel);
    edit->setObjectName(QStringLiteral("field%1").arg(static_cast<int>(field)));
    // A maxLength of zero or less leaves Qt's default length limit in place.
    if (rule.maxLength > 0)
        edit->setMaxLength(rule.maxLength);
    if (tip != nullptr)
        edit->setToolTip(QString::fromLatin1(tip));
    auto* label = new QLabel(latin1(rule.label), panel);
    label->setBuddy(edit);
    auto* row = new QHBoxLayout;
    row->addWidget(edit, 1);
    if (rule.spinLow < rule.spinHigh)
        row->addWidget(new SpinArrows(*edit, rule.spinLow, rule.spinHigh, panel));
    if (beside != nullptr)
        row->addWidget(beside);
    forms_[index(mode)]->addRow(label, row);

    FieldEntry& entry = fields_[field];
    entry.field = field;
    entry.edit = edit;
    // Each lambda looks its entry up by field on every signal instead of capturing a pointer,
    // because the entry can be erased when its panel is destroyed. Using the edit as the context
    // object ends the connection along with the edit.
    connect(edit, &ValidatingLineEdit::userEdited, edit, [this, field] {
        if (FieldEntry* e = entryOf(field)) {
            bindIfNew(*e);
            // Fields that commit on text change write at every keystroke. The others only bind
            // here and wait for `fieldLeft` or `leaveField`.
            if (fieldRule(field).when == CommitWhen::TextChange)
                commit(*e);
        }
    });
    connect(edit, &ValidatingLineEdit::focusLeft, edit, [this, field] {
        if (FieldEntry* e = entryOf(field))
            fieldLeft(*e);
    });
    connect(edit, &ValidatingLineEdit::leaveRequested, edit, [this] { leaveField(); });
    return edit;
}

// Display-only row. Its ClickFocus policy keeps Tab and `focusPanel` (which wants StrongFocus)
// away from it, and it has no signal connections, so it never commits. It is still registered, so
// `showField` updates it.
QLineEdit* PropertyPanels::addReadOnly(EditMode mode, PanelField field, QWidget* beside)
{
    const FieldRule& rule = fieldRule(field);
    QWidget* panel = panels_[index(mode)];
    auto* edit = new ValidatingLineEdit(FieldKind::Identifier, panel);
    edit->setObjectName(QStringLiteral("field%1").arg(static_cast<int>(field)));
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::ClickFocus);
    auto* label = new QLabel(latin1(rule.label), panel);
    label->setBuddy(edit);
    auto* row = new QHBoxLayout;
    row->addWidget(edit, 1);
    if (beside != nullptr)
        row->addWidget(beside);
    forms_[index(mode)]->addRow(label, row);
    FieldEntry& entry = fields_[field];
    entry.field = field;
    entry.edit = edit;
    return edit;
}

// A checkable "..." tool button stored under `id`. Texture toggles use their TextureTarget value
// as the id, which is how `toggleTexture` finds them. A repeated id replaces the earlier entry.
QAbstractButton* PropertyPanels::makeToggle(int id, EditMode mode)
{
    auto* toggle = new QToolButton(panels_[index(mode)]);
    toggle->setText(QStringLiteral("..."));
    toggle->setCheckable(true);
    toggle->setObjectName(QStringLiteral("button%1").arg(id));
    buttons_[id] = toggle;
    return toggle;
}

QAbstractButton* PropertyPanels::makeButton(int id, const QString& text, EditMode mode)
{
    auto* button = new QPushButton(text, panels_[index(mode)]);
    button->setObjectName(QStringLiteral("button%1").arg(id));
    if (text == QStringLiteral("..."))
        button->setMaximumWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 12);
    buttons_[id] = button;
    return button;
}

void PropertyPanels::buildSectorPanel()
{
    const EditMode mode = EditMode::Sector;
    // Rows appear in the form in the order of these calls.
    makePanel(mode, QStringLiteral("Sector Properties:"));
    addField(mode, SectorNumber, nullptr, "Jump to the sector with this number in the LEV file.");
    addField(mode, SectorName, nullptr,
             "The name of the sector. This must be set to a unique value in order to access the sector from "
             "INF code.")
        ->setSelectAllOnFocus(true);
    addField(mode, SectorLight, nullptr,
             "The base light level of the sector, from 0 to 31. Can be modified by the wall light level.");
    addField(mode, FloorAltitude, nullptr,
             "The floor altitude of the sector. Can be modified by the second altitude value.");
    // The toggle is registered first because `addReadOnly` places it at the end of the texture
    // row.
    QAbstractButton* floorToggle = makeToggle(static_cast<int>(TextureTarget::Floor), mode);
    floorToggle->setAccessibleName(QStringLiteral("Floor texture target"));
    addReadOnly(mode, FloorTexture, floorToggle);
    addField(mode, FloorOffsetX);
    addField(mode, FloorOffsetZ);
    addField(mode, CeilingAltitude);
    QAbstractButton* ceilingToggle = makeToggle(static_cast<int>(TextureTarget::Ceiling), mode);
    ceilingToggle->setAccessibleName(QStringLiteral("Ceiling texture target"));
    addReadOnly(mode, CeilingTexture, ceilingToggle);
    addField(mode, CeilingOffsetX);
    addField(mode, CeilingOffsetZ);
    addField(mode, SecondAltitude, nullptr,
             "Negative values to walk below the floor, positive values to walk above it.");
    QAbstractButton* flags1 = makeButton(1052, QStringLiteral("..."), mode);
    flags1->setAccessibleName(QStringLiteral("Sector Flags 1"));
    addField(mode, SectorFlags1, flags1);
    QAbstractButton* flags2 = makeButton(1119, QStringLiteral("..."), mode);
    flags2->setAccessibleName(QStringLiteral("Sector Flags 2"));
    addField(mode, SectorFlags2, flags2);
    QAbstractButton* flags3 = makeButton(1122, QStringLiteral("..."), mode);
    flags3->setAccessibleName(QStringLiteral("Sector Flags 3"));
    addField(mode, SectorFlags3, flags3);
    addField(mode, SectorLayer, nullptr, "The layer on which the sector will appear in the map.");

    // The texture labels carry the texture tips.
    for (auto [field, tip] : {std::pair{FloorTexture, "The texture used on the floor of the sector. Must be a "
                                                      "64x64 pixel texture."},
                              std::pair{CeilingTexture, "The texture used on the ceiling of the sector. Must be "
                                                        "a 64x64 pixel texture."}}) {
        // The tip goes on the label found through its buddy, because `refreshTips` takes over the
        // tool tip of the texture field itself.
        for (QLabel* label : panels_[index(mode)]->findChildren<QLabel*>()) {
            if (label->buddy() == fields_[field].edit)
                label->setToolTip(QString::fromLatin1(tip));
        }
    }

    connect(flags1, &QAbstractButton::clicked, this, [this] { openFlags(static_cast<int>(FlagWord::Sector1)); });
    // Both sector texture toggles pass their checked state to `toggleTexture`, which releases
    // every other texture toggle when one is pressed.
    for (int id : {static_cast<int>(TextureTarget::Floor), static_cast<int>(TextureTarget::Ceiling)}) {
        connect(button(id), &QAbstractButton::clicked, this,
                [this, id](bool on) { toggleTexture(static_cast<TextureTarget>(id), on); });
    }
}

void PropertyPanels::buildWallPanel()
{
    const EditMode mode = EditMode::Wall;
    makePanel(mode, QStringLiteral("Wall Properties:"));
    addField(mode, WallNumber);
    // One row per wall texture: a toggle beside the read-only name, then the X and Y offset
    // fields.
    const struct {
        TextureTarget target;
        PanelField name;
        PanelField x;
        PanelField y;
        const char* accessible;
    } textures[] = {
        {TextureTarget::Mid, MidTexture, MidOffsetX, MidOffsetY, "Mid texture target"},
        {TextureTarget::Top, TopTexture, TopOffsetX, TopOffsetY, "Top texture target"},
        {TextureTarget::Bottom, BottomTexture, BottomOffsetX, BottomOffsetY, "Bottom texture target"},
        {TextureTarget::Sign, SignTexture, SignOffsetX, SignOffsetY, "Sign texture target"},
    };
    for (const auto& texture : textures) {
        QAbstractButton* toggle = makeToggle(static_cast<int>(texture.target), mode);
        toggle->setAccessibleName(QString::fromLatin1(texture.accessible));
        addReadOnly(mode, texture.name, toggle);
        if (texture.target == TextureTarget::Sign) {
            // The Remove button gets its own row directly under the sign texture. `refreshPanel`
            // enables it only while the wall has a sign.
            QAbstractButton* remove = makeButton(1178, QStringLiteral("Remove"), mode);
            forms_[index(mode)]->addRow(QString(), remove);
            connect(remove, &QAbstractButton::clicked, this, &PropertyPanels::removeSignClicked);
        }
        addField(mode, texture.x);
        addField(mode, texture.y);
        const TextureTarget target = texture.target;
        connect(toggle, &QAbstractButton::clicked, this, [this, target](bool on) { toggleTexture(target, on); });
    }
    // Flag fields with their "..." buttons. The ids become keys in `buttons_`, and the connections
    // below look them up by those ids.
    const struct {
        PanelField field;
        int button;
        const char* accessible;
    } flags[] = {
        {WallFlags1, 1061, "Wall Flags 1"}, {WallFlags2, 1068, "Wall Flags 2"}, {WallFlags3, 1072, "Wall Flags 3"}};
    for (const auto& flag : flags) {
        QAbstractButton* button = makeButton(flag.button, QStringLiteral("..."), mode);
        button->setAccessibleName(QString::fromLatin1(flag.accessible));
        addField(mode, flag.field, button);
    }
    connect(button(1061), &QAbstractButton::clicked, this, [this] { openFlags(static_cast<int>(FlagWord::Wall1)); });
    connect(button(1072), &QAbstractButton::clicked, this, [this] { openFlags(static_cast<int>(FlagWord::Wall3)); });
    addField(mode, WallLight);
    addReadOnly(mode, WallSectorName);
    // Floor and ceiling altitude share one row.
    addReadOnly(mode, WallFloorAltitude);
    auto* ceiling = new ValidatingLineEdit(FieldKind::Identifier, panels_[index(mode)]);
    ceiling->setObjectName(QStringLiteral("field%1").arg(static_cast<int>(WallCeilingAltitude)));
    ceiling->setReadOnly(true);
    ceiling->setFocusPolicy(Qt::ClickFocus);
    ceiling->setAccessibleName(QStringLiteral("Ceiling altitude"));
    // Relies on the WallFloorAltitude row being the last one added: its field item is the
    // QHBoxLayout built by `addReadOnly`, and the ceiling field joins it. If the cast fails, the
    // ceiling field is never placed in the form, but it is still registered below.
    if (auto* row = qobject_cast<QHBoxLayout*>(forms_[index(mode)]->itemAt(forms_[index(mode)]->rowCount() - 1,
                                                                           QFormLayout::FieldRole)
                                                   ->layout()))
        row->addWidget(ceiling, 1);
    // Registered by hand, because `addReadOnly` would have started a new row.
    FieldEntry& entry = fields_[WallCeilingAltitude];
    entry.field = WallCeilingAltitude;
    entry.edit = ceiling;
    addReadOnly(mode, WallHeight);
    addReadOnly(mode, WallLength);
}

void PropertyPanels::buildVertexPanel()
{
    const EditMode mode = EditMode::Vertex;
    makePanel(mode, QStringLiteral("Vertex Properties:"));
    addField(mode, VertexNumber);
    addField(mode, VertexX);
    addField(mode, VertexZ);
}

void PropertyPanels::buildObjectPanel()
{
    const EditMode mode = EditMode::Object;
    QWidget* panel = makePanel(mode, QStringLiteral("Object Properties:"));
    QFormLayout* form = forms_[index(mode)];
    // Combo row r stands for object class r + 1, as `classChosen` shows.
    classList_ = new QComboBox(panel);
    classList_->setObjectName(QStringLiteral("field1073"));
    classList_->addItems({QStringLiteral("Spirit"), QStringLiteral("Safe"), QStringLiteral("Sprite"),
                          QStringLiteral("Frame"), QStringLiteral("3D"), QStringLiteral("Sound")});
    classList_->setMaxVisibleItems(6);
    form->addRow(QStringLiteral("Class:"), classList_);
    // `activated` fires only on a user's choice, so the `setCurrentIndex` calls in `refreshPanel`
    // do not commit a class.
    connect(classList_, &QComboBox::activated, this, &PropertyPanels::classChosen);

    QAbstractButton* dataToggle = makeToggle(1080, mode);
    dataToggle->setAccessibleName(QStringLiteral("Data file target"));
    addReadOnly(mode, ObjectFile, dataToggle);
    // Pressing the data-file toggle first releases any texture target, so only one selector is
    // active at a time, and then hands focus back.
    connect(dataToggle, &QAbstractButton::clicked, this, [this](bool on) {
        if (on)
            toggleTexture(TextureTarget::None, false);
        emit dataFileTargetChanged(on);
        if (returnFocus)
            returnFocus();
    });
    for (PanelField field : {ObjectX, ObjectY, ObjectZ, ObjectPitch, ObjectYaw, ObjectRoll})
        addField(mode, field);

    auto* boxes = new QHBoxLayout;
    const char* names[] = {"Easy", "Medium", "Hard"};
    const int ids[] = {1047, 1055, 1062};
    // The order easy, medium, hard in `difficulty_` matters to `refreshPanel` and
    // `difficultyClicked`, which read the boxes by position.
    for (std::size_t i = 0; i < 3; ++i) {
        auto* box = new QCheckBox(QString::fromLatin1(names[i]), panel);
        box->setObjectName(QStringLiteral("button%1").arg(ids[i]));
        difficulty_[i] = box;
        buttons_[ids[i]] = box;
        boxes->addWidget(box);
        connect(box, &QCheckBox::clicked, this, &PropertyPanels::difficultyClicked);
    }
    auto* difficultyLabel = new QLabel(QStringLiteral("Difficulty:"), panel);
    difficultyLabel->setBuddy(difficulty_[0]);
    form->addRow(difficultyLabel, boxes);

    auto* logic = new LogicEdit(panel);
    logic->setObjectName(QStringLiteral("field%1").arg(static_cast<int>(ObjectLogic)));
    // Six lines tall at the least.
    logic->setMinimumHeight(logic->fontMetrics().lineSpacing() * 6);
    auto* logicLabel = new QLabel(latin1(fieldRule(ObjectLogic).label), panel);
    logicLabel->setBuddy(logic);
    form->addRow(logicLabel, logic);
    FieldEntry& entry = fields_[ObjectLogic];
    entry.field = ObjectLogic;
    entry.logic = logic;
    // Logic typing only binds here and is never committed per keystroke. It is written when the
    // edit loses focus.
    connect(logic, &LogicEdit::userEdited, logic, [this] {
        if (FieldEntry* e = entryOf(ObjectLogic))
            bindIfNew(*e);
    });
    connect(logic, &LogicEdit::focusLeft, logic, [this] {
        if (FieldEntry* e = entryOf(ObjectLogic))
            fieldLeft(*e);
    });
    // Restores the object's default logic through `commitDefaultLogic`.
    QAbstractButton* defaults = makeButton(1037, QStringLiteral("Default"), mode);
    form->addRow(QString(), defaults);
    connect(defaults, &QAbstractButton::clicked, this, &PropertyPanels::defaultLogicClicked);
}

void PropertyPanels::buildCameraPanel()
{
    const EditMode mode = EditMode::Camera;
    makePanel(mode, QStringLiteral("Camera Properties:"));
    // The camera number is display-only. The other camera fields are editable.
    addReadOnly(mode, CameraNumber);
    for (PanelField field : {CameraX, CameraY, CameraZ, CameraPitch, CameraYaw, CameraMapZoom})
        addField(mode, field);
}

// Null for a field never added, or for one erased when its panel was destroyed.
PropertyPanels::FieldEntry* PropertyPanels::entryOf(PanelField field)
{
    auto it = fields_.find(field);
    return it == fields_.end() ? nullptr : &it->second;
}

const PropertyPanels::FieldEntry* PropertyPanels::entryOf(PanelField field) const
{
    auto it = fields_.find(field);
    return it == fields_.end() ? nullptr : &it->second;
}

// The same entry as `editField`, seen through its QLineEdit base.
QLineEdit* PropertyPanels::lineField(PanelField field) const
{
    const FieldEntry* entry = entryOf(field);
    return entry != nullptr ? entry->edit : nullptr;
}

ValidatingLineEdit* PropertyPanels::editField(PanelField field) const
{
    const FieldEntry* entry = entryOf(field);
    return entry != nullptr ? entry->edit : nullptr;
}

QPlainTextEdit* PropertyPanels::logicField() const
{
    const FieldEntry* entry = entryOf(ObjectLogic);
    return entry != nullptr ? entry->logic : nullptr;
}

QAbstractButton* PropertyPanels::button(int id) const
{
    auto it = buttons_.find(id);
    return it == buttons_.end() ? nullptr : it->second.data();
}

// True only while the data-file toggle exists and is checked.
bool PropertyPanels::dataFileTargetPressed() const
{
    const QAbstractButton* toggle = button(1080);
    return toggle != nullptr && toggle->isChecked();
}

void PropertyPanels::setTarget(PanelTarget target)
{
    // A new target redraws every panel at once.
    target_ = std::move(target);
    refresh(kAllPanels);
}

// Null when the target is invalid or the mode has no current element. Otherwise it pairs a copy of
// the target with that element's key, so a later write reaches this element even if the selection
// moves.
std::optional<PropertyPanels::Binding> PropertyPanels::currentBinding(EditMode mode) const
{
    if (!target_.valid())
        return std::nullopt;
    const std::optional<ElementKey> key = currentElementKey(*target_.level, mode);
    if (!key)
        return std::nullopt;
    return Binding{target_, *key};
}

void PropertyPanels::bindIfNew(FieldEntry& entry)
{
    // Only the first edit captures the element. If typing starts on sector 4 and the selection
    // moves to sector 7 before focus leaves, the text is still written to sector 4.
    if (!entry.pending)
        entry.pending = currentBinding(fieldRule(entry.field).panel);
}

void PropertyPanels::commit(FieldEntry& entry)
{
    // The binding is taken out and the edited mark cleared before `commitField` runs. A refresh
    // triggered by the write then finds no pending binding and is free to rewrite the text.
    const std::optional<Binding> binding = std::move(entry.pending);
    entry.pending.reset();
    std::string text;
    if (entry.edit != nullptr) {
        text = bytes(entry.edit->text());
        entry.edit->clearEdited();
    } else if (entry.logic != nullptr) {
        text = bytes(entry.logic->toPlainText());
        entry.logic->clearEdited();
    }
    // The typing belongs to the element shown when it began; when that
    // window or element is gone, it goes nowhere.
    if (!binding || !binding->target.valid())
        return;
    commitField(*binding->target.host, *binding->target.level, binding->key, entry.field, text);
}

void PropertyPanels::fieldLeft(FieldEntry& entry)
{
    // Checks the edited mark of whichever widget the entry holds. A field with neither widget
    // counts as unedited.
    const bool edited = entry.edit != nullptr ? entry.edit->edited() : entry.logic != nullptr && entry.logic->edited();
    if (edited)
        commit(entry);
}

void PropertyPanels::leaveField()
{
    // Returning focus can fire `focusLeft` and commit on its own. The loop then catches focus-loss
    // fields that are still marked edited. Text-change fields were already written at each
    // keystroke, and logic text is not included here.
    if (returnFocus)
        returnFocus();
    // Where the focus could not move, the typing is committed all the same.
    for (auto& [field, entry] : fields_) {
        if (entry.edit != nullptr && entry.edit->edited() && fieldRule(field).when == CommitWhen::FocusLoss)
            commit(entry);
    }
    refresh(kAllPanels);
}

// Shows the level's value in one field. If the level gives no text, a line edit keeps what it
// shows, while the logic edit is emptied. Overwriting the text drops any pending binding.
void PropertyPanels::showField(FieldEntry& entry)
{
    if (!target_.valid())
        return;
    std::optional<std::string> text = fieldText(*target_.level, entry.field);
    if (entry.edit != nullptr) {
        // Typing not yet committed stays where the user sees it.
        if (entry.edit->hasFocus() && entry.edit->edited())
            return;
        if (!text)
            return;
        entry.pending.reset();
        const QString shown = latin1(*text);
        // The text is rewritten even when it already matches if the field is still marked edited,
        // so `setShownText` runs on it.
        if (entry.edit->text() != shown || entry.edit->edited())
            entry.edit->setShownText(shown);
    } else if (entry.logic != nullptr) {
        if (entry.logic->hasFocus() && entry.logic->edited())
            return;
        entry.pending.reset();
        QString shown = text ? latin1(*text) : QString();
        // The plain text edit gets "\n" line breaks, so a commit later writes the logic back with
        // "\n" only.
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        if (entry.logic->toPlainText() != shown || entry.logic->edited())
            entry.logic->setShownText(shown);
    }
}

// Nested calls made while redrawing, such as from signals raised by `setShownText`, are dropped
// rather than queued. For example, a mask holding only `kWallPanel` redraws slot 1 alone, and only
// if that panel still exists.
void PropertyPanels::refresh(unsigned panels)
{
    if (refreshing_)
        return;
    refreshing_ = true;
    for (std::size_t i = 0; i < 5; ++i) {
        if ((panels & kPanelBits[i]) != 0 && panels_[i] != nullptr)
            refreshPanel(kModes[i]);
    }
    refreshing_ = false;
}

void PropertyPanels::refreshPanel(EditMode mode)
{
    if (!target_.valid())
        return;
    const Level& level = *target_.level;
    const bool sectorPanels = mode == EditMode::Sector || mode == EditMode::Wall || mode == EditMode::Vertex;
    // With no sectors, the sector, wall and vertex panels keep their old contents.
    if (sectorPanels && level.sectorCount() == 0)
        return;

    if (mode == EditMode::Object) {
        const LevelObject* object = currentObject(level);
        if (object == nullptr) {
            // Without an object the panel empties its fields.
            for (PanelField field : {ObjectFile, ObjectX, ObjectY, ObjectZ, ObjectPitch, ObjectYaw, ObjectRoll}) {
                FieldEntry* entry = entryOf(field);
                if (entry != nullptr && !(entry->edit->hasFocus() && entry->edit->edited()))
                    entry->edit->setShownText({});
            }
            if (FieldEntry* entry = entryOf(ObjectLogic))
                entry->logic->setShownText({});
            for (const QPointer<QCheckBox>& box : difficulty_)
                box->setChecked(false);
            return;
        }
        if (const std::optional<int> row = objectClassRow(*object))
            classList_->setCurrentIndex(*row);
        else
            classList_->setCurrentIndex(-1);
        const DifficultyBoxes boxes = difficultyBoxes(object->difficulty);
        difficulty_[0]->setChecked(boxes.easy);
        difficulty_[1]->setChecked(boxes.medium);
        difficulty_[2]->setChecked(boxes.hard);
        const int value = static_cast<int>(object->objectClass);
        if (QAbstractButton* toggle = button(1080))
            toggle->setEnabled(value >= 3 && value <= 6);
    }

    for (auto& [field, entry] : fields_) {
        // Fields are chosen by their rule's panel, which also covers fields registered by hand.
        if (fieldRule(field).panel == mode)
            showField(entry);
    }

    if (mode == EditMode::Wall && currentWall(level) != nullptr) {
        // The sign fields and the Remove button follow whether the wall has a sign. When no wall
        // is current, they keep their last enabled state.
        const bool sign = hasSignTexture(level);
        for (PanelField field : {SignTexture, SignOffsetX, SignOffsetY}) {
            if (QLineEdit* edit = lineField(field))
                edit->setEnabled(sign);
        }
        if (QAbstractButton* remove = button(1178))
            remove->setEnabled(sign);
    }
    refreshTips(mode);
}

// Flag tips describe the current flag word's value. Texture fields get their filter installed
// once, with a dynamic property marking that it is already there.
void PropertyPanels::refreshTips(EditMode mode)
{
    const Level& level = *target_.level;
    auto textureTip = [this](PanelField field) {
        QLineEdit* edit = lineField(field);
        if (edit == nullptr)
            return;
        if (edit->property("textureTip").isNull()) {
            // The filter is parented to the edit, so it goes with it, and it reads the frame's
            // current `textureTip_` through a reference.
            edit->installEventFilter(new TextureTipFilter(textureTip_, edit));
            edit->setProperty("textureTip", true);
        }
        // Without the frame's preview tip the name itself is the tip; a
        // field without a texture has none.
        edit->setToolTip(textureTip_ == nullptr ? edit->text() : QString());
    };
    if (mode == EditMode::Sector) {
        if (const Sector* sector = currentSector(level)) {
            if (QLineEdit* flags = lineField(SectorFlags1))
                flags->setToolTip(tipLines(flagTipText(FlagWord::Sector1, static_cast<std::uint32_t>(sector->flags1))));
        }
        textureTip(FloorTexture);
        textureTip(CeilingTexture);
    } else if (mode == EditMode::Wall) {
        if (const Wall* wall = currentWall(level)) {
            if (QLineEdit* flags = lineField(WallFlags1))
                flags->setToolTip(tipLines(flagTipText(FlagWord::Wall1, static_cast<std::uint32_t>(wall->flags1))));
            if (QLineEdit* flags = lineField(WallFlags3))
                flags->setToolTip(tipLines(flagTipText(FlagWord::Wall3, static_cast<std::uint32_t>(wall->flags3))));
        }
        for (PanelField field : {MidTexture, TopTexture, BottomTexture, SignTexture})
            textureTip(field);
    }
}

void PropertyPanels::focusPanel(EditMode mode)
{
    QWidget* panel = panels_[index(mode)];
    // The camera panel is never given focus by this call.
    if (panel == nullptr || mode == EditMode::Camera)
        return;
    // The first field that takes the focus.
    for (QWidget* child : panel->findChildren<QWidget*>()) {
        // Takes the first child, in `findChildren` order, that is an enabled validated edit or
        // combo with StrongFocus. Read-only fields have ClickFocus and are skipped. The window is
        // activated first so the dock receives keyboard input.
        if ((qobject_cast<ValidatingLineEdit*>(child) != nullptr || qobject_cast<QComboBox*>(child) != nullptr) &&
            child->focusPolicy() == Qt::StrongFocus && child->isEnabled()) {
            if (QWidget* window = panel->window())
                window->activateWindow();
            child->setFocus(Qt::ShortcutFocusReason);
            return;
        }
    }
}

void PropertyPanels::toggleTexture(TextureTarget target, bool pressed)
{
    // Pressing one toggle releases the others.
    for (int id : {1039, 1045, 1126, 1084, 1088, 1092}) {
        // Pressing a toggle unchecks all the others and leaves the pressed one checked. Releasing
        // one (pressed false) unchecks all six.
        if (QAbstractButton* toggle = button(id); toggle != nullptr && (!pressed || id != static_cast<int>(target)))
            toggle->setChecked(false);
    }
    // The target signal is always emitted, even when nothing changed, and focus goes back only for
    // a real target.
    textureTarget_ = pressed ? target : TextureTarget::None;
    emit textureTargetChanged(textureTarget_);
    if (target != TextureTarget::None && returnFocus)
        returnFocus();
}

void PropertyPanels::releaseTextureTargets()
{
    // An active target is released through `toggleTexture`, so listeners hear None. Otherwise the
    // toggles are just unchecked, with no signal.
    if (textureTarget_ != TextureTarget::None) {
        toggleTexture(TextureTarget::None, false);
        return;
    }
    for (int id : {1039, 1045, 1126, 1084, 1088, 1092}) {
        if (QAbstractButton* toggle = button(id))
            toggle->setChecked(false);
    }
}

void PropertyPanels::releaseDataFileTarget()
{
    // `setChecked` does not emit `clicked`, so `dataFileTargetChanged` is not emitted here.
    if (QAbstractButton* toggle = button(1080))
        toggle->setChecked(false);
}

void PropertyPanels::openFlags(int which)
{
    const auto word = static_cast<FlagWord>(which);
    const EditMode mode = word == FlagWord::Sector1 ? EditMode::Sector : EditMode::Wall;
    // The element is fixed before the modal dialog opens. The write after acceptance goes to that
    // element, and only if its target is still valid.
    const std::optional<Binding> binding = currentBinding(mode);
    if (!binding)
        return;
    FlagsDialog dialog(word, currentFlagWord(*binding->target.level, word), panels_[index(mode)]);
    if (runDialog(dialog) == QDialog::Accepted && binding->target.valid())
        storeFlagWord(*binding->target.host, *binding->target.level, binding->key, word, dialog.value());
    else
        refresh(word == FlagWord::Sector1 ? kAllPanels : kWallPanel);
}

void PropertyPanels::classChosen(int row)
{
    const std::optional<Binding> binding = currentBinding(EditMode::Object);
    // Only rows 0 to 5 are valid. Row r is committed as class r + 1.
    if (!binding || row < 0 || row > 5)
        return;
    const bool needsData = commitObjectClass(*binding->target.host, *binding->target.level, binding->key,
                                             static_cast<ObjectClass>(row + 1));
    // When the new class needs a data file, the result matches a press of the File toggle: texture
    // targets are released, the toggle is enabled and checked, and the selector is announced.
    if (needsData) {
        // As a click on the File toggle: the class's selector opens.
        toggleTexture(TextureTarget::None, false);
        if (QAbstractButton* toggle = button(1080)) {
            toggle->setEnabled(true);
            toggle->setChecked(true);
        }
        emit dataFileTargetChanged(true);
    }
}

void PropertyPanels::difficultyClicked()
{
    const std::optional<Binding> binding = currentBinding(EditMode::Object);
    if (!binding)
        return;
    // All three box states are sent together, not just the one that was clicked.
    commitDifficulty(*binding->target.host, *binding->target.level, binding->key,
                     DifficultyBoxes{difficulty_[0]->isChecked(), difficulty_[1]->isChecked(),
                                     difficulty_[2]->isChecked()});
}

void PropertyPanels::removeSignClicked()
{
    // Acts only when a wall is current. Otherwise the click does nothing.
    if (const std::optional<Binding> binding = currentBinding(EditMode::Wall))
        removeSign(*binding->target.host, *binding->target.level, binding->key);
}

void PropertyPanels::defaultLogicClicked()
{
    // Acts only when an object is current.
    if (const std::optional<Binding> binding = currentBinding(EditMode::Object))
        commitDefaultLogic(*binding->target.host, *binding->target.level, binding->key);
}

} // namespace zotel
