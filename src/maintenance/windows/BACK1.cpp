/*
 * Checks the choices made in the window, packs the zip inside startBackup and, for a disc, hands
 * the finished zip to the writer. The writing goes on after startBackup has returned: m_writing
 * keeps the window open meanwhile, and the writer's completed or failed signal leads to setIdle,
 * which frees it again. Company, year and the box for everything feed a proposed file name that
 * the user may still edit. Looking up companies can move the company list's shared read record, so
 * the open company is read back afterwards.
 */
#include "maintenance/windows/BACK1.h"

#include "company/CompanyChoice.h"
#include "core/RunValues.h"
#include "core/ScreenPointer.h"
#include "core/archives/ProgramArchives.h"
#include "core/cdwriter/CdWriterErrors.h"
#include "core/files/OwnFiles.h"
#include "core/messages/ShowMessage.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/EditField.h"
#include "core/windows/fields/FieldInUse.h"
#include "core/windows/dialogs/FolderLists.h"
#include "maintenance/BackupNames.h"
#include "maintenance/BackupSet.h"
#include "maintenance/BackupRun.h"
#include "maintenance/DiscWriter.h"
#include "maintenance/CompanyLookup.h"
#include "maintenance/windows/AutoCompleting.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace {

const QString DiscTempFolder = QStringLiteral("Temp");

// The writer of the window's CD path: one for the run, as the writing library is.
DiscWriter& writer()
{
    // Made at the first call and never deleted, so it outlives the windows that use it. Each
    // window connects with itself as context, and Qt drops those connections when the window is
    // destroyed.
    static DiscWriter* const w = new DiscWriter;
    return *w;
}

} // namespace

BACK1::BACK1()
{
    MakeControlAt<QLabel>(this, "Label1", {240, 120, 2400, 240}, QStringLiteral("Azienda"));
    combo1 = AutoCompleting(MakeControlAt<QComboBox>(this, "combo1", {240, 360, 6600, 315}));
    MakeControlAt<QLabel>(this, "Label2", {7080, 120, 1200, 240}, QStringLiteral("Anno"));
    combo2 = AutoCompleting(MakeControlAt<QComboBox>(this, "combo2", {7080, 360, 1200, 315}));
    MakeControlAt<QLabel>(this, "Label3", {240, 780, 3000, 240}, QStringLiteral("Nome file di backup"));
    text1 = MakeControlAt<EditField>(this, "text1", {240, 1020, 8040, 315});
    m_folderLabels << MakeControlAt<QLabel>(this, "Label4", {240, 1440, 1800, 240}, QStringLiteral("Unità"));
    Drive1 = MakeControlAt<DriveList>(this, "Drive1", {240, 1680, 3000, 315});
    m_folderLabels << MakeControlAt<QLabel>(this, "Label5", {240, 2100, 1800, 240}, QStringLiteral("Directory"));
    Dir1 = MakeControlAt<DirectoryList>(this, "Dir1", {240, 2340, 3000, 2400});
    check2 = MakeControlAt<QCheckBox>(this, "check2", {3480, 1680, 4800, 315}, QStringLiteral("Backup degli archivi comuni"));
    Check1 = MakeControlAt<QCheckBox>(this, "Check1", {3480, 2040, 4800, 315}, QStringLiteral("Multivolume"));
    Check3 = MakeControlAt<QCheckBox>(this, "Check3", {3480, 2400, 4800, 315},
                                      QStringLiteral("Backup di tutti gli archivi della directory di Zelpa 6"));
    Check4 = MakeControlAt<QCheckBox>(this, "Check4", {3480, 2760, 4800, 315}, QStringLiteral("Backup su masterizzatore"));
    m_discLabels << MakeControlAt<QLabel>(this, "Label6", {3480, 3300, 1200, 240}, QStringLiteral("Drive"));
    cboDevices = MakeControlAt<QComboBox>(this, "cboDevices", {3480, 3540, 4800, 315});
    m_discLabels << MakeControlAt<QLabel>(this, "Label7", {3480, 3900, 1200, 240}, QStringLiteral("Velocità"));
    cboWriteSpeed = MakeControlAt<QComboBox>(this, "cboWriteSpeed", {3480, 4140, 1200, 315});
    m_discLabels << MakeControlAt<QLabel>(this, "Label8", {4920, 3900, 3360, 240}, QStringLiteral("Etichetta di volume"));
    text90 = MakeControlAt<EditField>(this, "text90", {4920, 4140, 3360, 315});
    ProgressBar1 = MakeControlAt<QProgressBar>(this, "ProgressBar1", {240, 4920, 8040, 255});
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    Label50 = MakeControlAt<QLabel>(this, "Label50", {240, 5220, 8040, 240});
    command1 = MakeControlAt<QPushButton>(this, "command1", {2520, 5580, 1335, 375}, QStringLiteral("OK"));
    Command2 = MakeControlAt<QPushButton>(this, "Command2", {4560, 5580, 1335, 375}, QStringLiteral("&Annulla"));

    check2->setChecked(true);
    // The zip cannot be spread over several disks.
    Check1->setEnabled(false);
    text90->setMaxLength(32);
    discClicked();

    // A choice by the user emits activated, setCurrentIndex does not: code that sets an index has
    // to call the slot itself, as is done below.
    connect(combo1, &QComboBox::activated, this, &BACK1::chooseCompany);
    connect(combo2, &QComboBox::activated, this, &BACK1::chooseYear);
    connect(Check3, &QCheckBox::clicked, this, &BACK1::everythingClicked);
    connect(Check4, &QCheckBox::clicked, this, &BACK1::discClicked);
    connect(Drive1, &QComboBox::activated, this, &BACK1::driveChosen);
    connect(cboDevices, &QComboBox::activated, this, &BACK1::deviceChosen);
    connect(command1, &QPushButton::clicked, this, &BACK1::startBackup);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    // Half the reported value is shown, so a report of 100 puts the bar at 50. The completed
    // signal fills it, whatever was reported last.
    connect(&writer(), &DiscWriter::progress, this, [this](int value) { ProgressBar1->setValue(value / 2); });
    connect(&writer(), &DiscWriter::completed, this, [this] {
        ProgressBar1->setValue(ProgressBar1->maximum());
        ShowArrowPointer();
        ShowMessage(QStringLiteral("Operazione di scrittura su CD completata"), MessageStyle::Information, QString());
        // The date and the log follow a disc written whole, for what was packed.
        RecordBackupDone(m_discChoice, m_discCompanyName, TodayText);
        setIdle();
    });
    connect(&writer(), &DiscWriter::failed, this, [this](int kind, int code) {
        ShowArrowPointer();
        ShowMessage(DescribeCdWriteError(writer().extendedErrorText(), kind, code), MessageStyle::Exclamation,
                    QStringLiteral("Operazione di scrittura non effettuata causa errore"));
        setIdle();
    });

    for (const QString& name : CompanyNamesInIndexOrder())
        combo1->addItem(name);
    // The scan leaves the company read last in the company list's read record: the open company is
    // read back before it is proposed.
    ReadCurrentCompanyBack();
    const int current = combo1->findText(CompanyArchive.Read.Name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    int last = current;
    // Several entries may bear the same name, and findText gives the first. With the name at
    // entries 2 and 5, last moves from 2 to 5. When the name is not found, current is -1, the loop
    // does not run and no company is proposed.
    for (int i = current + 1; current >= 0 && i < combo1->count(); ++i)
        if (combo1->itemText(i) == CompanyArchive.Read.Name)
            last = i;
    if (last >= 0) {
        combo1->setCurrentIndex(last);
        chooseCompany();
    }
    // chooseCompany has preferred the calendar year; the year open in the program takes its place
    // when the company has it.
    const int year = combo2->findText(CurrentYear);
    if (year >= 0) {
        combo2->setCurrentIndex(year);
        chooseYear();
    }
    fillWriterDevices();
    Dir1->setPath(QDir::homePath());
    Drive1->showDriveOf(Dir1->path());
    applyDesign(FixedDialogDesign(QStringLiteral("Backup archivi"), WindowPlace::Screen, {0, 0, 8520, 6120}));
}

void BACK1::closeEvent(QCloseEvent* event)
{
    // Not while a disc is being written: the buttons wait for its end.
    if (m_writing) {
        // Refusing the close also keeps m_discChoice and m_discCompanyName alive until the
        // completed signal needs them.
        event->ignore();
        return;
    }
    ReadCurrentCompanyBack();
    ProgramWindow::closeEvent(event);
}

// Replaces whatever the field holds, a name typed by hand included. A company name can hold
// characters that startBackup refuses, such as a dot, so they are taken out first.
void BACK1::proposeName(const QString& name)
{
    text1->setText(WithoutRefusedCharacters(name));
}

// An empty company leaves the years and the name as they are. A company without years leaves
// combo2 empty, and startBackup then stops with a beep.
void BACK1::chooseCompany()
{
    if (combo1->currentText().isEmpty())
        return;
    combo2->clear();
    const QStringList years = CompanyYears(CurrentCompanyCode(combo1->currentText(), 1294));
    combo2->addItems(years);
    // Qt makes the first item added to an empty combo box current, so that year stays chosen when
    // the calendar year is not listed.
    const int thisYear = combo2->findText(QString::number(QDate::currentDate().year()));
    if (thisYear >= 0)
        combo2->setCurrentIndex(thisYear);
    proposeName(QStringLiteral("Backup archivi ") + combo1->currentText() + u' ' + combo2->currentText());
}

void BACK1::chooseYear()
{
    proposeName(QStringLiteral("Backup archivi ") + combo1->currentText() + u' ' + combo2->currentText());
}

void BACK1::everythingClicked()
{
    if (Check3->isChecked())
        proposeName(QStringLiteral("Backup archivi directory Zelpa 6"));
    else
        proposeName(QStringLiteral("Backup ") + combo1->currentText() + u' ' + combo2->currentText());
}

// Keeps one group of fields in use: device, speed and volume label when the box is ticked, drive
// and folder when it is not. startBackup reads the same box to decide where the zip goes.
void BACK1::discClicked()
{
    const bool disc = Check4->isChecked();
    ShowFieldInUse(cboDevices, disc);
    ShowFieldInUse(cboWriteSpeed, disc);
    ShowFieldInUse(text90, disc);
    for (QLabel* label : m_discLabels)
        label->setEnabled(disc);
    ShowFieldInUse(Drive1, !disc);
    ShowFieldInUse(Dir1, !disc);
    for (QLabel* label : m_folderLabels)
        label->setEnabled(!disc);
    Check1->setChecked(false);
}

// A file system that cannot be read puts the drive back where the folder list is, silently.
void BACK1::driveChosen()
{
    if (!Dir1->setPath(Drive1->drive()))
        Drive1->showDriveOf(Dir1->path());
}

// The entries keep the order of devices(), so an entry's index is also the one selectDevice gets.
// Sorting or filtering the box would select the wrong device.
void BACK1::fillWriterDevices()
{
    cboDevices->clear();
    m_selectedWriterDevice = -1;
    for (const DiscWriter::Device& d : writer().devices())
        cboDevices->addItem(d.vendor + QStringLiteral(": ") + d.product + u' ' + d.revision);
    if (cboDevices->count() > 0) {
        cboDevices->setCurrentIndex(0);
        deviceChosen();
    } else {
        fillWriteSpeeds();
    }
}

void BACK1::deviceChosen()
{
    const int index = cboDevices->currentIndex();
    // Holds the index of a device the writer accepted, or -1. If entry 1 is refused the value
    // becomes -1, not 1, and startBackup then turns a disc backup down.
    m_selectedWriterDevice = index >= 0 && writer().selectDevice(index) ? index : -1;
    fillWriteSpeeds();
}

void BACK1::fillWriteSpeeds()
{
    cboWriteSpeed->clear();
    const std::vector<int> speeds = WriteSpeedList(m_selectedWriterDevice >= 0 ? writer().maxWriteSpeed() : 0);
    // The number passed to setWriteSpeed travels as item data, the text is for the eye: a speed of
    // 8 shows "8x" and carries 8, while "Default" carries 0.
    if (speeds.empty())
        cboWriteSpeed->addItem(QStringLiteral("Default"), 0);
    for (int n : speeds)
        cboWriteSpeed->addItem(QString::number(n) + u'x', n);
    cboWriteSpeed->setCurrentIndex(0);
}

// Undoes what startBackup sets for a disc, after a write that completed, failed or could not
// begin. Clearing m_writing lets the window close again.
void BACK1::setIdle()
{
    m_writing = false;
    ShowArrowPointer();
    command1->setEnabled(true);
    Command2->setEnabled(true);
    Label50->clear();
    ProgressBar1->setValue(0);
}

// A check that fails returns before any folder or zip is made and leaves the window open for a
// correction. The disc is asked for after a device is known to be selected.
void BACK1::startBackup()
{
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    if (combo1->currentText().isEmpty() || combo2->currentText().isEmpty()) {
        Beep();
        return;
    }
    if (text1->text().isEmpty()) {
        Beep();
        text1->setFocus();
        return;
    }
    if (!BackupNameAllowed(text1->text())) {
        Beep();
        ShowMessage(QStringLiteral("Nel nome del file di backup non è possibile utilizzare i seguenti caratteri:  . * ? < > / | \""),
                    MessageStyle::Exclamation, QStringLiteral("Errore"));
        text1->setFocus();
        return;
    }
    const bool disc = Check4->isChecked();
    if (disc && m_selectedWriterDevice == -1) {
        ShowMessage(QStringLiteral("Non esiste, o non è stato selezionato, un masterizzatore supportato"), MessageStyle::Information,
                    QString());
        return;
    }
    if (disc && !writer().discReady()) {
        ShowMessage(QStringLiteral("Inserire un CD registrabile prima di proseguire"), MessageStyle::Information, QString());
        return;
    }
    const BackupChoice choice{CurrentCompanyCode(combo1->currentText()), combo2->currentText(), check2->isChecked(),
                              Check3->isChecked()};
    // A name typed that no company has packs nothing.
    if (choice.companyCode.isEmpty()) {
        Beep();
        return;
    }
    QString folder = disc ? DataPath + DiscTempFolder : Dir1->path();
    // "/home" becomes "/home/", while the root "/" already ends in a slash and stays as it is.
    if (!folder.endsWith(u'/'))
        folder += u'/';
    const QString zipPath = folder + text1->text() + QStringLiteral(".zip");
    if (disc) {
        Label50->setText(QStringLiteral("Compressione file"));
        Label50->repaint();
        own_files::makeFolder(folder);
    }
    // The zip for a disc is the program's own, in its folder of the data directory.
    const auto reached = disc ? own_files::Reached::Own : own_files::Reached::AsNamed;
    BackupWriteRefusal refusal;
    const int code = RunBackup(
        choice, zipPath,
        [this](int percent) {
            ProgressBar1->setValue(percent);
            // Lets the bar be drawn while the zip is made. User input is held back, so a second
            // click on OK cannot start another backup inside this one.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        },
        reached, &refusal);
    // A write the system refused is told once, by its file and cause; any other failure by the
    // zip's message.
    const QString refused = code == 0 ? QString() : BackupRefusedText(refusal);
    if (code != 0 && refused.isEmpty())
        ShowMessage(BackupZipMessage(code), MessageStyle::Exclamation, QStringLiteral("Zelpa"));
    Beep();
    if (!refused.isEmpty())
        ShowMessage(refused, MessageStyle::Exclamation, QString());
    if (!disc) {
        if (code == 0)
            ShowMessage(QStringLiteral("Operazione effettuata"), MessageStyle::Information, QString());
        else if (refused.isEmpty())
            ShowMessage(QStringLiteral("Il backup non è stato effettuato"), MessageStyle::Exclamation, QString());
    } else if (code != 0) {
        ShowMessage(QStringLiteral("L'operazione di compressione file non è stata effettuata. La scrittura su disco non sarà effettuata."),
                    MessageStyle::Exclamation, QString());
    }
    ProgressBar1->setValue(0);
    Label50->clear();
    // A zip in a folder is finished here and recorded at once; one for a disc waits for the
    // completed signal.
    if (code == 0 && !disc)
        RecordBackupDone(choice, combo1->currentText(), TodayText);
    if (code == 0 && disc) {
        // Copied because the company and year boxes stay usable during the writing and may show
        // something else when it ends.
        m_discChoice = choice;
        m_discCompanyName = combo1->currentText();
        ShowHourglassPointer();
        // Set before beginWrite: set afterwards, it would undo the setIdle of a failure reported
        // during the call and leave the window unable to close.
        m_writing = true;
        command1->setEnabled(false);
        Command2->setEnabled(false);
        Label50->setText(QStringLiteral("Scrittura su disco"));
        writer().setWriteSpeed(cboWriteSpeed->currentData().toInt());
        // True means that the writing has begun, not that it succeeded.
        if (!writer().beginWrite(zipPath, text1->text() + QStringLiteral(".zip"), text90->text())) {
            ShowMessage(QStringLiteral("Disc Write could not be started."), MessageStyle::Stop, QString());
            setIdle();
        }
    }
    ReadCurrentCompanyBack();
}
