/*
 * Turns archive definitions into file names, and file names back into definitions. Both directions
 * rest on one layout, year, then company code, then prefix, with the first two present only where
 * the scope asks for them, so a change to one side must be made in the other. The building side
 * puts DataPath in front; the reading side takes a bare name.
 */
#include "core/archives/ArchiveCatalog.h"

#include "core/RunValues.h"
#include "core/isam/Isam.h"

#include <algorithm>
#include <span>

namespace {

// The archives of the whole data directory, named by their prefix alone.
constexpr std::array<ArchiveDefinition, 9> GlobalArchives = {
    ArchiveDefs::CompanyArchive, ArchiveDefs::VatCodeArchive, ArchiveDefs::ParameterArchive,
    ArchiveDefs::NotesParameterArchive, ArchiveDefs::PaymentTermsArchive, ArchiveDefs::DiaryArchive,
    ArchiveDefs::NotesArchive, ArchiveDefs::DescriptionHistory, ArchiveDefs::CustomBalanceSchemeTemplate};

// Compares the whole prefix, not just its start. The pointer returned leads into the array behind
// `set`, which must outlive it, as the constexpr arrays passed here do.
const ArchiveDefinition* withPrefix(std::span<const ArchiveDefinition> set, QStringView prefix)
{
    const auto found = std::find_if(set.begin(), set.end(), [&](const ArchiveDefinition& archive) {
        return prefix.compare(QLatin1String(archive.Prefix), Qt::CaseInsensitive) == 0;
    });
    return found == set.end() ? nullptr : &*found;
}

} // namespace

CatalogueName CatalogueArchiveNamed(const QString& name)
{
    // Names of the whole data directory go first: "wwcx" also has four characters and would
    // otherwise be read as the "cx" of a company "WW".
    if (const ArchiveDefinition* common = withPrefix(GlobalArchives, name))
        return {common, {}, {}};
    const QString upper = name.toUpper();
    if (upper.size() == 4) {
        if (const ArchiveDefinition* own = withPrefix(CompanyArchiveSet, QStringView(upper).mid(2)))
            return {own, upper.left(2), {}};
    }
    const auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    // "2024abmc" becomes "2024ABMC": year "2024", code "AB" and prefix "MC", which matches "mc".
    if (upper.size() == 8 && std::all_of(upper.begin(), upper.begin() + 4, digit)) {
        if (const ArchiveDefinition* ofYear = withPrefix(YearArchiveSet, QStringView(upper).mid(6)))
            return {ofYear, upper.mid(4, 2), upper.left(4)};
    }
    return {};
}

QString ArchiveFullName(const QString& prefix, ArchiveScope scope, const QString& companyCode, const QString& year)
{
    // Parts the scope does not use are ignored, so they may be passed empty.
    switch (scope) {
    case ArchiveScope::Global: return DataPath + prefix;
    case ArchiveScope::Company: return DataPath + companyCode + prefix;
    case ArchiveScope::CompanyYear: return DataPath + year + companyCode + prefix;
    }
    return {};
}

QString ArchiveFullName(const ArchiveDefinition& archive, const QString& companyCode, const QString& year)
{
    return ArchiveFullName(QString::fromLatin1(archive.Prefix), archive.Scope, companyCode, year);
}

QString ArchiveFullName(const ArchiveDefinition& archive)
{
    return ArchiveFullName(archive, CompanyCode, CurrentYear);
}

std::int16_t CreateArchive(const QString& fullName, const ArchiveDefinition& archive)
{
    return VmxCreate(fullName, archive.KeyLength, 0, 0, 0, QString::fromLatin1(archive.Spec));
}
