#include "core/sheet/SheetExport.h"

#include "core/RunValues.h"
#include "core/files/OwnFiles.h"
#include "core/launcher/ProgramLauncher.h"
#include "core/messages/ShowMessage.h"
#include "core/records/ParameterRecord.h"
#include "core/sheet/WorkbookFiles.h"


namespace sheet {

namespace {

QString withoutOuterBlanks(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text[start] == u' ')
        ++start;
    while (end > start && text[end - 1] == u' ')
        --end;
    return text.mid(start, end - start);
}

bool isControl(QChar c)
{
    return c.category() == QChar::Other_Control;
}

} // namespace

std::optional<QString> NamedExportFileName(const QString& nameBoxText)
{
    QString name = withoutOuterBlanks(nameBoxText);
    name.replace(u' ', u'_');
    if (name.contains(u'/') || name.contains(u'\\') || name.contains(QStringLiteral("..")))
        return std::nullopt;
    for (QChar c : name)
        if (isControl(c))
            return std::nullopt;
    return name + QStringLiteral(".xlsx");
}

bool StartSpreadsheetProgram(const QString& workbookPath)
{
    const QString program = ParameterArchive.Read.SpreadsheetProgramPath.trimmed();
    ProgramLauncher& launcher = CurrentProgramLauncher();
    return program.isEmpty() ? launcher.openWithDesktop(workbookPath) : launcher.startProgram(program, {workbookPath});
}

bool ExportNamedSheetToExcel(const SheetModel& sheet, const QString& nameBoxText)
{
    const std::optional<QString> fileName = NamedExportFileName(nameBoxText);
    if (!fileName) {
        QString shown = nameBoxText;
        for (QChar& c : shown)
            if (isControl(c))
                c = u'?';
        ShowMessage(QStringLiteral("Nome non valido per il file: ") + shown
                        + QStringLiteral("\rSenza / \\ .. e caratteri di controllo."),
                    MessageStyle::Exclamation, QString());
        return false;
    }
    const QString folder = DataPath + QStringLiteral("Temp");
    const QString path = folder + u'/' + *fileName;
    if (!own_files::makeFolder(folder) || !saveWorkbook(sheet, path)) {
        ShowMessage(QStringLiteral("Impossibile salvare il file: ") + path, MessageStyle::Exclamation, QString());
        return false;
    }
    if (StartSpreadsheetProgram(path))
        return true;
    // The workbook is written all the same: the user learns where, to open it by hand.
    const QString program = ParameterArchive.Read.SpreadsheetProgramPath.trimmed();
    ShowMessage(QStringLiteral("Il foglio è stato salvato nel file: ") + path
                    + (program.isEmpty() ? QStringLiteral("\rNessun programma trovato per aprirlo.")
                                         : QStringLiteral("\rImpossibile avviare il programma: ") + program),
                MessageStyle::Exclamation, QString());
    return false;
}

} // namespace sheet
