#pragma once

#include "core/windows/EditField.h"

// An entry field with an input mask (EditMask): each "%" of the mask takes one digit, every other
// character stands as it is, and a place not yet typed shows "_" ("%%/%%/%%%%" shows "__/__/____"
// while empty). A typed digit fills the next free or selected place and the caret skips the
// separators; Backspace and Delete empty places again; other characters are refused. The text is
// what the field shows, places not typed included. The empty mask makes it a plain field.
// EditKeyPress comes before these rules for every typed printable character.
class MaskedEdit : public EditField {
    Q_OBJECT
public:
    explicit MaskedEdit(QWidget* parent = nullptr);

    QString EditMask() const { return m_mask; }
    // Sets the mask and shows it empty; the empty text removes the mask.
    void setEditMask(const QString& mask);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Typing starts at the first place not yet typed, also after a click that lands past that
    // place (on the year of "__/__/2026"); a click on a typed place before it leaves the caret
    // there, to correct that digit.
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int firstFreePlace() const;

    bool isPlace(int position) const { return position >= 0 && position < m_mask.size() && m_mask[position] == u'%'; }
    void emptyPlaces(QString& text, int from, int to) const;

    QString m_mask;
};
