// Typed amounts and dates: parsing never fails but with a refusal, and an accepted amount keeps
// every cent through the record (an 8-byte number) and through its printed form.
#include "FuzzInput.h"
#include "core/RunValues.h"
#include "core/dates/DateForms.h"
#include "core/dates/DateValidation.h"
#include "core/money/NumberFormat.h"
#include "core/text/NumericText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = FuzzText(data, size);

    AmountRefusal why = AmountRefusal::None;
    const std::optional<Money> amount = ParseAmount(text, &why);
    FUZZ_CHECK(amount.has_value() == (why == AmountRefusal::None));
    FUZZ_CHECK(amount.has_value() || !AmountRefusalText(why).isEmpty());
    if (amount) {
        FUZZ_CHECK(amount->cents() <= MaxRecordCents && amount->cents() >= -MaxRecordCents);
        FUZZ_CHECK(Money::fromDouble(amount->toDouble()) == *amount);
        const std::optional<Money> again = ParseAmount(FormatAmount(*amount, QStringLiteral("###,###,###,###,##0.00")));
        FUZZ_CHECK(again && *again == *amount);
    }
    FormatNumber(LeadingNumberValue(text), QStringLiteral("###,###,##0.00"));
    QString decimal = text;
    ParseDecimalCommaText(decimal);

    CurrentYear = QStringLiteral("2024");
    for (bool (*validate)(QString&) : {ValidateDate, ValidateDateInWorkingYear, ValidateDateFrom1850}) {
        QString date = text;
        if (validate(date)) {
            // An accepted date survives the stored form and back.
            const QString stored = DateToYmd(date);
            FUZZ_CHECK(stored.size() == 8 && DateToYmd(DmyDigitsToDate(YmdToDmyDigits(stored))) == stored);
        }
    }
    return 0;
}
