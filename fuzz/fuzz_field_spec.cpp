// The field specification: any text parses or is refused; a parsed one is bounded, describes a
// record that can be built, and its records round-trip through the stored form.
#include "FuzzInput.h"
#include "core/isam/FieldSpec.h"
#include "core/isam/Record.h"
#include "core/isam/RecordCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::optional<FieldSpec> spec = FieldSpec::parse(FuzzText(data, size));
    if (!spec)
        return 0;
    int elements = 0;
    for (const FieldDef& def : spec->members()) {
        FUZZ_CHECK(def.count >= 1);
        FUZZ_CHECK(def.keyLength == 0 || (def.type == FieldType::Text && !def.isArray));
        elements += def.count;
    }
    FUZZ_CHECK(spec->memberCount() >= 1 && elements <= FieldSpec::MaxElements);
    for (int m : spec->indexMembers())
        FUZZ_CHECK(spec->isIndex(m));
    // The text a parsed specification keeps parses again to the same record.
    const std::optional<FieldSpec> again = FieldSpec::parse(spec->text());
    FUZZ_CHECK(again && record_codec::sameLayout(*spec, *again));

    DynamicRecord record(*spec);
    for (int m = 1; m <= spec->memberCount(); ++m) {
        const FieldRef f = record.field(m);
        if (f.type == FieldType::Text)
            f.texts()[f.count - 1] = QStringLiteral("àè%1").arg(m);
        else if (f.type == FieldType::Double)
            f.doubles()[0] = m * 0.01;
    }
    QByteArray stored, restored;
    record_codec::encode(record, stored);
    DynamicRecord back(*spec);
    FUZZ_CHECK(record_codec::decode(stored.constData(), int(stored.size()), back));
    record_codec::encode(back, restored);
    FUZZ_CHECK(stored == restored);
    return 0;
}
