#pragma once

#include "core/windows/frame/ProgramWindow.h"
#include "office/windows/TextsNotStored.h"

class MonthCalendar;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTextEdit;

// The agenda "AGENDA": one formatted text per day, stored at every change of the editor; a text the
// diary refuses stays in the window until it is stored or the user lets it go.
class AGENDA : public ProgramWindow {
    Q_OBJECT
public:
    AGENDA();

    // Stores the editor's content under the day being edited.
    void registragg();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showDay(int day);
    void loadEditor(const QString& richText);
    void setScrollValue(int day);
    void showToday();
    void scrollMoved();
    void search(bool forward);
    void align(Qt::Alignment alignment);
    void chooseFont();
    void print();
    int calendarDay() const;

    int EditedDay = 0;
    // The days whose text the diary refused, by their day numbers.
    TextsNotStored m_notStored;
    bool m_loading = false;   // the editor is being filled with a stored day
    bool m_readInPart = false;  // the shown day's stored text could not be read whole
    bool m_scrolling = false; // the scroll bar is being set, not moved by the user
    bool m_closed = false;
    bool m_diaryOpen = false;

    MonthCalendar* CSCalendar1;
    QScrollBar* HPScroll;
    QPushButton* XPButton203;
    QPushButton* XPButton201;
    QPushButton* XPButton202;
    QPushButton* XPButton204;
    QPushButton* XPButton206;
    QPushButton* XPButton207;
    QLineEdit* text1;
    QPushButton* XPButton2013;
    QPushButton* XPButton2012;
    QTextEdit* RichTextBox1;
    QPushButton* Command1;
};
