// What the shell does for the entry windows of the subsystems: the purchase invoice and the
// supplier credit note switch each other's command off, and a registered document's image is
// offered as the settings say.
#include "ShellFixture.h"

#include "core/archives/ProgramArchives.h"
#include "shell/windows/DocumentImageOffer.h"
#include "shell/windows/PurchaseEntryToggles.h"

#include <QCoreApplication>
#include <QToolButton>

namespace {

// Because the reading goes through the live main window, a toggle that moved only the menu item or
// only the toolbar button shows up as an unequal pair.
class EntryWindowServices : public ShellTest {
protected:
    // The menu item and the toolbar button of a command, as a person finds them.
    std::pair<bool, bool> enabled(const char* item, int button)
    {
        return {main->findMenuBarItem("mbs1", item)->isEnabled(), main->toolbarButton(button)->isEnabled()};
    }
};

// The four steps act on one main window in sequence, so each row's expectations include what the
// rows before it left behind. The third row, for instance, finds "sb6" on only because the second
// row switched it back on.
TEST_F(EntryWindowServices, EachPurchaseWindowSwitchesTheOthersItemAndButtonOffAndOnAgain)
{
    // A command is enabled only while its window is registered, so without these two lines the
    // first expectations of (true, true) would fail before any toggle ran.
    RegisterFakeWindow("MCFA");
    RegisterFakeWindow("mcca");
    using Both = std::pair<bool, bool>;
    // The effect is crossed: the opening of one window switches off the other's command and leaves
    // its own alone. The first row therefore expects "sb3" still on and "sb6" off.
    const struct {
        const char* step;
        void (*procedure)();
        Both purchaseInvoice;     // "sb3" and button 14
        Both supplierCreditNote;  // "sb6" and button 16
    } steps[] = {
        {"purchase invoice opens", DisableSupplierCreditNoteEntry, {true, true}, {false, false}},
        {"purchase invoice closes", EnableSupplierCreditNoteEntry, {true, true}, {true, true}},
        {"credit note opens", DisablePurchaseInvoiceEntry, {false, false}, {true, true}},
        {"credit note closes", EnablePurchaseInvoiceEntry, {true, true}, {true, true}},
    };
    EXPECT_EQ(enabled("sb3", 14), Both(true, true));
    EXPECT_EQ(enabled("sb6", 16), Both(true, true));
    for (const auto& s : steps) {
        s.procedure();
        EXPECT_EQ(enabled("sb3", 14), s.purchaseInvoice) << s.step;
        EXPECT_EQ(enabled("sb6", 16), s.supplierCreditNote) << s.step;
    }
}

// A command switched on again stays off while its window is not in the program, and one switched
// off stays off when its window comes.
TEST_F(EntryWindowServices, TheTogglesCombineWithWindowsNotYetInTheProgram)
{
    using Both = std::pair<bool, bool>;
    // Nothing is registered yet, so switching on is not enough: the command needs both the switch
    // and the window.
    EnableSupplierCreditNoteEntry();
    EXPECT_EQ(enabled("sb6", 16), Both(false, false));

    // The switch goes off before the window exists, and the registration that follows must not
    // reset it. After the enabling call both conditions hold, and the pair becomes (true, true).
    DisablePurchaseInvoiceEntry();
    RegisterFakeWindow("MCFA");
    EXPECT_EQ(enabled("sb3", 14), Both(false, false));
    EnablePurchaseInvoiceEntry();
    EXPECT_EQ(enabled("sb3", 14), Both(true, true));
}

TEST_F(EntryWindowServices, TheImageOfADocumentIsOfferedAsTheSettingSaysForItsRegister)
{
    RegisterFakeWindow("SCANN");
    // AskYes and AskNo expect the same question and differ only in the queued reply; Capture
    // expects the window without a question.
    enum Outcome { Nothing, Capture, AskYes, AskNo };
    // Options 1, 2 and 3 capture at once for purchases, sales and both; 11, 12 and 13 cover the
    // same registers but ask first. So option 12 with kind 2 asks, while with kind 1 it does
    // nothing. The last row holds values outside this scheme, which must also do nothing.
    const struct {
        int option;
        int kind;  // 1 purchases, 2 sales
        Outcome outcome;
    } cases[] = {
        {0, 1, Nothing},  {0, 2, Nothing},
        {1, 1, Capture},  {1, 2, Nothing},
        {2, 1, Nothing},  {2, 2, Capture},
        {3, 1, Capture},  {3, 2, Capture},
        {11, 1, AskYes},  {11, 1, AskNo},  {11, 2, Nothing},
        {12, 1, Nothing}, {12, 2, AskYes}, {12, 2, AskNo},
        {13, 1, AskYes},  {13, 1, AskNo},  {13, 2, AskYes}, {13, 2, AskNo},
        {13, 0, Nothing}, {4, 1, Nothing}, {10, 2, Nothing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "option " << c.option << ", kind " << c.kind << ", outcome " << c.outcome);
        ParameterArchive.Read.DocumentImageOption = std::int16_t(c.option);
        ImageRegisterKind = std::int16_t(c.kind);
        // Starting at 1 makes the Nothing and AskNo rows meaningful: they pass only if the call
        // itself puts the flag back to 0.
        ImageCaptureRequested = 1;  // left from an earlier document
        // The reply has to be waiting before the call. It is queued only for rows that ask, so an
        // empty queue at the end of the row proves the question used it.
        if (c.outcome == AskYes || c.outcome == AskNo)
            messages.queueAnswer(c.outcome == AskYes ? MessageResult::Yes : MessageResult::No);

        OfferDocumentImageCapture();

        const bool asked = c.outcome == AskYes || c.outcome == AskNo;
        const bool captured = c.outcome == Capture || c.outcome == AskYes;
        ASSERT_EQ(messages.shown.size(), asked ? 1u : 0u);
        if (asked) {
            EXPECT_EQ(messages.shown[0].text, QStringLiteral("Registrare l'immagine del documento?"));
            EXPECT_EQ(messages.shown[0].style, 36);
            EXPECT_EQ(messages.shown[0].title, QString());
        }
        EXPECT_EQ(ImageCaptureRequested, captured ? 1 : 0);
        ASSERT_EQ(FakeWindow::log().size(), captured ? 1u : 0u);
        if (captured) {
            EXPECT_EQ(FakeWindow::log()[0].name, QStringLiteral("SCANN"));
            EXPECT_TRUE(FakeWindow::log()[0].modal);
        }
        EXPECT_TRUE(messages.answers.empty());
        // The messages and the window log gather over the rows, so both are emptied to keep the
        // expected counts at 0 or 1 for the next one.
        messages.shown.clear();
        FakeWindow::log().clear();
        // No event loop runs between rows, so a window waiting for its deferred deletion would
        // otherwise live on into the next one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(EntryWindowServices, WithoutTheImageWindowTheOfferAsksNothingAndShowsNothing)
{
    for (int kind : {1, 2}) {
        // With the window registered, option 13 would ask for either kind, so the silence here
        // comes from the absent window alone.
        ParameterArchive.Read.DocumentImageOption = 13;
        ImageRegisterKind = std::int16_t(kind);
        ImageCaptureRequested = 1;
        OfferDocumentImageCapture();
        EXPECT_EQ(ImageCaptureRequested, 0);
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_TRUE(FakeWindow::log().empty());
    }
    // Option 3 takes the path without a question; the kind is still 2 from the last turn of the
    // loop, a pair that would otherwise capture at once.
    ParameterArchive.Read.DocumentImageOption = 3;
    OfferDocumentImageCapture();
    EXPECT_EQ(ImageCaptureRequested, 0);
    EXPECT_TRUE(FakeWindow::log().empty());
}

} // namespace
