/*
 * Checks how merge fields, the tokens in square brackets, are numbered in a QTextDocument and
 * filled from an account record. A test writes tokens through the WriterTest fixture, looks up a
 * recipient by name, fills the document in place and then compares both the returned count and the
 * plain text. The recipient comes back as an optional, so each test asserts it before
 * dereferencing. The expected values, such as postcode 10121 and Torino, rest on the accounts that
 * the fixture supplies.
 */
#include "WriterFixture.h"

#include "office/writer/MergeFields.h"

namespace {

using MergeFieldsTest = WriterTest;

TEST_F(MergeFieldsTest, FieldsAreNumberedInTheOrderOfTheText)
{
    QTextDocument document;
    EXPECT_EQ(FieldCount(document), 0);
    EXPECT_FALSE(FieldText(document, 1));
    write(document, {{QStringLiteral("A "), QStringLiteral("[Cap]")}, {QStringLiteral(" B "), QStringLiteral("[Città]")}});
    // A new cursor stands at position 0, so this field goes in front of the two already written.
    // It becomes number 1 and pushes [Cap] to 2 and [Città] to 3: numbers follow position, not the
    // order of insertion.
    QTextCursor start(&document);
    InsertField(start, QStringLiteral("[Indirizzo]"));
    ASSERT_EQ(FieldCount(document), 3);
    EXPECT_EQ(FieldText(document, 1), QStringLiteral("[Indirizzo]"));
    EXPECT_EQ(FieldText(document, 3), QStringLiteral("[Città]"));
    EXPECT_FALSE(FieldText(document, 0));
    EXPECT_FALSE(FieldText(document, 4));
    ASSERT_TRUE(SetFieldText(document, 2, QStringLiteral("10121")));
    EXPECT_EQ(document.toPlainText(), QStringLiteral("[Indirizzo]A 10121 B [Città]"));
    EXPECT_EQ(FieldText(document, 2), QStringLiteral("10121")) << "the field keeps its number with its new text";
    EXPECT_FALSE(SetFieldText(document, 4, QStringLiteral("x")));
}

// Which fields a merge fills: only whole tokens in their own letter case, only fields 1 to 100.
TEST_F(MergeFieldsTest, FillsOnlyExactTokensOfTheFirstHundredFields)
{
    const std::optional<AccountRecord> rossi = MergeRecipient(QStringLiteral("Rossi Mario"));
    ASSERT_TRUE(rossi);
    struct Case {
        const char* name;
        int fields;
        QString token;
        // Both the value returned by FillMergeFields and the number of tokens replaced. With 120
        // fields, 100 become 10121 and 120 - 100 = 20 tokens must still stand.
        int filled;
    };
    const Case cases[] = {
        {"no field", 0, QStringLiteral("[Cap]"), 0},
        {"120 fields", 120, QStringLiteral("[Cap]"), 100},
        {"other letter case", 3, QStringLiteral("[cap]"), 0},
        {"trailing blank", 3, QStringLiteral("[Cap] "), 0},
        {"leading blank", 3, QStringLiteral(" [Cap]"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument document;
        for (int i = 0; i < c.fields; ++i)
            write(document, {{QStringLiteral("-"), c.token}});
        EXPECT_EQ(FillMergeFields(document, *rossi, MergeSet::Print), c.filled);
        EXPECT_EQ(document.toPlainText().count(QStringLiteral("10121")), c.filled);
        EXPECT_EQ(document.toPlainText().count(c.token), c.fields - c.filled);
    }
}

TEST_F(MergeFieldsTest, TelephoneAndFaxOnlyInPrint)
{
    const std::optional<AccountRecord> rossi = MergeRecipient(QStringLiteral("Rossi Mario"));
    ASSERT_TRUE(rossi);
    // Filling changes the document itself, so each merge set needs a fresh letter. The pointer is
    // there because a QTextDocument can be neither copied nor moved.
    const auto letter = [this] {
        auto document = std::make_unique<QTextDocument>();
        write(*document, {{{}, QStringLiteral("[Ragione sociale 1°]")}, {QStringLiteral("|"), QStringLiteral("[Ragione sociale 2°]")},
                             {QStringLiteral("|"), QStringLiteral("[Indirizzo]")}, {QStringLiteral("|"), QStringLiteral("[Cap]")},
                             {QStringLiteral(" "), QStringLiteral("[Città]")}, {QStringLiteral(" ("), QStringLiteral("[Prov.]")},
                             {QStringLiteral(")|"), QStringLiteral("[Telefono]")}, {QStringLiteral("|"), QStringLiteral("[Fax]")}});
        return document;
    };
    auto printed = letter();
    EXPECT_EQ(FillMergeFields(*printed, *rossi, MergeSet::Print), 8);
    EXPECT_EQ(printed->toPlainText(), QStringLiteral("Rossi Mario|Ufficio acquisti|Via Roma 1|10121 Torino (TO)|011 555|011 556"));
    auto filled = letter();
    // LetterData fills six of the eight fields. The other two keep their tokens in the text and
    // are not blanked.
    EXPECT_EQ(FillMergeFields(*filled, *rossi, MergeSet::LetterData), 6);
    EXPECT_EQ(filled->toPlainText(), QStringLiteral("Rossi Mario|Ufficio acquisti|Via Roma 1|10121 Torino (TO)|[Telefono]|[Fax]"));
}

// A member left empty takes its field away; the fields after it are still filled.
TEST_F(MergeFieldsTest, AnEmptyValueLeavesTheOtherFieldsRight)
{
    const std::optional<AccountRecord> bianchi = MergeRecipient(QStringLiteral("Bianchi Srl"));
    ASSERT_TRUE(bianchi);
    QTextDocument document;
    write(document, {{{}, QStringLiteral("[Ragione sociale 1°]")}, {QStringLiteral("/"), QStringLiteral("[Ragione sociale 2°]")},
                        {QStringLiteral("/"), QStringLiteral("[Città]")}});
    // The count includes the field whose value is empty: three are filled though only two leave
    // text, and the two slashes end up side by side.
    EXPECT_EQ(FillMergeFields(document, *bianchi, MergeSet::LetterData), 3);
    EXPECT_EQ(document.toPlainText(), QStringLiteral("Bianchi Srl//Milano"));
}

TEST_F(MergeFieldsTest, RecipientIsTheFirstAccountOfTheName)
{
    // Adds a second Rossi Mario, in Asti, under a later code. The lookup by name must still give
    // the one in Torino.
    ASSERT_EQ(PutPartyAccount(QStringLiteral("00103"), QStringLiteral("c"), QStringLiteral("Rossi Mario"),
                  QStringLiteral("Via Po 9"), QStringLiteral("Asti")), 0);
    const std::optional<AccountRecord> found = MergeRecipient(QStringLiteral("Rossi Mario"));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Town, QStringLiteral("Torino"));
    // A null name and an unknown name both give no record, so callers must test the optional.
    EXPECT_FALSE(MergeRecipient(QString()));
    EXPECT_FALSE(MergeRecipient(QStringLiteral("Nessuno")));
}

} // namespace
