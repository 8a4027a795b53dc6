#include "support/TypeText.h"

#include <QString>
#include <QStringView>
#include <QTest>

void TypeText(QWidget* widget, const QString& text)
{
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        i += length;
        const char32_t code = character.toUcs4().value(0);
        if (code < 0x80) {
            QTest::keyClick(widget, char(code));
            continue;
        }
        // The key code of a printable character is its upper-case code point, as the keyboard
        // layouts report it; the event's text is the character itself.
        const char32_t key = QChar::toUpper(code);
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(key), character, Qt::NoModifier);
    }
}
