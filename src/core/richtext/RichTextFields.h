#pragma once

#include <QString>
#include <QTextFormat>

#include <vector>

class QTextCursor;
class QTextDocument;

// Merge fields: runs of text that the word processor fills with a customer's or supplier's data.
// A field is the text of consecutive characters that carry the same field number.
constexpr int FieldNumberProperty = QTextFormat::UserProperty + 1;

// The RTF field instruction that marks a merge field; other programs show the field's text.
inline constexpr char MergeFieldInstruction[] = "ZELPACAMPO";

struct DocumentField {
    int number = 0;    // unique within the document
    int position = 0;  // of its first character
    QString text;
};

// Inserts `text` at the cursor as a new field with the cursor's character format; what is typed
// after it is not part of the field.
void InsertField(QTextCursor& cursor, const QString& text);

// The fields in document order.
std::vector<DocumentField> DocumentFields(const QTextDocument& document);

// A field number not used yet in the document.
int NextFieldNumber(const QTextDocument& document);
