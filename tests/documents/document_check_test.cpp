// The checks of a document before it is posted, each with its message and the field it points to.
#include "DocumentFixture.h"

#include "documents/DocumentCheck.h"

namespace {

using DocumentChecksTest = DocumentFixture;

// The base set for this test. The later tests copy it and switch single checks on or off, so the
// unchanged invoice has to pass it for a case to prove anything.
const DocumentChecks SalesChecks{true, QStringLiteral("NON E' STATO INSERITO IL CLIENTE"), {QStringLiteral("c")}, false};

TEST_F(DocumentChecksTest, TheFirstFailingCheckRefusesTheDocument)
{
    using F = DocumentField;
    // Each case starts from a valid invoice, and change spoils it just before the check. A fault
    // of nullopt means the document passes; an empty DocumentFault{} means it is refused without
    // pointing to a field.
    struct Case {
        const char* name;
        std::function<void(DocumentHeader&, DocumentRows&)> change;
        std::optional<DocumentFault> fault;
        QString message;  // empty: no box, only a beep
        // Cases with another title override this one: the date check expects an empty title, the
        // balance check its own.
        QString title = QStringLiteral("Errore");
    };
    // The rows add up to 2050,00, so a total of -1,00 is reported as a difference of 2051,00,
    // without a sign. Clearing the rows along with the total keeps both at zero, so the missing
    // total is the only fault left. The last case moves ten cents of VAT from row 1 to the
    // otherwise empty row 4: the sum still matches the total, and only the row test can refuse it.
    // Rows count from 0.
    const Case cases[] = {
        {"a whole invoice", [](DocumentHeader&, DocumentRows&) {}, std::nullopt, {}},
        {"registration before the document date", [](DocumentHeader& h, DocumentRows&) { h.documentDate = QStringLiteral("16/03/2011"); },
         DocumentFault{}, QStringLiteral("La data di registrazione è precedente alla data del documento"), QString()},
        {"no customer", [](DocumentHeader& h, DocumentRows&) { h.partyName.clear(); }, DocumentFault{F::Party},
         QStringLiteral("NON E' STATO INSERITO IL CLIENTE")},
        {"a customer not in the chart", [](DocumentHeader& h, DocumentRows&) { h.partyName = QStringLiteral("Nessuno"); },
         DocumentFault{F::Party}, {}},
        {"a sub-account as customer", [](DocumentHeader& h, DocumentRows&) { h.partyName = QStringLiteral("Vendita merci"); },
         DocumentFault{F::Party}, {}},
        {"number 0", [](DocumentHeader& h, DocumentRows&) { h.number = QStringLiteral("00"); }, DocumentFault{F::Number},
         QStringLiteral("NON E' STATO INSERITO IL NUMERO DEL DOCUMENTO")},
        {"total 0", [](DocumentHeader& h, DocumentRows& r) { r = {}; h.total = Money(); }, DocumentFault{F::Total},
         QStringLiteral("NON E' STATO INSERITO L'IMPORTO DELLA FATTURA")},
        {"a total one cent off the rows", [](DocumentHeader& h, DocumentRows&) { h.total += Money::fromCents(1); }, DocumentFault{},
         QStringLiteral("0,01"), QStringLiteral("SBILANCIO")},
        {"a total far off the rows", [](DocumentHeader& h, DocumentRows&) { h.total = Money::fromCents(-100); }, DocumentFault{},
         QStringLiteral("2051,00"), QStringLiteral("SBILANCIO")},
        {"a row test", [](DocumentHeader&, DocumentRows& r) { r[4].vat = Money::fromCents(10); r[1].vat -= Money::fromCents(10); },
         DocumentFault{F::Row, 4, DocumentRowField::CounterAccount},
         QStringLiteral("E' STATO INSERITO UN IMPORTO IVA MA NON LA CONTROPARTITA")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentRows rows = threeRows();
        // The header is built before the change, so a case that alters the sum of the rows must
        // also set h.total to stay balanced.
        DocumentHeader h = header(rows);
        c.change(h, rows);
        // Boxes and beeps pile up in the fixture; without this reset the counts below would
        // include those of earlier cases.
        boxes.shown.clear();
        boxes.beeps = 0;
        EXPECT_EQ(CheckDocument(h, rows, SalesChecks), c.fault);
        // A refusal beeps once even when it shows no box, as for a customer missing from the
        // chart.
        EXPECT_EQ(boxes.beeps, c.fault ? 1 : 0);
        // This guards the reads of shown[0] below. A failure leaves the whole test, so the
        // remaining cases do not run.
        ASSERT_EQ(boxes.shown.size(), c.message.isEmpty() ? 0u : 1u);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(boxes.shown[0].text, c.message);
            EXPECT_EQ(boxes.shown[0].style, 48);
            EXPECT_EQ(boxes.shown[0].title, c.title);
        }
    }
}

// A revision takes a registration date before the document date, and refuses a counter-account
// the chart no longer holds under the name the typed rows kept.
TEST_F(DocumentChecksTest, ARevisionChecksTheCounterAccountsStillInTheChart)
{
    DocumentChecks revision = SalesChecks;
    // With this check left on, the document date set below would be refused, as the first test
    // shows.
    revision.registrationNotBeforeDocument = false;
    revision.counterAccountsRegistered = true;
    DocumentRows rows = threeRows();
    DocumentHeader h = header(rows);
    h.documentDate = QStringLiteral("16/03/2011");
    EXPECT_EQ(CheckDocument(h, rows, revision), std::nullopt);
    // The chart holds "Prestazioni di servizi", not this shorter name. The amounts are untouched,
    // so the balance still holds.
    rows[2].counterAccount = QStringLiteral("Prestazioni");
    EXPECT_EQ(CheckDocument(h, rows, revision), DocumentFault{});
    // A single box after two calls also proves that the accepted first call showed none.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("La descrizione di un sottoconto non risulta più registrata (Prestazioni)"));
    EXPECT_EQ(boxes.shown[0].title, QString());
}

// A credit note names the invoice it credits; a deferred-VAT invoice needs VAT, summed with its
// sign: amounts that cancel out are none, a negative sum is some. Both come after the total and
// before the balance.
TEST_F(DocumentChecksTest, ACreditNoteNamesItsInvoiceAndADeferredVatInvoiceHasVat)
{
    // One set serves the whole table, so each case has to satisfy the check it is not about.
    DocumentChecks both = SalesChecks;
    both.creditedInvoice = true;
    both.vatRequired = true;
    struct Case {
        const char* name;
        std::function<void(DocumentHeader&, DocumentRows&)> change;
        std::optional<DocumentFault> fault;
        QString message;
    };
    // Takes cents and changes only the VAT. The taxable 1700,00 and h.total stay, so a case that
    // should balance recomputes the total itself.
    const auto vat = [](DocumentRows& r, qint64 a, qint64 b, qint64 c) {
        r[0].vat = Money::fromCents(a);
        r[1].vat = Money::fromCents(b);
        r[2].vat = Money::fromCents(c);
    };
    // VAT of 10,00 and -10,00 sums to zero and is refused like no VAT at all, while -10,00 alone
    // passes with a total of 1690,00. In the last case the total stays 2050,00 against rows of
    // 1700,00, so the balance is wrong too, and the message shows which check runs first. A number
    // of zeros and a date with unfilled places both count as missing.
    const Case cases[] = {
        {"both named, VAT typed", [](DocumentHeader&, DocumentRows&) {}, std::nullopt, {}},
        {"no credited number", [](DocumentHeader& h, DocumentRows&) { h.creditedNumber = QStringLiteral("000"); },
         DocumentFault{DocumentField::CreditedNumber}, QStringLiteral("NON E' STATO INSERITO IL RIFERIMENTO DELLA PARTITA (NUMERO FATTURA)")},
        {"no credited date", [](DocumentHeader& h, DocumentRows&) { h.creditedDate = QStringLiteral("__/__/2011"); },
         DocumentFault{DocumentField::CreditedDate}, QStringLiteral("NON E' STATO INSERITO IL RIFERIMENTO DELLA PARTITA (DATA FATTURA)")},
        {"every row exempt", [&](DocumentHeader& h, DocumentRows& r) { vat(r, 0, 0, 0); h.total = DocumentTotal(r); }, DocumentFault{},
         QStringLiteral("Non è stato inserito nessun importo Iva.")},
        {"VAT that cancels out", [&](DocumentHeader& h, DocumentRows& r) { vat(r, 1000, -1000, 0); h.total = DocumentTotal(r); },
         DocumentFault{}, QStringLiteral("Non è stato inserito nessun importo Iva.")},
        {"a negative sum of VAT", [&](DocumentHeader& h, DocumentRows& r) { vat(r, 0, -1000, 0); h.total = DocumentTotal(r); },
         std::nullopt, {}},
        {"no VAT comes before the balance", [&](DocumentHeader&, DocumentRows& r) { vat(r, 0, 0, 0); }, DocumentFault{},
         QStringLiteral("Non è stato inserito nessun importo Iva.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentRows rows = threeRows();
        DocumentHeader h = header(rows);
        // Valid references go in before the change, so that a case can blank one of them and the
        // others get past both.
        h.creditedNumber = QStringLiteral("7");
        h.creditedDate = QStringLiteral("10/01/2011");
        c.change(h, rows);
        boxes.shown.clear();
        EXPECT_EQ(CheckDocument(h, rows, both), c.fault);
        ASSERT_EQ(boxes.shown.size(), c.message.isEmpty() ? 0u : 1u);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(boxes.shown[0].text, c.message);
            EXPECT_EQ(boxes.shown[0].style, 48);
            EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Errore"));
        }
    }
}

} // namespace
