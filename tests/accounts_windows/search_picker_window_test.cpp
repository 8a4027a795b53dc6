// The search pickers as a field opens them: the modal tool window, its list from the typed text,
// and the answer of each way out (Enter, a double click, Esc, the close box, an empty list).
#include "AccountWindowFixture.h"
#include "accounts/SearchPickers.h"
#include "accounts/windows/PickerCalls.h"
#include "core/windows/look/Twips.h"
#include "support/ChartEntries.h"
#include "support/ModalSteps.h"

#include <QFontInfo>
#include <QListWidgetItem>

namespace {

// Runs the pickers over the sample parties with a short list limit. The base SetUp comes first;
// the limit and the parties are put in place before a test opens a picker, since both decide which
// lines it shows.
class SearchPickerWindow : public AccountWindowTest {
protected:
    void SetUp() override
    {
        AccountWindowTest::SetUp();
        // With this limit ricerca2 shows three lines for "Rossi" below, while ricerca1 without
        // text shows four. Both expectations move with this value.
        ParameterArchive.Read.SearchListMaxEntries = 3;
        ASSERT_TRUE(PutSampleParties());
    }

    static ListControl* list(QWidget* picker) { return picker->findChild<ListControl*>(QStringLiteral("List1")); }
    static void key(QWidget* picker, Qt::Key key) { QTest::keyClick(list(picker), key); }
    static void doubleClick(QWidget* picker, int line)
    {
        ListControl* lines = list(picker);
        // visualItemRect answers in viewport coordinates, so the double click goes to the viewport
        // and not to the list widget around it.
        QTest::mouseDClick(lines->viewport(), Qt::LeftButton, {}, lines->visualItemRect(lines->item(line)).center());
    }
};

TEST_F(SearchPickerWindow, EachWayOutAnswersTheChosenNameOrNothing)
{
    // ricerca2 answers a name with its padding to 30 characters, so the expected text is padded
    // too; ricerca1 answers the bare name.
    const QString padded = QStringLiteral("Rossini Ugo").leftJustified(30);
    const struct {
        const char* way;
        const char* picker;
        const char* typed;
        std::function<void(QWidget*)> act;
        QString answer;
    } cases[] = {
        {"Enter on the first line", "ricerca2", "Ros", [](QWidget* p) { key(p, Qt::Key_Return); }, QStringLiteral("Rossi Mario").leftJustified(30)},
        {"Down, then Enter", "ricerca2", "Ros", [](QWidget* p) { key(p, Qt::Key_Down); key(p, Qt::Key_Return); }, padded},
        {"a double click", "ricerca2", "Ros", [](QWidget* p) { doubleClick(p, 1); }, padded},
        {"a double click on a name with &", "ricerca1", "Bia", [](QWidget* p) { doubleClick(p, 0); }, QStringLiteral("Bianchi & Figli")},
        {"Enter, 30 characters with &", "ricerca2", "Cos", [](QWidget* p) { key(p, Qt::Key_Return); }, QStringLiteral("Costruzioni Rossi & Figli Srl.")},
        {"Esc", "ricerca2", "Ros", [](QWidget* p) { key(p, Qt::Key_Escape); }, QString()},
        {"the close box", "ricerca1", "", [](QWidget* p) { p->close(); }, QString()},
        {"Enter on an empty list", "ricerca2", "Zz", [](QWidget* p) { key(p, Qt::Key_Return); }, QString()},
    };
    for (const auto& c : cases) {
        // A stale answer is planted before each case, so a way out that should answer nothing
        // fails if the old text comes back.
        PickedSearchText = QStringLiteral("left from before");
        bool shown = false;
        // The step is set before the call, because ShowSearchPicker comes back with the answer and
        // so after the picker has closed.
        WhenModalShows([&](QWidget* picker) {
            shown = true;
            EXPECT_EQ(picker->objectName(), QLatin1String(c.picker));
            c.act(picker);
        });
        EXPECT_EQ(ShowSearchPicker(QLatin1String(c.picker), QString::fromLatin1(c.typed)), c.answer) << c.way;
        // The checks inside the step do not run when no picker appears, and the cases expecting an
        // empty answer would then pass; the flag catches that.
        EXPECT_TRUE(shown) << c.way;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << c.way;
    }
}

TEST_F(SearchPickerWindow, ThePickerIsAModalToolWindowWithoutTitleShowingItsFirstLineSelected)
{
    WhenModalShows([](QWidget* picker) {
        EXPECT_TRUE(picker->windowType() == Qt::Tool);
        EXPECT_EQ(picker->windowModality(), Qt::ApplicationModal);
        EXPECT_EQ(picker->windowTitle().trimmed(), QString());
        EXPECT_EQ(picker->size(), QSize(TwipsToPixelsX(7470), TwipsToPixelsY(2190)));
        ListControl* lines = list(picker);
        // A line is the name padded to 30 characters, one blank, then the town from the 32nd
        // character. The list runs on past the names starting with "Rossi" up to the limit, hence
        // Verdi Spa.
        EXPECT_EQ(lines->shownLines(), (QStringList{QStringLiteral("Rossi Mario").leftJustified(31) + QStringLiteral("Roma"),
                                                    QStringLiteral("Rossini Ugo").leftJustified(31) + QStringLiteral("Pesaro"),
                                                    QStringLiteral("Verdi Spa").leftJustified(31) + QStringLiteral("Napoli")}));
        EXPECT_EQ(lines->ListSelectedIndex(), 0);
        EXPECT_TRUE(QFontInfo(lines->font()).fixedPitch());
        EXPECT_EQ(PickedSearchText, QString()) << "emptied as the picker opens";
        // The step has to close the picker itself, as ShowSearchPicker is still waiting for it.
        key(picker, Qt::Key_Escape);
    });
    PickedSearchText = QStringLiteral("left from before");
    EXPECT_EQ(ShowSearchPicker(QStringLiteral("ricerca2"), QStringLiteral("Rossi")), QString());

    WhenModalShows([](QWidget* picker) {
        EXPECT_EQ(picker->size(), QSize(TwipsToPixelsX(4305), TwipsToPixelsY(2175)));
        EXPECT_EQ(list(picker)->ListCount(), 4) << "the whole chart reads one line more";
        key(picker, Qt::Key_Escape);
    });
    ShowSearchPicker(QStringLiteral("ricerca1"), QString());
}

} // namespace
