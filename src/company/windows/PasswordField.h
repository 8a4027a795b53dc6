#pragma once

#include <QLineEdit>

// A password field: at most 15 characters, each shown as "*". A field for a new password also
// refuses the blank, with a beep.
class PasswordField : public QLineEdit {
    Q_OBJECT
public:
    PasswordField(bool refusesBlank, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_refusesBlank;
};
