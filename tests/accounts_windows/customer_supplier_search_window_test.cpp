// The window TROVA: searched when the field is left, emptied on entering it or choosing the other
// kind, a chosen line opening the card anew with its name, Esc; the menu offers it only once the
// cards exist.
#include "AccountWindowFixture.h"
#include "accounts/CustomerSupplierSearch.h"
#include "accounts/windows/TROVA.h"
#include "core/windows/fields/EditField.h"
#include "shell/windows/WindowRegistry.h"
#include "support/PartyAccounts.h"

#include <QLabel>
#include <QRadioButton>

#include <functional>

namespace {

// Stands for a customer or supplier card: it takes the name handed over when it loads.
class StandInCard : public QWidget {
public:
    StandInCard()
    {
        setObjectName(QStringLiteral("card"));
        taken = FoundCustomerSupplierName;
        FoundCustomerSupplierName.clear();
        ++loads;
    }
    inline static QString taken;
    inline static int loads = 0;
};

class CustomerSupplierSearchWindow : public AccountWindowTest {
protected:
    void SetUp() override
    {
        AccountWindowTest::SetUp();
        StandInCard::taken.clear();
        StandInCard::loads = 0;
        putParty("00060", "c", "Rossi Mario", "Via Roma 1", "Torino");
        putParty("00061", "c", "Bianchi & Figli", "Via Dante 3", "Milano");
        putParty("00062", "f", "Rossi Forniture", "Via Po 7", "Asti");
    }

    static void putParty(const QString& code, const QString& type, const QString& name, const QString& address, const QString& town)
    {
        ASSERT_EQ(PutPartyAccount(code, type, name, address, town), 0);
    }

    // Types the pattern into the field and leaves it with Tab, as a user does.
    void search(const QString& pattern)
    {
        auto* field = find<EditField>(window, QStringLiteral("text1"));
        QTest::mouseClick(field, Qt::LeftButton);
        ASSERT_TRUE(field->hasFocus());
        field->selectAll();
        QTest::keyClicks(field, pattern);
        QTest::keyClick(field, Qt::Key_Tab);
    }

    QStringList lines() { return find<ListControl>(window, QStringLiteral("List1"))->shownLines(); }

    static QStringList names(const QStringList& shown)
    {
        QStringList found;
        for (const QString& line : shown)
            found << line.left(30).trimmed();
        return found;
    }

    QPointer<TROVA> window;
};

TEST_F(CustomerSupplierSearchWindow, SearchesWhenTheFieldIsLeftAndEmptiesTheListOnEnteringItOrSwitchingKind)
{
    window = show(new TROVA);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Ricerca cliente/fornitore"));
    EXPECT_TRUE(find<QRadioButton>(window, QStringLiteral("Option1"))->isChecked());
    EXPECT_EQ(find<QLabel>(window, QStringLiteral("Label2"))->text().indexOf(QStringLiteral("Indirizzo")), 31);

    search(QStringLiteral("rossi*"));
    EXPECT_EQ(names(lines()), QStringList{"Rossi Mario"});
    search(QStringLiteral("via*"));
    EXPECT_EQ(names(lines()), (QStringList{"Rossi Mario", "Bianchi & Figli"}));  // "&" shown single

    QTest::mouseClick(find<QRadioButton>(window, QStringLiteral("Option2")), Qt::LeftButton);
    EXPECT_TRUE(lines().isEmpty());
    search(QStringLiteral("rossi*"));
    EXPECT_EQ(names(lines()), QStringList{"Rossi Forniture"});

    search(QStringLiteral("["));
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_TRUE(messages.shown.empty());

    // Entering the field empties the list; leaving it empty searches nothing.
    search(QString());
    EXPECT_TRUE(lines().isEmpty());

    QTest::keyClick(find<EditField>(window, QStringLiteral("text1")), Qt::Key_Escape);
    EXPECT_TRUE(window.isNull() || !window->isVisible());
}

// Tab, Shift+Tab or a click into the list: the field left for any other control of the window
// searches, and the list shows what was found.
TEST_F(CustomerSupplierSearchWindow, EveryWayOfLeavingTheFieldSearches)
{
    const struct {
        const char* way;
        std::function<void(QWidget* window)> leave;
    } ways[] = {
        {"Tab", [](QWidget*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }},
        {"Shift+Tab", [](QWidget*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier); }},
        {"a click into the list", [](QWidget* window) {
             QTest::mouseClick(find<ListControl>(window, QStringLiteral("List1"))->viewport(), Qt::LeftButton);
         }},
    };
    window = show(new TROVA);
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        auto* field = find<EditField>(window, QStringLiteral("text1"));
        QTest::mouseClick(field, Qt::LeftButton);
        ASSERT_TRUE(lines().isEmpty());
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("rossi*"));
        way.leave(window);
        EXPECT_FALSE(field->hasFocus());
        EXPECT_EQ(names(lines()), QStringList{"Rossi Mario"});
    }
}

TEST_F(CustomerSupplierSearchWindow, AChosenLineOpensItsCardAnewWithTheNameAsTheCardLooksItUp)
{
    RegisterWindow(QStringLiteral("VISCLI"), [] { return new StandInCard; });
    window = show(new TROVA);
    search(QStringLiteral("*"));
    auto* list = find<ListControl>(window, QStringLiteral("List1"));
    ASSERT_EQ(list->ListCount(), 2);

    const auto choose = [&](int row) {
        const QRect line = list->visualItemRect(list->item(row));
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, line.center());
    };
    choose(1);
    EXPECT_EQ(StandInCard::taken, QStringLiteral("Bianchi & Figli").leftJustified(30));
    EXPECT_TRUE(FoundCustomerSupplierName.isEmpty());
    ASSERT_NE(OpenWindow(QStringLiteral("VISCLI")), nullptr);

    // With the card open, another choice closes it and loads it again for the other customer.
    choose(0);
    EXPECT_EQ(StandInCard::loads, 2);
    EXPECT_EQ(StandInCard::taken, QStringLiteral("Rossi Mario").leftJustified(30));
    EXPECT_FALSE(window.isNull());
}

TEST_F(CustomerSupplierSearchWindow, TheMenuOffersTheSearchOnlyOnceBothCardsExist)
{
    EXPECT_FALSE(IsWindowRegistered(QStringLiteral("TROVA")));
    RegisterWindow(QStringLiteral("VISCLI"), [] { return new StandInCard; });
    EXPECT_FALSE(IsWindowRegistered(QStringLiteral("TROVA")));
    RegisterWindow(QStringLiteral("visforn"), [] { return new StandInCard; });
    EXPECT_TRUE(IsWindowRegistered(QStringLiteral("TROVA")));
}

} // namespace
