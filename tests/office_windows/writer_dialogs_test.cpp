/*
 * Drives the dialogs that the writer window opens: page format, table insertion and circular
 * letters. A dialog blocks the call that opens it, so a test first hands WhenModalShows the steps
 * to run inside the dialog and then opens it. Those steps end with a button or Enter that closes
 * the dialog, which lets the opening call return. The results are then read from the writer, from
 * PaperSizeIndex, which outlives the dialog, or from the pages the printer recorded.
 */
#include "WriterWindowFixture.h"

#include "accounts/windows/AccountField.h"
#include "core/windows/lists/LongListControl.h"
#include "office/windows/WRITE5.h"
#include "office/windows/Write4.h"
#include "office/windows/frmPageDlg.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextTable>

#include <vector>

namespace {

using WriterDialogsTest = WriterWindowTest;

// "Formato foglio": A4 chosen and confirmed gives the page the centimetre texts make.
TEST_F(WriterDialogsTest, PageFormatChosenAndConfirmed)
{
    // The last two numbers are height, then width. 8418 twips at 567 to the centimetre make the
    // 14,85 expected below as the width.
    writer()->control().setPage({1440, 1440, 1440, 1440, 11906, 8418});
    WhenModalShows([this](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Formato pagina"));
        auto* sizes = find<QComboBox>(dialog, QStringLiteral("cboPaperSize"));
        EXPECT_EQ(sizes->count(), 6);
        EXPECT_EQ(sizes->currentText(), QStringLiteral("A4")) << "the size last confirmed, not the document's";
        EXPECT_EQ(find<QLineEdit>(dialog, QStringLiteral("txtPaperWidth"))->text(), QStringLiteral("14,85"))
            << "the document's own values";
        EXPECT_EQ(find<QLabel>(dialog, QStringLiteral("lblMeasurement(3)"))->text(), QStringLiteral("cm"));
        // The list already stands on entry 0, so setting that index again would signal nothing.
        // Emitting the signal stands for the user picking A4 anew, which fills in both measures.
        sizes->activated(0);
        EXPECT_EQ(find<QLineEdit>(dialog, QStringLiteral("txtPaperWidth"))->text(), QStringLiteral("21,00"));
        EXPECT_EQ(find<QLineEdit>(dialog, QStringLiteral("txtPaperHeight"))->text(), QStringLiteral("29,69"));
        QTest::mouseClick(find<QPushButton>(dialog, QStringLiteral("btnOK")), Qt::LeftButton);
    });
    window->zpwrite_dialog1();
    // The page comes from the texts at 567 twips to the centimetre: 21,00 gives 11907, one more
    // than the 11906 of other pages here, and 29,69 gives 16834.
    EXPECT_EQ(writer()->control().pageWidth(), 11907);
    EXPECT_EQ(writer()->control().pageHeight(), 16834);
    EXPECT_EQ(writer()->control().pageMarginL(), 1440);
    EXPECT_EQ(PaperSizeIndex, 0);
}

TEST_F(WriterDialogsTest, PageFormatRefusesAndRecognises)
{
    const PageTwips page{1440, 1440, 1440, 1440, 16837, 11906};
    writer()->control().setPage(page);
    WhenModalShows([this](QWidget* dialog) {
        // Qt delivers focus changes only in the active window. Without this, leaving the width
        // field below would trigger nothing.
        QApplication::setActiveWindow(dialog);
        auto* ok = find<QPushButton>(dialog, QStringLiteral("btnOK"));
        auto* width = find<QLineEdit>(dialog, QStringLiteral("txtPaperWidth"));
        auto* left = find<QLineEdit>(dialog, QStringLiteral("txtLeftMargin"));
        left->setText(QStringLiteral("0,00"));
        EXPECT_FALSE(ok->isEnabled());
        // The margin is made valid again first, so that the width alone turns OK off in the next
        // step.
        left->setText(QStringLiteral("2,54"));
        EXPECT_TRUE(ok->isEnabled());
        width->setText(QStringLiteral("28,90"));
        EXPECT_FALSE(ok->isEnabled());
        // Leaving the width recognises the size typed.
        width->setFocus();
        // A decimal point is taken as well as a comma.
        width->setText(QStringLiteral("21.59"));
        find<QLineEdit>(dialog, QStringLiteral("txtPaperHeight"))->setText(QStringLiteral("27,94"));
        // Both measures must be in place before the focus moves, because recognition compares the
        // pair.
        find<QLineEdit>(dialog, QStringLiteral("txtTopMargin"))->setFocus();
        EXPECT_EQ(find<QComboBox>(dialog, QStringLiteral("cboPaperSize"))->currentText(), QStringLiteral("Lettera"));
        QTest::mouseClick(find<QPushButton>(dialog, QStringLiteral("btnCancel")), Qt::LeftButton);
    });
    window->zpwrite_dialog1();
    EXPECT_EQ(writer()->control().page(), page) << "Annulla changes nothing";
    // The list showed Lettera when Annulla was pressed, yet the confirmed index stays.
    EXPECT_EQ(PaperSizeIndex, 0);
}

// OK, clicked or by Enter from the field, keeps the size the list shows unless a width or height
// was typed since it was last recognised: that one is recognised as leaving the field would.
TEST_F(WriterDialogsTest, PageFormatConfirmedFromAFieldKeepsTheSizeShownOrRecognisesTheOneTyped)
{
    const struct {
        const char* steps;
        std::vector<std::pair<const char*, const char*>> typed;
        // The PaperSizeIndex expected after OK.
        int size;
    } cases[] = {
        {"a letter page typed", {{"txtPaperWidth", "21,59"}, {"txtPaperHeight", "27,94"}}, 3},
        {"a margin typed on an A5 page the list shows as A4", {{"txtLeftMargin", "2,00"}}, 0},
    };
    for (const auto& c : cases) {
        for (const bool byEnter : {false, true}) {
            SCOPED_TRACE(std::string(c.steps) + (byEnter ? ", Enter" : ", OK clicked"));
            // The letter case leaves 3 behind, so each round starts again from A4.
            PaperSizeIndex = 0;
            writer()->control().setPage({1440, 1440, 1440, 1440, 11906, 8418});
            WhenModalShows([&](QWidget* dialog) {
                QApplication::setActiveWindow(dialog);
                QLineEdit* last = nullptr;
                for (const auto& [name, text] : c.typed) {
                    last = find<QLineEdit>(dialog, QString::fromLatin1(name));
                    // The click moves the focus as a user would. Going from width to height leaves
                    // the width while the old height still stands, so the pair is complete only
                    // once the height is typed.
                    QTest::mouseClick(last, Qt::LeftButton);
                    last->selectAll();
                    QTest::keyClicks(last, QString::fromLatin1(text));
                }
                // Enter keeps the focus in the field, so OK itself has to recognise the size.
                if (byEnter)
                    QTest::keyClick(last, Qt::Key_Return);
                else
                    QTest::mouseClick(find<QPushButton>(dialog, QStringLiteral("btnOK")), Qt::LeftButton);
            });
            window->zpwrite_dialog1();
            EXPECT_EQ(PaperSizeIndex, c.size);
        }
    }
}

// "Inserisci tabella": 2 by 2 unless changed; a text beyond the lists stays within them.
TEST_F(WriterDialogsTest, TableDialog)
{
    const std::pair<QString, QString> answers[] = {{QString(), QString()}, {QStringLiteral("abc"), QStringLiteral("500")}};
    // "abc" is no number and leaves 2 rows; 500 columns are cut to 20.
    const std::pair<int, int> tables[] = {{2, 2}, {2, 20}};
    for (int i = 0; i < 2; ++i) {
        WhenModalShows([&, i](QWidget* dialog) {
            auto* rows = find<QComboBox>(dialog, QStringLiteral("combo1"));
            auto* columns = find<QComboBox>(dialog, QStringLiteral("combo2"));
            EXPECT_EQ(rows->count(), 99);
            EXPECT_EQ(columns->count(), 19);
            EXPECT_EQ(rows->currentText(), QStringLiteral("2"));
            if (!answers[i].first.isEmpty()) {
                rows->setEditText(answers[i].first);
                columns->setEditText(answers[i].second);
            }
            QTest::mouseClick(find<QPushButton>(dialog, QStringLiteral("command1")), Qt::LeftButton);
        });
        click("CSCmdBtn15");
        // This is null unless the caret stands in a table, so it also checks that insertion leaves
        // the caret inside the new one.
        QTextTable* table = writer()->textCursor().currentTable();
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->rows(), tables[i].first);
        EXPECT_EQ(table->columns(), tables[i].second);
        // Takes the caret out of the first table, so that the second is not nested in it.
        writer()->moveCursor(QTextCursor::End);
    }
}

// "Invia a ...": every customer chosen at first; OK prints one letter per chosen line.
TEST_F(WriterDialogsTest, CircularLettersChooser)
{
    writer()->InsertField(QStringLiteral("[Città]"));
    WhenModalShows([this](QWidget* dialog) {
        auto* list = find<LongListControl>(dialog, QStringLiteral("List1"));
        ASSERT_EQ(list->ListCount(), 2);
        EXPECT_EQ(list->ListSelectedIndexes().size(), 2);
        auto* select = find<QPushButton>(dialog, QStringLiteral("Command6"));
        // With every line chosen, the button clears the choice and then offers to select all.
        QTest::mouseClick(select, Qt::LeftButton);
        EXPECT_TRUE(list->ListSelectedIndexes().isEmpty());
        EXPECT_EQ(select->text(), QStringLiteral("Seleziona tutto"));
        // Suppliers: none, and the button keeps its caption.
        QTest::mouseClick(find<QRadioButton>(dialog, QStringLiteral("Option12")), Qt::LeftButton);
        EXPECT_EQ(list->ListCount(), 0);
        QTest::mouseClick(find<QPushButton>(dialog, QStringLiteral("command1")), Qt::LeftButton);
        EXPECT_TRUE(dialog->isVisible()) << "OK on an empty list does nothing";
        QTest::mouseClick(find<QRadioButton>(dialog, QStringLiteral("Option2")), Qt::LeftButton);
        // Refilling the list chooses every line again but leaves the caption as the last press set
        // it.
        EXPECT_EQ(select->text(), QStringLiteral("Seleziona tutto"));
        EXPECT_EQ(list->ListSelectedIndexes().size(), 2);
        QTest::mouseClick(find<QPushButton>(dialog, QStringLiteral("command1")), Qt::LeftButton);
    });
    DispatchContextMenuCommand(QStringLiteral("pop6m"));
    ASSERT_EQ(printer.printed.size(), 2u);
    // Letters follow the order of the list: Bianchi Srl of Milano, then Rossi Mario.
    EXPECT_EQ(printer.printed[0].pageText(1), QStringList{QStringLiteral("Milano")});
    EXPECT_EQ(printer.printed[1].pageText(1), QStringList{QStringLiteral("Torino")});
    EXPECT_EQ(window->recipientField()->text(), QStringLiteral("Rossi Mario")) << "the last recipient";
    // The merge reaches the printed pages only; the document keeps its token for the next letter.
    EXPECT_EQ(writer()->PlainText(), QStringLiteral("[Città]"));
}

} // namespace
