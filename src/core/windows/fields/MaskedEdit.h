#pragma once

#include "core/windows/fields/EditField.h"

// An entry field with an input mask (EditMask): each "%" of the mask takes one digit, every other
// character stands as it is, and a place not yet typed shows "_" ("%%/%%/%%%%" shows "__/__/____"
// while empty). A typed digit fills the next free or selected place and the caret skips the
// separators; Backspace and Delete empty places again; other characters are refused. A paste puts
// the digits of the text pasted into the places as typing does, and a cut empties the places it
// takes. The text is what the field shows, places not typed included. The empty mask makes it a
// plain field. EditKeyPress comes before these rules for every typed printable character.
// textEdited is emitted for each change the user makes (typing, Backspace, Delete, cut, paste),
// never for setText.
class MaskedEdit : public EditField {
    Q_OBJECT
public:
    explicit MaskedEdit(QWidget* parent = nullptr);

    QString EditMask() const { return m_mask; }
    // Sets the mask and shows it empty; the empty text removes the mask.
    void setEditMask(const QString& mask);
    // The user's paste (or, with the empty text, cut) over the selection or at the caret.
    void replaceSelection(const QString& text);
    // Every place typed and nothing selected: the whole text is selected, so that the digits typed
    // next go over it. Done whenever the field is entered, the focus given back by a check that
    // refused the text included (the caret past the last place, where no digit finds a place); a
    // click that entered the field puts the caret where it lands afterwards, and Tab selects the
    // whole anyway.
    void selectWholeWhenFilled();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Typing starts at the first place not yet typed when the field is entered, also after a click
    // that lands past that place (on the year of "__/__/2026"); a click on a typed place before it
    // leaves the caret there, to correct that digit. The window coming back to the field leaves
    // the caret where it was.
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int firstFreePlace() const;
    void caretToFirstFreePlace();

    bool isPlace(int position) const { return position >= 0 && position < m_mask.size() && m_mask[position] == u'%'; }
    void emptyPlaces(QString& text, int from, int to) const;
    // The text the places show now, the whole mask empty when the text is not of the mask.
    QString shownPlaces() const;
    // The selected places emptied, then each digit of `typed` into the next place (a beep when one
    // finds none); false when `typed` holds text but no digit.
    bool typeOver(QString& shown, int& caret, const QString& typed) const;
    // Shows what the user's edit made of the text, and says so when it changed.
    void edited(const QString& shown, int caret);

    QString m_mask;
};
