/*
 * Checks the input for a run of numbered sheets and prints them, one page per number.
 * SheetNumberingFault is meant to pass first, as the printing does not check the range or the
 * column again.
 */
#include "office/sheets/SheetNumbering.h"

#include "core/ScreenPointer.h"
#include "core/print/PrintControl.h"
#include "core/print/ReportPreview.h"
#include "core/print/ReportSequence.h"
#include "core/print/SheetNumberLine.h"

QString SheetNumberingFault(const SheetNumbering& input)
{
    if (input.first == 0)
        return QStringLiteral("Non è stato inserito il numero iniziale");
    if (input.last == 0)
        return QStringLiteral("Non è stato inserito il numero finale");
    if (input.first > input.last)
        return QStringLiteral("Il numero finale è minore del numero iniziale");
    if (input.column == 0)
        return QStringLiteral("Non è stato inserito il numero della colonna di stampa della numerazione ");
    // Blanks around the heading do not count: a first line of 20 characters refuses column 20 and
    // accepts 21. Negative columns are refused here too.
    if (input.column <= input.heading[0].trimmed().size())
        return QStringLiteral("il numero della colonna di stampa della numerazione è errato. Deve essere maggiore "
                              "della lunghezza della prima riga.");
    return {};
}

QString NumberedLine(const SheetNumbering& input, int number, const QString& year)
{
    return SheetNumberLine(input.heading[0], input.column, number, year, input.withYear);
}

void PrintNumberedSheets(const SheetNumbering& input, const QString& year)
{
    ShowHourglassPointer();
    PrintControl& control = ReportPrintControl();
    StartSettingsDocument(control, false);
    // Both ends are included: 5 to 7 prints three sheets with two page breaks, none after the
    // last.
    for (int number = input.first; number <= input.last; ++number) {
        for (int i = 0; i < input.blankLines; ++i)
            control.printTextLine(QString());
        control.printTextLine(NumberedLine(input, number, year));
        for (std::size_t line = 1; line < input.heading.size(); ++line)
            control.printTextLine(input.heading[line]);
        if (number < input.last)
            control.setDocumentAction(PrintControl::ActionNewPage);
    }
    control.setDocumentAction(PrintControl::ActionEndDocument);
    ShowArrowPointer();
}
