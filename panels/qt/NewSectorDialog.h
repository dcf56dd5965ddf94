#pragma once
// CNewSectorDlg: asks for the radius, the number of sides and the rotation
// of a new regular-polygon sector while its preview follows on the map.
// The preview lives in the map view's overlay from the dialog's opening to
// its end, and the map is repainted when it goes.

#include "mapeditor/EditorHost.h"
#include "panels/NewSectorShape.h"

#include <QDialog>

#include <functional>
#include <optional>

namespace zotel {

class MapView;
class ValidatingLineEdit;

class NewSectorDialog : public QDialog {
    Q_OBJECT

public:
    // `view` gets the preview around (centreX, centreZ); `repaint` redraws
    // its map.
    NewSectorDialog(const QString& caption, MapView& view, float centreX, float centreZ,
                    std::function<void()> repaint, QWidget* parent = nullptr);
    ~NewSectorDialog() override;

    ValidatingLineEdit* radiusField() const { return radius_; }
    ValidatingLineEdit* sidesField() const { return sides_; }
    ValidatingLineEdit* rotationField() const { return rotation_; }
    // What the preview shows now.
    const NewSectorShape& previewShape() const { return shape_; }
    // What OK reads from the three fields; none when it makes no sector.
    std::optional<SubsectorRequest> request() const;

private:
    void removePreview();

    MapView& view_;
    float centreX_;
    float centreZ_;
    std::function<void()> repaint_;
    NewSectorShape shape_;
    bool previewInstalled_ = false;
    ValidatingLineEdit* radius_;
    ValidatingLineEdit* sides_;
    ValidatingLineEdit* rotation_;
};

using CNewSectorDlg = NewSectorDialog;

// Ctrl+K's question: the "Create New Subsector" dialog at the snapped mouse
// point of the view; none when it is cancelled or its values make no sector.
std::optional<SubsectorRequest> askNewSubsector(QWidget* parent, MapView& view, std::function<void()> repaint);

} // namespace zotel
