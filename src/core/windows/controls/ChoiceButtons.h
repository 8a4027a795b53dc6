#pragma once

#include <QCheckBox>
#include <QRadioButton>

// Option buttons and check boxes that take a click anywhere on the control, as the program's
// windows have them, not only on the box and its caption.
class OptionButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

class CheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

// Ticking `one` clears and disables `other`; clearing it enables `other` again without ticking it
// (a print preview and a sheet output that exclude each other).
inline void DisableWhileTicked(QCheckBox* one, QCheckBox* other)
{
    QObject::connect(one, &QCheckBox::clicked, other, [one, other] {
        other->setEnabled(!one->isChecked());
        if (one->isChecked())
            other->setChecked(false);
    });
}
