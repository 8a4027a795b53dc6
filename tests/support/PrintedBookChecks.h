#pragma once

#include "core/archives/ProgramArchives.h"
#include "core/counters/DefinitivePrint.h"
#include "core/messages/ShowMessage.h"
#include "core/print/PageDocument.h"
#include "support/ScriptedMessages.h"
#include "support/ScriptedPrint.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <optional>

// What the tests of books printed page by page (the journal book, the VAT registers) share.

// Lines as one text, for comparisons whose failures show the lines.
inline std::string Lines(const QStringList& lines)
{
    return lines.join(u'\n').toStdString();
}

// Every page of a document, one after the other.
inline QStringList PageLines(const PageDocument& document)
{
    QStringList all;
    for (int page = 1; page <= document.pageCount(); ++page)
        all += document.pageText(page);
    return all;
}

// The heading company of the printed books: "Azienda di prova" in Forlì.
inline void SetBookCompany()
{
    CompanyArchive.Read.Name = QStringLiteral("Azienda di prova");
    CompanyArchive.Read.Address = QStringLiteral("Via Roma 1");
    CompanyArchive.Read.Town = QStringLiteral("Forlì");
    CompanyArchive.Read.VatNumber = QStringLiteral("01234567890");
}

// A definitive print is recorded only once the printer took its pages: for each way the pages
// may end (the preview closed, the print from the preview or the straight print failing, printed
// from the preview), `reset()` puts the counters back, `print(preview)` runs the definitive print
// with or without the preview, and `stored(recorded)` checks what the counters then hold; a print
// not recorded tells the user so.
template <class Reset, class Print, class Stored>
void CheckDefinitivePrintRecordedOnlyWhenPrinted(ScriptedMessagePresenter& boxes, ScriptedPreview& preview, ScriptedPrinter& printer,
                                                 Reset reset, Print print, Stored stored)
{
    const struct {
        const char* what;
        bool preview;
        bool printFromPreview;
        bool printerFails;
        bool recorded;
    } cases[] = {
        {"the preview closed", true, false, false, false},
        {"the print from the preview failed", true, true, true, false},
        {"the straight print failed", false, false, true, false},
        {"printed from the preview", true, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        boxes.shown.clear();
        preview.printAnswers = {c.printFromPreview};
        printer.failNextPrint = c.printerFails;
        EXPECT_EQ(print(c.preview), c.recorded ? DefinitiveRun::Recorded : DefinitiveRun::NotRecorded);
        stored(c.recorded);
        if (c.recorded) {
            EXPECT_TRUE(boxes.shown.empty());
        } else {
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Stampa non eseguita: la stampa definitiva non è stata registrata."));
            EXPECT_EQ(boxes.shown[0].style, MessageStyle::Information);
        }
    }
}

// The question before a definitive print that does not follow on from the last one: none when
// `asked` is null, else `question` with `asked` in place of its "%1", asked with No as the default;
// the book is printed and recorded when nothing is asked or the answer `answer` is Yes, else
// declined (`done` is what the print answered). Returns whether it was printed.
inline bool CheckSequenceQuestion(const ScriptedMessagePresenter& boxes, const QString& question, const char* asked, int answer,
                                  const std::optional<DefinitiveRun>& done)
{
    if (asked) {
        EXPECT_EQ(boxes.shown.size(), 1u);
        if (!boxes.shown.empty()) {
            EXPECT_EQ(boxes.shown[0].text, question.arg(QString::fromUtf8(asked)));
            EXPECT_EQ(boxes.shown[0].style, MessageStyle::QuestionNo);
        }
    } else {
        EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front().text.toStdString();
    }
    const bool printed = !asked || answer == MessageResult::Yes;
    EXPECT_EQ(done, printed ? DefinitiveRun::Recorded : DefinitiveRun::Declined);
    return printed;
}
