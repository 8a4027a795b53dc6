// The most-used accounts as a person uses them: F9 in an account field shows them with the account
// chosen most often selected; a choice counts and answers the name, Esc answers nothing.
#include "AccountWindowFixture.h"
#include "accounts/FrequentAccounts.h"
#include "accounts/windows/AccountField.h"
#include "accounts/windows/PickerCalls.h"
#include "core/SearchTexts.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/windows/controls/Controls.h"
#include "shell/windows/MenuDispatcher.h"
#include "support/ChartEntries.h"
#include "support/ModalSteps.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

// Runs the picker of most-used accounts modally and checks its lines, the line selected on
// opening, the answer it returns and the use counts it leaves in the archive. Each test starts
// from four accounts added in an order that is neither that of their names nor that of their
// codes. What happens inside the picker is scripted beforehand through WhenModalShows, because the
// call that opens it returns only after it has closed. The last test leaves the picker call aside
// and measures where the main window places its child windows.
class FrequentAccountsWindow : public AccountWindowTest {
protected:
    void SetUp() override
    {
        AccountWindowTest::SetUp();
        ASSERT_TRUE(PutSampleParties());
        for (const char* name : {"Verdi Spa", "Cassa", "Bianchi & Figli", "Delta Srl"}) {
            QString listed;
            ASSERT_EQ(AddFrequentAccount(QString::fromUtf8(name), listed), FrequentAddResult::Added) << name;
        }
    }

    // Sets a starting count directly in the archive, keyed by account code, so that a test need
    // not choose an account several times. The archive is opened and closed here because its
    // handle is needed only for this one write.
    static void putCount(const char* code, double count)
    {
        OpenFrequentAccountsArchive();
        FrequentAccountRecord entry;
        entry.useCount = count;
        VmxPut(FrequentAccountsArchive.Handle, QString::fromLatin1(code), entry, WriteMode::Write);
        CloseFrequentAccountsArchive();
    }

    // Reads the counts of all listed accounts by name, so that comparing two such maps also
    // reveals a change to an account that should have stayed untouched.
    static std::map<QString, double> counts()
    {
        std::map<QString, double> byName;
        for (const FrequentAccount& entry : FrequentAccounts())
            byName[entry.name] = entry.useCount;
        return byName;
    }

    static ListControl* list(QWidget* picker) { return picker->findChild<ListControl*>(QStringLiteral("List1")); }
};

TEST_F(FrequentAccountsWindow, TheListShowsNamesAndCodesAndSelectsNothingWhileNothingWasChosen)
{
    WhenModalShows([](QWidget* picker) {
        EXPECT_EQ(picker->objectName(), QStringLiteral("RICERCAF"));
        // Lines come in code order, 00052 to 00080, whatever the order of adding. The name is
        // padded to 40 characters and the code follows.
        EXPECT_EQ(list(picker)->shownLines(),
                  (QStringList{QStringLiteral("Bianchi & Figli").leftJustified(40) + QStringLiteral("00052"),
                               QStringLiteral("Verdi Spa").leftJustified(40) + QStringLiteral("00055"),
                               QStringLiteral("Delta Srl").leftJustified(40) + QStringLiteral("00062"),
                               QStringLiteral("Cassa").leftJustified(40) + QStringLiteral("00080")}));
        // The stored item text doubles the ampersand, which makes this name 16 characters instead
        // of 15. Padding to 41 instead of 40 leaves the same 25 blanks, so the code still lines up
        // with the other rows once a single "&" is shown.
        EXPECT_EQ(list(picker)->ListItemText(0), QStringLiteral("Bianchi && Figli").leftJustified(41) + QStringLiteral("00052"));
        EXPECT_EQ(QStringLiteral("Cassa").leftJustified(40).size() + 5, 45);
        EXPECT_EQ(list(picker)->ListSelectedIndex(), -1);
        // Enter must also close the picker here, or the call below would not return.
        QTest::keyClick(list(picker), Qt::Key_Return);
    });
    EXPECT_EQ(ShowFrequentAccountsPicker(), QString());
    EXPECT_EQ(counts()[QStringLiteral("Cassa")], 0) << "Enter with nothing selected counts nothing";
}

TEST_F(FrequentAccountsWindow, TheMostChosenIsSelectedTiesGoToTheLowerCodeAndAChoiceCounts)
{
    putCount("00062", 3);
    putCount("00080", 3);
    putCount("00055", 1);
    const struct {
        const char* way;
        std::function<void(ListControl*)> act;
        QString answer;
        const char* counted;
    } cases[] = {
        {"Enter on the selected line", [](ListControl* l) { QTest::keyClick(l, Qt::Key_Return); }, QStringLiteral("Delta Srl"), "Delta Srl"},
        {"a double click", [](ListControl* l) {
             QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(0)).center());
         }, QStringLiteral("Bianchi & Figli"), "Bianchi & Figli"},
        {"Esc", [](ListControl* l) { QTest::keyClick(l, Qt::Key_Escape); }, QString(), nullptr},
        {"the close box", [](ListControl* l) { l->window()->close(); }, QString(), nullptr},
    };
    // Counts carry over from one case to the next, so only the first sees the tie at 3. Enter then
    // takes Delta Srl to 4, the double click takes Bianchi & Figli from 0 to 1, and row 2 remains
    // the most chosen throughout.
    for (const auto& c : cases) {
        const std::map<QString, double> before = counts();
        WhenModalShows([&](QWidget* picker) {
            EXPECT_EQ(list(picker)->ListSelectedIndex(), 2) << c.way << ": 00062 and 00080 both chosen most, 00062 first";
            c.act(list(picker));
        });
        EXPECT_EQ(ShowFrequentAccountsPicker(), c.answer) << c.way;
        std::map<QString, double> expected = before;
        if (c.counted)
            expected[QString::fromUtf8(c.counted)] += 1;
        EXPECT_EQ(counts(), expected) << c.way;
    }
}

TEST_F(FrequentAccountsWindow, F9PutsTheAnswerIntoTheFieldAndEscEmptiesIt)
{
    putCount("00080", 2);
    auto* window = new QWidget;
    AccountFieldSetup setup;
    setup.searchPicker = QStringLiteral("ricerca6");
    setup.frequentAccounts = true;
    auto* field = MakeControl<AccountField>(window, "text1", setup);
    show(window);
    field->setFocus();
    field->setText(QStringLiteral("Ros"));
    // A marker left in the shared search text; it must survive F9 unchanged.
    SearchPrefixText = QStringLiteral("from an earlier F5");
    WhenModalShows([](QWidget* picker) { QTest::keyClick(list(picker), Qt::Key_Return); });
    QTest::keyClick(field, Qt::Key_F9);
    // Only 00080 has a count, so it is preselected and Enter answers its name, which replaces the
    // typed "Ros" entirely.
    EXPECT_EQ(field->text(), QStringLiteral("Cassa"));
    EXPECT_EQ(SearchPrefixText, QStringLiteral("from an earlier F5")) << "F9 hands nothing over";

    WhenModalShows([](QWidget* picker) { QTest::keyClick(list(picker), Qt::Key_Escape); });
    QTest::keyClick(field, Qt::Key_F9);
    // The empty answer is written to the field as well: Esc does not bring back "Cassa".
    EXPECT_EQ(field->text(), QString());
    window->close();
}

// The window of the most-used accounts stands lower in the main window's area than the other
// child windows: its top at a quarter of the free height, theirs at an eighth.
TEST_F(FrequentAccountsWindow, TheListWindowStandsAQuarterDownTheMainArea)
{
    main->resize(1000, 800);
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
    for (auto [key, divisor] : {std::pair{"d7", 4}, std::pair{"d2", 8}}) {
        DispatchMenuCommand(QString::fromLatin1(key));
        QMdiSubWindow* frame = main->mdiArea()->subWindowList().value(0);
        ASSERT_NE(frame, nullptr) << key;
        // The height left over once the whole frame, title bar included, is taken off. With 400
        // free, the top would be at 100 for d7 and at 50 for d2.
        const int free = main->mdiArea()->viewport()->height() - frame->frameGeometry().height();
        EXPECT_GT(free, 0);
        EXPECT_EQ(frame->y(), free / divisor) << key;
        main->mdiArea()->closeAllSubWindows();
        // Deferred deletions wait for the event loop, which this loop does not return to.
        // Delivering them here keeps a closed frame from being taken as the first subwindow of the
        // next pass.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
