// One document found alike by every path that matches a line, a due date or a row to it: the
// schedule's due dates (the revision and the removal), the journal's party lines (another document
// of the number), the journal's open item, a row typed in a collection or payment, and the
// deferred-VAT collection's record. A path that cannot know the register says so, and finds the
// document whatever its register.
#include "core/dates/DateForms.h"
#include "documents/Collection.h"
#include "documents/DocumentHeader.h"
#include "documents/SameNumberEntries.h"
#include "parties/OpenItemLines.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

// A document as each path holds it: the party, the number as typed, the register and the date.
struct HeldAs {
    const char* party;
    const char* number;
    const char* vatRegister;
    const char* date;  // "yyyymmdd"
};

// What each path finds of the document.
struct FoundBy {
    bool dueDate, journalLine, openItem, typedRow, deferredVat;
};

TEST(DocumentIdentities, EveryPathFindsOneDocumentAlike)
{
    const struct {
        const char* name;
        bool supplier;
        HeldAs document;  // as posted
        HeldAs other;     // as the path holds it
        FoundBy found;
    } cases[] = {
        {"a sales invoice as posted", false, {"00100", "12", "1", "20110315"}, {"00100", "12", "1", "20110315"}, {true, true, true, true, true}},
        {"its number padded", false, {"00100", "12", "1", "20110315"}, {"00100", "000012", "1", "20110315"}, {true, true, true, true, true}},
        // The journal's open item and a typed number keep no register.
        {"another register", false, {"00100", "12", "1", "20110315"}, {"00100", "12", "2", "20110315"}, {false, false, true, true, false}},
        {"another number", false, {"00100", "12", "1", "20110315"}, {"00100", "13", "1", "20110315"}, {false, false, false, false, false}},
        {"another date", false, {"00100", "12", "1", "20110315"}, {"00100", "12", "1", "20110316"}, {false, false, false, false, false}},
        {"another customer", false, {"00100", "12", "1", "20110315"}, {"00103", "12", "1", "20110315"}, {false, false, false, false, false}},
        {"a purchase invoice as posted", true, {"00200", "77", "", "20110310"}, {"00200", "77", "", "20110310"}, {true, true, true, true, false}},
        {"typed by hand without zeros", true, {"00200", "000077", "", "20110310"}, {"00200", "77", "", "20110310"}, {true, true, true, true, false}},
        {"in another register", true, {"00200", "77", "", "20110310"}, {"00200", "77", "2", "20110310"}, {true, true, true, true, false}},
        {"another supplier", true, {"00200", "77", "", "20110310"}, {"00203", "77", "", "20110310"}, {false, false, false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScheduleKind kind = c.supplier ? ScheduleKind::Supplier : ScheduleKind::CustomerRemittance;
        // A due date's reference as a posting writes it (a supplier's as typed).
        const auto reference = [&](const HeldAs& held) {
            return c.supplier ? QString::fromLatin1(held.number)
                              : RegisterAndNumber(QLatin1String(held.vatRegister), QString::number(QByteArray(held.number).toLongLong()));
        };
        const HeldAs& d = c.document;
        const HeldAs& o = c.other;
        const DocumentIdentity document = DueDateIdentity(kind, QLatin1String(d.party), reference(d), QLatin1String(d.date));

        const DocumentIdentity dueDate = DueDateIdentity(kind, QLatin1String(o.party), reference(o), QLatin1String(o.date));
        EXPECT_EQ(SameDocument(kind, dueDate, document), c.found.dueDate) << "due date";

        JournalLineRecord line;
        line.AccountCode = QLatin1String(o.party);
        line.DocumentNumber = SixDigitNumber(QLatin1String(o.number));
        line.VatRegister = QLatin1String(o.vatRegister);
        line.DocumentDate = QLatin1String(o.date);
        EXPECT_EQ(SameDocument(kind, JournalLineIdentity(line, !c.supplier), document), c.found.journalLine) << "journal line";

        const QString item = OpenItemReferenceOf(QLatin1String(o.party), QLatin1String(o.date), QLatin1String(o.number));
        EXPECT_EQ(SameDocument(kind, OpenItemIdentity(item), document), c.found.openItem) << "open item";

        // A row typed in the party's collection: the party's due date of the document is chosen by
        // the number and date typed.
        if (std::string_view(o.party) == d.party) {
            const ScheduleItem due{QStringLiteral("00000001"), reference(d), QLatin1String(d.date), QLatin1String(d.party), 10,
                                   QStringLiteral("20110430"), {}, {}};
            CollectionRow row;
            row.invoiceNumber = QLatin1String(o.number);
            row.invoiceDate = YmdToDate(QLatin1String(o.date));
            row.dueDate = QStringLiteral("30/04/2011");
            EXPECT_EQ(RowMatchesItem(c.supplier ? SupplierPayment() : CustomerCollection(), row, due), c.found.typedRow) << "typed row";
        }

        if (!c.supplier) {
            DeferredVatRecord record;
            record.CustomerCode = QLatin1String(o.party);
            record.DocumentNumber = QString::fromLatin1(o.number).rightJustified(5, u'0');
            record.VatRegister = QLatin1String(o.vatRegister);
            record.DocumentDate = QLatin1String(o.date);
            EXPECT_EQ(SameDocument(kind, DeferredVatIdentity(record), document), c.found.deferredVat) << "deferred-VAT record";
        }
    }
}

} // namespace
