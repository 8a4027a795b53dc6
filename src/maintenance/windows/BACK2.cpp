/*
 * Takes a backup zip and a destination from the user and runs the restore with the program's
 * archives closed. startRestore does it in one call: it takes the run lock alone, closes the
 * archives, calls RestoreBackup, then opens them again and shares the lock, whatever the result.
 * Input or a lock that is refused leaves the window open; once a restore has been tried, the
 * window closes.
 */
#include "maintenance/windows/BACK2.h"

#include "core/RunValues.h"
#include "core/archives/ProgramRunLock.h"
#include "core/archives/RunLockRefusals.h"
#include "core/dialogs/SystemDialogs.h"
#include "core/isam/ArchiveStatus.h"
#include "core/isam/StatusReport.h"
#include "core/messages/ShowMessage.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/EditField.h"
#include "core/windows/fields/FieldInUse.h"
#include "maintenance/KeptOpenArchives.h"
#include "maintenance/RestoreBackup.h"
#include "shell/PickedFolder.h"
#include "shell/windows/CommandStep.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

BACK2::BACK2()
{
    MakeControlAt<QLabel>(this, "Label1", {240, 120, 4000, 240}, QStringLiteral("Unità e nome file di backup"));
    text1 = MakeControlAt<EditField>(this, "text1", {240, 360, 5400, 315});
    Command1 = MakeControlAt<QPushButton>(this, "Command1", {5760, 330, 1215, 375}, QStringLiteral("&Sfoglia"));
    Option1 = MakeControlAt<QRadioButton>(this, "Option1", {240, 840, 3000, 285}, QStringLiteral("Posizione originale"));
    Option2 = MakeControlAt<QRadioButton>(this, "Option2", {240, 1200, 3000, 285}, QStringLiteral("Directory alternativa"));
    text2 = MakeControlAt<EditField>(this, "text2", {240, 1560, 5400, 315});
    Command4 = MakeControlAt<QPushButton>(this, "Command4", {5760, 1530, 1215, 375}, QStringLiteral("S&foglia"));
    const QString companyListText = QStringLiteral(
        "Ripristina dati elenco aziende: questa funzione effettua il ripristino anche dei file delle scelte "
        "iniziali relativi a tutte le aziende aperte nel programma. Tale funzione non deve essere selezionata se "
        "sono state create o cancellate altre aziende dopo aver eseguito la copia di backup. Per ulteriori "
        "informazioni consultare il manuale d'uso.");
    // The box keeps its caption; the text beside it wraps over several lines.
    Check1 = MakeControlAt<QCheckBox>(this, "Check1", {240, 2040, 255, 255}, companyListText);
    auto* caption = MakeControlAt<QLabel>(this, "Label3", {540, 2040, 6435, 1080}, companyListText);
    caption->setWordWrap(true);
    caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2 = MakeControlAt<QLabel>(this, "Label2", {240, 3240, 6735, 255},
                                   QStringLiteral("Attenzione: gli archivi saranno sostituiti con quelli di backup"));
    ProgressBar1 = MakeControlAt<QProgressBar>(this, "ProgressBar1", {240, 3600, 6735, 255});
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    command2 = MakeControlAt<QPushButton>(this, "command2", {1800, 4080, 1335, 375}, QStringLiteral("OK"));
    Command3 = MakeControlAt<QPushButton>(this, "Command3", {3960, 4080, 1335, 375}, QStringLiteral("&Annulla"));

    Option1->setChecked(true);
    Check1->setChecked(true);
    // setChecked does not emit clicked, so the first state of text2 is set by this call.
    placeChosen();

    connect(Command1, &QPushButton::clicked, this, &BACK2::browseBackup);
    connect(Command4, &QPushButton::clicked, this, &BACK2::browseFolder);
    connect(Option1, &QRadioButton::clicked, this, &BACK2::placeChosen);
    connect(Option2, &QRadioButton::clicked, this, &BACK2::placeChosen);
    connect(command2, &QPushButton::clicked, this, &BACK2::startRestore);
    connect(Command3, &QPushButton::clicked, this, &QWidget::close);
    applyDesign(FixedDialogDesign(QStringLiteral("Ripristino archivi"), WindowPlace::Screen, {0, 0, 7215, 4680}));
}

void BACK2::browseBackup()
{
    FileDialogRequest request;
    request.filter = QStringLiteral("Backup(*.zip)|*.zip");
    request.flags = FileDialogFlags::HideReadOnly;
    const std::optional<FileDialogAnswer> answer = CurrentSystemDialogs().chooseFile(request);
    // Giving up the dialog empties the field, even if it held a path, and startRestore then stops
    // with a beep.
    text1->setText(answer ? answer->path : QString());
}

void BACK2::browseFolder()
{
    // Shown modal because the next line reads the shared PickedDirectoryPath as soon as this call
    // returns.
    ShowWindowReportingFailure(QStringLiteral("SCANN2"), menu_table::Shown::Modal);
    text2->setText(PickedDirectoryPath);
}

void BACK2::placeChosen()
{
    ShowFieldInUse(text2, Option2->isChecked());
}

void BACK2::startRestore()
{
    const bool elsewhere = Option2->isChecked();
    if (text1->text().isEmpty()) {
        Beep();
        text1->setFocus();
        return;
    }
    // Only existence is tested here: the path of a plain file passes and is left to RestoreBackup,
    // which refuses a destination that is no folder.
    if (elsewhere && (text2->text().isEmpty() || !QFileInfo::exists(text2->text()))) {
        Beep();
        text2->setFocus();
        return;
    }
    // Files are replaced under every copy of the program: none other may be running.
    if (const std::int16_t alone = program_run_lock::takeAlone(DataPath); alone != ArchiveStatus::Ok) {
        ShowMessage(AloneRefusedText(alone, QStringLiteral("Il ripristino non è stato effettuato")),
                    MessageStyle::Exclamation, QStringLiteral("Attenzione"));
        return;
    }
    // RestoreBackup replaces files by renames, so an archive left open would go on using the
    // replaced file. The object others has to live until its openAgain below.
    CloseKeptOpenArchives();
    OtherOpenArchives others;
    others.close();
    // An empty folder means the data directory, so a path still standing in text2 is dropped when
    // Option1 is chosen.
    const RestoreRequest request{text1->text(), DataPath, elsewhere ? text2->text() : QString(), Check1->isChecked()};
    RestoreHeldBack heldBack;
    const RestoreResult result = RestoreBackup(
        request,
        [this](int percent) {
            ProgressBar1->setValue(percent);
            // The bar is redrawn during the restore, but clicks and keys are held back: OK cannot
            // start a second restore while the archives are closed.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        },
        &heldBack);
    Beep();
    if (result == RestoreResult::Done)
        ShowMessage(QStringLiteral("Ripristino effettuato"), MessageStyle::Information, QString());
    else
        ShowMessage(RestoreNotMadeText(heldBack), MessageStyle::Exclamation, QString());
    // Needed after a failed restore too, as the program goes on running. The lock is shared last,
    // so that other copies stay out until the archives are open here again.
    OpenKeptOpenArchivesAgain();
    others.openAgain();
    program_run_lock::share();
    if (result == RestoreResult::Done) {
        // WriteLogEntry takes no argument, so its text is set first. The words follow Check1, and
        // a restore not made leaves no such entry.
        LogMessageText = (Check1->isChecked() ? QStringLiteral("Effettuato ripristino dati (con dataz) ")
                                              : QStringLiteral("Effettuato ripristino dati (senza dataz) "))
            + text1->text();
        WriteLogEntry();
    }
    close();
}
