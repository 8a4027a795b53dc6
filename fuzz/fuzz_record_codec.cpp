// The stored form of records: damaged bytes of any record of the program decode or are refused,
// never read past their end, and are a whole record exactly when they decode; what decodes is
// stored again to the same record.
#include "FuzzInput.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/isam/Record.h"
#include "core/isam/RecordCodec.h"

#include <vector>

namespace {

const std::vector<FieldSpec>& programSpecs()
{
    static const std::vector<FieldSpec> specs = [] {
        std::vector<FieldSpec> list;
        auto add = [&list](const ArchiveDefinition& archive) { list.push_back(*FieldSpec::parse(QString::fromLatin1(archive.Spec))); };
        for (const ArchiveDefinition& archive : CompanyArchiveSet)
            add(archive);
        for (const ArchiveDefinition& archive : YearArchiveSet)
            add(archive);
        for (const ArchiveDefinition& archive :
             {ArchiveDefs::CompanyArchive, ArchiveDefs::VatCodeArchive, ArchiveDefs::ParameterArchive,
              ArchiveDefs::NotesParameterArchive, ArchiveDefs::PaymentTermsArchive, ArchiveDefs::DiaryArchive,
              ArchiveDefs::NotesArchive, ArchiveDefs::DescriptionHistory})
            add(archive);
        return list;
    }();
    return specs;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const FieldSpec& spec = programSpecs()[data[0] % programSpecs().size()];
    DynamicRecord record(spec);
    const bool decoded = record_codec::decode(reinterpret_cast<const char*>(data + 1), int(size - 1), record);
    // The check of whole archives takes for a whole record exactly what decodes.
    FUZZ_CHECK(record_codec::wholeRecord(reinterpret_cast<const char*>(data + 1), int(size - 1), spec) == decoded);
    if (!decoded)
        return 0;
    QByteArray stored, again;
    record_codec::encode(record, stored);
    DynamicRecord back(spec);
    FUZZ_CHECK(record_codec::decode(stored.constData(), int(stored.size()), back));
    record_codec::encode(back, again);
    FUZZ_CHECK(stored == again);
    for (int m : spec.indexMembers())
        FUZZ_CHECK(record_codec::normalizeKey(record.field(m).texts()[0], spec.member(m).keyLength).size() <= spec.member(m).keyLength);
    return 0;
}
