#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class VisualWriter;

// The text control's find and replace dialog ("Trova", "Sostituisci"): it stays open beside the
// text while the user finds one occurrence after the other.
class WriterFindDialog : public QDialog {
    Q_OBJECT
public:
    explicit WriterFindDialog(VisualWriter* writer);

    // Shows the dialog for finding, or for finding and replacing.
    void showFor(bool replacing);

    // "Trova successivo": selects the next occurrence; false, with a message, when there is none.
    bool findNext();
    // "Sostituisci": replaces the selected occurrence, then finds the next.
    void replace();
    // "Sostituisci tutto".
    int replaceAll();

private:
    VisualWriter* m_writer;
    QLineEdit* m_find;
    QLabel* m_replaceLabel;
    QLineEdit* m_replacement;
    QCheckBox* m_matchCase;
    QCheckBox* m_wholeWords;
    QPushButton* m_replace;
    QPushButton* m_replaceAll;
};
