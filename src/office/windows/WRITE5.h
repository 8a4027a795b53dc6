#pragma once

#include "core/windows/frame/ProgramWindow.h"

#include <QStringList>

class LongListControl;
class QLabel;
class QPushButton;
class QRadioButton;

// "Selezione": the customers or suppliers a circular letter goes to; OK prints the word processor's
// document once for every chosen line, with that line's account merged in.
class WRITE5 : public ProgramDialog {
    Q_OBJECT
public:
    WRITE5();

private:
    void fillList(const QString& type);
    void toggleSelection();
    void sendLetters();

    QRadioButton* Option2;
    QRadioButton* Option12;
    QLabel* Label1;
    LongListControl* List1;
    QPushButton* command1;
    QPushButton* Command2;
    QPushButton* Command6;
    QStringList m_lines;  // the lines of List1, laid out as the list shows them
};
