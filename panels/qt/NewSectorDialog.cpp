/*
 * Asks for the radius, number of sides and rotation of a regular sector centred on a point, and
 * previews it on the map view while the dialog is open. The constructor installs an overlay on the
 * view that draws shape_; the fields update shape_ and call repaint_; the overlay is removed when
 * the dialog finishes or is destroyed. request() reads the three texts again and gives no request
 * when newSectorFromTexts rejects them. askNewSubsector centres the dialog on the grid-snapped
 * mouse position and runs it.
 */
#include "panels/qt/NewSectorDialog.h"

#include "mapeditor/GridSnap.h"
#include "mapeditor/MapView.h"
#include "gamedata/TextNumbers.h"
#include "panels/qt/DialogRunner.h"
#include "panels/qt/SpinArrows.h"
#include "panels/qt/ValidatingLineEdit.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zotel {

namespace {

std::string bytes(const QString& text)
{
    return text.toLatin1().toStdString();
}

} // namespace

NewSectorDialog::NewSectorDialog(const QString& caption, MapView& view, float centreX, float centreZ,
                                 std::function<void()> repaint, QWidget* parent)
    : QDialog(parent), view_(view), centreX_(centreX), centreZ_(centreZ), repaint_(std::move(repaint)),
      radius_(new ValidatingLineEdit(FieldKind::Float, this)),
      sides_(new ValidatingLineEdit(FieldKind::Unsigned, this)),
      rotation_(new ValidatingLineEdit(FieldKind::Float, this))
{
    setObjectName(QStringLiteral("CNewSectorDlg"));
    setWindowTitle(caption);
    setModal(true);
    radius_->setObjectName(QStringLiteral("radius"));
    sides_->setObjectName(QStringLiteral("sides"));
    rotation_->setObjectName(QStringLiteral("rotation"));
    // Opening values: a four-sided shape of radius 8.0 turned by 45 degrees.
    radius_->setShownText(QStringLiteral("8.0"));
    sides_->setShownText(QStringLiteral("4"));
    rotation_->setShownText(QStringLiteral("45"));

    auto* group = new QGroupBox(QStringLiteral("Sector Properties"), this);
    auto* form = new QFormLayout(group);
    form->addRow(QStringLiteral("Radius:"), radius_);
    auto* sidesRow = new QHBoxLayout;
    sidesRow->addWidget(sides_);
    // The arrows step the sides within NewSectorShape's kMinSides..kMaxSides.
    sidesRow->addWidget(new SpinArrows(*sides_, NewSectorShape::kMinSides, NewSectorShape::kMaxSides, group));
    auto* sidesLabel = new QLabel(QStringLiteral("Sides:"), group);
    sidesLabel->setBuddy(sides_);
    form->addRow(sidesLabel, sidesRow);
    auto* rotationRow = new QHBoxLayout;
    rotationRow->addWidget(rotation_);
    rotationRow->addWidget(new QLabel(QStringLiteral("Degrees"), group));
    auto* rotationLabel = new QLabel(QStringLiteral("Rotation:"), group);
    rotationLabel->setBuddy(rotation_);
    form->addRow(rotationLabel, rotationRow);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(group, 1);
    layout->addWidget(buttons, 0, Qt::AlignTop);

    // The preview follows the sides at once, radius and rotation when their
    // field is left.
    connect(sides_, &QLineEdit::textChanged, this, [this](const QString& text) {
        shape_.sides = parseInt(bytes(text));
        if (repaint_)
            repaint_();
    });
    connect(radius_, &ValidatingLineEdit::focusLeft, this, [this] {
        shape_.radius = parseDouble(bytes(radius_->text()));
        if (repaint_)
            repaint_();
    });
    connect(rotation_, &ValidatingLineEdit::focusLeft, this, [this] {
        shape_.rotationDegrees = parseDouble(bytes(rotation_->text()));
        if (repaint_)
            repaint_();
    });
    // Only the view's own transform, looked up at each frame, places it.
    const Level* level = &view_.level();
    // The overlay captures this; it never outlives the dialog because removePreview clears it on
    // finish and in the destructor.
    view_.overlay = [this, level](RenderDevice& device) {
        drawNewSectorPreview(device, ViewTransform::of(*level), centreX_, centreZ_, shape_);
    };
    // The flag makes removal happen once: finished and then the destructor both call
    // removePreview, and the second call returns without touching the view's overlay.
    previewInstalled_ = true;
    connect(this, &QDialog::finished, this, [this] { removePreview(); });
    if (repaint_)
        repaint_();
}

NewSectorDialog::~NewSectorDialog()
{
    removePreview();
}

void NewSectorDialog::removePreview()
{
    if (!previewInstalled_)
        return;
    previewInstalled_ = false;
    // Clearing the overlay and repainting takes the preview off the map.
    view_.overlay = nullptr;
    if (repaint_)
        repaint_();
}

std::optional<SubsectorRequest> NewSectorDialog::request() const
{
    // The texts are read here rather than taken from shape_, so a radius or rotation typed without
    // leaving its field still counts.
    const std::optional<NewSectorShape> shape =
        newSectorFromTexts(bytes(radius_->text()), bytes(sides_->text()), bytes(rotation_->text()));
    if (!shape)
        return std::nullopt;
    return SubsectorRequest{shape->radius, shape->sides, shape->rotationDegrees};
}

std::optional<SubsectorRequest> askNewSubsector(QWidget* parent, MapView& view, std::function<void()> repaint)
{
    // The mouse position is turned into world coordinates, then x and z are snapped to the grid
    // separately to give the centre.
    const MapPoint mouse = view.toWorld(view.mouseX(), view.mouseY());
    const Level& level = view.level();
    NewSectorDialog dialog(QStringLiteral("Create New Subsector"), view, snapToGrid(level, mouse.x),
                           snapToGrid(level, mouse.z), std::move(repaint), parent);
    // A cancelled dialog gives no request; an accepted one with rejected texts gives none through
    // request().
    if (runDialog(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.request();
}

} // namespace zotel
