/*
 * Marks merge fields in a document by a number in the character format and finds them again by it.
 * InsertField() takes its number from NextFieldNumber(), which goes through DocumentFields(), so
 * each insertion reads the whole document.
 */
#include "core/richtext/RichTextFields.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

void InsertField(QTextCursor& cursor, const QString& text)
{
    QTextCharFormat format = cursor.charFormat();
    // A new number keeps the field apart from a field right before it, which DocumentFields()
    // would otherwise join to it.
    format.setProperty(FieldNumberProperty, NextFieldNumber(*cursor.document()));
    cursor.insertText(text, format);
    // What is typed after the field is not part of it.
    format.clearProperty(FieldNumberProperty);
    cursor.setCharFormat(format);
}

std::vector<DocumentField> DocumentFields(const QTextDocument& document)
{
    std::vector<DocumentField> fields;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int number = fragment.charFormat().intProperty(FieldNumberProperty);
            // Text without the property reads as 0.
            if (number <= 0)
                continue;
            // A field continues across fragments (other formatting) but not across paragraphs.
            if (!fields.empty() && fields.back().number == number
                && fields.back().position + fields.back().text.size() == fragment.position())
                fields.back().text += fragment.text();
            else
                fields.push_back({number, fragment.position(), fragment.text()});
        }
    }
    return fields;
}

int NextFieldNumber(const QTextDocument& document)
{
    int highest = 0;
    for (const DocumentField& field : DocumentFields(document))
        highest = std::max(highest, field.number);
    // An empty document gives 1. The number of a deleted field can come back if it was the
    // highest.
    return highest + 1;
}
