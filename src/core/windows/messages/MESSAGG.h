#pragma once

#include "core/windows/frame/ProgramWindow.h"

class QLabel;
class QPushButton;

// The program's message box. Its load reads the request in MessageBoxText/Style/Title; a button
// leaves its answer in MessageBoxResult (1 OK, 6 SI, 7 NO) and closes the box; the close box leaves 0.
class MESSAGG : public ProgramDialog {
    Q_OBJECT
public:
    explicit MESSAGG(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    void load();
    void answer(int code);

    QPushButton* command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Image2 = nullptr;
    QLabel* Image3 = nullptr;
    QLabel* Image4 = nullptr;
    bool yesNo = false;
};
