#include "PartyWindowFixture.h"

#include "core/archives/ArchiveOpenClose.h"
#include "parties/PaymentTermsTable.h"
#include "parties/windows/REGPAG.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace {

class PaymentTermsWindow : public PartyWindowTest {
protected:
    REGPAG* open(REGPAG::Layout layout = REGPAG::Layout::Frames)
    {
        window = show(new REGPAG(layout));
        return window;
    }

    QRadioButton* option(const char* name) { return find<QRadioButton>(window, QString::fromLatin1(name)); }
    QCheckBox* check(const char* name) { return find<QCheckBox>(window, QString::fromLatin1(name)); }
    ListControl* list() { return find<ListControl>(window, QStringLiteral("List1")); }
    EditField* description() { return find<EditField>(window, QStringLiteral("text1")); }
    void clickOption(const char* name) { QTest::mouseClick(find<QAbstractButton>(window, QString::fromLatin1(name)), Qt::LeftButton, {}, QPoint(6, 6)); }

    static std::vector<const char*> datedRules()
    {
        return {"salto30", "salto60", "salto90", "salto120", "salto150", "giorno10", "giorno15", "giorno20", "giornofm"};
    }

    REGPAG* window = nullptr;
};

// Both layouts open on the terms in description order with the first option of each group but
// the instalments' "1"; REGPAG2 groups its options in frames, REGPAG shows its pictures instead.
TEST_F(PaymentTermsWindow, OpensOnTheTermsInDescriptionOrder)
{
    for (const auto layout : {REGPAG::Layout::Pictures, REGPAG::Layout::Frames}) {
        open(layout);
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Registrazione condizioni pagamento"));
        EXPECT_EQ(list()->shownLines().size(), 10);
        EXPECT_EQ(list()->shownLines().first(), QStringLiteral("Bonifico bancario"));
        EXPECT_EQ(list()->ListSelectedIndex(), -1);
        for (const char* name : {"tipord", "rate1", "salto30", "giornodf"})
            EXPECT_TRUE(option(name)->isChecked()) << name;
        for (const char* name : {"Check1", "Check2", "Check3", "Check4"})
            EXPECT_FALSE(check(name)->isChecked()) << name;
        const bool frames = layout == REGPAG::Layout::Frames;
        EXPECT_EQ(window->findChild<QGroupBox*>(QStringLiteral("Frame3")) != nullptr, frames);
        EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("Image3")) != nullptr, !frames);
        window->close();
    }
}

// The refusals come in their order, each keeping what was typed; a stored term goes to the end of
// the list and empties the field, the options kept for the next term.
TEST_F(PaymentTermsWindow, InsertionChecksInOrderAndAppendsOnlyWhatWasStored)
{
    open();
    click(window, "command1");
    type(window, "text1", "Ri.Ba. 60 gg f.m.");
    check("Check1")->click();
    check("Check4")->click();
    click(window, "command1");
    type(window, "text1", "Nuovo termine");
    click(window, "command1");
    ASSERT_EQ(messages.shown.size(), 3u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Non è stata inserita la descrizione"));
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Errore"));
    EXPECT_EQ(messages.shown[1].text, QStringLiteral("Descrizione già registrata"));
    EXPECT_EQ(messages.shown[2].text, QStringLiteral("Per il mese di Agosto può essere selezionata solo una condizione"));
    EXPECT_EQ(messages.shown[2].style, 48);
    EXPECT_EQ(messages.shown[2].title, QString());
    EXPECT_EQ(messages.beeps, 3);
    EXPECT_EQ(description()->text(), QStringLiteral("Nuovo termine"));
    EXPECT_EQ(list()->ListCount(), 10);

    check("Check1")->click();
    clickOption("tiporb");
    clickOption("rate3");
    clickOption("salto60");
    clickOption("giornofm");
    click(window, "command1");
    EXPECT_EQ(messages.shown.size(), 3u);
    EXPECT_EQ(list()->shownLines().last(), QStringLiteral("Nuovo termine"));
    EXPECT_EQ(description()->text(), QString());
    EXPECT_EQ(QApplication::focusWidget(), description());
    EXPECT_TRUE(option("giornofm")->isChecked());
    const std::optional<PaymentTermsRecord> stored = ReadPaymentTerm(QStringLiteral("Nuovo termine"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Kind, QStringLiteral("rb"));
    EXPECT_EQ(stored->Instalments, 3);
    EXPECT_EQ(stored->FirstInstalment, 2);
    EXPECT_EQ(stored->DueDay, 30);
    EXPECT_EQ(stored->AugustRule, 2);
    EXPECT_EQ(stored->SkipAugust, 0);

    // "&" and a 31st character cannot be typed.
    type(window, "text1", "A&B" + QString(40, u'x'), false);
    EXPECT_EQ(description()->text(), "AB" + QString(28, u'x'));
}

// The term just inserted is the selected line, whatever was chosen before: "&Elimina" then
// deletes that term and no other.
TEST_F(PaymentTermsWindow, TheInsertedTermIsTheSelectedLine)
{
    const struct {
        const char* chosenBefore;  // nullptr: no line chosen
        const char* inserted;
    } cases[] = {
        {nullptr, "Rimessa 45 gg"},
        {"Ri.Ba. 60 gg f.m.", "Ri.Ba. 75 gg f.m."},
        {"Bonifico bancario", "Bonifico a vista"},
    };
    for (const auto& c : cases) {
        open();
        if (c.chosenBefore)
            clickLine(list(), QString::fromUtf8(c.chosenBefore));
        type(window, "text1", c.inserted);
        click(window, "command1");
        EXPECT_EQ(list()->ListSelectedIndex(), list()->ListCount() - 1) << c.inserted;
        EXPECT_EQ(list()->ListItemText(list()->ListSelectedIndex()), QString::fromUtf8(c.inserted));
        click(window, "Command2");
        EXPECT_FALSE(PaymentTermDescriptionTaken(QString::fromUtf8(c.inserted))) << c.inserted;
        if (c.chosenBefore) {
            EXPECT_TRUE(PaymentTermDescriptionTaken(QString::fromUtf8(c.chosenBefore))) << c.chosenBefore;
        }
        EXPECT_TRUE(messages.shown.empty()) << c.inserted;
        window->close();
    }
}

// A write refused by the archive (the table is full) is reported; the description is neither
// listed nor lost.
TEST_F(PaymentTermsWindow, ARefusedWriteKeepsTheDescription)
{
    OpenPaymentTermsArchive();
    PaymentTermsRecord filler;
    for (int n = 11; n <= 2000; ++n) {
        filler.Description = QStringLiteral("T%1").arg(n);
        ASSERT_EQ(VmxPut(PaymentTermsArchive.Handle, QStringLiteral("%1").arg(n, 4, 10, QChar(u'0')), filler, WriteMode::Write), 0);
    }
    ClosePaymentTermsArchive();
    open();
    const int listed = list()->ListCount();
    type(window, "text1", "Ultimo");
    click(window, "command1");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.endsWith(QStringLiteral("Posizione:  1146")));
    EXPECT_EQ(list()->ListCount(), listed);
    EXPECT_EQ(description()->text(), QStringLiteral("Ultimo"));
}

// Showing a term sets the options and the enabling rules from it; "a vista" and the
// description-only box switch the rules as they are clicked.
TEST_F(PaymentTermsWindow, ShowingATermAndClickingFollowTheEnablingRules)
{
    open();
    clickLine(list(), QStringLiteral("Bonifico bancario"));
    EXPECT_EQ(description()->text(), QStringLiteral("Bonifico bancario"));
    EXPECT_TRUE(check("Check3")->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), description());
    for (const char* name : {"tipord", "tiporb", "rate0", "rate4", "salto30", "giornodf", "Check1", "Check2", "Check4"})
        EXPECT_FALSE(window->findChild<QWidget*>(QString::fromLatin1(name))->isEnabled()) << name;

    clickLine(list(), QStringLiteral("Rimessa diretta a vista"));
    EXPECT_FALSE(check("Check3")->isChecked());
    EXPECT_TRUE(option("rate0")->isChecked());
    EXPECT_TRUE(option("giornodf")->isChecked());
    EXPECT_TRUE(option("giornodf")->isEnabled());
    for (const char* name : datedRules())
        EXPECT_FALSE(option(name)->isEnabled()) << name;

    clickLine(list(), QStringLiteral("Ri.Ba. 30/60/90 gg f.m."));
    EXPECT_TRUE(option("tiporb")->isChecked());
    EXPECT_TRUE(option("rate3")->isChecked());
    EXPECT_TRUE(option("giornofm")->isChecked());
    for (const char* name : datedRules())
        EXPECT_TRUE(option(name)->isEnabled()) << name;

    // Description only, then back: every option enabled again, also those "a vista" disables.
    clickOption("rate0");
    EXPECT_TRUE(option("giornodf")->isChecked());
    check("Check3")->click();
    EXPECT_FALSE(option("rate2")->isEnabled());
    check("Check3")->click();
    for (const char* name : datedRules())
        EXPECT_TRUE(option(name)->isEnabled()) << name;
    EXPECT_TRUE(messages.shown.empty());
}

// Deleting asks for a chosen term, refills the list in order and empties the field; a term
// deleted meanwhile by another copy deletes nothing more.
TEST_F(PaymentTermsWindow, DeletionRefillsTheList)
{
    open();
    click(window, "Command2");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Non è stato selezionato nessun pagamento"));
    clickLine(list(), QStringLiteral("Ri.Ba. 60 gg f.m."));
    click(window, "Command2");
    EXPECT_EQ(list()->ListCount(), 9);
    EXPECT_EQ(list()->ListSelectedIndex(), -1);
    EXPECT_EQ(description()->text(), QString());
    EXPECT_FALSE(PaymentTermDescriptionTaken(QStringLiteral("Ri.Ba. 60 gg f.m.")));

    clickLine(list(), QStringLiteral("Ri.Ba. 30 gg f.m."));
    DeletePaymentTerm(QStringLiteral("Ri.Ba. 30 gg f.m."));  // by another copy
    click(window, "Command2");
    EXPECT_EQ(list()->ListCount(), 8);
    EXPECT_EQ(messages.shown.size(), 1u);
}

} // namespace
