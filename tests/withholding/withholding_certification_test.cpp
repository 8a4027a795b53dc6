// The yearly certification: its lines exactly, with and without the company header, every
// The yearly certification: its lines exactly, with and without the company header, every
// registration of the year listed (beyond 200 too), figures printed whole, and the runs for one
// payee and for all, one document each; and every read of the registrations failing half-way
// shows, prints or fills nothing.
#include "WithholdingBooks.h"

#include "core/print/PrintSettings.h"
#include "core/sheet/SheetModel.h"
#include "support/FaultyDisk.h"
#include "support/ScriptedMessages.h"
#include "support/ScriptedPrint.h"
#include "support/WidgetTestApp.h"
#include "withholding/WithholdingCertification.h"
#include "withholding/WithholdingSummary.h"

#include <QRegularExpression>
#include <sqlite3.h>

namespace {

class WithholdingCertificationTest : public ::testing::Test {
protected:
    WidgetTestApp app;
    WithholdingBooks books;
    ScriptedMessagePresenter boxes;
    ScriptedPreview preview;
    ScriptedPrinter printer;

    static std::vector<WithholdingRegistration> registrationsOf(const char* code)
    {
        OpenWithholdingTaxArchive();
        std::vector<WithholdingRegistration> found = PayeeYearRegistrations(1, QLatin1String(code), QStringLiteral("2011")).value();
        CloseWithholdingTaxArchive();
        return found;
    }
    static AccountRecord account(const char* code)
    {
        EXPECT_EQ(FindAccountByCode(QLatin1String(code)), 0);
        return AccountArchive.Read;
    }
};

void expectLines(const QStringList& actual, const QStringList& expected)
{
    EXPECT_EQ(actual.size(), expected.size());
    for (qsizetype i = 0; i < std::min(actual.size(), expected.size()); ++i)
        EXPECT_EQ(actual[i].toStdString(), expected[i].toStdString()) << "line " << i + 1;
}

QStringList texts(const std::vector<CertificationLine>& lines)
{
    QStringList all;
    for (const CertificationLine& line : lines)
        all.push_back(line.text);
    return all;
}

TEST_F(WithholdingCertificationTest, LinesOfOneCertification)
{
    WithholdingBooks::registered(WithholdingBooks::payment("20/03/2011", "Fornitore Srl", 100000, 20, 5000, "Parcella marzo"));
    WithholdingBooks::registered(WithholdingBooks::payment("10/02/2011", "Fornitore Srl", 123456789, 100, 0,
                                                         "Una causale lunga trenta carat"));
    WithholdingBooks::putRecord(QStringLiteral("00000005"), QStringLiteral("20100101"), QStringLiteral("00200"), 1);  // another year
    CompanyRecord company;
    company.Name = QStringLiteral("Società Forlì Srl");
    company.Address = QStringLiteral("Via Emilia 2");
    company.Town = QStringLiteral("Forlì");
    company.VatNumber = QStringLiteral("01234567890");
    const std::vector<CertificationLine> lines = WithholdingCertificationLines(
        company, account("00200"), registrationsOf("00200"), {QStringLiteral("Nota uno"), QString(), QString(), QString(), QStringLiteral("Fine")});
    const QStringList expected{
        "", "", "Società Forlì Srl", "Via Emilia 2", "Forlì", "01234567890", "", "", "", "", "",
        "                    CERTIFICAZIONE DEI COMPENSI ASSOGGETTATI A RITENUTA D'ACCONTO", "", "", "",
        "Cognome e nome:          Fornitore Srl",
        "Luogo e data di nascita: Cesena 01/01/1980",
        "Codice fiscale:          FRNSRL80A01D704X",
        "Comune di residenza:     Forlì  FC",
        "Indirizzo:               Via Roma 1", "", "", "",
        "                                             Soggetto          Ritenuta  Non soggetto    Importo",
        "Data       Causale                          a ritenuta  Aliq. effettuata  a ritenuta   corrisposto",
        // A rate of 100 and an amount wider than their columns stand whole, one blank before each.
        "10/02/2011 Una causale lunga trenta carat 1.234.567,89   100,00 1.234.567,89         0,00         0,00",
        "20/03/2011 Parcella marzo                     1.000,00  20,00     200,00        50,00       850,00",
        QString(98, u'-'),
        "Totali" + QString(36, u' ') + "1.235.567,89" + QString(6, u' ') + "1.234.767,89        50,00       850,00",
        "", "", "", "", "Nota uno", "", "", "", "Fine"};
    expectLines(texts(lines), expected);
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].bold, i == 11 || i == 23 || i == 24) << i;
    EXPECT_EQ(lines[26].text.size(), 98);
    EXPECT_EQ(lines[28].text.size(), 98);
}

// The registration window takes eight integer digits: such amounts and their totals print whole,
// each pushing the rest of its line right, while a line whose figures fit keeps its columns.
TEST_F(WithholdingCertificationTest, EightDigitAmountsPrintWhole)
{
    WithholdingBooks::registered(WithholdingBooks::payment("15/04/2011", "Fornitore Srl", 9999999999, 20, 8888888888));
    WithholdingBooks::registered(WithholdingBooks::payment("16/04/2011", "Fornitore Srl", 180000000, 20));
    WithholdingBooks::registered(WithholdingBooks::payment("17/04/2011", "Fornitore Srl", 10000, 20));
    const QStringList lines = texts(WithholdingCertificationLines(std::nullopt, account("00200"), registrationsOf("00200"), {}));
    ASSERT_GE(lines.size(), 30);
    const QString compenso = QStringLiteral("Compenso") + QString(22, u' ');
    expectLines(lines.mid(25, 5),
                {"15/04/2011 " + compenso + "  99.999.999,99  20,00 20.000.000,00  88.888.888,88  168.888.888,87",
                 "16/04/2011 " + compenso + " 1.800.000,00  20,00 360.000,00         0,00 1.440.000,00",
                 "17/04/2011 " + compenso + "       100,00  20,00      20,00         0,00        80,00",
                 QString(98, u'-'),
                 "Totali" + QString(36, u' ') + " 101.800.099,99" + QString(6, u' ') + " 20.360.020,00  88.888.888,88  170.328.968,87"});
}

TEST_F(WithholdingCertificationTest, WithoutHeaderAndWithoutBirthDate)
{
    WithholdingBooks::registered(WithholdingBooks::payment("20/03/2011", "Agente Rossi", 1000, 10));
    AccountRecord agent = account("00300");
    agent.BirthDate = QStringLiteral("__/__/____");
    agent.BirthTown = QStringLiteral("Rimini");
    const QStringList lines = texts(WithholdingCertificationLines(std::nullopt, agent, registrationsOf("00300"), {}));
    EXPECT_EQ(lines.mid(0, 11), QStringList(11, QString()));
    EXPECT_EQ(lines[11].trimmed(), "CERTIFICAZIONE DEI COMPENSI ASSOGGETTATI A RITENUTA D'ACCONTO");
    EXPECT_EQ(lines[16], "Luogo e data di nascita: Rimini ");
}

TEST_F(WithholdingCertificationTest, EveryRegistrationOfTheYearIsListed)
{
    for (int i = 0; i < 201; ++i)
        WithholdingBooks::putRecord(EightDigitKey(i + 1), QStringLiteral("20110401"), QStringLiteral("00400"), 1);
    const QStringList lines = texts(WithholdingCertificationLines(std::nullopt, account("00400"), registrationsOf("00400"), {}));
    EXPECT_EQ(lines.size(), 25 + 201 + 2 + 4);
    EXPECT_TRUE(lines[25 + 201 + 1].startsWith(QStringLiteral("Totali"))) << lines[25 + 201 + 1].toStdString();
    EXPECT_TRUE(lines[25 + 201 + 1].contains(QStringLiteral("201,00")));
}

TEST_F(WithholdingCertificationTest, RunsForOnePayeeAndForAll)
{
    WithholdingBooks::registered(WithholdingBooks::payment("20/03/2011", "Fornitore Srl", 100000, 20));
    WithholdingBooks::registered(WithholdingBooks::payment("21/03/2011", "Agente Rossi", 1000, 10));
    // A name that is no payee's prints nothing, not even the previous account's certification.
    EXPECT_FALSE(PrintPayeeCertification(QStringLiteral("Società Forlì"), {}));
    EXPECT_TRUE(PrintPayeeCertification(QStringLiteral("Bianchi & Figli"), {}));  // no registrations
    EXPECT_TRUE(printer.printed.empty());
    EXPECT_TRUE(PrintPayeeCertification(QStringLiteral("Fornitore Srl"), {}));
    ASSERT_EQ(printer.printed.size(), 1u);
    EXPECT_TRUE(printer.printed[0].pageText(1).contains(QStringLiteral("Cognome e nome:          Fornitore Srl")));

    // All payees with the preview: one document each, in the order of the names, whatever closes it.
    preview.printAnswers = {true, false};
    EXPECT_EQ(PrintAllWithholdingCertifications(WithholdingPayees(), {.preview = true, .companyHeader = false, .notes = {}}), 2);
    ASSERT_EQ(preview.shown.size(), 2u);
    EXPECT_TRUE(preview.shown[0].pageText(1).contains(QStringLiteral("Cognome e nome:          Agente Rossi")));
    EXPECT_TRUE(preview.shown[1].pageText(1).contains(QStringLiteral("Cognome e nome:          Fornitore Srl")));
    EXPECT_TRUE(boxes.shown.empty());
}

// Every payee of a year without fees: nothing to print, and the user is told so; a single payee
// without fees still prints nothing without a word.
TEST_F(WithholdingCertificationTest, AllPayeesOfAYearWithoutFeesSayThereIsNothingToPrint)
{
    WithholdingBooks::putRecord(QStringLiteral("00000001"), QStringLiteral("20100301"), QStringLiteral("00200"), 1);  // another year
    for (const bool preview : {false, true}) {
        boxes.shown.clear();
        EXPECT_EQ(PrintAllWithholdingCertifications(WithholdingPayees(), {.preview = preview, .companyHeader = false, .notes = {}}), 0);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, "Non ci sono certificazioni da stampare per l'anno 2011");
        EXPECT_EQ(boxes.shown[0].style, 48);
        EXPECT_EQ(boxes.shown[0].title, "");
    }
    boxes.shown.clear();
    EXPECT_TRUE(PrintPayeeCertification(QStringLiteral("Fornitore Srl"), {}));
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(printer.printed.empty());
    EXPECT_TRUE(preview.shown.empty());
}

// The disk stops answering at each read in turn: the view, the deletion list, the summary and the
// certifications give nothing at all and say so once; the reads failing inside their scan of the
// registrations are reported at the scan's own position.
TEST_F(WithholdingCertificationTest, AReadFailingHalfWayGivesNothing)
{
    for (int i = 0; i < 300; ++i) {
        const QString date = QStringLiteral("2011%1%2").arg(i % 12 + 1, 2, 10, QChar(u'0')).arg(i % 28 + 1, 2, 10, QChar(u'0'));
        WithholdingBooks::putRecord(EightDigitKey(2 * i + 1), date, QStringLiteral("00200"), 10);
        WithholdingBooks::putRecord(EightDigitKey(2 * i + 2), date, QStringLiteral("00300"), 1);
    }
    const QRegularExpression positionText(QStringLiteral("Posizione:\\s+(\\d+)"));
    // Each run answers whether it showed, printed or filled anything.
    const struct {
        const char* name;
        int position;
        std::function<bool()> run;
    } runs[] = {
        {"view", 8540, [] { return WithholdingViewRows(QStringLiteral("01/01/2011"), QStringLiteral("31/12/2011")).has_value(); }},
        {"deletion list", 8541, [] { return WithholdingDeletionLines(QStringLiteral("01/01/2011")).has_value(); }},
        {"one payee's certification", 8542, [&] { return PrintPayeeCertification(QStringLiteral("Fornitore Srl"), {}) && !printer.printed.empty(); }},
        {"every certification", 8542, [&] { return PrintAllWithholdingCertifications(WithholdingPayees(), {}) > 0 || !printer.printed.empty(); }},
        {"summary", 8543, [] {
             sheet::SheetModel sheet;
             return FillWithholdingSummary(WithholdingPayees(), sheet) >= 0 || sheet.lastUsedRow() > 0;
         }},
    };
    for (const auto& r : runs) {
        bool inTheScan = false;
        for (int failAt = 1;; failAt += 3) {
            ASSERT_LT(failAt, 3000) << r.name;
            boxes.shown.clear();
            printer.printed.clear();
            bool gave = false;
            {
                FaultyDisk disk;
                disk.failReads(failAt, SQLITE_IOERR_READ);
                gave = r.run();
                disk.failReads(0, SQLITE_OK);
            }
            if (boxes.shown.empty()) {
                // Past the last read: the whole of it.
                EXPECT_TRUE(gave) << r.name;
                break;
            }
            EXPECT_FALSE(gave) << r.name << " failing at read " << failAt;
            // One report: a disk error's fixed box, then its one detail box naming the position.
            ASSERT_EQ(std::count_if(boxes.shown.begin(), boxes.shown.end(), [&](const auto& b) { return positionText.match(b.text).hasMatch(); }), 1)
                << r.name << " failing at read " << failAt;
            const QRegularExpressionMatch match = positionText.match(boxes.shown.back().text);
            ASSERT_TRUE(match.hasMatch()) << boxes.shown.back().text.toStdString();
            inTheScan = inTheScan || match.captured(1).toInt() == r.position;
        }
        EXPECT_TRUE(inTheScan) << r.name;
    }
}

} // namespace
