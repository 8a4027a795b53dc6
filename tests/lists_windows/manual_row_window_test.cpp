// The manual-row windows of the yearly lists through their controls.
#include "accounts_windows/AccountWindowFixture.h"
#include "core/RunValues.h"
#include "core/windows/Twips.h"
#include "lists/ManualRows.h"
#include "lists/windows/ManualRowWindow.h"

#include <QPointer>

namespace {

using ManualRowWindows = AccountWindowTest;

// Beside the side panel the window stands in the middle of the width the panel leaves.
TEST_F(ManualRowWindows, CentredBesideTheSidePanel)
{
    QPointer<ManualRowWindow> window = show(new ManualRowWindow(AnnualListKind::Customers));
    const int centred = window->x();
    EXPECT_EQ(window->windowTitle(), "Inserimento manuale nell'elenco clienti");
    window->close();
    SidePanelWidth = 3000;
    window = show(new ManualRowWindow(AnnualListKind::Customers));
    SidePanelWidth = 0;
    EXPECT_EQ(window->x(), centred - TwipsToPixelsX(3000) / 2);
    window->close();
}

// A name accepted in an earlier opening that the close box ended is no choice of the next.
TEST_F(ManualRowWindows, OpeningEmptiesTheHandedOverName)
{
    TheManualRowHandover().name = QStringLiteral("Rossi");
    QPointer<ManualRowWindow> window = show(new ManualRowWindow(AnnualListKind::Customers));
    EXPECT_TRUE(TheManualRowHandover().name.isEmpty());
    TheManualRowHandover().name = QStringLiteral("Rossi");
    window->close();
    EXPECT_TRUE(TheManualRowHandover().name.isEmpty());
}

} // namespace
