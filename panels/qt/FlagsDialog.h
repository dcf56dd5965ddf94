#pragma once
// The flag dialogs (CSectorFlags1Dialog, CWallFlags1Dialog,
// CWallFlags3Dialog): one check box per named bit of a flag word, in the
// table's order, the engine's bits disabled; the sector dialog adds "Gas",
// which stands for both damage bits. OK gives the word back with the bits
// the dialog does not show kept as they were.

#include "panels/FlagWords.h"

#include <QDialog>

#include <cstdint>
#include <vector>

class QCheckBox;

namespace zotel {

class FlagsDialog : public QDialog {
    Q_OBJECT

public:
    FlagsDialog(FlagWord word, std::uint32_t value, QWidget* parent = nullptr);

    // The word OK stores.
    std::uint32_t value() const;
    // The box of a table row; the Gas box.
    QCheckBox* box(std::size_t row) const { return boxes_.at(row); }
    QCheckBox* gasBox() const { return gas_; }
    // The box whose text is `text`, or none.
    QCheckBox* boxByText(const QString& text) const;

private:
    void damageClicked();

    FlagWord word_;
    std::uint32_t opened_;
    std::vector<QCheckBox*> boxes_;
    QCheckBox* gas_ = nullptr;
    QCheckBox* low_ = nullptr;
    QCheckBox* high_ = nullptr;
};

using CSectorFlags1Dialog = FlagsDialog;
using CWallFlags1Dialog = FlagsDialog;
using CWallFlags3Dialog = FlagsDialog;

} // namespace zotel
