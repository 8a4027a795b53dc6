/*
 * Runs small reports with the preview chosen and checks the window that opens, the pages that
 * reach the scripted printer and the outcome the report gets back. The preview is modal and holds
 * up finish(), so the steps that drive it are queued on a zero timer beforehand and run in the
 * window's own event loop. Presenter and printer are not handed to the report; each test just
 * keeps them alive while its reports run.
 */
#include "core/print/PrintSettings.h"
#include "core/print/PrinterPort.h"
#include "core/print/ReportPreview.h"
#include "core/print/ReportSequence.h"
#include "core/windows/printing/WidgetPreviewPresenter.h"
#include "support/WidgetTestApp.h"
#include "support/ScriptedPrint.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

const QString Rule = QString(30, u'=');

// Writes a report of `items` one-line items with the preview chosen; while the preview is open,
// notes its page count and presses `key`. `outcome` takes what the report got back.
QString previewReport(int items, Qt::Key key, PrintOutcome* outcome = nullptr)
{
    QString pageCount;
    // Must be queued before finish(), which returns only once the preview is closed. The captured
    // locals are still alive then, and a failed ASSERT leaves the lambda alone, not the test.
    QTimer::singleShot(0, [&] {
        QWidget* window = QApplication::activeModalWidget();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->objectName(), QStringLiteral("ANTEP"));
        pageCount = window->findChild<QLabel*>(QStringLiteral("Label5"))->text();
        QTest::keyClick(window, key);
    });
    ReportSequence report(true, [](int page) { return QStringList{Rule, QStringLiteral("Pag. %1").arg(page), Rule}; },
        Rule);
    report.begin();
    for (int i = 1; i <= items; ++i)
        report.printItem({QStringLiteral("riga %1").arg(i)});
    const PrintOutcome got = report.finish({QStringLiteral("Totale")});
    if (outcome)
        *outcome = got;
    return pageCount;
}

TEST(ReportPreviewWindow, AThreePageReportShowsOneOfThreeAndPrintsOnEnterOnly)
{
    WidgetTestApp app;
    WidgetPreviewPresenter presenter;
    ScriptedPrinter printer;
    PrintLinesPerPage = 6;  // 3 heading lines and 4 items a page

    // Ten items at four a page make pages of 4, 4 and 2, hence three.
    EXPECT_EQ(previewReport(10, Qt::Key_Escape), QStringLiteral("1/3"));
    EXPECT_TRUE(printer.printed.empty());

    EXPECT_EQ(previewReport(10, Qt::Key_Return), QStringLiteral("1/3"));
    ASSERT_EQ(printer.printed.size(), 1u);
    const PageDocument& printed = printer.printed[0];
    ASSERT_EQ(printed.pageCount(), 3);
    for (int page = 1; page <= 3; ++page)
        EXPECT_EQ(printed.pageText(page).mid(0, 3), (QStringList{Rule, QStringLiteral("Pag. %1").arg(page), Rule}));
    // Past the three heading lines, the last page holds the two items left over, the total and the
    // closing rule.
    EXPECT_EQ(printed.pageText(3).mid(3), (QStringList{"riga 9", "riga 10", "Totale", Rule}));
}

TEST(ReportPreviewWindow, TheReportLearnsWhetherThePreviewPrintedIt)
{
    WidgetTestApp app;
    WidgetPreviewPresenter presenter;
    ScriptedPrinter printer;
    // Starts as Printed, so that the first check passes only if the closed preview really reports
    // NotPrinted.
    PrintOutcome outcome = PrintOutcome::Printed;

    previewReport(2, Qt::Key_Escape, &outcome);
    EXPECT_EQ(outcome, PrintOutcome::NotPrinted) << "closed";

    previewReport(2, Qt::Key_Return, &outcome);
    EXPECT_EQ(outcome, PrintOutcome::Printed);

    printer.failNextPrint = true;
    previewReport(2, Qt::Key_Return, &outcome);
    EXPECT_EQ(outcome, PrintOutcome::NotPrinted) << "the print failed";

    // "S&tampante" with the printer choice cancelled leaves the preview open; then it is closed.
    QTimer::singleShot(0, [] {
        QWidget* window = QApplication::activeModalWidget();
        ASSERT_NE(window, nullptr);
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
        // The click has returned and the same window is still the modal one.
        EXPECT_EQ(QApplication::activeModalWidget(), window);
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("command3")), Qt::LeftButton);
    });
    ReportSequence report(true, [](int) { return QStringList{Rule}; }, Rule);
    report.begin();
    EXPECT_EQ(report.finish({}), PrintOutcome::NotPrinted) << "printer choice cancelled, then closed";
    // Of the four reports only the second was printed; the failed one leaves no document either.
    EXPECT_EQ(printer.printed.size(), 1u);
}

} // namespace
