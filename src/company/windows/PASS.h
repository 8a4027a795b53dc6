#pragma once

#include <QWidget>

class PasswordField;
class QPushButton;

// "Password": asks the chosen company's password. It closes only on the right password; the
// sixth wrong one, or closing it, ends the program.
class PASS : public QWidget {
    Q_OBJECT
public:
    PASS();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void check();

    PasswordField* m_password;
    QPushButton* m_ok;
    int m_wrongEntries = 0;
    bool m_accepted = false;
};
