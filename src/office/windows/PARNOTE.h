#pragma once

#include "core/windows/frame/ProgramWindow.h"
#include "office/notes/NotesSettings.h"

#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The settings of the notes' tabs: "PARNOTE1" for the notebook's 5 sections and its cover,
// "PARNOTE2" for the 8 cards. "OK" stores them and gives them to the open notes window at once.
class PARNOTE : public ProgramDialog {
    Q_OBJECT
public:
    explicit PARNOTE(NotesLayoutKind layout);

private:
    struct Row {
        QLineEdit* caption;
        QLabel* sample;
        QPushButton* choose;
        QRadioButton* white;
        QRadioButton* black;
    };
    void chooseColour(QLabel* sample);
    void confirm();

    NotesLayoutKind m_layout;
    std::vector<Row> m_rows;
    QLabel* Label22 = nullptr;
    QPushButton* command8 = nullptr;
    QPushButton* command5;
    QPushButton* Command6;
};
