/*
 * Searches and replaces through QTextDocument::find, with both functions sharing flagsOf. An empty
 * search text is turned away first in each.
 */
#include "office/writer/FindReplace.h"

#include <QTextDocument>

namespace {

QTextDocument::FindFlags flagsOf(const FindOptions& options)
{
    QTextDocument::FindFlags flags;
    if (options.matchCase)
        flags |= QTextDocument::FindCaseSensitively;
    if (options.wholeWords)
        flags |= QTextDocument::FindWholeWords;
    if (options.backwards)
        flags |= QTextDocument::FindBackward;
    return flags;
}

} // namespace

QTextCursor FindText(const QTextDocument& document, const QTextCursor& from, const QString& text, const FindOptions& options)
{
    if (text.isEmpty())
        return {};
    const QTextDocument::FindFlags flags = flagsOf(options);
    QTextCursor found = document.find(text, from, flags);
    if (found.isNull()) {
        // A cursor can only be made on a non-const document; this one is just moved, and the text
        // stays unchanged. The second search starts from the edge and may therefore come back to
        // the occurrence already selected in `from`.
        QTextCursor edge(const_cast<QTextDocument*>(&document));
        edge.movePosition(options.backwards ? QTextCursor::End : QTextCursor::Start);
        found = document.find(text, edge, flags);
    }
    return found;
}

int ReplaceAllText(QTextDocument& document, const QString& text, const QString& replacement, const FindOptions& options)
{
    if (text.isEmpty())
        return 0;
    // The loop walks from the start of the document to its end, so a backwards option is dropped;
    // from the start it would find nothing.
    FindOptions forwards = options;
    forwards.backwards = false;
    const QTextDocument::FindFlags flags = flagsOf(forwards);
    int replaced = 0;
    QTextCursor edit(&document);
    edit.beginEditBlock();
    QTextCursor at(&document);
    for (;;) {
        QTextCursor found = document.find(text, at, flags);
        if (found.isNull())
            break;
        found.insertText(replacement);
        at = found;  // after the replacement, so a replacement holding the text is not found again
        ++replaced;
    }
    edit.endEditBlock();
    return replaced;
}
