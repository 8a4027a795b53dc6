// The window RPC driven through its controls: levels, parent lists, saves in a row, refusals.
#include "AccountWindowFixture.h"
#include "accounts/windows/RPC.h"
#include "core/windows/fields/EditField.h"
#include "core/windows/fields/NumericEdit.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Enters new accounts at the three levels of the chart, mastro, conto and sottoconto, through the
// window's own controls, then checks the screen and the saved record. The level buttons Option1 to
// Option3 decide which parent list or pair of options is visible, and a saved account becomes a
// parent for the level below without reopening the window. Choosing a level empties the fields, so
// a test picks the level first, then the parent, and types last.
class NewAccountWindow : public AccountWindowTest {
protected:
    void SetUp() override
    {
        AccountWindowTest::SetUp();
        window = show(new RPC);
    }

    QRadioButton* option(const char* name) { return find<QRadioButton>(window, QLatin1String(name)); }
    ListControl* list(const char* name) { return find<ListControl>(window, QLatin1String(name)); }
    EditField* text1() { return find<EditField>(window, QStringLiteral("text1")); }
    NumericEdit* text6() { return find<NumericEdit>(window, QStringLiteral("text6")); }
    QLabel* label7() { return find<QLabel>(window, QStringLiteral("Label7")); }

    // Adds to whatever the fields already hold, so a caller that wants other text after a refusal
    // must clear the field first. Focus ends in text6, which means a later check for focus in
    // text1 proves that the window moved it there.
    void type(const QString& description, const QString& balance = {})
    {
        text1()->setFocus();
        QTest::keyClicks(text1(), description);
        text6()->setFocus();
        QTest::keyClicks(text6(), balance);
    }
    void save() { QTest::mouseClick(find<QPushButton>(window, QStringLiteral("command1")), Qt::LeftButton); }

    QPointer<RPC> window;
};

TEST_F(NewAccountWindow, EachLevelShowsItsOwnChoicesAndEmptiesTheFields)
{
    EXPECT_TRUE(option("Option3")->isChecked());
    EXPECT_TRUE(list("List2")->isVisible());
    EXPECT_FALSE(list("List1")->isVisible());
    EXPECT_EQ(label7()->text(), QStringLiteral("Conto associato"));
    EXPECT_FALSE(option("Option5")->isVisible());
    EXPECT_TRUE(text1()->hasFocus());
    EXPECT_EQ(text1()->maxLength(), 30);
    EXPECT_EQ(list("List2")->shownLines(), (QStringList{"Costi diversi", "Crediti clienti", "Debiti verso fornitori",
                                                        "Imposta Valore Aggiunto", "Ricavi diversi"}));

    type(QStringLiteral("Cassa"), QStringLiteral("10"));
    QTest::mouseClick(option("Option1"), Qt::LeftButton);
    EXPECT_TRUE(option("Option5")->isChecked());
    EXPECT_TRUE(option("Option6")->isVisible());
    EXPECT_FALSE(label7()->isVisible());
    EXPECT_FALSE(list("List1")->isVisible());
    EXPECT_FALSE(list("List2")->isVisible());
    EXPECT_EQ(text1()->text(), QString());
    EXPECT_EQ(text6()->text(), QString());

    // Moves the choice off the default Option5, so that the checks below see a choice made by the
    // user being cleared too.
    QTest::mouseClick(option("Option6"), Qt::LeftButton);
    QTest::mouseClick(option("Option2"), Qt::LeftButton);
    EXPECT_FALSE(option("Option5")->isChecked());
    EXPECT_FALSE(option("Option6")->isChecked());
    EXPECT_TRUE(list("List1")->isVisible());
    EXPECT_EQ(label7()->text(), QStringLiteral("Mastro associato"));
    EXPECT_EQ(list("List1")->shownLines(), (QStringList{"Costi", "Crediti", "Debiti", "Ricavi"}));
}

TEST_F(NewAccountWindow, AMastroThenAContoUnderItThenASottocontoAreSavedInARow)
{
    QTest::mouseClick(option("Option1"), Qt::LeftButton);
    QTest::mouseClick(option("Option6"), Qt::LeftButton);
    type(QStringLiteral("Soci & C."));
    save();
    EXPECT_TRUE(messages.shown.empty());
    // List1 is hidden at the mastro level, yet it must already hold the new mastro for the conto
    // that follows.
    EXPECT_EQ(list("List1")->shownLines().last(), QStringLiteral("Soci & C."));
    EXPECT_EQ(text1()->text(), QString());
    EXPECT_TRUE(text1()->hasFocus());

    QTest::mouseClick(option("Option2"), Qt::LeftButton);
    clickLine(list("List1"), QStringLiteral("Soci & C."));
    type(QStringLiteral("Finanziamenti soci"));
    save();
    // The new conto stands at the end although by name it would come before "Imposta Valore
    // Aggiunto": a save appends to the open list and does not sort it again.
    EXPECT_EQ(list("List2")->shownLines().last(), QStringLiteral("Finanziamenti soci"));

    QTest::mouseClick(option("Option3"), Qt::LeftButton);
    clickLine(list("List2"), QStringLiteral("Finanziamenti soci"));
    type(QStringLiteral("Socio Rossi"), QStringLiteral("1.500,25"));
    save();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(text6()->text(), QString());

    AccountRecord account;
    QString indexKey, code;
    // Looks the account up by its description through index 1; 0 means found, and the call fills
    // in the code and the record.
    ASSERT_EQ(VmxGet(AccountArchive.Handle, 1, ReadMode::Equal, QStringLiteral("Socio Rossi"), indexKey, code, account), 0);
    EXPECT_EQ(code, QStringLiteral("00053"));
    // The key joins the codes of mastro, conto and the account itself, 00051, 00052 and 00053,
    // given out in the order of the three saves.
    EXPECT_EQ(account.SortKey, QStringLiteral("000510005200053"));
    // No kind was chosen for the sottoconto: the value goes back to Option6, picked for the mastro
    // two levels up.
    EXPECT_EQ(account.Nature, QStringLiteral("e"));
    // The dot in "1.500,25" groups thousands and the comma starts the decimals.
    EXPECT_EQ(account.OpeningBalance, 1500.25);
}

TEST_F(NewAccountWindow, ARefusalKeepsTheInputAndGoesBackToTheFieldAtFault)
{
    type(QStringLiteral("Cassa"), QStringLiteral("5"));
    save();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Non è stato associato nessun conto"));
    EXPECT_TRUE(list("List2")->hasFocus());
    EXPECT_EQ(text1()->text(), QStringLiteral("Cassa"));
    // The "5" typed was reformatted with two decimals, and the refusal leaves it in place.
    EXPECT_EQ(text6()->text(), QStringLiteral("5,00"));

    // With a parent chosen the first refusal no longer applies, so the save gets as far as the
    // check for a description already in use.
    clickLine(list("List2"), QStringLiteral("Imposta Valore Aggiunto"));
    text1()->clear();
    type(QStringLiteral("Iva vendite"));
    save();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, QStringLiteral("Descrizione già registrata"));
    EXPECT_TRUE(text1()->hasFocus());
    EXPECT_EQ(text1()->text(), QStringLiteral("Iva vendite"));
}

TEST_F(NewAccountWindow, AnnullaClosesWithoutSaving)
{
    type(QStringLiteral("Mai salvato"));
    QTest::mouseClick(find<QPushButton>(window, QStringLiteral("Command3")), Qt::LeftButton);
    QApplication::processEvents();
    // The pointer turns null only when the window is destroyed, so this asks for more than a
    // hidden window.
    EXPECT_TRUE(window.isNull());
    AccountRecord account;
    QString indexKey, code;
    // Here 1 is the expected result, where a description that exists gives 0: nothing was written.
    EXPECT_EQ(VmxGet(AccountArchive.Handle, 1, ReadMode::Equal, QStringLiteral("Mai salvato"), indexKey, code, account), 1);
}

} // namespace
