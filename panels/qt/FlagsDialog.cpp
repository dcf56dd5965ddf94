/*
 * Builds a modal check-box dialog from a flag table. The constructor turns the opened word into
 * one box per row through flagBoxesOf, and value() turns the boxes back through flagWordOf, which
 * also receives the opened word so bits without a box survive. For Sector1 an extra Gas box is
 * tied to the two damage boxes: clicking Gas sets both, and clicking either damage box recomputes
 * Gas. boxByText finds a box by its label.
 */
#include "panels/qt/FlagsDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace zotel {

namespace {

QString latin1(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

FlagsDialog::FlagsDialog(FlagWord word, std::uint32_t value, QWidget* parent)
    : QDialog(parent), word_(word), opened_(value)
{
    // The array is indexed by the FlagWord's integer value, so its three names follow that enum's
    // order.
    static constexpr const char* kClassNames[] = {"CSectorFlags1Dialog", "CWallFlags1Dialog", "CWallFlags3Dialog"};
    setObjectName(QString::fromLatin1(kClassNames[static_cast<int>(word)]));
    setWindowTitle(latin1(flagDialogCaption(word)));
    setModal(true);

    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    const std::span<const FlagName> table = flagTable(word);
    const std::vector<bool> checked = flagBoxesOf(table, value);
    for (std::size_t row = 0; row < table.size(); ++row) {
        auto* box = new QCheckBox(latin1(table[row].checkText), this);
        box->setChecked(checked[row]);
        box->setEnabled(!table[row].disabled);
        column->addWidget(box);
        boxes_.push_back(box);
        if (word == FlagWord::Sector1 && table[row].value == kLowDamage)
            low_ = box;
        if (word == FlagWord::Sector1 && table[row].value == kHighDamage) {
            high_ = box;
            // Gas, indented under the two damage boxes.
            gas_ = new QCheckBox(QStringLiteral("Gas"), this);
            auto* indent = new QHBoxLayout;
            indent->addSpacing(16);
            indent->addWidget(gas_);
            column->addLayout(indent);
        }
    }
    column->addStretch();
    if (gas_ != nullptr) {
        // Gas opens checked only when both damage bits are set in the opened word.
        gas_->setChecked(low_->isChecked() && high_->isChecked());
        connect(gas_, &QCheckBox::clicked, this, [this](bool on) {
            low_->setChecked(on);
            high_->setChecked(on);
        });
        connect(low_, &QCheckBox::clicked, this, &FlagsDialog::damageClicked);
        connect(high_, &QCheckBox::clicked, this, &FlagsDialog::damageClicked);
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                         word == FlagWord::Wall3 ? Qt::Horizontal : Qt::Vertical, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    if (word == FlagWord::Wall3) {
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(column);
        layout->addWidget(buttons);
    } else {
        auto* layout = new QHBoxLayout(this);
        layout->addLayout(column);
        layout->addWidget(buttons, 0, Qt::AlignTop);
    }
}

void FlagsDialog::damageClicked()
{
    gas_->setChecked(low_->isChecked() && high_->isChecked());
}

std::uint32_t FlagsDialog::value() const
{
    std::vector<bool> checked;
    checked.reserve(boxes_.size());
    for (const QCheckBox* box : boxes_)
        checked.push_back(box->isChecked());
    // Gas is not read here: its effect is already on the low and high boxes it toggles.
    return flagWordOf(flagTable(word_), opened_, checked);
}

QCheckBox* FlagsDialog::boxByText(const QString& text) const
{
    // Gas is not in boxes_, so it is checked separately, before the table rows.
    if (gas_ != nullptr && gas_->text() == text)
        return gas_;
    for (QCheckBox* box : boxes_) {
        if (box->text() == text)
            return box;
    }
    return nullptr;
}

} // namespace zotel
