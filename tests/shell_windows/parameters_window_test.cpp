// The parameters window "Parges": what it shows, what "OK" stores and applies at once, what
// "&Annulla" leaves, the workstation's choice and the file "rr".
#include "ShellFixture.h"

#include "core/print/PrintSettings.h"
#include "core/records/ParameterRecord.h"
#include "core/windows/lists/ListControl.h"
#include "core/windows/fields/NumericEdit.h"
#include "shell/DataDirectory.h"
#include "shell/FirstField.h"
#include "shell/ParametersShown.h"
#include "shell/PickedFolder.h"
#include "shell/windows/MenuDispatcher.h"
#include "shell/windows/ShellWindows.h"
#include "shell/windows/WindowRegistry.h"
#include "support/ScriptedSystemDialogs.h"
#include "support/StoredParameters.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

// Drives the window by control names, as a user would. Each helper looks the window up again in
// the registry, so a test may close and reopen it between calls without holding a stale pointer.
// The usual path is storeRecord() to prepare the archive, open(), changes and clicks, then
// storedRecord() and rr() to see what was saved.
class ParametersWindow : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        RegisterShellWindows();
    }

    // Stores `change` applied to the record as the window reads it, as if saved earlier.
    void storeRecord(const std::function<void(ParameterRecord&)>& change)
    {
        // The record is read first, so the fields that `change` doesn't touch go back as they were
        // stored. A failed store ends only this helper; the test goes on and is marked as failed.
        ReadParametersForWindow();
        ParameterRecord record = ParameterArchive.Read;
        change(record);
        ASSERT_EQ(StoreParameterRecord(record), 0);
    }

    // The record as the window reads it from the archive; the live settings stay as they are.
    ParameterRecord storedRecord()
    {
        // ReadParametersForWindow() fills ParameterArchive.Read, the same record that holds the
        // live settings. It is set aside and put back, otherwise a test that looks at the live
        // settings after this call would see the stored ones and prove nothing.
        const ParameterRecord inMemory = ParameterArchive.Read;
        ReadParametersForWindow();
        const ParameterRecord stored = ParameterArchive.Read;
        ParameterArchive.Read = inMemory;
        return stored;
    }

    // Goes through the menu command, as the user does; the result is null when no window came up.
    QWidget* open()
    {
        DispatchMenuCommand("v8");
        return OpenWindow("Parges");
    }

    template <class W>
    W* control(const char* name)
    {
        // The window must be open, and W must be a class the control really has: findChild()
        // matches both the type and the object name.
        auto* found = OpenWindow("Parges")->findChild<W*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // A click, after which windows that closed are gone, as they are by the user's next action.
    void click(const char* name)
    {
        control<QAbstractButton>(name)->click();
        // No event loop runs between two steps of a test, so the deferred deletion of a closed
        // window has to be sent here. Control pointers taken before such a click must not be used
        // after it. A disabled button ignores click().
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // setText() puts the text in whole, past any validator or key filter; the test of the number
    // fields sends single keys for that reason.
    void type(const char* name, const QString& text) { control<QLineEdit>(name)->setText(text); }
    // "(missing)" stands for no value read, so a test can tell that nothing was written.
    QString rr() { return ReadFirstField(program.configPath() + "rr").value_or("(missing)"); }

    // An answer is queued before the click that opens the dialog; an empty one means the dialog
    // was cancelled.
    ScriptedSystemDialogs dialogs;
};

TEST_F(ParametersWindow, SixTabsAndTheStoredSettingsInTheirControls)
{
    storeRecord([](ParameterRecord& r) {
        r.DialogBackgroundOption = 2;
        r.NotesLayout = "2";
        r.ToolbarVisible = 1;
        r.StatusPanelVisible = 0;
        r.MainWindowPicture = 0.5;
        // One number holds the state of three check boxes: 12 ticks Check18 and Check19 and leaves
        // Check17 clear, while Check17 alone is stored as 1 in the next test.
        r.DocumentImageOption = 12;
        r.DocumentImageFormat = 3;
        r.PrintOrientation = 1;
        r.PreviewZoomSetting = "85";
        r.MinimumVatDebit = 25.82;
        r.NonDeductibleToCost = "s";
        r.AlternativePaymentTermsWindow = "0";
        r.SpreadsheetProgramPath = "/usr/bin/localc";
    });
    QWidget* window = open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Parametri di gestione");
    auto* tabs = control<QTabWidget>("TabPro1");
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i)
        captions << tabs->tabText(i);
    EXPECT_EQ(captions, (QStringList{"Ambiente", "Stampante", "Contabile", "Rete", "Excel", "Immagine"}));

    EXPECT_TRUE(control<QRadioButton>("Option19")->isChecked());
    EXPECT_TRUE(control<QRadioButton>("Option4")->isChecked());
    EXPECT_TRUE(control<QCheckBox>("Check1")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("Check11")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("Check21")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("Check17")->isChecked());
    EXPECT_TRUE(control<QCheckBox>("Check18")->isChecked());
    EXPECT_TRUE(control<QCheckBox>("Check19")->isChecked());
    EXPECT_TRUE(control<QRadioButton>("Option9")->isChecked());
    EXPECT_TRUE(control<QRadioButton>("Option11")->isChecked());
    EXPECT_EQ(control<QComboBox>("Combo5")->currentText(), "85");
    EXPECT_EQ(control<QComboBox>("Combo5")->count(), 15);
    // The number 25.82 is shown with a decimal comma; in the other direction "51,65" typed here is
    // stored as 51.65.
    EXPECT_EQ(control<QLineEdit>("text1")->text(), "25,82");
    EXPECT_TRUE(control<QCheckBox>("Check28")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("Check80")->isChecked());
    EXPECT_EQ(control<QLabel>("Label32")->text(), "/usr/bin/localc");
    EXPECT_TRUE(control<QRadioButton>("Option1")->isChecked());
    // Option1 is "Monoutente", under which the button that looks for the server program is
    // disabled.
    EXPECT_FALSE(control<QPushButton>("Command9")->isEnabled());
    EXPECT_TRUE(control<QPushButton>("Command11")->isEnabled());
    auto* fonts = control<ListControl>("List3");
    // ASSERT, because the index is used on the next line and -1 means that no font is selected.
    ASSERT_GE(fonts->ListSelectedIndex(), 0);
    EXPECT_EQ(fonts->ListItemText(fonts->ListSelectedIndex()), "Courier New");
    EXPECT_EQ(control<QLabel>("Label2")->text(),
              "Dopo aver confermato riavviare  il programma per rendere effettiva la scelta");
}

TEST_F(ParametersWindow, OkStoresEveryTabAppliesTheLookAtOnceAndWritesRr)
{
    open();
    click("Option20");
    click("Option4");
    control<QCheckBox>("Check1")->setChecked(false);
    control<QCheckBox>("Check11")->setChecked(false);
    control<QCheckBox>("Check12")->setChecked(true);
    // Zero is not kept in these four fields: the record gets 2 list entries, 1 backup day, font
    // size 10 and 65 lines per page. The margins that follow are stored as typed, 12 and 8, and
    // the print values add "mm" to them.
    type("text100", "0");
    type("text800", "0");
    type("text50", "0");
    type("text51", "0");
    type("text801", "12");
    type("text802", "8");
    click("Option11");
    control<QComboBox>("Combo5")->setCurrentIndex(0);
    type("text1", "51,65");
    control<QCheckBox>("Check28")->setChecked(true);
    control<QCheckBox>("Check25")->setChecked(true);
    control<QCheckBox>("Check17")->setChecked(true);
    click("Option8");
    type("TEXT700", "/srv/immagini");
    // The colour comes back from the dialog as a number in text form and is stored as 255. The
    // answer must be in the queue first, since the dialog opens during the click.
    dialogs.queueAnswer("255");
    click("command8");
    click("command1");
    EXPECT_TRUE(takeMessages().isEmpty());
    EXPECT_EQ(OpenWindow("Parges"), nullptr);

    const ParameterRecord r = storedRecord();
    EXPECT_EQ(r.DialogBackgroundOption, 3);
    EXPECT_EQ(r.NotesLayout, "2");
    EXPECT_EQ(r.ToolbarVisible, 0);
    EXPECT_EQ(r.StatusPanelVisible, 0);
    EXPECT_EQ(r.ShowAgendaAtStart, 1);
    EXPECT_EQ(r.SearchListMaxEntries, 2);
    EXPECT_EQ(r.BackupReminderDays, 1);
    EXPECT_EQ(r.PrintFontSizeSetting, 10);
    EXPECT_EQ(r.LinesPerPageSetting, 65);
    EXPECT_EQ(r.TopMarginMm, 12);
    EXPECT_EQ(r.LeftMarginMm, 8);
    EXPECT_EQ(r.PrintOrientation, 1);
    EXPECT_EQ(r.PreviewZoomSetting, "40");
    // Compared exactly, so the typed text has to come back from the archive as the same double as
    // the literal.
    EXPECT_EQ(r.MinimumVatDebit, 51.65);
    EXPECT_EQ(r.NonDeductibleToCost, "s");
    EXPECT_EQ(r.ReportsToExternalSpreadsheet, 1);
    EXPECT_EQ(r.DocumentImageOption, 1);
    EXPECT_EQ(r.DocumentImageFormat, 2);
    EXPECT_EQ(r.ImagesFolder, "/srv/immagini");
    EXPECT_EQ(r.MainWindowBackColor, 255);
    EXPECT_EQ(r.SearchListShowsPreceding, 0);
    EXPECT_EQ(r.ReservedNumber6, 1);

    // At once: the main window's look and the print values of the next report.
    EXPECT_FALSE(main->findChild<QWidget*>("Picture5")->isVisible());
    EXPECT_FALSE(main->findChild<QWidget*>("XPPanel3")->isVisible());
    EXPECT_EQ(PrintFontSize, 10);
    EXPECT_EQ(PrintLinesPerPage, 65);
    EXPECT_EQ(PrintTopMarginText, "12mm");
    EXPECT_EQ(PrintLeftMarginText, "8mm");
    // storedRecord() put the live record back after its own read, so this 1 was set by "OK" and
    // not by the test's look into the archive.
    EXPECT_EQ(ParameterArchive.Read.PrintOrientation, 1);
    // Neither workstation option was clicked, so the single-user choice is what gets written.
    EXPECT_EQ(rr(), "mono");
}

TEST_F(ParametersWindow, AnnullaAndTheCloseBoxStoreNothingButTheReadIsFresh)
{
    storeRecord([](ParameterRecord& r) {
        r.SearchListMaxEntries = 0;
        r.SearchListShowsPreceding = 1;
    });
    // The live value is made to differ from the stored 1 only after storeRecord(), whose own read
    // would overwrite it. Opening the window must bring the 1 back.
    ParameterArchive.Read.SearchListShowsPreceding = 0;
    open();
    EXPECT_EQ(control<QLineEdit>("text100")->text(), "50");
    // Opening the window turns the stored 0 into 50, not the read from the archive: storedRecord()
    // uses that read and still gives 0 below.
    EXPECT_EQ(ParameterArchive.Read.SearchListMaxEntries, 50);
    EXPECT_EQ(ParameterArchive.Read.SearchListShowsPreceding, 1);
    control<QCheckBox>("Check1")->setChecked(false);
    click("Command2");
    EXPECT_EQ(OpenWindow("Parges"), nullptr);
    EXPECT_EQ(storedRecord().SearchListMaxEntries, 0);
    // 2 was stored before; "OK" would have written 0 for the cleared box.
    EXPECT_EQ(storedRecord().ToolbarVisible, 2);
    EXPECT_EQ(rr(), "(missing)");

    open();
    control<QCheckBox>("Check11")->setChecked(false);
    // This closes the window without click(), so the deferred deletion has to be sent by hand.
    OpenWindow("Parges")->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(storedRecord().StatusPanelVisible, 1);
    EXPECT_TRUE(main->findChild<QWidget*>("XPPanel3")->isVisible());
}

TEST_F(ParametersWindow, UnchosenOptionsKeepTheirStoredValuesAndMissingTextsTakeDefaults)
{
    // The window has no match for these values: no option button for 5, no such font, no "65" in
    // the zoom list and no ticked box for 7.
    storeRecord([](ParameterRecord& r) {
        r.DialogBackgroundOption = 5;
        r.PrintFontSetting = "Carattere che non esiste";
        r.PreviewZoomSetting = "65";
        r.DocumentImageOption = 7;
    });
    open();
    for (const char* style : {"Option5", "Option6", "Option19", "Option20"})
        EXPECT_FALSE(control<QRadioButton>(style)->isChecked()) << style;
    EXPECT_EQ(control<ListControl>("List3")->ListSelectedIndex(), -1);
    EXPECT_EQ(control<QComboBox>("Combo5")->currentIndex(), -1);
    // An index of -1 with a text is possible only in an editable combo box: the stored zoom is
    // shown although the list lacks it, and so survives "OK".
    EXPECT_EQ(control<QComboBox>("Combo5")->currentText(), "65");
    for (const char* box : {"Check17", "Check18", "Check19"})
        EXPECT_FALSE(control<QCheckBox>(box)->isChecked()) << box;
    control<QCheckBox>("Check19")->setChecked(true);  // "Richiesta conferma" alone
    click("command1");
    const ParameterRecord r = storedRecord();
    // With no option button chosen the stored 5 stays, while a font list without a selection gives
    // "Courier New" in place of the unknown name.
    EXPECT_EQ(r.DialogBackgroundOption, 5);
    EXPECT_EQ(r.PrintFontSetting, "Courier New");
    EXPECT_EQ(r.PreviewZoomSetting, "65");
    // The boxes are stored as they stand, so the old 7 is lost: Check19 alone gives 0.
    EXPECT_EQ(r.DocumentImageOption, 0);
}

TEST_F(ParametersWindow, ServerUseNeedsTheServerProgramAndWritesItsFolderIntoRr)
{
    open();
    click("Option2");
    EXPECT_TRUE(control<QPushButton>("Command9")->isEnabled());
    EXPECT_TRUE(control<QLabel>("Label28")->isEnabled());
    // A change on another tab shows whether a refused "OK" stores part of the record. The missing
    // path is found before anything is saved, so the stored 2 stays and "rr" is not written.
    control<QCheckBox>("Check1")->setChecked(false);
    click("command1");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Non è stato inserito il percorso di rete");
    EXPECT_EQ(messages.shown[0].style, 48);
    EXPECT_EQ(messages.shown[0].title, "Errore");
    EXPECT_NE(OpenWindow("Parges"), nullptr);
    EXPECT_EQ(storedRecord().ToolbarVisible, 2);
    EXPECT_EQ(rr(), "(missing)");

    // A cancelled dialog leaves the path; one that answers gives it.
    dialogs.queueAnswer("/srv/studio/ZELPA6-VESTORIA");
    click("Command9");
    ASSERT_EQ(dialogs.files.size(), 1u);
    EXPECT_EQ(dialogs.files[0].initialFolder, "/");
    EXPECT_EQ(dialogs.files[0].filter, "(Zelpa6-Vestoria)|Zelpa6-Vestoria");
    dialogs.queueAnswer("");
    click("Command9");
    EXPECT_EQ(control<QLabel>("Label29")->text(), "/srv/studio/ZELPA6-VESTORIA");
    click("command1");
    // "rr" keeps only the folder, with its final slash. The file was picked in capitals, but on
    // reopening the label is made of the folder and the program's own spelling of the name.
    EXPECT_EQ(rr(), "/srv/studio/");

    // Opened again, the window shows the server; "Monoutente" disables its controls.
    open();
    EXPECT_TRUE(control<QRadioButton>("Option2")->isChecked());
    EXPECT_EQ(control<QLabel>("Label29")->text(), "/srv/studio/Zelpa6-Vestoria");
    click("Option1");
    EXPECT_FALSE(control<QPushButton>("Command9")->isEnabled());
    EXPECT_FALSE(control<QLabel>("Label29")->isEnabled());
    // The path stays readable in the disabled label, yet "OK" then writes "mono": the option
    // decides, not the text.
    EXPECT_EQ(control<QLabel>("Label29")->text(), "/srv/studio/Zelpa6-Vestoria");
    click("command1");
    EXPECT_EQ(rr(), "mono");
}

// "rr" cannot be saved while the parameters can (the configuration folder was moved away since the
// start): the box says the parameters were saved but not "rr", and why. "Monoutente" then closes
// the window, nothing chosen there being lost, while a server path typed stays in the window for
// another try.
TEST_F(ParametersWindow, RrNotSavedIsToldAndOnlyATypedServerPathKeepsTheWindow)
{
    // cleanPath() drops a final slash, so adding "-spostata" names a sibling folder and not an
    // entry inside the configuration folder.
    const QString config = QDir::cleanPath(program.configPath());
    ASSERT_TRUE(QDir().rename(config, config + "-spostata"));
    const struct {
        const char* what;
        bool server;
    } cases[] = {{"Monoutente", false}, {"a server path typed", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The whole list of messages is compared below, so the one from the first case must not
        // remain.
        messages.shown.clear();
        open();
        // The two cases store different days, 45 and 46, so the second can't pass on what the
        // first one saved.
        type("text800", c.server ? "46" : "45");
        if (c.server) {
            click("Option2");
            dialogs.queueAnswer("/srv/studio/Zelpa6-Vestoria");
            click("Command9");
        }
        click("command1");
        EXPECT_EQ(messages.texts(), QStringList{"I parametri sono stati salvati, ma non il file rr. La cartella di configurazione " + config
                                                + " non è più quella trovata all'avvio del programma: è stata spostata o rimossa. "
                                                  "Riavviare il programma."});
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(messages.shown[0].style, 48);
        EXPECT_EQ(storedRecord().BackupReminderDays, c.server ? 46 : 45);
        EXPECT_EQ(ParameterArchive.Read.BackupReminderDays, c.server ? 46 : 45);
        // ASSERT, because the server case goes on to use controls of the window, which must be
        // open for that.
        ASSERT_EQ(OpenWindow("Parges") != nullptr, c.server);
        if (c.server) {
            EXPECT_EQ(control<QLabel>("Label29")->text(), "/srv/studio/Zelpa6-Vestoria");
            // The window that stayed open is closed here with "&Annulla".
            click("Command2");
        }
    }
    // The file must not turn up in the moved folder either.
    EXPECT_FALSE(QFile::exists(config + "-spostata/rr"));
}

TEST_F(ParametersWindow, BrowsingLeavesPathsAndColourAsTheyWereWhenCancelled)
{
    storeRecord([](ParameterRecord& r) { r.MainWindowBackColor = 0x123456; });
    open();
    dialogs.queueAnswer("");
    click("command8");
    dialogs.queueAnswer("");
    click("Command12");
    // With no program chosen yet the dialog starts in "/usr/bin", while the label stays empty
    // after the cancel.
    EXPECT_EQ(dialogs.files.back().initialFolder, "/usr/bin");
    EXPECT_EQ(control<QLabel>("Label32")->text(), "");
    dialogs.queueAnswer("/usr/bin/localc");
    click("Command12");
    EXPECT_EQ(control<QLabel>("Label32")->text(), "/usr/bin/localc");
    // This cancel comes after a choice, so the path chosen before it must be the one that "OK"
    // stores.
    dialogs.queueAnswer("");
    click("Command12");
    click("command1");
    EXPECT_EQ(storedRecord().MainWindowBackColor, 0x123456);
    EXPECT_EQ(storedRecord().SpreadsheetProgramPath, "/usr/bin/localc");
}

TEST_F(ParametersWindow, TheFolderPickerFillsThePathAndACancelLeavesIt)
{
    // Stands in for the folder picker. The zero timer fires as soon as events are processed, gives
    // its answer in PickedDirectoryPath and closes the picker, so the click that waits for it can
    // return. An empty path means cancelled.
    RegisterWindow("SCANN2", [] {
        auto* picker = new QWidget;
        QTimer::singleShot(0, picker, [picker] {
            PickedDirectoryPath = ParameterArchive.Read.ImagesFolder == "/srv/una" ? QString() : QStringLiteral("/srv/una");
            picker->close();
        });
        return picker;
    });
    open();
    ASSERT_TRUE(control<QPushButton>("Command11")->isEnabled());
    click("Command11");
    EXPECT_EQ(control<QLineEdit>("TEXT700")->text(), "/srv/una");
    click("command1");
    open();
    click("Command11");  // the picker opens at the stored folder and is cancelled there
    EXPECT_EQ(control<QLineEdit>("TEXT700")->text(), "/srv/una");
}

TEST_F(ParametersWindow, EntryFieldsOpenTheEditMenuButTheBackupDaysAndImagesFolderNone)
{
    QWidget* window = open();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window->window()));
    // Sends the press to the top-level window at the field's centre, so Qt finds the target as it
    // does for a real mouse, and returns the name of the popup that opened, or an empty text.
    auto rightClick = [&](QWidget* field) {
        QWidget* top = field->window();
        const QPoint at = field->mapTo(top, field->rect().center());
        QCursor::setPos(top->mapToGlobal(at));
        QTest::mousePress(top->windowHandle(), Qt::RightButton, {}, at);
        // The menu is looked for between press and release, and closed before the release, which
        // an open popup would otherwise receive.
        QWidget* popup = QApplication::activePopupWidget();
        const QString shown = popup ? popup->objectName() : QString();
        if (popup)
            popup->close();
        QTest::mouseRelease(top->windowHandle(), Qt::RightButton, {}, at);
        return shown;
    };
    for (const char* field : {"text100", "text800"})
        EXPECT_EQ(rightClick(control<QWidget>(field)), field == QLatin1String("text100") ? "PopMenu1" : "") << field;
    // A field on a hidden tab can't be clicked, so its tab is brought to the front first: 1 is
    // "Stampante", 5 is "Immagine".
    control<QTabWidget>("TabPro1")->setCurrentIndex(1);
    EXPECT_EQ(rightClick(control<QWidget>("text50")), "PopMenu1");
    control<QTabWidget>("TabPro1")->setCurrentIndex(5);
    EXPECT_EQ(rightClick(control<QWidget>("TEXT700")), "");
}

TEST_F(ParametersWindow, NumberFieldsTakeWholeNumbersUpTo32767)
{
    open();
    auto* field = control<NumericEdit>("text51");
    field->setFocus();
    field->clear();
    // The first four digits fit; the 8 would make 32768, one over the limit, and is refused, which
    // leaves 3276.
    QTest::keyClicks(field, "32768");
    EXPECT_EQ(field->text(), "3276");
    field->clear();
    // After the largest value the comma, the 5 (it would make 327675) and the minus are all
    // refused.
    QTest::keyClicks(field, "32767,5-");
    EXPECT_EQ(field->text(), "32767");
}

} // namespace
