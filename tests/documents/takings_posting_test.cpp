// Takings posted, revised and removed: the entry with the VAT taken out of the amounts typed, the
// typed rows, the register lines under the register's number, the number counter and the
// balances, all moving together.
#include "TakingsFixture.h"

#include "core/archives/ArchiveOpenClose.h"
#include "documents/ReceiptsRegisterLines.h"
#include "documents/TakingsCheck.h"

namespace {

// Turns takings typed with the VAT included into drafts, writes them to the books and compares the
// stored records, counters and balances with literal values. `MakeTakingsDraft` builds the entry
// and the register lines, `PostTakings` stores them and writes the number given back into the
// draft, and what `LoadTakings` returns is what `ReplaceTakings` and `RemoveTakings` need to find
// the old records. The archives, the counters and `boxes` are shared by the steps of a test, so
// their order matters: answers are queued before the call that asks, and a dump is taken before
// the call that must change nothing.
class TakingsPostings : public TakingsFixture {
protected:
    // An entry line cut down to what the tables state. Amounts are doubles so that the cases can
    // use plain literals; the balance of the entry is checked apart, on `Money`.
    struct Line {
        QString account;
        double debit = 0, credit = 0;
        bool operator==(const Line&) const = default;
    };
    // Keeps the order of the draft, so the comparison also fixes the sequence: takings account,
    // counter-accounts, then the VAT.
    static std::vector<Line> lines(const DocumentDraft& draft)
    {
        std::vector<Line> out;
        for (const EntryDraftLine& l : draft.entry.lines)
            out.push_back({l.accountName, l.debit.toDouble(), l.credit.toDouble()});
        return out;
    }
    // A register line written by hand under register 1 and `number`.
    static void putManualLine(const char* key, const char* number)
    {
        // `number` must already have its five digits, as it is appended to the register unpadded:
        // "00007" gives the key "100007", the one the posted lines of number 7 carry. With "7" the
        // key would be "17" and a revision of number 7 would not match it.
        ReceiptsVatRecord line;
        line.TakingsNumber = QLatin1String(number);
        line.VatRegister = QStringLiteral("1");
        line.RegisterAndNumber = QStringLiteral("1") + QLatin1String(number);
        line.AmountWithVat = 5;
        ArchiveHandle h = 0;
        ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::ReceiptsVatRegister), 0, 3, h), 0);
        ASSERT_EQ(VmxPut(h, QLatin1String(key), line, WriteMode::Insert), 0);
        VmxClose(h);
    }
};

// The takings account debited with the total; one credit per counter-account named, as its rows
// add up (0 or negative too); the VAT credited to "Iva corrispettivi", a negative VAT debited;
// one register line per VAT code whose taxable amounts do not cancel out.
TEST_F(TakingsPostings, TheDraftCreditsEachCounterAccountAndTheVat)
{
    // Taking the VAT out gives -100 and -22 for the first row, 10 and 1 for the second. The VAT
    // adds up to -21, so it becomes a debit of 21, and both sides of the entry come to -90: -111 +
    // 21 against -100 + 10.
    DocumentRows negative;
    negative[0] = grossRow("Vendita merci", -122, "01", 22);
    negative[1] = grossRow("Prestazioni di servizi", 11, "02", 10);
    // The two rows of code 01 add up to a taxable amount and a VAT of 0. "Vendita merci" still
    // gets its credit of 0, whereas code 01 gets no register line; the VAT is 0 in all, so the
    // entry has no VAT line either.
    DocumentRows cancelling;
    cancelling[0] = grossRow("Vendita merci", 122, "01", 22);
    cancelling[1] = grossRow("Vendita merci", -122, "01", 22);
    cancelling[2] = {QStringLiteral("Prestazioni di servizi"), euros(50), QStringLiteral("05"), {}};
    const struct {
        const char* name;
        DocumentRows rows;
        std::vector<Line> expected;
        std::vector<VatCodeGroup> registerLines;
    } cases[] = {
        {"three rows, two codes, one account",
         takingsRows(),
         {{"Cassa Forlì", 142, 0}, {"Vendita merci", 0, 117.29}, {"Iva corrispettivi", 0, 24.71}},
         {{"01", euros(108.20), euros(23.80)}, {"02", euros(9.09), euros(0.91)}}},
        {"a negative VAT sum is a debit",
         negative,
         {{"Cassa Forlì", -111, 0}, {"Vendita merci", 0, -100}, {"Prestazioni di servizi", 0, 10}, {"Iva corrispettivi", 21, 0}},
         {{"01", euros(-100), euros(-22)}, {"02", euros(10), euros(1)}}},
        {"an account whose rows cancel out keeps its line, its code no register line",
         cancelling,
         {{"Cassa Forlì", 50, 0}, {"Vendita merci", 0, 0}, {"Prestazioni di servizi", 0, 50}},
         {{"05", euros(50), {}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DocumentDraft draft = MakeTakingsDraft(takingsHeader(c.rows), c.rows);
        EXPECT_EQ(lines(draft), c.expected);
        EXPECT_EQ(draft.registerLines, c.registerLines);
        EXPECT_EQ(draft.entry.kind, QStringLiteral("co"));
        EXPECT_FALSE(draft.dueDates);
        // Summed from the draft and not from `expected`, so a wrong table cannot hide an entry out
        // of balance. In the first case 142 stands against 117.29 + 24.71.
        Money debit, credit;
        for (const EntryDraftLine& l : draft.entry.lines) {
            debit += l.debit;
            credit += l.credit;
        }
        EXPECT_EQ(debit, credit) << "the entry balances";
    }
}

// The checks before a posting, each case failing one of them: its message, or none, and where
// the focus goes.
TEST_F(TakingsPostings, TheChecksRefuseInTheirOrder)
{
    const DocumentRows rows = takingsRows();
    // Only the name changes, not the amounts, so the total of 142 still agrees with the rows and
    // the missing account is the one fault left to find.
    DocumentRows gone = rows;
    gone[1].counterAccount = QStringLiteral("Vendite cessate");
    // Each case starts from a header that agrees with the rows and spoils one field, so the fault
    // reported can come from that change alone.
    const auto with = [&](auto change) {
        DocumentHeader header = takingsHeader(rows);
        change(header);
        return header;
    };
    const struct {
        const char* name;
        DocumentHeader header;
        DocumentRows rows;
        bool revision;
        const char* message;  // nullptr: none
        DocumentField field;
    } cases[] = {
        {"no register", with([](DocumentHeader& h) { h.vatRegister.clear(); }), rows, false, nullptr, DocumentField::Nowhere},
        {"no number", with([](DocumentHeader& h) { h.number.clear(); }), rows, false, "NON E' STATO INSERITO IL NUMERO DEL DOCUMENTO",
         DocumentField::Number},
        {"no account", with([](DocumentHeader& h) { h.partyName.clear(); }), rows, false, "NON E' STATO INSERITO IL CONTO",
         DocumentField::Party},
        {"a customer", with([](DocumentHeader& h) { h.partyName = QStringLiteral("Società Forlì"); }), rows, false, nullptr,
         DocumentField::Party},
        {"no total", with([](DocumentHeader& h) { h.total = {}; }), rows, false, "NON E' STATO INSERITO L'IMPORTO ", DocumentField::Total},
        {"a cent off", with([](DocumentHeader& h) { h.total += Money::fromCents(1); }), rows, false, "0,01", DocumentField::Nowhere},
        {"an account gone, revised", takingsHeader(rows), gone, true,
         "La descrizione di un sottoconto non risulta più registrata (Vendite cessate)", DocumentField::Nowhere},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The boxes pile up over the cases; without this the count below would include those of
        // the case before.
        boxes.shown.clear();
        // The first flag is set for new takings and the second for a revision, never both here.
        const auto fault = CheckTakings(c.header, c.rows, {!c.revision, c.revision});
        ASSERT_TRUE(fault);
        EXPECT_EQ(fault->field, c.field);
        // A case without a message must still return a fault, but show no box: a customer as the
        // account is refused silently, with the focus sent to the party.
        ASSERT_EQ(boxes.shown.size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(boxes.shown[0].text, QString::fromUtf8(c.message));
        }
    }
    // The counterpart of the table: the same rows with an unspoiled header raise no fault.
    EXPECT_FALSE(CheckTakings(takingsHeader(rows), rows, {}));
}

// Posts the three standard rows as number 7 and reads back each archive. Gross 122 and 10 at 22%
// give 100 + 22 and 8.20 + 1.80, gross 10 at 10% gives 9.09 + 0.91; hence 117.29 of revenue and
// 24.71 of VAT against 142. The document date, 14 March, differs from the entry date, 15 March, so
// that a mix-up of the two shows.
TEST_F(TakingsPostings, TakingsPostTheirEntryRowsRegisterLinesAndNumber)
{
    DocumentDraft draft = takings("7");
    const auto posted = PostTakings(draft, TakingsEntryPositions);
    ASSERT_TRUE(posted);
    EXPECT_TRUE(boxes.shown.empty());
    const QString same = QStringLiteral(" | 1 | Corrispettivo | ");
    const QString tail = QStringLiteral(" | 20110315000007 | co | 1 | 0 | ");
    EXPECT_EQ(records(ArchiveDefs::JournalArchive).join(u'\n').toStdString(),
              (QStringList{"00000001 | 20110315 | 000007 | 20110314 |  | 00300 | 142 | 0" + same + "0030020110314000007 | 0030020110315" + tail,
                           "00000002 | 20110315 | 000007 | 20110314 |  | 00101 | 0 | 117.29" + same + "0010120110314000007 | 0010120110315"
                               + tail,
                           "00000003 | 20110315 | 000007 | 20110314 |  | 00013 | 0 | 24.71" + same + "0001320110314000007 | 0001320110315"
                               + tail}
                   .join(u'\n').toStdString()));
    // Month and date from the document date.
    EXPECT_EQ(records(ArchiveDefs::ReceiptsVatRegister),
              (QStringList{" 1 | 03 | 00007 | 20110314 | 108.2 | 01 |  22 | 23.8 |  | 1 | 100007 |  | 0",
                           " 2 | 03 | 00007 | 20110314 | 9.09 | 02 |  10 | 0.91 |  | 1 | 100007 |  | 0"}));
    // The typed rows stay one by one, while the register adds up the two of code 01: 100 + 8.20 is
    // its 108.2, 22 + 1.80 its 23.8.
    EXPECT_EQ(records(ArchiveDefs::EntryRowArchive),
              (QStringList{" 1 | 1 | Vendita merci | 100,00 | 01 | 22,00", " 2 | 1 | Vendita merci | 8,20 | 01 | 1,80",
                           " 3 | 1 | Vendita merci | 9,09 | 02 | 0,91"}));
    EXPECT_EQ(ChosenCompany::counterValue("co1"), 7);
    // One step for each register line written, in line with their keys 1 and 2.
    EXPECT_EQ(ChosenCompany::counterValue("ic"), 2);
    // The amounts must also reach the accounts above: 142 goes from 00300 to 00016 and 00001, the
    // revenue from 00101 to 00009, the VAT from 00013 to 00008.
    const std::pair<const char*, std::pair<double, double>> balances[] = {
        {"00300", {142, 0}}, {"00016", {142, 0}}, {"00001", {142, 0}},   {"00101", {0, 117.29}},
        {"00013", {0, 24.71}}, {"00008", {0, 24.71}}, {"00009", {0, 117.29}}};
    for (const auto& [code, amounts] : balances)
        EXPECT_EQ(progressives(code), std::pair(euros(amounts.first), euros(amounts.second))) << code;
}

// The number is looked up under the lock of its register's counter: the same number in another
// register is free; a taken one, answered Yes, becomes the first free above it, No writes
// nothing; past 99999 there is none to give.
TEST_F(TakingsPostings, TheNumberIsReservedUnderTheRegisterLock)
{
    const struct {
        const char* name;
        std::vector<const char*> registered;  // numbers of register 1
        int counter;
        const char* vatRegister;
        const char* typed;
        std::vector<int> answers;
        const char* posted;  // nullptr: nothing posted
        int counterAfter;
    } cases[] = {
        {"free", {}, 0, "1", "1", {}, "1", 1},
        {"taken in another register", {"1"}, 0, "2", "1", {}, "1", 1},
        {"taken, Yes", {"1", "2", "4"}, 4, "1", "1", {MessageResult::Yes}, "3", 4},
        {"taken, Yes, above the counter", {"4", "5"}, 5, "1", "4", {MessageResult::Yes}, "6", 6},
        {"taken, No", {"1"}, 1, "1", "1", {MessageResult::No}, nullptr, 1},
        {"taken, none free up to 99999", {"99999"}, 99999, "1", "99999", {MessageResult::Yes, MessageResult::Ok}, nullptr, 99999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // New books for each case, as the numbers registered by one would be taken in the next.
        Books fresh;
        putBooks();
        putTakingsBooks();
        for (const char* number : c.registered) {
            DocumentDraft taken = takings(number);
            ASSERT_TRUE(PostTakings(taken, TakingsEntryPositions));
        }
        // Each register has its own counter. The case in register 2 must start from and move
        // "co2", whatever number register 1 has reached.
        const char* counter = QLatin1String(c.vatRegister) == QLatin1String("1") ? "co1" : "co2";
        // Set after the postings above, which move the counter themselves, so that each case
        // starts from the value in its table.
        ASSERT_TRUE(ChosenCompany::putCounter(QLatin1String(counter), c.counter));
        const QStringList before = takingsDumps();
        boxes.shown.clear();
        for (int answer : c.answers)
            boxes.answers.push_back(answer);
        DocumentDraft draft = takings(c.typed, takingsRows(), c.vatRegister);
        // Starts as true so that the refused cases prove that `PostTakings` sets it to false.
        bool reserved = true;
        const auto posted = PostTakings(draft, TakingsEntryPositions, &reserved);
        // One box for each answer queued: a question too many fails here, and so does one not
        // asked.
        ASSERT_EQ(boxes.shown.size(), c.answers.size());
        if (!c.answers.empty()) {
            EXPECT_EQ(boxes.shown[0].text, TakingsNumberTakenQuestion);
            EXPECT_EQ(boxes.shown[0].style, MessageStyle::QuestionYes);
        }
        if (c.answers.size() > 1) {
            EXPECT_EQ(boxes.shown[1].text, NumberBeyondRegisterText);
        }
        // The counter follows the number given only upwards: 3, found in the gap between 2 and 4,
        // leaves it at 4, while 6 moves it from 5 to 6.
        EXPECT_EQ(ChosenCompany::counterValue(counter), c.counterAfter);
        if (!c.posted) {
            EXPECT_FALSE(posted);
            EXPECT_FALSE(reserved);
            // A refusal must leave every dumped archive as it was, not just the counter.
            EXPECT_EQ(takingsDumps(), before);
            continue;
        }
        ASSERT_TRUE(posted);
        EXPECT_TRUE(reserved);
        EXPECT_EQ(draft.header.number, QLatin1String(c.posted));
        // The journal holds the number in six digits, the register key only the last five after
        // the register: 3 is "000003" in the one and "100003" in the other.
        const QString six = SixDigitNumber(QLatin1String(c.posted));
        for (const QString& line : records(ArchiveDefs::JournalArchive)) {
            // Field 8 is the entry number; the takings registered beforehand have other numbers
            // and are passed over.
            if (line.section(QStringLiteral(" | "), 8, 8) == posted->entryNumber) {
                EXPECT_EQ(line.section(QStringLiteral(" | "), 2, 2), six);
            }
        }
        int registerLines = 0;
        for (const QString& line : records(ArchiveDefs::ReceiptsVatRegister))
            registerLines += line.section(QStringLiteral(" | "), 10, 10) == QLatin1String(c.vatRegister) + six.right(5);
        // Two VAT codes, two lines. More would mean that the number was already held in that
        // register.
        EXPECT_EQ(registerLines, 2);
    }
}

// A counter at the highest number proposes none.
TEST_F(TakingsPostings, NoNumberIsProposedPast99999)
{
    ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("co1"), 99998));
    // `value_or(0)` makes a missing proposal a failed comparison instead of an access to an empty
    // optional.
    EXPECT_EQ(ProposeRegisterNumber(QStringLiteral("co1"), 274).value_or(0), 99999);
    ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("co1"), 99999));
    EXPECT_FALSE(ProposeRegisterNumber(QStringLiteral("co1"), 274).has_value());
    // Counts the boxes of both calls, so it also shows that proposing 99999 itself raised none.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, NumberBeyondRegisterText);
}

// Loading only reads. A revision keeps its number, which is free to it, and never moves the
// counter; it takes off every register line under its register and number, one written by hand
// too; the removal leaves the typed rows.
TEST_F(TakingsPostings, ARevisionKeepsItsNumberAndTheCounter)
{
    DocumentDraft first = takings("7");
    ASSERT_TRUE(PostTakings(first, TakingsEntryPositions));
    // A stray line under the same register and number, with a key that no posting here has given;
    // the revision must find it by "100007".
    putManualLine(" 9", "00007");
    const QStringList before = takingsDumps();
    const auto loaded = LoadTakings(QStringLiteral("1"), RevisedTakingsPositions);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(takingsDumps(), before);
    EXPECT_EQ(loaded->header, takingsHeader(takingsRows()));
    EXPECT_EQ(loaded->rows, takingsRows());
    EXPECT_EQ(loaded->registerKey, QStringLiteral("100007"));
    // Put below the number on purpose: left at 7, a revision that wrongly set the counter to its
    // own number would go unnoticed.
    ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("co1"), 0));

    DocumentRows rows = takingsRows();
    // Changes account and amount at once: gross 20 at 10% gives 18.18 + 1.82, now on 00102, and
    // the total becomes 122 + 10 + 20 = 152.
    rows[2] = grossRow("Prestazioni di servizi", 20, "02", 10);
    DocumentHeader header = loaded->header;
    header.total = DocumentTotal(rows);
    DocumentDraft corrected = MakeTakingsDraft(header, rows);
    const auto replaced = ReplaceTakings(*loaded, corrected, RevisedTakingsPositions);
    ASSERT_TRUE(replaced);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(replaced->entryNumber, QStringLiteral("4"));
    EXPECT_EQ(ChosenCompany::counterValue("co1"), 0);
    // Exactly two lines: the old pair and the one written by hand are gone, and the new ones take
    // the keys 3 and 4 instead of using 1 and 2 again.
    EXPECT_EQ(records(ArchiveDefs::ReceiptsVatRegister),
              (QStringList{" 3 | 03 | 00007 | 20110314 | 108.2 | 01 |  22 | 23.8 |  | 1 | 100007 |  | 0",
                           " 4 | 03 | 00007 | 20110314 | 18.18 | 02 |  10 | 1.82 |  | 1 | 100007 |  | 0"}));
    EXPECT_EQ(progressives("00102"), std::pair(euros(0), euros(18.18)));
    EXPECT_EQ(progressives("00300"), std::pair(euros(152), euros(0)));
    // The three rows of the replaced entry stay beside the three new ones.
    EXPECT_EQ(records(ArchiveDefs::EntryRowArchive).size(), 6);

    const auto again = LoadTakings(replaced->entryNumber, RevisedTakingsPositions);
    ASSERT_TRUE(again);
    ASSERT_TRUE(RemoveTakings(*again, RevisedTakingsPositions));
    EXPECT_TRUE(records(ArchiveDefs::JournalArchive).isEmpty());
    EXPECT_TRUE(records(ArchiveDefs::ReceiptsVatRegister).isEmpty());
    EXPECT_EQ(records(ArchiveDefs::EntryRowArchive).size(), 6);
    // 00102 is touched only by the revision, so its 0 shows that the removal takes off the revised
    // amounts and not those first posted.
    for (const char* code : {"00300", "00016", "00001", "00101", "00102", "00013", "00008", "00009"})
        EXPECT_EQ(progressives(code), std::pair(euros(0), euros(0))) << code;
}

// A revision moved onto a number the register holds for other takings is asked about as new
// takings are; its own number stays free to it.
TEST_F(TakingsPostings, ARevisionOntoATakenNumberIsAsked)
{
    DocumentDraft first = takings("7");
    ASSERT_TRUE(PostTakings(first, TakingsEntryPositions));
    DocumentDraft second = takings("8");
    ASSERT_TRUE(PostTakings(second, TakingsEntryPositions));
    const auto loaded = LoadTakings(QStringLiteral("1"), RevisedTakingsPositions);
    ASSERT_TRUE(loaded);
    DocumentHeader header = loaded->header;
    header.number = QStringLiteral("8");
    DocumentDraft corrected = MakeTakingsDraft(header, loaded->rows);
    // Queued before the replacement, which asks because 8 belongs to the second takings; Yes moves
    // it to 9, the first free number above.
    boxes.answers = {MessageResult::Yes};
    const auto replaced = ReplaceTakings(*loaded, corrected, RevisedTakingsPositions);
    ASSERT_TRUE(replaced);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(corrected.header.number, QStringLiteral("9"));
    QStringList keys;
    for (const QString& line : records(ArchiveDefs::ReceiptsVatRegister))
        keys << line.section(QStringLiteral(" | "), 10, 10);
    // The lines under 7 are gone and those of the second takings are untouched.
    EXPECT_EQ(keys, (QStringList{"100008", "100008", "100009", "100009"}));
    // Still 8, although 9 is now in use: the posting of the second takings set it, and a revision
    // does not move it even when it is given a new number.
    EXPECT_EQ(ChosenCompany::counterValue("co1"), 8);
}

} // namespace
