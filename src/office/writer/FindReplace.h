#pragma once

#include <QString>
#include <QTextCursor>

class QTextDocument;

// Finding and replacing text in a word-processor document.
struct FindOptions {
    bool matchCase = false;
    bool wholeWords = false;
    bool backwards = false;
};

// The next occurrence of `text` after the cursor's selection (before it, backwards), going round the
// document's end once; a null cursor when the document holds none.
QTextCursor FindText(const QTextDocument& document, const QTextCursor& from, const QString& text, const FindOptions& options);

// Replaces every occurrence of `text` as one step of the undo history; returns how many were replaced.
int ReplaceAllText(QTextDocument& document, const QString& text, const QString& replacement, const FindOptions& options);
