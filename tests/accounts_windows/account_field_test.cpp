// The account entry field with the parameters of the generic entry rows (postable accounts on
// F5, completion of postable names, mastri and conti refused on leaving, what leaving runs), and the
// variations the other windows choose: their own handling after a pick, Esc closing the window.
#include "AccountWindowFixture.h"
#include "accounts/SearchPickers.h"
#include "accounts/windows/AccountField.h"
#include "core/windows/controls/Controls.h"
#include "support/ChartEntries.h"
#include "support/FocusSteps.h"
#include "support/ModalSteps.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

namespace {

class AccountFieldTest : public AccountWindowTest {
protected:
    void SetUp() override
    {
        AccountWindowTest::SetUp();
        ParameterArchive.Read.SearchListMaxEntries = 30;
        ParameterArchive.Read.DescriptionAutoComplete = 1;
        ASSERT_TRUE(PutChartEntry({"00081", "BANCA POPOLARE", "s"}));
    }

    // A window holding the field under test and a second field to leave it for; a window of
    // `owner` when given.
    AccountField* fieldWith(AccountFieldSetup setup, QWidget* owner = nullptr)
    {
        if (!setup.leaving)
            setup.leaving = [this] { stored = made->text(); ++stores; };
        window = new QWidget(owner, Qt::Window);
        auto* field = MakeControl<AccountField>(window, "text1", std::move(setup));
        made = field;
        next = MakeControl<EditField>(window, "text2");
        field->setGeometry(10, 10, 200, 24);
        next->setGeometry(10, 40, 200, 24);
        show(window.data());
        field->setFocus();
        return field;
    }

    static AccountFieldSetup entryRow()
    {
        return {.searchPicker = QStringLiteral("ricerca6"),
                .frequentAccounts = true,
                .completion = ::TypeAhead::PostableAccounts,
                .refusedTypes = {QStringLiteral("m"), QStringLiteral("cc")},
                .leaving = {},
                .afterPick = {},
                .escape = {}};
    }

    QString statusHint() const { return main->findChild<QLabel*>(QStringLiteral("Label1"))->text(); }

    QPointer<QWidget> window;
    QPointer<AccountField> made;
    EditField* next = nullptr;
    QString stored = QStringLiteral("before");
    int stores = 0;
};

TEST_F(AccountFieldTest, LeavingStoresANameOfAPostableAccountAndRefusesAnyOtherWithABeep)
{
    const struct {
        const char* text;
        bool accepted;
    } cases[] = {
        {"Iva vendite", true},      // a sottoconto
        {"BANCA POPOLARE", true},
        {"Costi", false},           // a mastro
        {"Costi diversi", false},   // a conto
        {"Iva vend", false},        // no account has that name
        {"", true},
        {" ", true},                // a blank counts as empty
    };
    for (const auto& c : cases) {
        AccountField* field = fieldWith(entryRow());
        stored = QStringLiteral("before");
        field->setText(QString::fromUtf8(c.text));
        const int beeps = messages.beeps;
        LeaveByTab(field);
        EXPECT_EQ(stored, c.accepted ? QString::fromUtf8(c.text) : QStringLiteral("before")) << c.text;
        EXPECT_EQ(messages.beeps - beeps, c.accepted ? 0 : 1) << c.text;
        EXPECT_EQ(field->hasFocus(), !c.accepted) << c.text;
        EXPECT_EQ(field->text(), QString::fromUtf8(c.text)) << "a refused name stays in the field";
        EXPECT_TRUE(messages.shown.empty()) << "no message, only the beep";
        window->close();
    }
}

TEST_F(AccountFieldTest, TheStatusPanelAdvertisesF5WhileTheFieldHasTheFocus)
{
    AccountField* field = fieldWith(entryRow());
    EXPECT_EQ(statusHint(), QStringLiteral("F5 ricerca facilitata"));
    next->setFocus();
    EXPECT_EQ(statusHint(), QString());
    field->setFocus();
    EXPECT_EQ(statusHint(), QStringLiteral("F5 ricerca facilitata"));
}

// The hint goes with the focus wherever the focus goes but to a popup of the field's own: to another
// window (the field's check does not run then: the refused name stays and nothing beeps), to
// another field, which shows its own hint if it has one.
TEST_F(AccountFieldTest, TheHintGoesWithTheFocusAndComesBackWithIt)
{
    AccountField* field = fieldWith(entryRow());
    field->setText(QStringLiteral("Iva vend"));  // no account has that name
    const int beeps = messages.beeps;
    {
        const AnotherWindowActive elsewhere;
        EXPECT_EQ(statusHint(), QString());
    }
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.data()));
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(statusHint(), QStringLiteral("F5 ricerca facilitata"));
    EXPECT_EQ(field->text(), QStringLiteral("Iva vend"));
    EXPECT_EQ(messages.beeps, beeps);

    field->clear();
    auto* other = MakeControl<AccountField>(window.data(), "text3", entryRow());
    other->setGeometry(10, 70, 200, 24);
    other->show();
    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(statusHint(), QStringLiteral("F5 ricerca facilitata"));
    next->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(statusHint(), QString());

    field->setFocus(Qt::TabFocusReason);
    QMenu menu(field);
    menu.addAction(QStringLiteral("Copia"));
    QString whileMenuShows;
    QTimer::singleShot(0, &menu, [&] {
        whileMenuShows = statusHint();
        menu.close();
    });
    menu.exec(field->mapToGlobal(QPoint(0, 0)));
    EXPECT_EQ(whileMenuShows, QStringLiteral("F5 ricerca facilitata"));
}

// "&Annulla" closes the window without the check of the field left: the hint goes all the same.
TEST_F(AccountFieldTest, TheHintGoesWithTheWindowClosedWithoutTheLeaveCheck)
{
    fieldWith(entryRow());
    auto* cancel = MakeControl<QPushButton>(window.data(), "command2", QStringLiteral("&Annulla"));
    QObject::connect(cancel, &QPushButton::clicked, window.data(), &QWidget::close);
    cancel->setGeometry(10, 70, 100, 24);
    cancel->show();
    ASSERT_EQ(statusHint(), QStringLiteral("F5 ricerca facilitata"));
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(statusHint(), QString());
}

// A window of the main window still open when the program ends goes with the main window's own
// controls: the hint it clears as it is hidden finds no status panel to write to.
TEST_F(AccountFieldTest, TheMainWindowEndsWithTheFieldsWindowStillOpen)
{
    fieldWith(entryRow(), main.get());  // torn down after the status panel
    ASSERT_EQ(statusHint(), QStringLiteral("F5 ricerca facilitata"));
    main.reset();
    EXPECT_TRUE(window.isNull());
}

TEST_F(AccountFieldTest, F5HandsTheTextToThePickerAndTakesItsAnswerEvenAnEmptyOne)
{
    AccountField* field = fieldWith(entryRow());
    field->setText(QStringLiteral("Iva"));
    WhenModalShows([&](QWidget* picker) {
        EXPECT_EQ(picker->objectName(), QStringLiteral("ricerca6"));
        EXPECT_EQ(SearchPrefixText, QStringLiteral("Iva"));
        EXPECT_EQ(field->text(), QString()) << "the field is emptied while the picker shows";
        auto* list = picker->findChild<ListControl*>(QStringLiteral("List1"));
        EXPECT_EQ(list->shownLines().value(0), QStringLiteral("Iva acquisti"));
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
    });
    QTest::keyClick(field, Qt::Key_F5);
    EXPECT_EQ(field->text(), QStringLiteral("Iva ad esigibilità differita"));
    EXPECT_EQ(stores, 0) << "the check waits until the field is left";
    LeaveByTab(field);
    EXPECT_EQ(stored, QStringLiteral("Iva ad esigibilità differita"));

    field->setFocus();
    WhenModalShows([](QWidget* picker) { QTest::keyClick(picker->findChild<ListControl*>(), Qt::Key_Escape); });
    QTest::keyClick(field, Qt::Key_F5);
    EXPECT_EQ(field->text(), QString()) << "a picker left without a choice leaves the field empty";
}

TEST_F(AccountFieldTest, AWindowsOwnHandlingRunsAfterAPickAndEscClosesItsWindow)
{
    int picked = 0;
    int left = 0;
    AccountFieldSetup setup = entryRow();
    setup.searchPicker = QStringLiteral("ricerca1");
    setup.afterPick = [&] { ++picked; };
    setup.rule = [] { return std::optional<Refusal>{}; };
    setup.leaving = [&] { ++left; };
    setup.escape = [this] { window->close(); };
    AccountField* field = fieldWith(setup);
    field->setText(QStringLiteral("Cost"));
    WhenModalShows([](QWidget* picker) { QTest::keyClick(picker->findChild<ListControl*>(), Qt::Key_Return); });
    QTest::keyClick(field, Qt::Key_F5);
    EXPECT_EQ(field->text(), QStringLiteral("Costi"));
    EXPECT_EQ(picked, 1);
    LeaveByTab(field);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(stores, 0) << "the window's own rule and handling replace the check";

    field->setFocus();
    QTest::keyClick(field, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

// Typing the name of an account: three letters propose it, and every letter typed over the
// proposed rest takes its place and proposes again; Enter keeps the whole name and leaving
// accepts it.
TEST_F(AccountFieldTest, TypingCompletesPostableNamesWhileTheSettingsAskForIt)
{
    AccountField* field = fieldWith(entryRow());
    QTest::keyClicks(field, QStringLiteral("BAN"));
    EXPECT_EQ(field->text(), QStringLiteral("BANCA POPOLARE"));
    EXPECT_EQ(field->selectedText(), QStringLiteral("CA POPOLARE"));
    QTest::keyClicks(field, QStringLiteral("C"));
    EXPECT_EQ(field->text(), QStringLiteral("BANCA POPOLARE"));
    EXPECT_EQ(field->selectedText(), QStringLiteral("A POPOLARE"));
    QTest::keyClicks(field, QStringLiteral("A"));
    EXPECT_EQ(field->text(), QStringLiteral("BANCA POPOLARE"));
    EXPECT_EQ(field->selectedText(), QStringLiteral(" POPOLARE"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(field->text(), QStringLiteral("BANCA POPOLARE"));
    LeaveByTab(field);
    EXPECT_EQ(stored, QStringLiteral("BANCA POPOLARE"));

    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(field->text(), QStringLiteral("BANCA POPOLARE")) << "Esc adds nothing when it closes nothing";

    field->clear();
    QTest::keyClicks(field, QStringLiteral("Cos"));
    EXPECT_EQ(field->text(), QStringLiteral("Cos")) << "the name after it is a mastro";

    ParameterArchive.Read.DescriptionAutoComplete = 0;
    field->clear();
    QTest::keyClicks(field, QStringLiteral("BAN"));
    EXPECT_EQ(field->text(), QStringLiteral("BAN"));
}

// Letters typed in any case complete a name stored in other letters, which the field shows in its
// own; typed whole in other letters, the name takes its own and leaving accepts it.
TEST_F(AccountFieldTest, TypingInAnyLetterCaseCompletesTheStoredName)
{
    fieldWith(entryRow());
    auto* field = window->findChild<AccountField*>(QStringLiteral("text1"));
    ASSERT_NE(field, nullptr);
    QTest::keyClicks(field, QStringLiteral("ban"));
    EXPECT_EQ(field->text(), QStringLiteral("BANCA POPOLARE"));
    EXPECT_EQ(field->selectedText(), QStringLiteral("CA POPOLARE"));
    QTest::keyClicks(field, QStringLiteral("ca popolare"));
    EXPECT_EQ(field->text(), QStringLiteral("BANCA POPOLARE"));
    EXPECT_EQ(field->selectedText(), QString());
    EXPECT_EQ(field->cursorPosition(), 14);
    LeaveByTab(field);
    EXPECT_EQ(stored, QStringLiteral("BANCA POPOLARE"));

    field->setFocus();
    field->clear();
    QTest::keyClicks(field, QStringLiteral("IVA V"));
    EXPECT_EQ(field->text(), QStringLiteral("Iva vendite"));
    EXPECT_EQ(field->selectedText(), QStringLiteral("endite"));
}

} // namespace
