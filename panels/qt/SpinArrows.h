#pragma once
// The up and down arrows beside a number field: each click steps the
// field's number by one within a range, as if the user had typed it.

#include <QWidget>

namespace zotel {

class ValidatingLineEdit;

class SpinArrows : public QWidget {
    Q_OBJECT

public:
    SpinArrows(ValidatingLineEdit& field, int low, int high, QWidget* parent = nullptr);

    // One step up (+1) or down (-1).
    void step(int direction);

private:
    ValidatingLineEdit& field_;
    int low_;
    int high_;
};

} // namespace zotel
