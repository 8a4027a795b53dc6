// The yearly list's file for the tax authority, byte by byte, its checks and its writing.
#include "core/RunValues.h"
#include "core/vatnumber/VatNumber.h"
#include "lists/TelematicListFile.h"
#include "support/LinkSwapper.h"
#include "support/NoRoomForFiles.h"
#include "support/ScriptedMessages.h"
#include "support/TempDataDir.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A declarant that passes the checks, from which the tests change one or more fields. The blanks
// around the tax code and the lower-case province show what the header trims and capitalises.
// "__/__/____" counts as a date not entered, which is accepted here because no intermediary is
// given.
DeclarantData company()
{
    return {.TaxCode = QStringLiteral(" 01234567897 "),
            .VatNumber = QStringLiteral("01234567897"),
            .BirthDate = QStringLiteral("__/__/____"),
            .Sex = QStringLiteral("M"),
            .CompanyName = QStringLiteral("Società Forlì & C. srl"),
            .SeatTown = QStringLiteral("Forlì"),
            .SeatProvince = QStringLiteral("fc"),
            .ObligedTaxCode = QStringLiteral("rssmra70a01h501s"),
            .CommitmentDate = QStringLiteral("__/__/____"),
            .ReferenceYear = QStringLiteral("2011")};
}

// Starts from the company and replaces what a natural person needs. The company name and seat are
// emptied, so the header must leave their positions blank.
DeclarantData person()
{
    DeclarantData d = company();
    d.IsNaturalPerson = true;
    d.TaxCode = QStringLiteral("bnclra80a41f205g");
    d.Surname = QStringLiteral("Bianchi");
    d.FirstName = QStringLiteral("Lara");
    d.Sex = QStringLiteral("F");
    d.BirthDate = QStringLiteral("01/01/1980");
    d.BirthTown = QStringLiteral("Milano");
    d.BirthProvince = QStringLiteral("MI");
    d.CompanyName = d.SeatTown = d.SeatProvince = QString();
    return d;
}

// Puts a name in front of the two codes and an empty cell behind the amounts, as in the lists. The
// codes are therefore cells 1 and 2 and the amounts start at cell 3: five for a customer, six for
// a supplier.
AnnualListRow row(const char* vat, const char* taxCode, QStringList amounts)
{
    QStringList cells = {QStringLiteral("Nome"), QString::fromUtf8(vat), QString::fromUtf8(taxCode)};
    cells += amounts;
    cells += QString();
    return {cells, QStringLiteral("c0001")};
}

// A customer row of seven fields: number, tax code, VAT number and four amounts.
AnnualListRow sevenFields()
{
    // The fourth amount is zero and is left out of the file, so CL006001 doesn't appear and seven
    // fields remain.
    return row("02222222222", "VRKHJJ53K43J643Z", {" 100", " 22", " 5", " 0", " 7"});
}

QByteArray blanks(int n)
{
    return QByteArray(n, ' ');
}

// A field is always 24 bytes, 8 of code and 16 of value, provided the value has no more than 16
// bytes. Row numbers and amounts go to the right, VAT numbers and tax codes to the left.
QByteArray field(const char* code, const char* value, bool right = false)
{
    const QByteArray v(value);
    return QByteArray(code) + (right ? blanks(16 - int(v.size())) + v : v + blanks(16 - int(v.size())));
}

struct Records {
    QList<QByteArray> all;
    explicit Records(const QByteArray& bytes)
    {
        // If the length isn't a multiple of 1800 the last piece is simply shorter;
        // expectWellFormed checks the length before it cuts.
        for (qsizetype at = 0; at < bytes.size(); at += 1800)
            all.append(bytes.mid(at, 1800));
    }
    // Positions counted from 1, as the record layout names them.
    QByteArray at(int record, int from, int to) const { return all[record].mid(from - 1, to - from + 1); }
};

// The first and the last record differ only in their opening digit, 0 or 9. A failed ASSERT here
// ends this helper and not the test that called it, so the lines after the call still run.
void expectWellFormed(const QByteArray& bytes)
{
    ASSERT_EQ(bytes.size() % 1800, 0);
    const Records r(bytes);
    for (const QByteArray& record : r.all)
        EXPECT_EQ(record.right(3), "A\r\n");
    EXPECT_EQ(r.all.front().mid(8), r.all.back().mid(8));
    EXPECT_EQ(r.all.front().left(8), "0ECF0038");
    EXPECT_EQ(r.all.back().left(8), "9ECF0038");
}

TEST(TelematicListFile, HeaderOfACompanyWithAndWithoutIntermediary)
{
    DeclarantData d = company();
    const AnnualList customers = {sevenFields()};
    QByteArray bytes = TelematicListBytes(d, customers, {});
    expectWellFormed(bytes);
    Records r(bytes);
    // Four records are the fewest a list with rows gives: header, one record of rows, totals and
    // closing record.
    EXPECT_EQ(r.all.size(), 4);
    EXPECT_EQ(r.at(0, 9, 24), "01234567897     ");  // trimmed, no shift
    EXPECT_EQ(r.at(0, 25, 35), "01234567897");
    // These are the positions of a natural person's data. They stay blank for a company even
    // though the declarant has a sex filled in.
    EXPECT_EQ(r.at(0, 36, 137), blanks(102));
    // The name takes 22 of the 70 positions. Written in UTF-8 its two accented letters would take
    // two bytes each and shift everything behind them.
    EXPECT_EQ(r.at(0, 138, 207), QByteArray("SOCIET\xC0 FORL\xCC & C. SRL") + blanks(48));  // one byte a letter
    EXPECT_EQ(r.at(0, 208, 249), QByteArray("FORL\xCC") + blanks(35) + "FC");
    EXPECT_EQ(r.at(0, 250, 265), "rssmra70a01h501s");  // kept as typed
    EXPECT_EQ(r.at(0, 266, 277), "2011" + blanks(8));
    EXPECT_EQ(r.at(0, 278, 1797), blanks(1520));

    d.IntermediaryTaxCode = QStringLiteral(" mntlcu75c15f839o");
    d.CafNumber = QStringLiteral("123");
    d.CommitmentType = 1;
    d.CommitmentDate = QStringLiteral("15/02/2012");
    bytes = TelematicListBytes(d, customers, {});
    expectWellFormed(bytes);
    // Sixteen characters of tax code, the CAF number filled with zeros to five digits, the
    // commitment type, the date without slashes and one blank. The digit written is the type plus
    // one, so 1 becomes "2".
    EXPECT_EQ(Records(bytes).at(0, 278, 308), "MNTLCU75C15F839O001232150220" "12 ");
    d.CafNumber.clear();
    d.CommitmentType = 0;
    // An empty CAF number gives five zeros, and commitment type 0 gives the final "1".
    EXPECT_EQ(Records(TelematicListBytes(d, customers, {})).at(0, 294, 299), "000001");
}

TEST(TelematicListFile, HeaderOfANaturalPerson)
{
    const QByteArray bytes = TelematicListBytes(person(), {sevenFields()}, {});
    expectWellFormed(bytes);
    const Records r(bytes);
    EXPECT_EQ(r.at(0, 9, 24), "BNCLRA80A41F205G");
    // The widths are 26 for the surname, 25 for the first name, 1 for the sex, 8 for the date, 40
    // for the town and 2 for the province: 102 positions, the same stretch that is blank for a
    // company.
    EXPECT_EQ(r.at(0, 36, 137), "BIANCHI" + blanks(19) + "LARA" + blanks(21) + "F01011980MILANO" + blanks(34) + "MI");
    EXPECT_EQ(r.at(0, 138, 249), blanks(112));
}

TEST(TelematicListFile, TenRowsOfSevenFieldsFillOneRecordExactly)
{
    // Ten rows of seven fields are 70 fields, or 1680 bytes, behind the leading type digit. That
    // reaches position 1681, and no further field goes into the record.
    AnnualList customers(10, sevenFields());
    Records r(TelematicListBytes(company(), customers, {}));
    ASSERT_EQ(r.all.size(), 4);
    const QByteArray first = field("CL001001", "1", true) + field("CL002001", "VRKHJJ53K43J643Z") + field("CL003001", "02222222222")
                             + field("CL004001", " 100", true) + field("CL004002", " 22", true) + field("CL005001", " 5", true)
                             + field("CL007001", " 7", true);
    EXPECT_EQ(r.at(1, 1, 1 + 7 * 24), "1" + first);
    // The tenth row starts after nine rows of 168 bytes and the type digit, at position 1514.
    EXPECT_EQ(r.at(1, 1 + 9 * 7 * 24 + 1, 1 + 9 * 7 * 24 + 24), field("CL001001", "10", true));
    // From 1682 to 1797 the record is blank although four more fields of 24 would fit: the limit
    // is 70 fields, not the room left.
    EXPECT_EQ(r.at(1, 1682, 1800), blanks(116) + "A\r\n");
    // The totals record opens with "3" and two counts of eight digits, customers first and
    // suppliers second.
    EXPECT_EQ(r.at(2, 1, 17), "3" "00000010" "00000000");
    // Five customer totals of 20 positions each, set to the right: ten times 100, 22, 5 and 7,
    // with the fourth left blank because its sum is zero.
    EXPECT_EQ(r.at(2, 18, 117), QByteArray("                1000                 220                  50") + blanks(20) + blanks(18) + "70");

    customers.push_back(sevenFields());
    r = Records(TelematicListBytes(company(), customers, {}));
    ASSERT_EQ(r.all.size(), 5);
    // The eleventh row opens a new record, which repeats the leading "1", while the row number
    // runs on from the record before.
    EXPECT_EQ(r.at(2, 1, 25), "1" + field("CL001001", "11", true));
    EXPECT_EQ(r.at(2, 1 + 7 * 24 + 1, 1797), blanks(1628));
}

// 23 rows of three fields leave room for one more: the 24th row's number closes the record and its
// VAT number and amount open the next. Rows without tax code, zero and empty amounts add no fields.
TEST(TelematicListFile, ARowSplitAcrossRecordsAndFieldsLeftOut)
{
    // Only the fourth amount counts here: " 0", the empty texts and "abc" all add no field. Each
    // row thus has its number, the VAT number and CL006001.
    AnnualList customers(24, row("01111111116", "  ", {" 0", "", "abc", " 3", ""}));
    const Records r(TelematicListBytes(company(), customers, {}));
    ASSERT_EQ(r.all.size(), 5);
    // 23 rows take 69 fields, so the 70th starts at 2 + 69 × 24 = 1658.
    EXPECT_EQ(r.at(1, 1658, 1681), field("CL001001", "24", true));
    EXPECT_EQ(r.at(2, 1, 49), "1" + field("CL003001", "01111111116") + field("CL006001", " 3", true));
    EXPECT_EQ(r.at(1, 2, 73), field("CL001001", "1", true) + field("CL003001", "01111111116") + field("CL006001", " 3", true));
    EXPECT_EQ(r.at(1, 2 + 6 * 24, 2 + 7 * 24 - 1), field("CL001001", "3", true));
    // The fourth total starts at 18 + 3 × 20 = 78 and holds 24 times 3.
    EXPECT_EQ(r.at(3, 78, 97), blanks(18) + "72");
}

// Amounts typed by hand keep their decimals in the list; the file holds whole euros, halves up,
// and record 3 totals what it wrote.
TEST(TelematicListFile, OnlySuppliersWithDecimalsAndANegativeTotal)
{
    // After rounding, 0.4 is zero and drops out, and 1250.5 becomes 1251. The missing VAT number
    // still gets its field, filled with blanks, whereas a missing tax code, as in the next row,
    // gets none.
    AnnualListRow noVat = row("", "FRKPKD79R00Z909M", {"-100", "-22", " 0.4", " 0", " 0", " 1250.5"});
    // Halves go up toward the larger number, so -2.5 becomes -2 while 1.5 becomes 2.
    AnnualListRow half = row("03333333338", "", {"-2.5", " 0", " 0", " 0", " 0", " 1.5"});
    const Records r(TelematicListBytes(company(), {}, {noVat, half}));
    ASSERT_EQ(r.all.size(), 4);
    EXPECT_EQ(r.at(1, 1, 1 + 6 * 24),
              "2" + field("FR001001", "1", true) + field("FR002001", "FRKPKD79R00Z909M") + field("FR003001", "") + field("FR004001", "-100", true)
                  + field("FR004002", "-22", true) + field("FR008001", " 1251", true));
    // With six fields in the first row, the second starts at position 2 + 6 × 24 = 146.
    EXPECT_EQ(r.at(1, 146, 1 + 9 * 24), field("FR001001", "2", true) + field("FR003001", "03333333338") + field("FR004001", "-2", true));
    EXPECT_EQ(r.at(1, 1 + 9 * 24 + 1, 1 + 10 * 24), field("FR008001", " 2", true));
    // Without customers their totals are all blank, and the supplier totals still start at their
    // fixed position, 218.
    EXPECT_EQ(r.at(2, 1, 217), "3" "00000000" "00000002" + blanks(200));
    // The totals add the rounded amounts: -100 and -2 give -102, where the amounts typed add up to
    // -102.5; 1251 and 2 give 1253, where the typed ones give 1252.
    EXPECT_EQ(r.at(2, 218, 337),
              blanks(16) + "-102" + blanks(17) + "-22" + blanks(60) + blanks(16) + "1253");
    EXPECT_EQ(r.at(2, 338, 1797), blanks(1460));
}

TEST(TelematicListFile, ChecksInOrder)
{
    struct Case {
        std::function<void(DeclarantData&)> change;
        const char* message;
    };
    const AnnualList one = {sevenFields()};
    // Many cases spoil a later field as well, so the message shows which check comes first: the
    // first case lacks both the tax code and the VAT number, and only the tax code is reported. A
    // new check needs its place in this order. The tax code and the year also go into the file's
    // name, where a slash or dots would change the path.
    const std::vector<Case> cases = {
        {[](DeclarantData& d) { d.TaxCode = QStringLiteral("   "); d.VatNumber.clear(); }, "Non è stato inserito il codice fiscale"},
        {[](DeclarantData& d) { d.VatNumber = QStringLiteral(" "); d.CompanyName.clear(); }, "Non è stata inserita la partita iva"},
        {[](DeclarantData& d) { d.CompanyName.clear(); d.SeatTown.clear(); }, "Non è stata inserita la denominazione"},
        {[](DeclarantData& d) { d.SeatTown.clear(); d.SeatProvince.clear(); }, "Non è stato inserito il comune della sede legale"},
        {[](DeclarantData& d) { d.SeatProvince = QStringLiteral("  "); }, "Non è stata inserita la provincia della sede legale"},
        {[](DeclarantData& d) { d = person(); d.Surname.clear(); d.FirstName.clear(); }, "Non è stato inserito il cognome"},
        {[](DeclarantData& d) { d = person(); d.FirstName.clear(); d.BirthDate = QStringLiteral(" __/__/____ "); }, "Non è stato inserito il nome"},
        {[](DeclarantData& d) { d = person(); d.BirthDate = QStringLiteral("__/__/____"); d.BirthTown.clear(); },
         "Non è stata inserita la data di nascita"},
        {[](DeclarantData& d) { d = person(); d.BirthTown.clear(); d.BirthProvince.clear(); }, "Non è stato inserito il comune di nascita"},
        {[](DeclarantData& d) { d = person(); d.BirthProvince.clear(); }, "Non è stato inserita la provincia di nascita"},
        {[](DeclarantData& d) { d.IntermediaryTaxCode = QStringLiteral("X"); d.CommitmentDate = QStringLiteral("__/__/____"); },
         "Non è stata inserita la data dell'impegno"},
        {[](DeclarantData& d) { d.IntermediaryTaxCode = QStringLiteral("X"); d.CommitmentDate = QStringLiteral("01/02/2012"); },
         "Non è stato selezionato il tipo di impegno a trasmettere la dichiarazione"},
        {[](DeclarantData& d) { d.TaxCode = QStringLiteral("../01234567897"); }, "Il codice fiscale può contenere solo lettere e cifre"},
        {[](DeclarantData& d) { d.TaxCode = QStringLiteral("0123 4567897"); }, "Il codice fiscale può contenere solo lettere e cifre"},
        {[](DeclarantData& d) { d.ReferenceYear = QStringLiteral("11/.."); }, "L'anno di riferimento deve essere di quattro cifre"},
        {[](DeclarantData& d) { d.CompanyName = QStringLiteral("Łódź srl"); }, "Carattere non ammesso nel campo Denominazione"},
        {[](DeclarantData& d) { d = person(); d.Surname = QStringLiteral("Ćosić"); d.CompanyName = QStringLiteral("Ł"); },
         "Carattere non ammesso nel campo Cognome"},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh declarant, so a change never reaches the next one.
        DeclarantData d = company();
        c.change(d);
        EXPECT_EQ(TelematicListFault(d, one, {}), QString::fromUtf8(c.message)) << c.message;
    }
    DeclarantData empty;
    // The lists are looked at before the declarant: all its fields are missing too, yet the
    // message is about the rows.
    EXPECT_EQ(TelematicListFault(empty, {}, {}), "Non ci sono clienti/fornitori da inserire nell'elenco");
    EXPECT_EQ(TelematicListFault(company(), one, {}), "");
    // Rows in one of the two lists are enough.
    EXPECT_EQ(TelematicListFault(person(), {}, one), "");
}

// What a declarant field or a list cell may not bring into the fixed records: control characters
// typed or pasted, characters outside the code page (in the header and in the cells written),
// and amounts wider than their field. Each is refused with its field and row.
TEST(TelematicListFile, FieldsTheFileCannotHold)
{
    struct Case {
        std::function<void(DeclarantData&, AnnualList&, AnnualList&)> change;
        const char* message;
    };
    // Changes the second customer and leaves the first as it is, so the row number in the message
    // must be 2, counted from 1.
    auto customer = [](AnnualList& c, int cell, const QString& text) { c[1].cells[cell] = text; };
    // Fifteen digits and the sign fill the 16 positions of a value. The cases without a message of
    // their own expect this one.
    const QString tooLarge = QStringLiteral("Importo troppo grande nella riga 2 dell'elenco clienti: il massimo è 999.999.999.999.999");
    // The limit applies to the rounded amount: -999999999999999.6 becomes -1000000000000000, one
    // digit too many. In the last case each amount is acceptable, but 9300 of them add up to about
    // 9.3 × 10^18, more than a signed 64-bit number can hold.
    const std::vector<Case> cases = {
        {[](DeclarantData& d, AnnualList&, AnnualList&) { d.CompanyName = QStringLiteral("Rossi\r\nsrl"); },
         "Carattere non ammesso nel campo Denominazione"},
        {[](DeclarantData& d, AnnualList&, AnnualList&) { d.VatNumber = QStringLiteral("0123456\t7897"); },
         "Carattere non ammesso nel campo Partita IVA"},
        {[](DeclarantData& d, AnnualList&, AnnualList&) { d.SeatTown = QStringLiteral("Forl") + QChar(0) + QStringLiteral("i"); },
         "Carattere non ammesso nel campo Comune della sede legale"},
        {[](DeclarantData& d, AnnualList&, AnnualList&) { d.SeatProvince = QStringLiteral("F") + QChar(0x7F); },
         "Carattere non ammesso nel campo Provincia della sede legale"},
        {[](DeclarantData& d, AnnualList&, AnnualList&) { d.ObligedTaxCode = QStringLiteral("RSSMRA70A01H501S") + QChar(0x81); },
         "Carattere non ammesso nel campo Codice fiscale del soggetto obbligato (se diverso dal contribuente)"},
        {[](DeclarantData& d, AnnualList&, AnnualList&) { d = person(); d.FirstName = QStringLiteral("Lara\n"); },
         "Carattere non ammesso nel campo Nome"},
        {[](DeclarantData& d, AnnualList&, AnnualList&) {
             d.IntermediaryTaxCode = QStringLiteral("MNTLCU75\tC15F839O");
             // The type and the date are filled in because, once there is an intermediary, their
             // absence would be reported in place of the character.
             d.CommitmentType = 0;
             d.CommitmentDate = QStringLiteral("01/02/2012");
         },
         "Carattere non ammesso nel campo Codice fiscale dell'intermediario che presenta la dichiarazione"},
        {[&](DeclarantData&, AnnualList& c, AnnualList&) { customer(c, 1, QStringLiteral("0222222222\r")); },
         "Carattere non ammesso nel campo P.IVA della riga 2 dell'elenco clienti"},
        {[&](DeclarantData&, AnnualList& c, AnnualList&) { customer(c, 1, QStringLiteral("IT") + QString::fromUtf8("\xF0\x9F\x98\x80")); },
         "Carattere non ammesso nel campo P.IVA della riga 2 dell'elenco clienti"},
        {[&](DeclarantData&, AnnualList& c, AnnualList&) { customer(c, 2, QStringLiteral("VRDGPP80A01L219Ł")); },
         "Carattere non ammesso nel campo C.F. della riga 2 dell'elenco clienti"},
        {[](DeclarantData&, AnnualList&, AnnualList& s) { s[0].cells[2] = QStringLiteral("FRRGLI60B12\tD612X"); },
         "Carattere non ammesso nel campo C.F. della riga 1 dell'elenco fornitori"},
        {[&](DeclarantData&, AnnualList& c, AnnualList&) { customer(c, 4, QStringLiteral(" 1000000000000000")); }, nullptr},
        {[&](DeclarantData&, AnnualList& c, AnnualList&) { customer(c, 7, QStringLiteral("-999999999999999.6")); }, nullptr},
        {[&](DeclarantData&, AnnualList& c, AnnualList&) { customer(c, 3, QStringLiteral(" 1e300")); }, nullptr},
        {[](DeclarantData&, AnnualList&, AnnualList& s) { s.assign(9300, s[0]); for (AnnualListRow& r : s) r.cells[8] = QStringLiteral(" 999999999999999"); },
         "Totale degli importi troppo grande dell'elenco fornitori"},
    };
    for (const Case& c : cases) {
        DeclarantData d = company();
        AnnualList customers = {sevenFields(), sevenFields()};
        AnnualList suppliers = {row("03333333338", "", {" 1", " 0", " 0", " 0", " 0", " 0"})};
        c.change(d, customers, suppliers);
        // A null message stands for the text about the amount that is too large.
        const QString expected = c.message ? QString::fromUtf8(c.message) : tooLarge;
        EXPECT_EQ(TelematicListFault(d, customers, suppliers), expected) << expected.toStdString();
    }
    // A blank tax-code cell is not written, whatever blanks it holds.
    AnnualList customers = {row("02222222222", " \t", {" 1", " 0", " 0", " 0", " 0"})};
    EXPECT_EQ(TelematicListFault(company(), customers, {}), "");
}

// What the file holds of the texts it accepts: accents typed as a letter and a combining mark are
// written as the one letter of the code page, in its one position; a letter whose capital the code
// page lacks stays as typed; amounts up to fifteen digits are written whole with their sign, also
// past the range where cents in four decimals overflowed.
TEST(TelematicListFile, TextsComposedAndAmountsWrittenWhole)
{
    DeclarantData d = company();
    // Both accents here are separate marks after their letter. The capital of the micro sign is a
    // Greek letter outside the code page, so the sign stays, while the last letter before "srl"
    // has its capital at 0x9F.
    d.CompanyName = QStringLiteral("Societa\u0300 Forli\u0300 \u00B5\u00FF srl");
    d.SeatTown = QStringLiteral("Forli\u0300");
    // The second and third amounts lie just past 922337203685477.5807, the largest value a signed
    // 64-bit number holds with four decimals. The second one is rounded to -922337203685478 before
    // it is written.
    const AnnualList customers = {row("02222222222", "VRKHJJ53K43J643Z", {" 999999999999999", "-922337203685477.6", " 922337203685478", " 0", " 0"}),
                                  row("0222222222e\u0301", "", {" 1", " 0", " 0", " 0", " 0"})};
    ASSERT_EQ(TelematicListFault(d, customers, {}).toStdString(), "");
    const QByteArray bytes = TelematicListBytes(d, customers, {});
    expectWellFormed(bytes);
    const Records r(bytes);
    // Each composed letter takes one position, so 20 are used and 50 stay blank; marks written
    // apart would move the end of the name.
    EXPECT_EQ(r.at(0, 138, 207), QByteArray("SOCIET\xC0 FORL\xCC \xB5\x9F SRL") + blanks(50));
    EXPECT_EQ(r.at(0, 208, 247), QByteArray("FORL\xCC") + blanks(35));
    EXPECT_EQ(r.at(1, 1, 1 + 6 * 24),
              "1" + field("CL001001", "1", true) + field("CL002001", "VRKHJJ53K43J643Z") + field("CL003001", "02222222222")
                  + field("CL004001", " 999999999999999", true) + field("CL004002", "-922337203685478", true)
                  + field("CL005001", " 922337203685478", true));
    // The VAT number is written as typed: its accented letter is composed into one byte but not
    // capitalised.
    EXPECT_EQ(r.at(1, 2 + 6 * 24, 1 + 8 * 24), field("CL001001", "2", true) + field("CL003001", "0222222222\xE9"));
    // The first total is 999999999999999 + 1. Its 16 digits are more than an amount may have but
    // fit the 20 positions of a total.
    EXPECT_EQ(r.at(2, 18, 77), QByteArray("    1000000000000000") + "    -922337203685478" + "     922337203685478");
}

QByteArray content(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

TEST(TelematicListFile, WritesWholeOrLeavesTheEarlierFile)
{
    TempDataDir dir;
    ScriptedMessagePresenter boxes;
    DeclarantData d = company();
    d.TaxCode = QStringLiteral(" rssmra70a01h501s ");
    const AnnualList customers = {sevenFields()};
    // The name is made of the trimmed tax code, in the case it was typed, and the reference year.
    const QString path = dir.path() + "ElencoClientiFornitori/rssmra70a01h501s-2011.ecf";

    // A refused check and a refused date touch nothing.
    d.VatNumber.clear();
    EXPECT_FALSE(WriteTelematicListFile(d, customers, {}));
    // The declarant is built again because its VAT number was emptied for the refusal before;
    // otherwise that message would come up again and the date would not be reached.
    d = company();
    d.TaxCode = QStringLiteral(" rssmra70a01h501s ");
    d.IntermediaryTaxCode = QStringLiteral("MNTLCU75C15F839O");
    d.CommitmentType = 0;
    // The date is filled in and has the right form, but February has no 31st day, so it is refused
    // on writing with a message of its own.
    d.CommitmentDate = QStringLiteral("31/02/2012");
    EXPECT_FALSE(WriteTelematicListFile(d, customers, {}));
    EXPECT_FALSE(QDir(dir.path() + "ElencoClientiFornitori").exists(QStringLiteral("rssmra70a01h501s-2011.ecf")));
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].text, "Non è stata inserita la partita iva");
    EXPECT_EQ(boxes.shown[0].style, 48);
    EXPECT_EQ(boxes.shown[0].title, "");
    EXPECT_EQ(boxes.shown[1].text, "La data inserita non è valida");

    d.CommitmentDate = QStringLiteral("28/02/2012");
    // With the folder removed, the write has to create it before it can place the file.
    QDir(dir.path() + "ElencoClientiFornitori").removeRecursively();
    ASSERT_TRUE(WriteTelematicListFile(d, customers, {}));
    const QByteArray written = content(path);
    EXPECT_EQ(written, TelematicListBytes(d, customers, {}));
    EXPECT_EQ(boxes.shown.back().text, TelematicListWrittenMessage);
    EXPECT_EQ(boxes.shown.back().style, 64);

    {
        NoRoomForFiles full;
        // Thirty rows give other bytes than the one row of the earlier file, so finding those
        // earlier bytes afterwards proves that nothing of this attempt reached the name.
        EXPECT_FALSE(WriteTelematicListFile(d, AnnualList(30, sevenFields()), {}));
    }
    EXPECT_EQ(content(path), written);
    EXPECT_EQ(boxes.beeps, 2);
    EXPECT_EQ(boxes.shown.back().text, "Impossibile salvare il file: " + path);
    EXPECT_EQ(boxes.shown.back().title, "Errore");
    EXPECT_EQ(QDir(dir.path() + "ElencoClientiFornitori").entryList(QDir::Files), QStringList{"rssmra70a01h501s-2011.ecf"});
}

// Another account watching "ElencoClientiFornitori" swaps the file's new copy, or the folder it is
// written in, for a link to a file of this user's the moment it appears: the list still lands at its
// name as a file of its own, and the file the link names stays as it was.
TEST(TelematicListFile, ANewFileSwappedForALinkNeverLandsAtTheName)
{
    TempDataDir dir;
    ScriptedMessagePresenter boxes;
    DeclarantData d = company();
    d.TaxCode = QStringLiteral("rssmra70a01h501s");
    const AnnualList customers = {sevenFields()};
    const QString folder = dir.path() + "ElencoClientiFornitori";
    const QString path = folder + "/rssmra70a01h501s-2011.ecf";
    const QString letter = dir.path() + "lettera.txt";
    ASSERT_TRUE(QDir().mkpath(folder));
    {
        QFile file(letter);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("da non toccare\n");
    }
    // The swapper picks its target by the start of the name: the first is for the new copy beside
    // the list, the second, with a leading dot, for the folder.
    for (const char* prefix : {"rssmra70a01h501s-2011.ecf.", ".rssmra70a01h501s-2011.ecf-"}) {
        // Each round starts without the list; otherwise the file of the first round could satisfy
        // the checks of the second.
        QFile::remove(path);
        bool written = false;
        {
            LinkSwapper other(folder, QLatin1String(prefix), letter);
            // If the watching didn't start, nothing would be swapped and the checks below would
            // hold without having tested anything.
            ASSERT_TRUE(other.isWatching());
            written = WriteTelematicListFile(d, customers, {});
        }
        EXPECT_TRUE(written) << prefix;
        // Reading the content follows links, so the comparison below can't tell a link from a
        // file; this check does.
        EXPECT_FALSE(QFileInfo(path).isSymLink()) << prefix;
        EXPECT_EQ(content(path), TelematicListBytes(d, customers, {})) << prefix;
        EXPECT_EQ(content(letter), "da non toccare\n");
    }
}

// The codes of these fixtures are real ones: the VAT numbers pass the program's own check and the
// tax codes an independent one (python3-stdnum), so the layouts are shown with the data they get.
TEST(TelematicListFile, FixturesHoldValidCodes)
{
    ScriptedMessagePresenter boxes;
    for (const char* vat : {"01234567897", "01111111116", "02222222222", "03333333338"})
        CheckVatNumber(QString::fromLatin1(vat));
    // CheckVatNumber reports a wrong number with a message, so an empty presenter means that all
    // four passed.
    EXPECT_TRUE(boxes.shown.empty());

    // These are in capitals, though some fixtures hold them in lower case. A tax code added to the
    // fixtures has to be added here too, or it goes unchecked.
    const QStringList taxCodes = {"RSSMRA70A01H501S", "BNCLRA80A41F205G", "VRKHJJ53K43J643Z", "MNTLCU75C15F839O", "FRKPKD79R00Z909M"};
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 QStringList{QStringLiteral("-c"), QStringLiteral("import sys\nfrom stdnum.it import codicefiscale\n"
                                                                  "print(all(codicefiscale.is_valid(c) for c in sys.argv[1:]))")}
                     + taxCodes);
    // Waits without a time limit and returns false if Python couldn't be started.
    ASSERT_TRUE(python.waitForFinished(-1));
    // If the stdnum module isn't installed the script prints no "True", so the test fails and
    // shows Python's error text.
    EXPECT_EQ(python.readAllStandardOutput().trimmed(), "True") << python.readAllStandardError().toStdString();
}

} // namespace
