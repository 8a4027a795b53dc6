// Deleting a document's register lines, with a sales invoice's deferred-VAT record, or the record
// alone: exactly what was counted and still matches, all or nothing.
#include "VatBooks.h"

#include "core/dates/ItalianNames.h"
#include "core/dates/MonthNames.h"
#include "support/FaultyDisk.h"
#include "support/ScriptedMessages.h"
#include "vat/VatCancellation.h"

#include <functional>
#include <sqlite3.h>

namespace {

// Cancelling runs in two steps here: a find gathers the keys of a document's lines and of its
// deferred-VAT record, then a delete takes that result and removes what it names. The tests first
// register lines through RegisterManualVatLine, then compare the archives, the messages caught by
// the scripted presenter and the counters of closed months. An empty result from the find is not a
// failure, since the returned optional tells whether the search itself worked. The last test
// builds its own books for each round, because it repeats one deletion with a different disk write
// failing each time.
class VatCancellation : public ::testing::Test {
protected:
    // An ASSERT inside a helper leaves just the helper, so a line that fails to register marks the
    // test failed but does not stop it.
    static void registerLine(ManualVatLine line) { ASSERT_EQ(RegisterManualVatLine(line), ManualVatResult::Written); }
    // Every line made here carries protocol 17, so lines in the same register belong to one
    // document whatever their VAT code. Fields not set here, the dates among them, keep the values
    // of the sales line.
    static ManualVatLine purchase(const char* vatRegister, const char* code)
    {
        ManualVatLine line = VatBooks::salesLine();
        line.kind = ManualRegister::Purchases;
        line.vatRegister = QLatin1String(vatRegister);
        line.protocol = 17;
        line.partyName = QStringLiteral("Fornitore Srl");
        line.vatCode = QLatin1String(code);
        return line;
    }
    // The default date is the one the registered sales line is found under. Any other date makes a
    // different invoice, even with the same register and number.
    static RegisterDocument invoice15(const char* date = "03/02/2011")
    {
        return {.kind = ManualRegister::Sales, .vatRegister = QStringLiteral("2"), .number = 15, .date = QLatin1String(date)};
    }

    VatBooks books;
    ScriptedMessagePresenter boxes;
};

TEST_F(VatCancellation, PurchaseLinesOfOneRegisterOnly)
{
    // Three lines share register 3 and protocol 17 under two VAT codes, and a fourth has the same
    // protocol in register 1. Finding three shows that the code does not narrow the search and the
    // register does.
    registerLine(purchase("3", "01"));
    registerLine(purchase("3", "05"));
    registerLine(purchase("3", "01"));
    registerLine(purchase("1", "01"));
    const RegisterDocument document{.kind = ManualRegister::Purchases, .vatRegister = QStringLiteral("3"), .number = 17,
                                    .date = QStringLiteral("01/01/2011")};  // the date does not narrow a purchase
    const auto found = FindRegisterDocument(document);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->lineKeys.size(), 3u);
    EXPECT_FALSE(found->deferredKey);
    ASSERT_TRUE(DeleteRegisterDocument(document, *found));
    const QStringList left = VatBooks::records(ArchiveDefs::PurchaseVatRegister);
    ASSERT_EQ(left.size(), 1);
    // The survivor is recognised by its register followed by the protocol padded to five digits:
    // "1" and "00017" give "100017".
    EXPECT_TRUE(left[0].contains(QStringLiteral("100017"))) << left[0].toStdString();
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(VatCancellation, SalesInvoiceWithAndWithoutItsRecord)
{
    registerLine(VatBooks::salesLine());
    ManualVatLine second = VatBooks::salesLine();
    second.vatCode = QStringLiteral("05");
    // Without deferred VAT this adds a second register line but no second record, so the invoice
    // ends with two lines and one record to delete together.
    second.deferredVat = false;
    registerLine(second);

    // One day off matches nothing, yet the optional is still engaged: no match and a failed search
    // are different answers.
    const auto otherDate = FindRegisterDocument(invoice15("04/02/2011"));
    ASSERT_TRUE(otherDate);
    EXPECT_TRUE(otherDate->lineKeys.empty());
    EXPECT_FALSE(otherDate->deferredKey);

    const auto found = FindRegisterDocument(invoice15());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->lineKeys.size(), 2u);
    ASSERT_TRUE(found->deferredKey);
    ASSERT_TRUE(DeleteRegisterDocument(invoice15(), *found));
    EXPECT_TRUE(VatBooks::records(ArchiveDefs::SalesVatRegister).isEmpty());
    EXPECT_TRUE(VatBooks::records(ArchiveDefs::DeferredVatArchive).isEmpty());

    // Without a record, and a record whose lines are gone: the lines alone are found.
    second.deferredVat = false;
    registerLine(second);
    const auto plain = FindRegisterDocument(invoice15());
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->deferredKey);
    ManualVatLine alone = VatBooks::salesLine();
    // This kind writes the record without a register line, which leaves invoice 16 in the state of
    // one whose lines are gone.
    alone.kind = ManualRegister::DeferredOnly;
    alone.documentNumber = 16;
    registerLine(alone);
    const auto gone = FindRegisterDocument({.kind = ManualRegister::Sales, .vatRegister = QStringLiteral("2"), .number = 16,
                                            .date = QStringLiteral("03/02/2011")});
    ASSERT_TRUE(gone);
    // Empty line keys do not mean there is nothing to cancel: the record is looked up on its own
    // and its key still comes back.
    EXPECT_TRUE(gone->lineKeys.empty());
    EXPECT_TRUE(gone->deferredKey);
}

// A line of the document that another copy writes between the count and the deletion stays.
TEST_F(VatCancellation, OnlyTheCountedLinesGo)
{
    ManualVatLine line = VatBooks::salesLine();
    line.deferredVat = false;
    registerLine(line);
    const auto found = FindRegisterDocument(invoice15());
    ASSERT_TRUE(found);
    // The same line registered again is equal in content but is stored as another entry. The keys
    // in found were taken earlier, so one of the two lines remains.
    registerLine(line);
    ASSERT_TRUE(DeleteRegisterDocument(invoice15(), *found));
    EXPECT_EQ(VatBooks::records(ArchiveDefs::SalesVatRegister).size(), 1);
}

TEST_F(VatCancellation, TheRecordAlone)
{
    registerLine(VatBooks::salesLine());
    // Collected since: deleted all the same; the register line stays.
    DeferredVatRecord record;
    QString indexKey, primaryKey;
    {
        ArchiveHandle h = 0;
        ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::DeferredVatArchive), 0, 3, h), 0);
        ASSERT_EQ(VmxGet(h, 0, ReadMode::Equal, QStringLiteral("00000001"), indexKey, primaryKey, record), 0);
        record.CollectionDate = QStringLiteral("20110301");
        // The record goes back under the primary key that the read filled in, so it is changed in
        // place and not added a second time.
        ASSERT_EQ(VmxPut(h, primaryKey, record, WriteMode::Write), 0);
        VmxClose(h);
    }
    std::optional<QString> key;
    // True means the lookup worked; whether a record exists is told by the key, which stays empty
    // when there is none.
    ASSERT_TRUE(FindDeferredVatRecord(DeferredVatInvoiceKey(QStringLiteral("01"), 15, QStringLiteral("03/02/2011")), key));
    EXPECT_FALSE(key);  // a register of two characters makes another key
    const QString invoiceKey = DeferredVatInvoiceKey(QStringLiteral("2"), 15, QStringLiteral("03/02/2011"));
    // The key is the register, the number padded to five digits and the date turned to year,
    // month, day: "2", "00015" and "20110203".
    EXPECT_EQ(invoiceKey, QStringLiteral("20001520110203"));
    ASSERT_TRUE(FindDeferredVatRecord(invoiceKey, key));
    ASSERT_TRUE(key);
    ASSERT_TRUE(DeleteDeferredVatRecord(invoiceKey, *key));
    EXPECT_TRUE(VatBooks::records(ArchiveDefs::DeferredVatArchive).isEmpty());
    EXPECT_EQ(VatBooks::records(ArchiveDefs::SalesVatRegister).size(), 1);
}

// Lines of a month whose register was printed for good or whose settlement was stored for good,
// and a deferred-VAT collection of a month settled for good, stay: one message, nothing deleted.
TEST_F(VatCancellation, WhatAMonthClosedForGoodHoldsStays)
{
    // MonthNames is filled from 1 while ItalianMonthNames counts from 0, so February is entry 2 in
    // one and entry 1 in the other. The refusals expected below spell these names out.
    for (int month = 1; month <= 12; ++month)
        MonthNames[month] = QString::fromUtf8(ItalianMonthNames[month - 1]);
    registerLine(purchase("3", "01"));  // registered 10/02
    registerLine(VatBooks::salesLine());
    ManualVatLine takings = VatBooks::salesLine();
    takings.kind = ManualRegister::Takings;
    takings.partyName.clear();
    registerLine(takings);
    const QString invoiceKey = DeferredVatInvoiceKey(QStringLiteral("2"), 15, QStringLiteral("03/02/2011"));
    std::optional<QString> deferredKey;
    ASSERT_TRUE(FindDeferredVatRecord(invoiceKey, deferredKey) && deferredKey);
    {
        ArchiveHandle h = 0;
        ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::DeferredVatArchive), 0, 3, h), 0);
        DeferredVatRecord record;
        QString indexKey, primaryKey;
        ASSERT_EQ(VmxGet(h, 0, ReadMode::Equal, *deferredKey, indexKey, primaryKey, record), 0);
        // The collection now falls in March while the invoice stays in February, so the two record
        // cases below can be refused for different months.
        record.CollectionDate = QStringLiteral("20110301");
        ASSERT_EQ(VmxPut(h, primaryKey, record, WriteMode::Write), 0);
        VmxClose(h);
    }
    // This counter closes purchase register 3 up to February, separately from "liqiva", which
    // holds the last month settled for good.
    ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("regia3"), 0, QStringLiteral("02")));
    const QString stays = QStringLiteral(" è chiuso. Le registrazioni di un periodo chiuso non possono essere annullate.");
    const QString settled = QStringLiteral("La liquidazione iva è stata stampata in definitiva al mese di ");
    // False can come from either step; the exact message checked below shows that the closed month
    // was the cause.
    const auto cancel = [](RegisterDocument document) {
        const auto found = FindRegisterDocument(document);
        return found && DeleteRegisterDocument(document, *found);
    };
    const RegisterDocument purchases{.kind = ManualRegister::Purchases, .vatRegister = QStringLiteral("3"), .number = 17};
    const RegisterDocument takingsDocument{.kind = ManualRegister::Takings, .vatRegister = QStringLiteral("2"), .number = 15};
    const struct {
        const char* what;
        const char* settledUpTo;
        std::function<bool()> attempt;
        QString refusal;
    } cases[] = {
        {"purchases", "", [&] { return cancel(purchases); },
         QStringLiteral("Il registro iva acquisti 3 è stato stampato in definitiva al mese di Febbraio: il mese di Febbraio") + stays},
        {"sales", "02", [&] { return cancel(invoice15()); }, settled + "Febbraio: il mese di Febbraio" + stays},
        {"takings", "02", [&] { return cancel(takingsDocument); }, settled + "Febbraio: il mese di Febbraio" + stays},
        // Collected in an open month, of an invoice whose month is settled: the record decides how
        // that month counted the invoice.
        {"record of a settled invoice", "", [&] { return DeleteDeferredVatRecord(invoiceKey, *deferredKey); },
         settled + "Febbraio: il mese di Febbraio" + stays},
        {"collected record", "03", [&] { return DeleteDeferredVatRecord(invoiceKey, *deferredKey); }, settled + "Marzo: il mese di Marzo" + stays},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty value leaves the counter as the case before set it, so the order of the table
        // matters. The fourth case still runs with "02" from the takings case, which is why its
        // refusal names February.
        if (*c.settledUpTo) {
            ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("liqiva"), 0, QLatin1String(c.settledUpTo)));
        }
        const QStringList before = VatBooks::dumps();
        boxes.shown.clear();
        EXPECT_FALSE(c.attempt());
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, c.refusal);
        // Since a refusal leaves the books unchanged, the next case can use the same lines and
        // record.
        EXPECT_EQ(VatBooks::dumps(), before);
    }
}

// A first deletion without faults counts its disk writes; then the deletion is repeated on new
// books with the first write failing, then the second, and so on to the last. If 5 writes were
// counted, the two error codes would make 10 rounds.
TEST(VatCancellationFaults, AnyWriteFailingDeletesNothing)
{
    ScriptedMessagePresenter boxes;
    FaultyDisk disk;
    const auto cancel = [] {
        const RegisterDocument document{.kind = ManualRegister::Sales, .vatRegister = QStringLiteral("2"), .number = 15,
                                        .date = QStringLiteral("03/02/2011")};
        const auto found = FindRegisterDocument(document);
        return found && DeleteRegisterDocument(document, *found);
    };
    const auto prepared = [] {
        ManualVatLine second = VatBooks::salesLine();
        second.deferredVat = false;
        second.vatCode = QStringLiteral("05");
        EXPECT_EQ(RegisterManualVatLine(VatBooks::salesLine()), ManualVatResult::Written);
        EXPECT_EQ(RegisterManualVatLine(second), ManualVatResult::Written);
    };
    int writes = 0;
    {
        VatBooks books;
        prepared();
        // Counting starts after the lines are registered, so the number covers the cancellation
        // alone. The fault below is set at the same point, which makes write n mean the same write
        // in both.
        disk.countWrites();
        ASSERT_TRUE(cancel());
        writes = disk.writesCounted();
    }
    // With a count of zero the loops below would run no round and the test would pass without
    // checking anything.
    ASSERT_GT(writes, 2);
    for (const int code : {SQLITE_FULL, SQLITE_IOERR}) {
        for (int n = 1; n <= writes; ++n) {
            SCOPED_TRACE(QStringLiteral("fault %1 at write %2 of %3").arg(code).arg(n).arg(writes).toStdString());
            VatBooks books;
            prepared();
            const QStringList before = VatBooks::dumps();
            boxes.shown.clear();
            disk.failWrite(n, code);
            EXPECT_FALSE(cancel());
            // The fault is lifted before the books are read back and the next round registers its
            // lines.
            disk.failWrite(0, SQLITE_OK);
            EXPECT_EQ(VatBooks::dumps(), before);
            // A failed deletion shows two messages but logs one report, whichever write failed.
            ASSERT_EQ(boxes.shown.size(), 2u);
            EXPECT_EQ(VatBooks::loggedReports(), 1);
        }
    }
}

} // namespace
