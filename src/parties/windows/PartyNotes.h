#pragma once

#include <QString>
#include <QWidget>

class QPushButton;
class QTextEdit;

// Puts notes in their stored form (RTF) into a rich-text box; an empty text empties it.
void ShowStoredNotes(QTextEdit* box, const QString& stored);

// The notes of a customer or supplier: the rich-text box "RichTextBox1" under four buttons that
// align the selected paragraphs left, centred or right and open the font dialog for the selection.
// Notes loaded and not touched are given back exactly as they were stored.
class PartyNotes : public QWidget {
    Q_OBJECT
public:
    explicit PartyNotes(QWidget* parent = nullptr);

    void setStoredNotes(const QString& stored);
    // The notes to store: as loaded while untouched, the empty text for an empty box, else RTF.
    QString storedNotes() const;
    void clearNotes() { setStoredNotes(QString()); }
    QTextEdit* box() const { return RichTextBox1; }

private:
    void chooseFont();

    QString m_loaded;
    QPushButton* XPButton201;
    QPushButton* XPButton202;
    QPushButton* XPButton204;
    QPushButton* XPButton203;
    QTextEdit* RichTextBox1;
};
