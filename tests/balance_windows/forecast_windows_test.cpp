// The forecast entry window through its controls: the account named, refused or corrected, and
// what "Registra" stores.
#include "balance/BudgetStore.h"
#include "balance/windows/REGBP.h"
#include "journal_windows/JournalWindowFixture.h"

namespace {

class ForecastWindow : public JournalWindowTest {
protected:
    void SetUp() override
    {
        JournalWindowTest::SetUp();
        ASSERT_TRUE(storeMarch());
    }
    // "Iva acquisti" forecast at 250 in March alone.
    static bool storeMarch()
    {
        MonthlyForecasts stored{};
        stored[3] = 250;
        return WriteForecasts(QStringLiteral("00011"), stored);
    }
    static QLineEdit* month(QWidget* window, int m) { return find<QLineEdit>(window, QStringLiteral("text1(%1)").arg(m)); }
    static double storedMarch() { return ReadForecasts(QStringLiteral("00011")).value_or(MonthlyForecasts{})[3]; }
};

// "Registra", clicked or pressed by Alt+R, stores the amounts shown for the name shown: the name
// refused (by Tab, or a click on an amount), corrected and left, the amounts loaded and one typed
// over are stored; corrected and confirmed from its field, whose forecasts were never read, nothing
// is loaded under the press and nothing stored: the user is told, the focus stays in the name and
// the stored forecasts stay. The refused name confirmed without leaving the field: the beep once,
// the focus there, nothing written.
TEST_F(ForecastWindow, RegistraStoresTheAmountsShownForTheNameShown)
{
    const RefusedMove moves[] = {
        {"Tab", [](QWidget*, QWidget* name) { QTest::keyClick(name, Qt::Key_Tab); }},
        {"a click on March", [](QWidget* window, QWidget*) { QTest::mouseClick(month(window, 3), Qt::LeftButton); }},
    };
    for (const RefusedMove& move : moves) {
        for (const bool left : {false, true}) {
            for (const bool byKey : {false, true}) {
                SCOPED_TRACE(std::string(move.way) + (left ? ", the name left" : ", from the name") + (byKey ? ", Alt+R" : ", a click"));
                auto* window = show(new REGBP);
                auto* name = find<QLineEdit>(window, QStringLiteral("text5"));
                type(window, QStringLiteral("text5"), QStringLiteral("Nessuno"));
                messages.beeps = 0;
                messages.shown.clear();
                move.leave(window, name);
                EXPECT_EQ(messages.beeps, 1);
                ASSERT_EQ(QApplication::focusWidget(), name);
                type(window, QStringLiteral("text5"), QStringLiteral("Iva acquisti"));
                EXPECT_EQ(month(window, 3)->text(), QStringLiteral("0,00"));
                double shown = 250;
                if (left) {
                    QTest::keyClick(name, Qt::Key_Tab);
                    EXPECT_EQ(month(window, 3)->text(), QStringLiteral("250,00"));
                    type(window, QStringLiteral("text1(3)"), QStringLiteral("300"));
                    shown = 300;
                }
                pressRegistra(find<QPushButton>(window, QStringLiteral("command1")), byKey);
                if (left) {
                    EXPECT_TRUE(messages.shown.empty());
                    EXPECT_EQ(messages.beeps, 1);
                    EXPECT_EQ(name->text(), QString());
                } else {
                    ASSERT_EQ(messages.texts(), QStringList{QStringLiteral(
                                  "Le previsioni di Iva acquisti non sono ancora state lette: lasciare il campo Descrizione per leggerle.")});
                    EXPECT_EQ(QApplication::focusWidget(), name);
                    EXPECT_EQ(month(window, 3)->text(), QStringLiteral("0,00"));
                }
                EXPECT_EQ(storedMarch(), shown);
                window->close();
                ASSERT_TRUE(storeMarch());
            }
        }
    }
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "refused, Alt+R" : "refused, a click");
        auto* window = show(new REGBP);
        type(window, QStringLiteral("text5"), QStringLiteral("Nessuno"));
        messages.beeps = 0;
        messages.shown.clear();
        pressRegistra(find<QPushButton>(window, QStringLiteral("command1")), byKey);
        EXPECT_EQ(messages.beeps, 1);
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(QApplication::focusWidget(), find<QWidget>(window, QStringLiteral("text5")));
        EXPECT_EQ(storedMarch(), 250);
        window->close();
    }
}

} // namespace
