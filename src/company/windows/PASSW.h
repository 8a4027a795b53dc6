#pragma once

#include <QWidget>

class PasswordField;
class QLabel;
class QPushButton;

// "Cambio password": sets, changes or removes the chosen company's password. The new password can
// be typed once the current one has been given.
class PASSW : public QWidget {
    Q_OBJECT
public:
    PASSW();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void leaveCurrentPassword();
    void enableNewPassword();
    void store();

    QLabel* m_label1;
    PasswordField* m_current;
    QPushButton* m_command3;
    QLabel* m_label2;
    PasswordField* m_new;
    QLabel* m_label3;
    PasswordField* m_confirmation;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
