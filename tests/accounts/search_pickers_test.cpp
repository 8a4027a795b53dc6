// The lists of the eight search pickers: where each starts, how far it reads, what a line holds
// and what a chosen line answers.
#include "PartiesChart.h"
#include "accounts/SearchPickers.h"
#include "core/text/ListText.h"

namespace {

using SearchPickers = PartiesChart;

// A line of the wide pickers as stored: the name padded to 31, the town, every "&" doubled.
QString wide(const QString& name, const QString& town)
{
    return DoubledAmpersands(name.leftJustified(30) + u' ' + town);
}

TEST_F(SearchPickers, EachPickerListsItsKindFromTheTypedText)
{
    const QString longLine = DoubledAmpersands(QString::fromLatin1(LongName));
    const struct {
        int picker;
        const char* typed;
        QStringList lines;
    } cases[] = {
        // Customers: an empty text lists the first ones, the exact name comes first and is not
        // counted, a beginning of a name starts at the first name after it, and the block ends the list.
        {2, "", {wide("Alfa Srl", "Milano"), wide("Bianchi & Figli", "Torino")}},
        {2, "Rossi Mario", {wide("Rossi Mario", "Roma"), wide("Rossini Ugo", "Pesaro"), wide("Verdi Spa", "Napoli")}},
        {2, "Ros", {wide("Rossi Mario", "Roma"), wide("Rossini Ugo", "Pesaro")}},
        {2, "Verdi Spa", {wide("Verdi Spa", "Napoli")}},
        {2, "Zz", {}},
        {3, "", {wide("Acme Forniture", "Bologna"), wide("Beta Ricambi", "Genova")}},
        {7, "", {wide("Acme Forniture", "Bologna"), wide("Alfa Srl", "Milano")}},
        {7, "Verdi", {wide("Verdi Spa", "Napoli")}},
        {5, "", {"Abbuoni su acquisti", "Abbuoni su vendite"}},
        {5, "Iva v", {"Iva vendite"}},
        // The whole chart reads one line more, with no filter.
        {1, "", {"Abbuoni su acquisti", "Abbuoni su vendite", "Acme Forniture"}},
        {1, "Costi", {"Costi", "Costi diversi", longLine, "Crediti"}},
        // Postable accounts pass over mastri and conti without counting them, the exact name too.
        {6, "Costi", {longLine, "Delta Srl"}},
        {6, "Cassa", {"Cassa", longLine, "Delta Srl"}},
        // The agents: all of them, whatever the text.
        {4, "Zeta", {"Agente Nord", "Agente Sud"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SearchPickerLines(c.picker, QString::fromUtf8(c.typed), 2), c.lines) << c.picker << " " << c.typed;
    EXPECT_EQ(SearchPickerLines(1, QStringLiteral("Rossini"), 30), (QStringList{"Rossini Ugo", "Verdi Spa"}));
}

TEST_F(SearchPickers, TheLastSupplierPickerPassesOverSuppliersOfAnotherType)
{
    ASSERT_TRUE(PutChartEntry({"00061", "Beta Ricambi", "s", "Genova"}));
    AccountRecord beta = account(QStringLiteral("00061"));
    beta.TypeTaggedName = QStringLiteral("fBeta Ricambi");
    ASSERT_EQ(VmxPut(AccountArchive.Handle, QStringLiteral("00061"), beta, WriteMode::Write), 0);

    EXPECT_EQ(SearchPickerLines(3, QString(), 2), (QStringList{wide("Acme Forniture", "Bologna"), wide("Beta Ricambi", "Genova")}));
    EXPECT_EQ(SearchPickerLines(8, QString(), 2), (QStringList{wide("Acme Forniture", "Bologna"), wide("Delta Srl", "Firenze")}));
}

TEST_F(SearchPickers, AChosenLineAnswersTheNameWithASingleAmpersandTheWidePickersThirtyCharacters)
{
    const struct {
        int picker;
        QString line;
        QString answer;
    } cases[] = {
        {1, QStringLiteral("Bianchi && Figli"), QStringLiteral("Bianchi & Figli")},
        {6, QStringLiteral("Cassa"), QStringLiteral("Cassa")},
        {2, wide("Verdi Spa", "Napoli"), QStringLiteral("Verdi Spa").leftJustified(30)},
        {2, wide(LongName, "Bari"), QString::fromLatin1(LongName)},
        {7, wide("Bianchi & Figli", "Torino"), QStringLiteral("Bianchi & Figli").leftJustified(30)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SearchPickerAnswer(c.picker, c.line), c.answer) << c.picker << " " << c.line.toStdString();
    EXPECT_EQ(QString::fromLatin1(LongName).size(), 30);
}

TEST_F(SearchPickers, AFailedPositioningIsReportedAtThePickersPositionAndListsNothing)
{
    VmxClose(AccountArchive.Handle);
    EXPECT_TRUE(SearchPickerLines(2, QString(), 30).isEmpty());
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_TRUE(messages.shown.back().text.endsWith(QStringLiteral("Posizione:  1106"))) << messages.shown.back().text.toStdString();
}

} // namespace
