// The card and statement prints, read back from the page model of the preview.
#include "CardBooks.h"

#include "books/AccountCardPrint.h"
#include "books/StatementPrint.h"
#include "core/print/PrintSettings.h"
#include "core/isam/ArchiveFiles.h"
#include "support/FaultyDisk.h"

#include <QDate>
#include <QFile>
#include <sqlite3.h>

namespace {

const QString CardRule(96, QChar(0x00AF));
const QString StatementRule(87, QChar(0x00AF));

QString today()
{
    return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// The eight heading lines of a card's page.
QStringList cardHeading(const QString& account, const QString& from, const QString& to, int page)
{
    return {CardRule,
            QStringLiteral("Data: ") + today() + QStringLiteral("                      SCHEDA CONTABILE      Dalla data: ") + from
                + QStringLiteral("      ") + (page == 1 ? QStringLiteral("Pag. 1") : QStringLiteral("Pag.  ") + QString::number(page)),
            QStringLiteral("Azienda di prova").leftJustified(40) + QString(20, u' ') + QStringLiteral("Alla  data: ") + to,
            QStringLiteral("Conto: ") + account,
            CardRule,
            QStringLiteral("Data reg.    N. e data doc.   Prot."),
            QStringLiteral("           Descrizione movimento                          Dare          Avere           Saldo"),
            QString()};
}

class CardPrint : public CardBooks {
protected:
    static CardPrintResult card(const char* name, const char* from = "01/01/2011", const char* to = "31/12/2011")
    {
        return PrintAccountCards({.accounts = CardAccounts::One,
                                  .accountName = QString::fromUtf8(name),
                                  .fromDate = QLatin1String(from),
                                  .toDate = QLatin1String(to),
                                  .preview = true});
    }
    void TearDown() override { PrintLinesPerPage = 65; }
};

// With the opening entry made, the first "ap" line of its date takes the opening balance off once:
// 1.000,00 after it, not 2.000,00; a second "ap" line of that date changes nothing more. A line
// before the range moves the balance without printing; the totals are the period's beside the
// stored yearly figures.
TEST_F(CardPrint, TheOpeningEntryCountsTheOpeningBalanceOnce)
{
    openingEntry("20110101");
    put(1, {"20110101", "1", "ap", "00101", 1000, 0, "Apertura conti"});
    put(2, {"20110101", "1", "ap", "00101", 0, 0, "Apertura conti"});
    put(3, {"20110102", "2", "mg", "00101", 0, 49.5, "Spese"});
    put(4, {"20110301", "3", "fa", "00101", 300, 0, "Fattura & C.", "000012", "20110228", "00004"});
    EXPECT_EQ(card("Banca Forlì & C.", "01/01/2011"), CardPrintResult::Printed);
    EXPECT_EQ(previewed().toStdString(),
              (cardHeading(QStringLiteral("Banca Forlì & C."), QStringLiteral("01/01/2011"), QStringLiteral("31/12/2011"), 1)
               + QStringList{"01/01/2011      0 //",
                             "           Apertura conti                             1.000,00                       1.000,00",
                             "01/01/2011      0 //",
                             "           Apertura conti                                                            1.000,00",
                             "02/01/2011      0 //",
                             "           Spese                                                        49,50          950,50",
                             "01/03/2011     12 28/02/2011  4",
                             "           Fattura & C.                                 300,00                       1.250,50",
                             CardRule,
                             "Totali periodo             Saldo iniz. :         1.000,00",
                             "Dare : 1.300,00            Prog. dare  :         1.250,50",
                             "Avere:    49,50            Prog. Avere :             0,00",
                             "Saldo: 1.250,50            Saldo Finale:         2.250,50",
                             CardRule})
                  .join(u'\n')
                  .toStdString());
    // From March the earlier lines are in the first balance printed.
    EXPECT_EQ(card("Banca Forlì & C.", "01/03/2011"), CardPrintResult::Printed);
    EXPECT_TRUE(previewed().contains(QStringLiteral("300,00                       1.250,50")));
}

// A range without lines: the heading and the totals of zero, w = 4; "Saldo Finale" is the stored
// balance whatever the range.
TEST_F(CardPrint, ARangeWithoutLinesPrintsZeroTotals)
{
    put(1, {"20110301", "1", "mg", "00101", 10, 0, "Marzo"});
    EXPECT_EQ(card("Banca Forlì & C.", "01/04/2011", "30/04/2011"), CardPrintResult::Printed);
    EXPECT_EQ(previewed().toStdString(),
              (cardHeading(QStringLiteral("Banca Forlì & C."), QStringLiteral("01/04/2011"), QStringLiteral("30/04/2011"), 1)
               + QStringList{CardRule, "Totali periodo     " + QString(4, u' ') + "Saldo iniz. :         1.000,00",
                             "Dare : 0,00            Prog. dare  :         1.250,50", "Avere: 0,00            Prog. Avere :             0,00",
                             "Saldo: 0,00            Saldo Finale:         2.250,50", CardRule})
                  .join(u'\n')
                  .toStdString());
}

// A page holds 8 heading lines and k pairs, k the smallest with 8 + 2k over the page's lines, then
// the rule; the next page repeats the heading in its later form.
TEST_F(CardPrint, ACardBreaksAfterKPairs)
{
    PrintLinesPerPage = 20;  // k = 7
    for (int n = 1; n <= 9; ++n)
        put(n, {"20110301", "1", "mg", "00101", 1, 0, "Riga"});
    EXPECT_EQ(card("Banca Forlì & C."), CardPrintResult::Printed);
    const QStringList pages = previewed().split(QStringLiteral("\n\f\n"));
    ASSERT_EQ(pages.size(), 2);
    const QStringList first = pages[0].split(u'\n');
    EXPECT_EQ(first.size(), 8 + 2 * 7 + 1);
    EXPECT_EQ(first.last(), CardRule);
    EXPECT_EQ(first[first.size() - 2], QStringLiteral("           Riga                                           1,00                       1.007,00"));
    const QStringList second = pages[1].split(u'\n');
    EXPECT_EQ(Joined(second.mid(0, 8)),
              Joined(cardHeading(QStringLiteral("Banca Forlì & C."), QStringLiteral("01/01/2011"), QStringLiteral("31/12/2011"), 2)));
    EXPECT_EQ(second.size(), 8 + 2 * 2 + 6);
}

// "Tutti i fornitori" prints suppliers and agents in name order; "Solo se con saldo finale
// diverso da zero" leaves out the supplier whose stored balance is 0, "Solo se movimentati" the one
// without progressive figures. Every card starts on its own page, numbered 1, and no blank page
// follows the last.
TEST_F(CardPrint, AllSuppliersWithBothFilters)
{
    put(1, {"20110301", "1", "fa", "00301", 10, 30, "Fattura"});
    for (const auto& [balanceOnly, movedOnly, cards] : {std::tuple{false, false, "Agente Gamma|Fornitore Beta|Fornitore Fermo|Fornitore Saldato"},
                                                        std::tuple{true, true, "Agente Gamma|Fornitore Beta"},
                                                        std::tuple{true, false, "Agente Gamma|Fornitore Beta|Fornitore Fermo"},
                                                        std::tuple{false, true, "Agente Gamma|Fornitore Beta|Fornitore Saldato"}}) {
        EXPECT_EQ(PrintAccountCards({.accounts = CardAccounts::AllSuppliers,
                                     .fromDate = QStringLiteral("01/01/2011"),
                                     .toDate = QStringLiteral("31/12/2011"),
                                     .nonZeroBalanceOnly = balanceOnly,
                                     .movedOnly = movedOnly,
                                     .preview = true}),
                  CardPrintResult::Printed);
        const QStringList pages = previewed().split(QStringLiteral("\n\f\n"));
        QStringList names;
        for (const QString& page : pages) {
            const QStringList lines = page.split(u'\n');
            ASSERT_GE(lines.size(), 4);
            EXPECT_TRUE(lines[1].endsWith(QStringLiteral("Pag. 1"))) << lines[1].toStdString();
            EXPECT_EQ(lines.last(), CardRule);
            names += lines[3].mid(7);
        }
        EXPECT_EQ(names.join(u'|'), QString::fromUtf8(cards));
    }
}

// No qualifying account: an empty document all the same; "Tutti i sottoconti" never prints a
// customer or supplier, "Tutti i clienti" only customers.
TEST_F(CardPrint, EachGroupPrintsItsOwnTypes)
{
    const struct {
        CardAccounts group;
        const char* names;
    } cases[] = {{CardAccounts::AllSottoconti, "Banca Forlì & C."}, {CardAccounts::AllCustomers, "Cliente Zero|Società Alfa"}};
    for (const auto& c : cases) {
        EXPECT_EQ(PrintAccountCards({.accounts = c.group, .toDate = QStringLiteral("31/12/2011"), .preview = true}), CardPrintResult::Printed);
        QStringList names;
        for (const QString& page : previewed().split(QStringLiteral("\n\f\n")))
            names += page.split(u'\n').value(3).mid(7);
        EXPECT_EQ(names.join(u'|'), QString::fromUtf8(c.names));
    }
    ASSERT_EQ(VmxDelete(AccountArchive.Handle, QStringLiteral("00201")), 0);
    EXPECT_EQ(PrintAccountCards({.accounts = CardAccounts::AllCustomers, .nonZeroBalanceOnly = true, .preview = true}),
              CardPrintResult::Printed);
    EXPECT_EQ(preview.shown.size(), 1u);
    EXPECT_TRUE(previewed().isEmpty());
}

// No document when the name is no longer in the chart, when the journal cannot be opened, or when
// a read fails half-way: the failures are reported, and nothing passes for a whole card.
TEST_F(CardPrint, NoDocumentWhenTheCardCannotBeWhole)
{
    for (int n = 1; n <= 300; ++n)
        put(n, {"20110301", "1", "mg", "00101", 1, 0, "Riga"});
    EXPECT_EQ(card("Conto che non c'è"), CardPrintResult::NameNotFound);
    EXPECT_TRUE(preview.shown.empty());
    EXPECT_TRUE(boxes.shown.empty());
    {
        FaultyDisk disk;
        disk.failReads(5, SQLITE_IOERR_READ);
        EXPECT_EQ(card("Banca Forlì & C."), CardPrintResult::Failed);
        disk.failReads(0, SQLITE_OK);
    }
    EXPECT_TRUE(preview.shown.empty());
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_TRUE(boxes.shown.back().text.contains(QStringLiteral("Archivio: mov. contabili"))) << boxes.shown.back().text.toStdString();
    boxes.shown.clear();
    for (const char* extension : {archive_files::DefinitionExt, archive_files::DataExt, archive_files::LockExt})
        ASSERT_TRUE(QFile::remove(archive_files::filePath(ArchiveFullName(ArchiveDefs::JournalArchive), extension)));
    EXPECT_EQ(card("Banca Forlì & C."), CardPrintResult::Failed);
    EXPECT_TRUE(preview.shown.empty());
    EXPECT_FALSE(boxes.shown.empty());
}

class StatementPrinting : public CardBooks {
protected:
    void SetUp() override
    {
        CardBooks::SetUp();
        put(1, {"20110110", "1", "fv", "00201", 100, 0, "Fattura 1", "000001", "20110110", "", "1", true});
        put(2, {"20110120", "2", "fv", "00201", 122, 0, "Fattura 2 & C.", "000002", "20110120", "", "1", true});
        put(3, {"20110130", "3", "fv", "00201", 0.1, 0, "Fattura 3", "000003", "20110130", "", "1", true});
        put(4, {"20110210", "4", "if", "00201", 0.2, 0, "Addebito", "000003", "20110130", "", "", true});
        put(5, {"20110215", "5", "co", "00201", 0, 100, "Incasso 1", "000001", "20110110", "", "", true});
        put(6, {"20110216", "6", "co", "00201", 0, 22, "Acconto 2", "000002", "20110120", "", "", true});
        put(7, {"20110217", "7", "co", "00201", 0, 0.3, "Incasso 3", "000003", "20110130", "", "", true});
    }
    static QStringList heading(const QString& holder, int page)
    {
        return {StatementRule,
                QStringLiteral("Data: ") + today() + QStringLiteral("                    ESTRATTO CONTO                            Pag. ")
                    + QString::number(page),
                QStringLiteral("Azienda di prova"),
                holder,
                StatementRule,
                QStringLiteral("  N. e data doc.   Descrizione movimento                         Dare         Avere"),
                QString()};
    }
    static QStringList ending(const char* opening, const char* debit, const char* credit, const char* balance)
    {
        return {StatementRule,
                QStringLiteral("Saldo iniz. : ") + QString::fromLatin1(opening).rightJustified(15),
                QStringLiteral("Prog. dare  : ") + QString::fromLatin1(debit).rightJustified(15),
                QStringLiteral("Prog. Avere : ") + QString::fromLatin1(credit).rightJustified(15),
                QStringLiteral("Saldo Finale: ") + QString::fromLatin1(balance).rightJustified(15),
                StatementRule};
    }
};

// The open items leave out the settled item and the one whose lines cancel to the cent; the
// history prints all three, a blank line before each.
TEST_F(StatementPrinting, BothViewsOfACustomer)
{
    const QString holder = QStringLiteral("Cliente: Società Alfa");
    EXPECT_EQ(PrintStatement(QStringLiteral("Società Alfa"), StatementView::OpenItems, true), StatementPrintResult::Printed);
    EXPECT_EQ(previewed().toStdString(),
              Joined(heading(holder, 1)
                     + QStringList{"", "      2 20/01/2011 Fattura 2 & C.                              122,00",
                                   "      2 20/01/2011 Acconto 2                                                  22,00"}
                     + ending("0,00", "222,30", "122,30", "100,00")));
    EXPECT_EQ(PrintStatement(QStringLiteral("Società Alfa"), StatementView::History, true), StatementPrintResult::Printed);
    EXPECT_EQ(previewed().toStdString(),
              Joined(heading(holder, 1)
                     + QStringList{"", "      1 10/01/2011 Fattura 1                                   100,00",
                                   "      1 10/01/2011 Incasso 1                                                 100,00",
                                   "", "      2 20/01/2011 Fattura 2 & C.                              122,00",
                                   "      2 20/01/2011 Acconto 2                                                  22,00",
                                   "", "      3 30/01/2011 Fattura 3                                     0,10",
                                   "      3 30/01/2011 Addebito                                      0,20",
                                   "      3 30/01/2011 Incasso 3                                                   0,30"}
                     + ending("0,00", "222,30", "122,30", "100,00")));
}

// A supplier and an agent are headed "Fornitore: "; an account without lines prints its heading
// and its figures.
TEST_F(StatementPrinting, ASupplierIsHeadedFornitore)
{
    for (const char* name : {"Fornitore Fermo", "Agente Gamma"}) {
        EXPECT_EQ(PrintStatement(QString::fromUtf8(name), StatementView::History, true), StatementPrintResult::Printed);
        const QStringList lines = previewed().split(u'\n');
        EXPECT_EQ(lines.value(3), QStringLiteral("Fornitore: ") + QString::fromUtf8(name));
        EXPECT_EQ(lines.size(), 7 + 6);
    }
    EXPECT_EQ(PrintStatement(QStringLiteral("Nessuno"), StatementView::History, true), StatementPrintResult::NameNotFound);
    EXPECT_TRUE(preview.shown.empty());
}

// Pages of 65 lines whatever the settings: the history counts the blank line before each item, the
// open items do not; the page breaks after a detail line only. (A small font lets the paper hold
// the open items' longer page.)
TEST_F(StatementPrinting, TheHistoryCountsItsBlankLines)
{
    PrintLinesPerPage = 20;
    PrintFontSize = 4;
    for (int n = 0; n < 70; ++n) {
        const QString number = QStringLiteral("%1").arg(n + 1, 6, 10, QChar(u'0'));
        const QByteArray digits = number.toLatin1();
        put(200 + n, {"20110301", "9", "fv", "00202", 1, 0, "Fattura", digits.constData(), "20110301", "", "1", true});
    }
    const struct {
        StatementView view;
        int firstPageLines;  // the rule included
    } cases[] = {{StatementView::History, 7 + 60 + 1}, {StatementView::OpenItems, 7 + 2 * 59 + 1}};
    for (const auto& c : cases) {
        ASSERT_EQ(PrintStatement(QStringLiteral("Cliente Zero"), c.view, true), StatementPrintResult::Printed);
        const QStringList pages = previewed().split(QStringLiteral("\n\f\n"));
        ASSERT_GE(pages.size(), 2);
        const QStringList first = pages[0].split(u'\n');
        EXPECT_EQ(first.size(), c.firstPageLines);
        EXPECT_EQ(first.last(), StatementRule);
        EXPECT_TRUE(pages[1].split(u'\n').value(1).endsWith(QStringLiteral("Pag. 2")));
    }
    PrintLinesPerPage = 65;
    PrintFontSize = 10;
}

// At the print settings' own font the paper ends before 65 counted lines of open items with their
// uncounted blank lines: the page ends there with its rule, and every page carries its heading.
TEST_F(StatementPrinting, EveryPageOfTheOpenItemsCarriesItsHeading)
{
    ASSERT_EQ(PrintFontSize, 10);
    for (int n = 0; n < 70; ++n) {
        const QByteArray number = QStringLiteral("%1").arg(n + 1, 6, 10, QChar(u'0')).toLatin1();
        put(200 + n, {"20110301", "9", "fv", "00202", 1, 0, "Fattura", number.constData(), "20110301", "", "1", true});
    }
    for (StatementView view : {StatementView::OpenItems, StatementView::History}) {
        ASSERT_EQ(PrintStatement(QStringLiteral("Cliente Zero"), view, true), StatementPrintResult::Printed);
        const QStringList pages = previewed().split(QStringLiteral("\n\f\n"));
        ASSERT_GE(pages.size(), 2);
        int details = 0;
        for (qsizetype page = 0; page < pages.size(); ++page) {
            const QStringList lines = pages[page].split(u'\n');
            EXPECT_EQ(Joined(lines.mid(0, 7)), Joined(heading(QStringLiteral("Cliente: Cliente Zero"), int(page) + 1)));
            EXPECT_EQ(lines.last(), StatementRule);
            details += int(lines.filter(QStringLiteral(" Fattura ")).size());
        }
        EXPECT_EQ(details, 70);
    }
}

} // namespace
