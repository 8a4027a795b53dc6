#pragma once

#include "core/windows/frame/ProgramWindow.h"

class QLabel;
class QPushButton;
class QSpinBox;
class VisualWriter;

// "Anteprima": two pages of the word processor's document side by side, a pair at a time.
class WRITE1 : public ProgramDialog {
    Q_OBJECT
public:
    WRITE1();
    ~WRITE1() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showPair();
    void paintBox(QLabel* box, int page);

    VisualWriter* m_writer = nullptr;
    int m_keptScale = 100;
    QLabel* Picture1;
    QLabel* Picture2;
    QSpinBox* Spin;
    QLabel* Label1;
    QPushButton* Cancel;
};
