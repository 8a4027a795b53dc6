/*
 * Prints a document through PrintControl, writes it with WriteDocumentPdf and reads the text back
 * from the PDF to compare it with the page model, page by page. A second case expects the write to
 * fail. Both follow the same order: start action, printed lines, end action, and only then the
 * write.
 */
#include "core/print/PageRenderer.h"
#include "core/print/PrintControl.h"
#include "support/PdfText.h"
#include "support/WidgetTestApp.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(PdfOutput, PdfTextMatchesThePageModelLineForLineWithColumnsAligned)
{
    // Declared first so that it is destroyed last, after the control.
    WidgetTestApp app;
    PrintControl control;
    control.setTopMarginText(QStringLiteral("20mm"));
    control.setLeftMarginText(QStringLiteral("15mm"));
    control.setPreviewMode(true);
    control.setDocumentAction(PrintControl::ActionStartDocument);
    control.setDocumentFontName(QStringLiteral("Courier New"));
    control.setDocumentFontSize(10);
    const QString rule(78, u'-');
    for (int page = 1; page <= 3; ++page) {
        // The start action already provides page 1, so only pages 2 and 3 ask for a new one.
        if (page > 1)
            control.setDocumentAction(PrintControl::ActionNewPage);
        control.printTextLine(rule);
        control.printTextLine(QStringLiteral("01/02/2026   MASTRINO").leftJustified(70) + QStringLiteral("Pag. ")
            + QString::number(page));
        control.printTextLine(rule);
        for (int row = 1; row <= 40; ++row) {
            // Gives each row its own figures: page 1, row 1 has n = 1037, printed as 00001037 with
            // the amounts 14072.09 and 1000.50.
            const int n = page * 1000 + row * 37;
            control.printTextLine(QString::number(n).rightJustified(8, u'0') + QStringLiteral("  Movimento n. ")
                + QString::number(row).leftJustified(8) + QString::number(n * 13.57, 'f', 2).rightJustified(14)
                + QString::number(n % 7 * 1000.5, 'f', 2).rightJustified(14) + QStringLiteral(" àèìòù€"));
        }
        control.setDocumentFontBold(true);
        control.printTextLine(QStringLiteral("Totale").leftJustified(32) + QStringLiteral("1.234.567,89").rightJustified(14));
        control.setDocumentFontBold(false);
    }
    control.setDocumentAction(PrintControl::ActionEndDocument);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stampa.pdf"));
    ASSERT_TRUE(WriteDocumentPdf(control.document(), path));
    const std::vector<QStringList> pages = PdfPages(path, PdfTextPitch(control.document()));
    // Must hold before the loop, which uses the document's page count to index the vector: page 1
    // is pages[0].
    ASSERT_EQ(static_cast<int>(pages.size()), control.documentPageCount());
    for (int page = 1; page <= control.documentPageCount(); ++page)
        EXPECT_EQ(WithoutBlankLines(pages[page - 1]).join(u'\n').toStdString(),
            OnPaper(control.document(), page).join(u'\n').toStdString())
            << "page " << page;
}

TEST(PdfOutput, AnUnwritablePathIsAFailure)
{
    WidgetTestApp app;
    PrintControl control;
    control.setDocumentAction(PrintControl::ActionStartDocument);
    control.printTextLine(QStringLiteral("x"));
    control.setDocumentAction(PrintControl::ActionEndDocument);
    QTemporaryDir dir;
    // The folder manca is not created inside the temporary one, so the file has nowhere to go.
    EXPECT_FALSE(WriteDocumentPdf(control.document(), dir.filePath(QStringLiteral("manca/stampa.pdf"))));
}

} // namespace
