// The asset picker as a description field opens it: its list from the typed text, and the answer
// of each way out.
#include "accounts_windows/AccountWindowFixture.h"
#include "accounts/windows/PickerCalls.h"
#include "assets/windows/AssetDescriptionField.h"
#include "assets/windows/AssetWindows.h"
#include "core/windows/controls/Controls.h"
#include "support/FocusSteps.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/windows/look/Twips.h"
#include "support/ModalSteps.h"

namespace {

// Six assets are stored out of alphabetical order, then the picker is opened over them, directly
// through ShowSearchPicker or by F5 in a description field. Because the picker is modal, each test
// hands its steps to WhenModalShows before the call that opens it, and those steps must end with a
// key that closes it, or the call would not return.
class AssetPickerWindow : public AccountWindowTest {
protected:
    void SetUp() override
    {
        AccountWindowTest::SetUp();
        RegisterAssetWindows();
        // Kept below the six stored assets so that the limit really cuts the list; with a larger
        // value the list from "S" would also reach Trapano.
        ParameterArchive.Read.SearchListMaxEntries = 3;
        OpenFixedAssetArchive();
        FixedAssetRecord asset;
        int key = 0;
        for (const char* description : {"Furgone", "Società & Figli", "Tornio", "Trapano", "Tavolo", "Sedia"}) {
            asset.Description = QString::fromUtf8(description);
            // Keys are the position padded to five digits, so Tornio, third in the array, gets
            // "00003", the key the last test expects. Reordering the names changes it.
            ASSERT_EQ(VmxPut(FixedAssetArchive.Handle, QStringLiteral("%1").arg(++key, 5, 10, QChar(u'0')), asset, WriteMode::Insert), 0);
        }
        CloseFixedAssetArchive();
    }

    static ListControl* list(QWidget* picker) { return picker->findChild<ListControl*>(QStringLiteral("List1")); }
    static void key(QWidget* picker, Qt::Key key) { QTest::keyClick(list(picker), key); }
};

TEST_F(AssetPickerWindow, EachWayOutAnswersTheChosenDescriptionOrNothing)
{
    // The list runs by description from the typed text: "Sed" starts at Sedia, so one Down reaches
    // "Società & Figli", while nothing follows "Zz" and Enter has no line to answer.
    const struct {
        const char* way;
        const char* typed;
        std::function<void(QWidget*)> act;
        QString answer;
    } cases[] = {
        {"Enter on the exact description", "Furgone", [](QWidget* p) { key(p, Qt::Key_Return); }, QStringLiteral("Furgone")},
        {"Down, then Enter on a description with &", "Sed", [](QWidget* p) { key(p, Qt::Key_Down); key(p, Qt::Key_Return); },
         QStringLiteral("Società & Figli")},
        {"Esc after moving", "", [](QWidget* p) { key(p, Qt::Key_Down); key(p, Qt::Key_Escape); }, QString()},
        {"Enter on an empty list", "Zz", [](QWidget* p) { key(p, Qt::Key_Return); }, QString()},
    };
    for (const auto& c : cases) {
        // Two cases expect an empty answer, which a picker that never opened could also give; the
        // flag tells them apart.
        bool shown = false;
        WhenModalShows([&](QWidget* picker) {
            shown = true;
            EXPECT_EQ(picker->objectName(), QLatin1String("ricercab"));
            c.act(picker);
        });
        EXPECT_EQ(ShowSearchPicker(QStringLiteral("ricercab"), QString::fromUtf8(c.typed)), c.answer) << c.way;
        EXPECT_TRUE(shown) << c.way;
    }
}

TEST_F(AssetPickerWindow, TheListStartsAtTheTypedTextWithItsFirstLineSelected)
{
    WhenModalShows([](QWidget* picker) {
        EXPECT_EQ(picker->size(), QSize(TwipsToPixelsX(4335), TwipsToPixelsY(2175)));
        ListControl* lines = list(picker);
        // Three lines from the settings, and the read after them.
        EXPECT_EQ(lines->shownLines(), (QStringList{QStringLiteral("Sedia"), QStringLiteral("Società & Figli"),
                                                    QStringLiteral("Tavolo"), QStringLiteral("Tornio")}));
        // Enter without any movement relies on this: it takes the first line.
        EXPECT_EQ(lines->ListSelectedIndex(), 0);
        key(picker, Qt::Key_Escape);
    });
    EXPECT_EQ(ShowSearchPicker(QStringLiteral("ricercab"), QStringLiteral("S")), QString());
}

TEST_F(AssetPickerWindow, TheDescriptionFieldFindsTheAssetOnLeavingOrRightAfterAPick)
{
    for (const bool atOnce : {false, true}) {
        QStringList loaded;
        auto* window = new QWidget(nullptr, Qt::Window);
        auto* field = MakeControl<AssetDescriptionField>(window, "text17", [&](const FoundAsset& a) { loaded << a.key; }, atOnce);
        auto* next = MakeControl<EditField>(window, "text2");
        field->setGeometry(10, 10, 200, 24);
        next->setGeometry(10, 40, 200, 24);
        show(window);
        field->setFocus();

        // No asset bears the text: a beep, no message, the focus back in the field.
        field->setText(QStringLiteral("Torn"));
        // The count runs on through both rounds of the loop, so only the difference is checked.
        const int beeps = messages.beeps;
        LeaveByTab(field);
        EXPECT_EQ(messages.beeps - beeps, 1);
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_TRUE(field->hasFocus());
        EXPECT_TRUE(loaded.isEmpty());

        // F5 from the typed text; the answer is looked up at once or when the field is left.
        WhenModalShows([&](QWidget* picker) {
            EXPECT_EQ(field->text(), QString()) << "emptied while the picker shows";
            // The list from "Torn" begins with Tornio, so Enter alone picks it.
            key(picker, Qt::Key_Return);
        });
        QTest::keyClick(field, Qt::Key_F5);
        EXPECT_EQ(field->text(), QStringLiteral("Tornio"));
        // With atOnce the key is already there before the focus moves; without it the list stays
        // empty until the Tab below.
        EXPECT_EQ(loaded, atOnce ? QStringList{QStringLiteral("00003")} : QStringList()) << atOnce;
        LeaveByTab(field);
        // Only the last key is compared, so a second lookup on leaving would pass when atOnce is
        // set.
        EXPECT_EQ(loaded.last(), QStringLiteral("00003")) << atOnce;
        window->close();
    }
}

} // namespace
