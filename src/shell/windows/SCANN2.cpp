#include "shell/windows/SCANN2.h"

#include "core/records/ParameterRecord.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/dialogs/FolderLists.h"
#include "shell/PickedFolder.h"

#include <QLabel>
#include <QPushButton>

SCANN2::SCANN2()
{
    MakeControlAt<QLabel>(this, "Label1", {120, 120, 1800, 240}, QStringLiteral("Unità"));
    Drive1 = MakeControlAt<DriveList>(this, "Drive1", {120, 360, 5280, 315});
    MakeControlAt<QLabel>(this, "Label2", {120, 780, 1800, 240}, QStringLiteral("Directory"));
    Dir1 = MakeControlAt<DirectoryList>(this, "Dir1", {120, 1020, 5280, 4560});
    command1 = MakeControlAt<QPushButton>(this, "command1", {1200, 5760, 1335, 405}, QStringLiteral("OK"));
    Command2 = MakeControlAt<QPushButton>(this, "Command2", {2985, 5760, 1335, 405}, QStringLiteral("&Annulla"));

    // A missing or empty images folder leaves the list on the program's current folder.
    Dir1->setPath(ParameterArchive.Read.ImagesFolder);
    Drive1->showDriveOf(Dir1->path());

    connect(Drive1, &QComboBox::activated, this, &SCANN2::driveChosen);
    connect(command1, &QPushButton::clicked, this, [this] {
        PickedDirectoryPath = Dir1->path();
        close();
    });
    connect(Command2, &QPushButton::clicked, this, [this] {
        PickedDirectoryPath.clear();
        close();
    });
    applyDesign(FixedDialogDesign(QStringLiteral("Selezione directory"), WindowPlace::Screen, {0, 0, 5520, 6360}));
}

// A file system that can't be read puts the list of drives back where the folder list is, silently.
void SCANN2::driveChosen()
{
    if (!Dir1->setPath(Drive1->drive()))
        Drive1->showDriveOf(Dir1->path());
}
