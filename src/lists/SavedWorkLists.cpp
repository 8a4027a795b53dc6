/*
 * Saves the work of the yearly list window in three text files and loads it again. Each file is a
 * plain sequence of lines without names or separators, so the meaning of a line rests on its
 * position alone, and each writer here must agree with its reader. DeclarantLines pairs with
 * ReadDeclarantLines, ListLines with ReadListLines and SavedFileBytes with SavedFileLines.
 * SaveWorkLists and OpenSavedWorkLists join these steps and talk to the user.
 */
#include "lists/SavedWorkLists.h"

#include "core/RunValues.h"
#include "core/files/OwnFiles.h"
#include "core/messages/ShowMessage.h"
#include "core/richtext/CodePages.h"
#include "core/text/ListText.h"
#include "core/text/NumericText.h"

#include <QDir>
#include <QFile>

namespace {

// Nine lines for a customer and ten for a supplier. ListLines must write exactly this many for
// each row, or every later row would be read shifted.
int linesPerRow(AnnualListKind kind)
{
    return 1 + 1 + 2 + AmountCellCount(kind);  // key, name, VAT number, tax code, amounts
}

int lineNumber(const QString& line)
{
    // A line that does not start with a number counts as 0.
    return int(LeadingNumberValue(line));
}

QString position(int value)
{
    return value < 0 ? QString::number(value) : QLatin1Char(' ') + QString::number(value);
}

QStringList readLines(const QString& path)
{
    QByteArray bytes;
    // A file that cannot be read gives no lines, just as an empty one does.
    if (!own_files::readWhole(path, bytes))
        return {};
    return SavedFileLines(bytes);
}

} // namespace

QString SavedListFilePath(const QString& prefix)
{
    // Company and year are part of the name, so each company has its own saved work for each year.
    return DataPath + prefix + CompanyCode + CurrentYear + QStringLiteral(".dat");
}

QStringList DeclarantLines(const SavedDeclarant& saved)
{
    const DeclarantData& d = saved.data;
    // The order is the file format: 17 fixed lines, then the VAT code positions. The sex is stored
    // as its position, not as the letter, and the reference year is not stored.
    QStringList lines = {d.IsNaturalPerson ? QStringLiteral("1") : QStringLiteral("0"),
                         d.TaxCode,
                         d.VatNumber,
                         d.CompanyName,
                         d.SeatTown,
                         d.SeatProvince,
                         d.Surname,
                         d.FirstName,
                         d.BirthDate,
                         d.BirthTown,
                         d.BirthProvince,
                         QString::number(saved.sexPosition),
                         d.ObligedTaxCode,
                         d.IntermediaryTaxCode,
                         d.CafNumber,
                         d.CommitmentDate,
                         QString::number(d.CommitmentType)};
    for (int p : saved.vatCodePositions)
        lines += position(p);
    return lines;
}

SavedDeclarant ReadDeclarantLines(const QStringList& lines)
{
    SavedDeclarant saved;
    DeclarantData& d = saved.data;
    // Counts lines from 1. A file that ends too early leaves the remaining members at their
    // initial values.
    const auto at = [&lines](int line, QString& member) {
        if (line <= lines.size())
            member = lines[line - 1];
    };
    if (!lines.isEmpty())
        d.IsNaturalPerson = lineNumber(lines[0]) == 1;
    at(2, d.TaxCode);
    at(3, d.VatNumber);
    at(4, d.CompanyName);
    at(5, d.SeatTown);
    at(6, d.SeatProvince);
    at(7, d.Surname);
    at(8, d.FirstName);
    at(9, d.BirthDate);
    at(10, d.BirthTown);
    at(11, d.BirthProvince);
    if (lines.size() >= 12) {
        saved.sexPosition = lineNumber(lines[11]);
        // The letter is rebuilt from the position; a position other than 0 and 1 leaves it empty.
        d.Sex = saved.sexPosition == 0 ? QStringLiteral("M") : saved.sexPosition == 1 ? QStringLiteral("F") : QString();
    }
    at(13, d.ObligedTaxCode);
    at(14, d.IntermediaryTaxCode);
    at(15, d.CafNumber);
    at(16, d.CommitmentDate);
    if (lines.size() >= 17)
        d.CommitmentType = lineNumber(lines[16]);
    for (int i = 0; i < 48 && 17 + i < lines.size(); ++i)
        saved.vatCodePositions[std::size_t(i)] = lineNumber(lines[17 + i]);
    return saved;
}

QStringList ListLines(AnnualListKind kind, const AnnualList& rows)
{
    const int cells = 2 + AmountCellCount(kind);  // VAT number, tax code, amounts
    QStringList lines;
    for (const AnnualListRow& row : rows) {
        lines += row.accountCode;
        lines += SingledAmpersands(row.cells.value(0));
        // Missing cells are written as empty lines to keep the group complete. The unused last
        // cell is left out.
        for (int i = 1; i <= cells; ++i)
            lines += row.cells.value(i);
    }
    return lines;
}

AnnualList ReadListLines(AnnualListKind kind, const QStringList& lines)
{
    const int group = linesPerRow(kind);
    AnnualList rows;
    // Only whole groups become rows: 20 customer lines give two rows, and the last two lines are
    // dropped.
    for (qsizetype at = 0; at + group <= lines.size(); at += group) {
        AnnualListRow row;
        row.accountCode = lines[at];
        row.cells += DoubledAmpersands(lines[at + 1]);
        // The VAT number, the tax code and the amounts: seven lines for a customer, eight for a
        // supplier.
        row.cells += lines.mid(at + 2, group - 2);
        // Puts back the empty last cell, which the file does not hold.
        row.cells += QString();
        rows.push_back(row);
    }
    return rows;
}

QByteArray SavedFileBytes(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += ToWindows1252(line) + "\r\n";
    return bytes;
}

QStringList SavedFileLines(const QByteArray& bytes)
{
    QStringList lines;
    qsizetype from = 0;
    while (from < bytes.size()) {
        // A line ends at CR, with or without a LF behind it; a LF alone does not end one. Empty
        // lines are kept, as they stand for empty cells. The CR LF at the end of the file adds no
        // further line, and a last line without an ending still counts.
        qsizetype end = bytes.indexOf('\r', from);
        if (end < 0)
            end = bytes.size();
        lines += FromWindows1252(bytes.mid(from, end - from));
        from = end + 1;
        if (from < bytes.size() && bytes[from] == '\n')
            ++from;
    }
    return lines;
}

bool SaveWorkLists(const SavedDeclarant& declarant, const AnnualList& customers, const AnnualList& suppliers)
{
    const QString declarantPath = SavedListFilePath(QStringLiteral("DG"));
    // Only the declarant's file is looked for, and it stands for all three. An answer other than 6
    // returns before anything is written.
    if (own_files::leadsSomewhere(declarantPath)
        && ShowMessage(QStringLiteral("Esistono già dei dati salvati, sovrascrivere ?"), MessageStyle::QuestionNo, QString()) != 6)
        return false;
    // All three contents are ready before the first file is replaced.
    const std::array<std::pair<QString, QStringList>, 3> files = {
        std::pair{declarantPath, DeclarantLines(declarant)},
        std::pair{SavedListFilePath(QStringLiteral("EC")), ListLines(AnnualListKind::Customers, customers)},
        std::pair{SavedListFilePath(QStringLiteral("EF")), ListLines(AnnualListKind::Suppliers, suppliers)}};
    // The first file that cannot be replaced is named to the user and ends the save, without the
    // message of completion.
    for (const auto& [path, lines] : files)
        if (!own_files::replaceWhole(path, SavedFileBytes(lines))) {
            ShowMessage(QStringLiteral("Impossibile salvare il file: ") + QDir::toNativeSeparators(path), MessageStyle::Exclamation,
                        QString());
            return false;
        }
    ShowMessage(QStringLiteral("Operazione effettuata"), MessageStyle::Information, QString());
    return true;
}

std::optional<SavedWork> OpenSavedWorkLists()
{
    const QString declarantPath = SavedListFilePath(QStringLiteral("DG"));
    if (!own_files::leadsSomewhere(declarantPath)) {
        ShowMessage(QStringLiteral("Non esistono dati salvati"), MessageStyle::Exclamation, QString());
        return std::nullopt;
    }
    if (ShowMessage(QStringLiteral("I dati salvati saranno caricati al posto di quelli eventualmente già visualizzati. Confermare "
                                   "l'operazione ?"),
                    MessageStyle::QuestionNo, QString())
        != 6)
        return std::nullopt;
    SavedWork work;
    // The declarant's file is known to exist at this point, but the list files are not checked:
    // one that cannot be read gives an empty list.
    work.declarant = ReadDeclarantLines(readLines(declarantPath));
    work.customers = ReadListLines(AnnualListKind::Customers, readLines(SavedListFilePath(QStringLiteral("EC"))));
    work.suppliers = ReadListLines(AnnualListKind::Suppliers, readLines(SavedListFilePath(QStringLiteral("EF"))));
    return work;
}
