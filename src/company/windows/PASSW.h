#pragma once

#include "core/windows/frame/ProgramWindow.h"

class PasswordField;
class QLabel;
class QPushButton;

// "Cambio password": sets, changes or removes the chosen company's password. The new password can
// be typed once the current one has been given.
class PASSW : public ProgramWindow {
    Q_OBJECT
public:
    PASSW();

private:
    void leaveCurrentPassword();
    void enableNewPassword();
    void store();

    QLabel* Label1;
    PasswordField* text1;     // the current password
    QPushButton* Command3;
    QLabel* Label2;
    PasswordField* text2;     // the new password
    QLabel* Label3;
    PasswordField* text3;     // its confirmation
    QPushButton* command1;
    QPushButton* Command2;
};
