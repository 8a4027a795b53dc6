#include "OfficeWindowFixture.h"

#include "core/RunValues.h"
#include "core/windows/lists/LongListControl.h"
#include "core/windows/fields/NumericEdit.h"
#include "office/windows/ETIC.h"
#include "support/LinkSwapper.h"
#include "support/OfficeAccounts.h"
#include "support/TempDataDir.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

class EticWindow : public OfficeWindowTest {
protected:
    void SetUp() override
    {
        OfficeWindowTest::SetUp();
        put("00051", "Verdi Srl", "c");
        put("00052", "Bianchi & Figli", "c");
        put("00053", "Rossi Forniture", "f");
    }

    static void put(const char* code, const char* name, const char* level)
    {
        AccountRecord record;
        record.Name = QString::fromUtf8(name);
        record.Level = QLatin1String(level);
        record.Town = QStringLiteral("Milano");
        ASSERT_EQ(VmxPut(AccountArchive.Handle, QLatin1String(code), record, WriteMode::Write), 0);
    }

    // A file of the user's outside the data directory, which no save may touch.
    QString writeLetter()
    {
        QFile file(outside.filePath(QStringLiteral("lettera.txt")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Letter);
        return file.fileName();
    }
    void expectOutsideUntouched() const
    {
        EXPECT_EQ(QDir(outside.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"lettera.txt"});
        QFile file(outside.filePath(QStringLiteral("lettera.txt")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), Letter);
    }

    static QString shown(QWidget* window, const char* name) { return find<QLineEdit>(window, name)->text(); }
    static bool checked(QWidget* window, const char* name) { return find<QRadioButton>(window, name)->isChecked(); }

    static constexpr const char* Letter = "da non toccare\n";
    QTemporaryDir outside;
};

// The window as it opens: free text, A4 with the custom height disabled, the alignment list at
// "centrato a sinistra", the font "Courier New  10", tab 1 unavailable. The font dialog's choice
// becomes the labels' font; cancelling it keeps the font.
TEST_F(EticWindow, OpensInFreeTextModeAndTakesTheFontDialogsChoice)
{
    auto* window = show(new ETIC);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Etichette"));
    EXPECT_TRUE(checked(window, "Option1"));
    EXPECT_TRUE(checked(window, "Option8"));
    EXPECT_TRUE(checked(window, "Option6"));
    EXPECT_FALSE(find<QWidget>(window, "Option7")->isEnabled());
    EXPECT_FALSE(find<QWidget>(window, "text25")->isEnabled());
    auto* alignment = find<QComboBox>(window, "Combo1");
    EXPECT_EQ(alignment->count(), 9);
    EXPECT_EQ(alignment->currentText(), QStringLiteral("centrato a sinistra"));
    EXPECT_EQ(alignment->itemText(4), QStringLiteral("in basso e centrato"));
    auto* tabs = find<QTabWidget>(window, "TabPro1");
    EXPECT_FALSE(tabs->isTabEnabled(1));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("Anteprima"));
    auto* caption = find<QLabel>(window, "Label2");
    EXPECT_EQ(caption->text(), QStringLiteral("Courier New  10"));

    dialogs.queueAnswer(QString());
    click(window, "command1");
    EXPECT_EQ(caption->text(), QStringLiteral("Courier New  10"));
    dialogs.queueAnswer(QStringLiteral("Arial;12;bi"));
    click(window, "command1");
    EXPECT_EQ(caption->text(), QStringLiteral("Arial  12"));
    // The font's name runs clear of the frames beside it.
    EXPECT_FALSE(caption->geometry().intersects(find<QWidget>(window, "Frame3")->geometry()));
    EXPECT_FALSE(caption->geometry().intersects(find<QWidget>(window, "Frame1")->geometry()));
    EXPECT_TRUE(window->layout().font.bold);
    EXPECT_TRUE(window->layout().font.italic);
    dialogs.queueAnswer(QString());
    click(window, "command1");
    EXPECT_EQ(window->layout().font.name, QStringLiteral("Arial"));
}

// The print command: a number of 0 does nothing at all; then the custom height, the columns and
// the rows, in this order. "A4" after a custom height sets it to 0, "Altezza mm:" again keeps the 0.
TEST_F(EticWindow, ThePrintCommandsChecksInTheirOrder)
{
    auto* window = show(new ETIC);
    click(window, "Option11");
    type(window, "text25", QStringLiteral("250"));
    click(window, "Command4");
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(printer.dialogsShown, 0);

    type(window, "text7", QStringLiteral("5"));
    click(window, "Option8");
    EXPECT_EQ(shown(window, "text25"), QStringLiteral("0"));
    EXPECT_FALSE(find<QWidget>(window, "text25")->isEnabled());
    click(window, "Option11");
    EXPECT_TRUE(find<QWidget>(window, "text25")->isEnabled());
    EXPECT_EQ(shown(window, "text25"), QStringLiteral("0"));
    click(window, "Command4");
    type(window, "text25", QStringLiteral("100"));
    click(window, "Command4");
    type(window, "text1", QStringLiteral("2"));
    click(window, "Command4");
    QStringList texts;
    for (const auto& message : messages.shown) {
        texts << message.text;
        EXPECT_EQ(message.style, 48);
    }
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Non è stato inserita l'altezza del foglio personalizzato"),
                                  QStringLiteral("Non è stato inserito il numero di colonne"),
                                  QStringLiteral("Non è stato inserito il numero di righe")}));

    type(window, "text2", QStringLiteral("2"));
    type(window, "testo1", QStringLiteral("Saluti"));
    printer.dialogAnswers = {true};
    click(window, "Command4");
    ASSERT_EQ(printer.printed.size(), 1u);
    EXPECT_EQ(printer.printed[0].pageCount(), 2);
    EXPECT_NEAR(window->printControl().paperHeight(), 5670, 0.01);
}

// "Clienti" fills tab 1 with the customers in name order, all chosen, the number set to 1; the
// button deselects and selects them all; "Manuale" keeps the lines and makes tab 1 unavailable.
// An address run prints the chosen names.
TEST_F(EticWindow, TheCustomersListAndAnAddressRun)
{
    auto* window = show(new ETIC);
    type(window, "text7", QStringLiteral("4"));
    click(window, "Option2");
    EXPECT_EQ(shown(window, "text7"), QStringLiteral("1"));
    EXPECT_TRUE(checked(window, "Option7"));
    EXPECT_FALSE(find<QWidget>(window, "Option6")->isEnabled());
    EXPECT_FALSE(find<QWidget>(window, "testo1")->isEnabled());
    auto* number = find<QLabel>(window, "Label13");
    EXPECT_EQ(number->text(), QStringLiteral("Numero per nominativo:"));
    EXPECT_LE(number->sizeHint().width(), number->width());  // the caption shows whole
    EXPECT_FALSE(number->geometry().intersects(find<QWidget>(window, "text7")->geometry()));
    auto* tabs = find<QTabWidget>(window, "TabPro1");
    EXPECT_TRUE(tabs->isTabEnabled(1));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Clienti"));
    tabs->setCurrentIndex(1);
    auto* list = find<LongListControl>(window, "List1");
    ASSERT_EQ(list->ListCount(), 2);
    EXPECT_TRUE(list->ListItemText(0).startsWith(QStringLiteral("Bianchi & Figli ")));
    EXPECT_TRUE(list->ListItemText(0).endsWith(QStringLiteral("00052")));
    EXPECT_EQ(list->ListSelectedIndexes(), (QList<int>{0, 1}));

    auto* all = find<QPushButton>(window, "Command6");
    click(window, "Command6");
    EXPECT_TRUE(list->ListSelectedIndexes().isEmpty());
    EXPECT_EQ(all->text(), QStringLiteral("Seleziona tutto"));
    click(window, "Command6");
    EXPECT_EQ(list->ListSelectedIndexes().size(), 2);
    EXPECT_EQ(all->text(), QStringLiteral("Deseleziona tutto"));

    // A click on the second line leaves the first alone: the run prints the first.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
    EXPECT_EQ(list->ListSelectedIndexes(), QList<int>{0});
    type(window, "text1", QStringLiteral("1"));
    type(window, "text2", QStringLiteral("1"));
    click(window, "Command4");  // the printer dialog cancelled: nothing built
    EXPECT_TRUE(window->labelTexts().empty());
    printer.dialogAnswers = {true};
    click(window, "Command4");
    ASSERT_EQ(window->labelTexts().size(), 1u);
    EXPECT_TRUE(window->labelTexts()[0].startsWith(QStringLiteral("Bianchi & Figli\r")));

    click(window, "Option12");
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Fornitori"));
    EXPECT_EQ(list->ListCount(), 1);
    click(window, "Option1");
    EXPECT_FALSE(tabs->isTabEnabled(1));
    EXPECT_EQ(list->ListCount(), 1);
    EXPECT_TRUE(find<QWidget>(window, "testo1")->isEnabled());
    EXPECT_EQ(find<QLabel>(window, "Label13")->text(), QStringLiteral("Numero totale:"));
}

// Saved right after opening and read back; a file whose paper is "1" leaves "A4" with the custom
// height 0 and disabled; a cancelled dialog writes and reads nothing.
TEST_F(EticWindow, LayoutFilesSavedAndOpened)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("fogli.eti"));
    auto* window = show(new ETIC);
    dialogs.queueAnswer(path);
    click(window, "Command2");
    ASSERT_EQ(dialogs.files.size(), 1u);
    EXPECT_EQ(dialogs.files[0].title, QStringLiteral("Salva"));
    EXPECT_EQ(dialogs.files[0].filter, QStringLiteral("*.eti|*.eti"));
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), LabelLayoutBytes(LabelLayout{}));

    QFile other(folder.filePath(QStringLiteral("altro.eti")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("1\r\n 0\r\n3\r\n8\r\n 700 \r\n 360 \r\n 0 \r\n 45 \r\nArial\r\n 12 \r\nTrue\r\nFalse\r\nFalse\r\nFalse\r\n"
                " 7 \r\nRiga, uno\r\n  due\r\n\r\n\r\n\r\n");
    other.close();
    click(window, "Option11");
    type(window, "text25", QStringLiteral("99"));
    dialogs.queueAnswer(other.fileName());
    click(window, "Command3");
    EXPECT_EQ(dialogs.files[1].title, QStringLiteral("Apri"));
    EXPECT_TRUE(checked(window, "Option8"));
    EXPECT_EQ(shown(window, "text25"), QStringLiteral("0"));
    EXPECT_FALSE(find<QWidget>(window, "text25")->isEnabled());
    EXPECT_EQ(shown(window, "text4"), QStringLiteral("36,0"));
    EXPECT_EQ(shown(window, "text6"), QStringLiteral("4,5"));
    EXPECT_EQ(shown(window, "testo2"), QStringLiteral("  due"));
    EXPECT_EQ(find<QLabel>(window, "Label2")->text(), QStringLiteral("Arial  12"));
    EXPECT_EQ(find<QComboBox>(window, "Combo1")->currentIndex(), 7);

    dialogs.queueAnswer(path);
    click(window, "Command2");
    dialogs.queueAnswer(QString());
    click(window, "Command3");
    EXPECT_EQ(shown(window, "testo1"), QStringLiteral("Riga, uno"));
    saved.close();  // the save put a new file in its place
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray again = saved.readAll();
    EXPECT_TRUE(again.endsWith("Riga, uno\r\n  due\r\n\r\n\r\n\r\n"));
    EXPECT_TRUE(again.startsWith("1\r\n 0\r\n3\r\n8\r\n 700 \r\n 360 \r\n 0 \r\n 45 \r\nArial\r\n 12 \r\nTrue\r\n"));
}

// A layout save that cannot be done says so, and writes nothing anywhere: a folder at the name, a
// folder link another account of the office put in the data directory, and that account's link at
// the name outside it.
TEST_F(EticWindow, AFailedLayoutSaveSaysSo)
{
    const QString letter = writeLetter();
    QTemporaryDir folder;
    ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("etichette.eti"))));
    QStringList refused{folder.filePath(QStringLiteral("etichette.eti"))};
    if (CanBecomeAccounts()) {
        ASSERT_TRUE(QFile::link(outside.path(), DataPath + QStringLiteral("Lavori")));
        ASSERT_TRUE(GiveTo(DataPath + QStringLiteral("Lavori"), SecondAccount));
        ASSERT_TRUE(QFile::link(letter, folder.filePath(QStringLiteral("altrui.eti"))));
        ASSERT_TRUE(GiveTo(folder.filePath(QStringLiteral("altrui.eti")), SecondAccount));
        refused << DataPath + QStringLiteral("Lavori/etichette.eti") << folder.filePath(QStringLiteral("altrui.eti"));
    }
    auto* window = show(new ETIC);
    for (const QString& path : refused) {
        messages.shown.clear();
        dialogs.queueAnswer(path);
        click(window, "Command2");
        ASSERT_EQ(messages.shown.size(), 1u) << path.toStdString();
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("Impossibile salvare il file: ") + path);
        EXPECT_EQ(messages.shown[0].style, 48);
        expectOutsideUntouched();
    }
}

// An account of the office saves the layout over another account's read-only file in the folder
// they share: the save says it failed, and the other account's file stays as it was.
TEST_F(EticWindow, ALayoutSaveOverAnotherAccountsReadOnlyFileSaysSo)
{
    if (!CanBecomeAccounts())
        GTEST_SKIP() << "needs the system administrator, to become the office's accounts";
    QTemporaryDir home{TestFolderTemplate()};
    const QString office = home.path() + QStringLiteral("/ufficio");
    ASSERT_TRUE(ShareWithOffice(office));
    const QString path = office + QStringLiteral("/etichette.eti");
    ASSERT_TRUE(RunAsAccount(SecondAccount, home.path(), [&] {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write("altrui\n") == 7 && file.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    }));
    auto* window = show(new ETIC);
    messages.shown.clear();
    dialogs.queueAnswer(path);
    {
        const ActingAs first(FirstAccount);
        ASSERT_TRUE(first.isActing());
        click(window, "Command2");
    }
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Impossibile salvare il file: ") + path);
    EXPECT_EQ(messages.shown[0].style, 48);
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "altrui\n");
}

// Another account watching the data directory swaps the layout's new file for a link the moment it
// appears: the layout still lands at its name as a file of its own, and nothing is said.
TEST_F(EticWindow, ALayoutsNewFileSwappedForALinkNeverLandsAtTheName)
{
    const QString letter = writeLetter();
    const QString path = DataPath + QStringLiteral("etichette.eti");
    auto* window = show(new ETIC);
    for (const QString& prefix : {QStringLiteral("etichette.eti."), QStringLiteral(".etichette.eti-")}) {
        QFile::remove(path);
        messages.shown.clear();
        {
            LinkSwapper other(DataPath, prefix, letter);
            ASSERT_TRUE(other.isWatching());
            dialogs.queueAnswer(path);
            click(window, "Command2");
        }
        EXPECT_EQ(messages.shown.size(), 0u);
        EXPECT_FALSE(QFileInfo(path).isSymLink()) << prefix.toStdString();
        QFile saved(path);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_EQ(saved.readAll(), LabelLayoutBytes(LabelLayout{}));
        expectOutsideUntouched();
    }
}

// Bringing "Anteprima" to the front draws the free text on one sheet with its lines, also in a
// list mode; nothing goes to the printer.
TEST_F(EticWindow, ThePreviewTabShowsTheFreeText)
{
    auto* window = show(new ETIC);
    type(window, "text1", QStringLiteral("2"));
    type(window, "text2", QStringLiteral("3"));
    type(window, "text3", QStringLiteral("70"));
    type(window, "text4", QStringLiteral("36"));
    type(window, "testo1", QStringLiteral("Prova"));
    click(window, "Option2");
    find<QTabWidget>(window, "TabPro1")->setCurrentIndex(2);
    const PageDocument& document = window->printControl().document();
    ASSERT_EQ(document.pageCount(), 1);
    ASSERT_EQ(document.pages[0].boxedTexts.size(), 6u);
    EXPECT_EQ(document.pages[0].boxedTexts[0].text, QStringLiteral("Prova\n\n\n\n"));
    EXPECT_EQ(document.pages[0].rules.size(), 7u);
    EXPECT_TRUE(printer.printed.empty());
}

} // namespace
