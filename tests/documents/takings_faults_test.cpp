// A write that fails anywhere in the posting, the replacement or the removal of takings leaves
// every archive as it was, the number counter included, and is reported once.
#include "EachWriteFailing.h"
#include "TakingsFixture.h"

namespace {

// Fresh books holding posted takings (entry 1, number 1); the number counter stays at 1.
void failEachWrite(const std::function<bool(const LoadedDocument&)>& operation)
{
    const FaultBooks<LoadedDocument> books{
        [] {
            DocumentFixture::putBooks();
            TakingsFixture::putTakingsBooks();
            DocumentDraft first = TakingsFixture::takings("1");
            EXPECT_TRUE(PostTakings(first, TakingsEntryPositions));
        },
        [] { return LoadTakings(QStringLiteral("1"), RevisedTakingsPositions); },
        TakingsFixture::takingsDumps,
        8};
    FailEachWrite<LoadedDocument>(books, operation, [] { EXPECT_EQ(ChosenCompany::counterValue("co1"), 1); });
}

class TakingsFaults : public FaultsTest {};

TEST_F(TakingsFaults, TakingsPostWholeOrNotAtAll)
{
    failEachWrite([](const LoadedDocument&) {
        DocumentDraft draft = TakingsFixture::takings("2");
        return PostTakings(draft, TakingsEntryPositions).has_value();
    });
}

TEST_F(TakingsFaults, ARevisionReplacesWholeOrNotAtAll)
{
    failEachWrite([](const LoadedDocument& loaded) {
        DocumentRows rows = loaded.rows;
        rows[3] = TakingsFixture::grossRow("Prestazioni di servizi", 20, "02", 10);
        DocumentHeader header = loaded.header;
        header.total = DocumentTotal(rows);
        DocumentDraft draft = MakeTakingsDraft(header, rows);
        return ReplaceTakings(loaded, draft, RevisedTakingsPositions).has_value();
    });
}

TEST_F(TakingsFaults, ARemovalRemovesWholeOrNotAtAll)
{
    failEachWrite([](const LoadedDocument& loaded) { return RemoveTakings(loaded, RevisedTakingsPositions); });
}

} // namespace
