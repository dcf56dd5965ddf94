/*
 * Stacks an up and a down arrow button beside a number field; each click, repeated while held,
 * reads the field's number, moves it by one within [low, high] and writes it back as a user edit.
 */
#include "panels/qt/SpinArrows.h"

#include "gamedata/TextNumbers.h"
#include "panels/qt/ValidatingLineEdit.h"

#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zotel {

SpinArrows::SpinArrows(ValidatingLineEdit& field, int low, int high, QWidget* parent)
    : QWidget(parent), field_(field), low_(low), high_(high)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const struct {
        Qt::ArrowType arrow;
        const char* name;
        int direction;
    } arrows[] = {{Qt::UpArrow, "Up", 1}, {Qt::DownArrow, "Down", -1}};
    for (const auto& arrow : arrows) {
        auto* button = new QToolButton(this);
        button->setArrowType(arrow.arrow);
        button->setAccessibleName(QString::fromLatin1(arrow.name));
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedSize(16, 10);
        connect(button, &QToolButton::clicked, this, [this, direction = arrow.direction] { step(direction); });
        layout->addWidget(button);
    }
}

void SpinArrows::step(int direction)
{
    const std::string text = field_.text().toStdString();
    // At the high end nothing moves: with high 31 and text 31, the 32 clamps back to 31.
    const int value = std::clamp(parseInt(text) + direction, low_, high_);
    // The arrows write the text as the user would.
    field_.setShownText(QString::number(value));
    // Emitting textEdited sets the field's edited flag and userEdited, which setShownText had
    // cleared, so panels commit it.
    emit field_.textEdited(field_.text());
}

} // namespace zotel
