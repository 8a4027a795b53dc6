#include "core/windows/fields/MaskedEdit.h"

#include "core/windows/focus/LeaveField.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace {

QString EmptyMaskText(const QString& mask)
{
    QString text = mask;
    text.replace(u'%', u'_');
    return text;
}

} // namespace

MaskedEdit::MaskedEdit(QWidget* parent) : EditField(parent)
{
    onEnter(this, [this] {
        caretToFirstFreePlace();
        selectWholeWhenFilled();
    });
}

void MaskedEdit::caretToFirstFreePlace()
{
    if (const int free = firstFreePlace(); free >= 0)
        setCursorPosition(free);
}

void MaskedEdit::selectWholeWhenFilled()
{
    if (!m_mask.isEmpty() && !text().isEmpty() && firstFreePlace() < 0 && !hasSelectedText())
        selectAll();
}

void MaskedEdit::setEditMask(const QString& mask)
{
    m_mask = mask;
    setMaxLength(mask.isEmpty() ? 32767 : int(mask.size()));
    setText(EmptyMaskText(mask));
}

int MaskedEdit::firstFreePlace() const
{
    return m_mask.isEmpty() ? -1 : int(text().indexOf(u'_'));
}

void MaskedEdit::focusInEvent(QFocusEvent* event)
{
    EditField::focusInEvent(event);
    // Entered by a move inside the window, the field is set by its enter handler.
    if (event->reason() != Qt::PopupFocusReason && FocusLandsAfresh(this))
        caretToFirstFreePlace();
}

// A click past the first free place would have the next digits overwrite what follows it (the
// year of "__/__/2026"): typing starts at that place, as after Tab.
void MaskedEdit::mousePressEvent(QMouseEvent* event)
{
    EditField::mousePressEvent(event);
    const int free = firstFreePlace();
    if (event->button() == Qt::LeftButton && free >= 0 && !hasSelectedText() && cursorPosition() > free)
        setCursorPosition(free);
}

void MaskedEdit::emptyPlaces(QString& text, int from, int to) const
{
    for (int i = from; i < to && i < text.size(); ++i) {
        if (isPlace(i))
            text[i] = u'_';
    }
}

QString MaskedEdit::shownPlaces() const
{
    return text().size() == m_mask.size() ? text() : EmptyMaskText(m_mask);
}

bool MaskedEdit::typeOver(QString& shown, int& caret, const QString& typed) const
{
    if (!typed.isEmpty() && std::none_of(typed.begin(), typed.end(), [](QChar c) { return c.isDigit(); }))
        return false;
    emptyPlaces(shown, caret, caret + SelLength());
    for (const QChar c : typed) {
        if (!c.isDigit())
            continue;
        while (caret < m_mask.size() && !isPlace(caret))
            ++caret;
        if (caret >= m_mask.size()) {
            QApplication::beep();
            break;
        }
        shown[caret++] = c;
        while (caret < m_mask.size() && !isPlace(caret))
            ++caret;
    }
    return true;
}

void MaskedEdit::edited(const QString& shown, int caret)
{
    const bool changed = shown != text();
    setText(shown);
    setCursorPosition(caret);
    if (changed)
        emit textEdited(shown);
}

void MaskedEdit::replaceSelection(const QString& text)
{
    if (m_mask.isEmpty()) {
        insert(text);
        return;
    }
    QString shown = shownPlaces();
    int caret = SelStart();
    if (typeOver(shown, caret, text))
        edited(shown, caret);
}

void MaskedEdit::keyPressEvent(QKeyEvent* event)
{
    if (m_mask.isEmpty()) {
        EditField::keyPressEvent(event);
        return;
    }
    // Paste and cut go by the places too: the text they bring or take never shifts the mask.
    if (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut)) {
        event->accept();
        if (event->matches(QKeySequence::Paste)) {
            replaceSelection(QGuiApplication::clipboard()->text());
        } else if (hasSelectedText()) {
            QGuiApplication::clipboard()->setText(selectedText());
            replaceSelection(QString());
        }
        return;
    }
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
        EditField::keyPressEvent(event);
        return;
    }
    QString shown = shownPlaces();
    int caret = SelStart();
    const int selected = SelLength();
    QString typed = event->text();
    // A typed character goes to the window's handler first, which may drop it or type another.
    if (typed.size() == 1 && typed[0].isPrint()) {
        int ascii = typed[0].unicode();
        emit EditKeyPress(ascii);
        if (ascii == 0) {
            event->accept();
            return;
        }
        typed = QString(QChar(ascii));
    }
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        if (selected > 0) {
            emptyPlaces(shown, caret, caret + selected);
        } else if (event->key() == Qt::Key_Backspace) {
            while (caret > 0 && !isPlace(caret - 1))
                --caret;
            if (caret > 0) {
                --caret;
                emptyPlaces(shown, caret, caret + 1);
            }
        } else {
            emptyPlaces(shown, caret, caret + 1);
        }
    } else if (typed.size() == 1 && typed[0].isDigit()) {
        int place = caret;
        while (place < m_mask.size() && !isPlace(place))
            ++place;
        // No place left after the caret: the digit is refused and the text stays.
        if (place >= m_mask.size()) {
            QApplication::beep();
            return;
        }
        typeOver(shown, caret, typed);
    } else if (typed.size() == 1 && typed[0].isPrint()) {
        return;  // only digits fill the places; a typed separator is already there
    } else {
        EditField::keyPressEvent(event);
        return;
    }
    edited(shown, caret);
}
