// The window STPC: its choices on opening, a print into the preview and one straight to the
// printer, after which the window stays open.
#include "AccountWindowFixture.h"
#include "accounts/windows/STPC.h"
#include "core/print/PrinterPort.h"
#include "core/print/ReportPreview.h"
#include "support/ScriptedPrint.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

using ChartPrintWindow = AccountWindowTest;

TEST_F(ChartPrintWindow, PrintsByMastroOrByNameIntoThePreviewOrToThePrinterAndStaysOpen)
{
    ScriptedPreview preview;
    ScriptedPrinter printer;
    QPointer<STPC> window = show(new STPC);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Stampa Piano dei Conti"));
    EXPECT_TRUE(find<QRadioButton>(window, QStringLiteral("Option2"))->isChecked());
    for (const char* box : {"Check1", "Check2", "Check3"})
        EXPECT_FALSE(find<QCheckBox>(window, QLatin1String(box))->isChecked()) << box;

    auto* ok = find<QPushButton>(window, QStringLiteral("command1"));
    QTest::mouseClick(ok, Qt::LeftButton);  // straight to the printer, by mastro
    ASSERT_EQ(printer.printed.size(), 1u);
    EXPECT_EQ(printer.printed[0].pageText(1)[5], QStringLiteral(" "));
    EXPECT_TRUE(preview.shown.empty());

    QTest::mouseClick(find<QRadioButton>(window, QStringLiteral("Option1")), Qt::LeftButton);
    QTest::mouseClick(find<QCheckBox>(window, QStringLiteral("Check3")), Qt::LeftButton);
    QTest::mouseClick(ok, Qt::LeftButton);  // into the preview, by name
    ASSERT_EQ(preview.shown.size(), 1u);
    EXPECT_TRUE(preview.shown[0].pageText(1)[5].startsWith(QStringLiteral(" Abbuoni su acquisti")));
    EXPECT_EQ(printer.printed.size(), 1u);
    EXPECT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible());
}

} // namespace
