/*
 * Prints account cards from the chart and the journal. PrintAccountCards picks the accounts, by
 * name or by filtering the chart, opens the journal and hands each account to one CardRun, which
 * scans that account's lines, carries a running balance through them and prints those inside the
 * date range, then a totals block. The report calls back for its page heading, which reads the
 * current account from the run, so the account must be set before a page starts. All cards share
 * one report, which is either finished or abandoned as a whole.
 */
#include "books/AccountCardPrint.h"

#include "accounts/AccountLookup.h"
#include "accounts/ChartScan.h"
#include "core/RunValues.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/dates/DateForms.h"
#include "core/isam/ArchiveCall.h"
#include "core/money/Money.h"
#include "core/money/NumberFormat.h"
#include "core/print/ReportSequence.h"
#include "core/text/ColumnText.h"
#include "core/text/NumericText.h"
#include "core/text/SignPositionText.h"
#include "journal/JournalScan.h"

#include <QDate>

#include <algorithm>
#include <array>
#include <vector>

namespace {

namespace site {
using namespace ArchiveOperation;
constexpr ArchiveCallSite YearStatus = CallSite(Read, ArchiveDefs::YearStatusArchive, 1041);
// Reads that fail otherwise than at the end of their index.
constexpr ArchiveCallSite Chart = CallSite(Read, ArchiveDefs::AccountArchive, 1121);
constexpr ArchiveCallSite CardRead = CallSite(Read, ArchiveDefs::JournalArchive, 1123);
} // namespace site

const QString Rule(96, QChar(0x00AF));
const QString LinePattern = QStringLiteral("##,###,##0.00");
const QString FigurePattern = QStringLiteral("####,###,##0.00");
const QString ColumnsHeading =
    QStringLiteral("           Descrizione movimento                          Dare          Avere           Saldo");

// An account with a card: its code and its record as the chart held it when chosen.
struct CardAccount {
    QString code;
    AccountRecord figures;
};

// The level codes are compared exactly, case included. One answers false because that choice finds
// its account by name and is not filtered here.
bool InGroup(CardAccounts group, const QString& type)
{
    switch (group) {
    case CardAccounts::AllSottoconti: return type == QLatin1String("s");
    case CardAccounts::AllCustomers: return type == QLatin1String("c");
    case CardAccounts::AllSuppliers: return type == QLatin1String("f") || type == QLatin1String("ag");
    case CardAccounts::One: break;
    }
    return false;
}

// A zero becomes blanks of the width a number takes, so the columns to its right keep their place.
void AppendLineAmount(QString& text, double amount)
{
    if (amount == 0)
        text.resize(text.size() + 15, u' ');
    else
        AppendNumber(text, amount, LinePattern, 15);
}

QString Figure(double value, int width)
{
    QString text;
    AppendNumber(text, value, FigurePattern, width);
    return text;
}

// The run: the card being printed names the page headings.
class CardRun {
public:
    // Dates are held as year, month, day text, so comparing the strings compares the days; with
    // CurrentYear "2024" the year starts at "20240101". The report's callback holds `this`, so a
    // run must not be copied or moved.
    CardRun(const AccountCardPrintChoices& choices, const YearStatusRecord& year)
        : m_choices(choices), m_year(year), m_from(DateToYmd(choices.fromDate)), m_to(DateToYmd(choices.toDate)),
          m_yearStart(CurrentYear + QStringLiteral("0101")),
          m_report(choices.preview, [this](int page) { return heading(page); }, Rule)
    {
        // The totals block follows the last pair unchecked: the paper may end first.
        m_report.keepPagesOnThePaper();
    }

    // The card of `account`, on pages of its own after the first. False when a read of the
    // journal failed.
    bool printCard(const CardAccount& account)
    {
        // Set before the report starts a page, since heading() reads both fields. Only the address
        // is kept: the account must stay in place while its pages are made.
        m_account = &account;
        m_today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        if (m_cards++ == 0)
            m_report.begin();
        else
            m_report.restartPages();
        Money running = Money::fromDouble(account.figures.OpeningBalance);
        Money debit, credit;
        bool openingCompensated = false;
        const bool opening = m_year.OpeningEntryMade == QLatin1String("n");
        static constexpr int Members[] = {1, 2, 3, 4, 5, 6, 7, 9, 13};
        const bool whole = ScanJournalInOneRead(11, account.code, site::CardRead, [&](const QString&, const JournalLineRecord& line) {
            if (line.AccountCode != account.code)
                return false;
            const Money lineDebit = Money::fromDouble(line.Debit);
            const Money lineCredit = Money::fromDouble(line.Credit);
            // Counted before the date range is tested, so earlier lines of the year move the
            // balance though they are not printed. With an opening balance of 100, a January debit
            // of 50 and a range from February, a first credit of 30 prints with 120.
            if (line.RegistrationDate >= m_yearStart)
                running += lineDebit - lineCredit;
            // The opening entry repeats the opening balance the card starts from: taken off once.
            if (opening && !openingCompensated && line.RegistrationDate == m_year.OpeningEntryDate
                && line.EntryKind == QLatin1String("ap")) {
                // An opening balance of 1,000 and an opening entry of 1,000 debit make 2,000 for a
                // moment; this brings the balance back to 1,000. The flag keeps a second matching
                // line from taking it off again.
                openingCompensated = true;
                running -= Money::fromDouble(account.figures.OpeningBalance);
            }
            // Both ends of the range are included. A line outside it answers true so that the scan
            // goes on; false is for the first line of another account.
            if (line.RegistrationDate > m_to || line.RegistrationDate < m_from)
                return true;
            m_report.printItem(AccountCardLinePair(line, running));
            debit += lineDebit;
            credit += lineCredit;
            return true;
        }, Members);
        if (!whole)
            return false;
        m_report.printBlock(AccountCardTotals(account.figures, debit, credit));
        return true;
    }

    void finish()
    {
        // A group in which no account passes the filters still needs a begun report to finish;
        // heading() then has no account and returns no lines.
        if (m_cards == 0)
            m_report.begin();
        // Each totals block already ends with its own rule.
        m_report.finish({}, ReportSequence::Totals::WithoutClosingRule);
    }
    void abandon() { m_report.abandon(); }

private:
    QStringList heading(int page) const
    {
        if (!m_account)
            return {};
        const QString pageText = (page == 1 ? QStringLiteral("Pag.") : QStringLiteral("Pag. ")) + SignPositionText(page);
        // Both date labels start after 60 characters: 6 + 10 + 22 + 16 + 6 on the first line, a
        // name cut or padded to 40 plus 20 blanks on the second. Change one and the other has to
        // follow.
        return {Rule,
                QStringLiteral("Data: ") + m_today + QString(22, u' ') + QStringLiteral("SCHEDA CONTABILE") + QString(6, u' ')
                    + QStringLiteral("Dalla data: ") + m_choices.fromDate + QString(6, u' ') + pageText,
                CompanyArchive.Read.Name.left(40).leftJustified(40) + QString(20, u' ') + QStringLiteral("Alla  data: ")
                    + m_choices.toDate,
                QStringLiteral("Conto: ") + m_account->figures.Name,
                Rule,
                QStringLiteral("Data reg.    N. e data doc.   Prot."),
                ColumnsHeading,
                QStringLiteral(" ")};
    }

    const AccountCardPrintChoices& m_choices;
    YearStatusRecord m_year;
    QString m_from, m_to, m_yearStart;
    QString m_today;
    const CardAccount* m_account = nullptr;
    int m_cards = 0;
    // Declared last, so it is built after the fields its heading callback reads.
    ReportSequence m_report;
};

// The year status as read now, else as read last.
YearStatusRecord ReadYearStatus()
{
    // Filled apart from the shared record, so a failed read leaves the earlier values in
    // YearStatusArchive.Read.
    YearStatusRecord status;
    QString indexKey, primaryKey;
    if (ArchiveCallOk(site::YearStatus,
                      VmxGet(YearStatusArchive.Handle, 0, ReadMode::Equal, QStringLiteral("1"), indexKey, primaryKey, status)))
        YearStatusArchive.Read = status;
    return YearStatusArchive.Read;
}

} // namespace

// The column widths add up to 10 + 7 + 1 + 10 + 1 + 6 = 35 and 11 + 36 + 15 + 15 + 16 = 93. Each
// line is built left to right, so a changed width moves all that follows it, and the column
// headings must move too.
QStringList AccountCardLinePair(const JournalLineRecord& line, Money running)
{
    QString first;
    first.reserve(35);
    AppendYmdAsDate(first, line.RegistrationDate);
    AppendRightAligned(first, SignedNumberText(LeadingNumberValue(line.DocumentNumber)), 7);
    first += u' ';
    AppendYmdAsDate(first, line.DocumentDate);
    first += u' ';
    const double protocol = LeadingNumberValue(line.VatProtocol);
    AppendInColumn(first, protocol == 0 ? QString() : SignedNumberText(protocol), 6);

    QString second;
    second.reserve(93);
    second.resize(11, u' ');
    AppendInColumn(second, line.Description, 36);
    AppendLineAmount(second, line.Debit);
    AppendLineAmount(second, line.Credit);
    AppendRightAligned(second, FormatAmount(running, FigurePattern), 16);
    return {first, second};
}

QStringList AccountCardTotals(const AccountRecord& account, Money debit, Money credit)
{
    // The period's balance leaves out the opening balance: 50 debit and 30 credit give 20,
    // whatever the account started from.
    const std::array<QString, 3> period{FormatAmount(debit, FigurePattern), FormatAmount(credit, FigurePattern),
                                        FormatAmount(debit - credit, FigurePattern)};
    const int w = int(std::max({period[0].size(), period[1].size(), period[2].size()}));
    const QString gap(12, u' ');
    // This label has 19 characters, as many as a 7-character label and the gap of 12, so the
    // right-hand labels line up in all four rows.
    return {Rule,
            QStringLiteral("Totali periodo     ") + QString(w, u' ') + QStringLiteral("Saldo iniz. : ") + Figure(account.OpeningBalance, 16),
            QStringLiteral("Dare : ") + period[0].rightJustified(w) + gap + QStringLiteral("Prog. dare  : ") + Figure(account.ProgressiveDebit, 16),
            QStringLiteral("Avere: ") + period[1].rightJustified(w) + gap + QStringLiteral("Prog. Avere : ") + Figure(account.ProgressiveCredit, 16),
            QStringLiteral("Saldo: ") + period[2].rightJustified(w) + gap + QStringLiteral("Saldo Finale: ") + Figure(account.ClosingBalance, 16),
            Rule};
}

CardPrintResult PrintAccountCards(const AccountCardPrintChoices& choices)
{
    const YearStatusRecord year = ReadYearStatus();
    std::vector<CardAccount> accounts;
    if (choices.accounts == CardAccounts::One) {
        QString code;
        if (FindAccountByName(choices.accountName, code) != ArchiveStatus::Ok)
            return CardPrintResult::NameNotFound;
        accounts.push_back(CardAccount{code, AccountArchive.Read});
    } else {
        // The group is gathered first: the chart is not held while the journal is read.
        static constexpr int Members[] = {1, 7, 9, 10, 11, 12};
        const std::int16_t end = ScanChart(1, QString(), [&](const QString& code, const AccountRecord& account) {
            // When both filters are chosen, both must pass: 100 debit, 100 credit and a closing
            // balance of 0 count as moved but fail the balance filter.
            if (InGroup(choices.accounts, account.Level) && (!choices.nonZeroBalanceOnly || account.ClosingBalance != 0)
                && (!choices.movedOnly || account.ProgressiveDebit != 0 || account.ProgressiveCredit != 0))
                accounts.push_back(CardAccount{code, account});
            return true;
        }, Members);
        if (!JournalReadEndedWell(end, site::Chart))
            return CardPrintResult::Failed;
    }
    OpenJournalArchive();
    if (LastArchiveStatus != ArchiveStatus::Ok)
        return CardPrintResult::Failed;
    CardRun run(choices, year);
    for (const CardAccount& account : accounts) {
        if (!run.printCard(account)) {
            // The failed card has already begun the report; cards completed before it are given up
            // too, as they share it.
            run.abandon();
            CloseJournalArchive();
            return CardPrintResult::Failed;
        }
    }
    CloseJournalArchive();
    run.finish();
    return CardPrintResult::Printed;
}
