/*
 * Hashes and verifies company passwords with libsodium, initialising the library on first use;
 * typed text is trimmed and encoded as UTF-8 the same way in both functions.
 */
#include "company/CompanyPassword.h"

#include <sodium.h>

namespace {

bool sodiumReady()
{
    // sodium_init gives 1 when the library was already initialised, so only a negative result is a
    // failure.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

QString HashCompanyPassword(const QString& typed)
{
    if (!sodiumReady())
        return {};
    const QByteArray clear = typed.trimmed().toUtf8();
    // The text made here carries its own salt and cost limits, so verifying needs nothing else.
    char stored[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(stored, clear.constData(), std::size_t(clear.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        return {};
    return QString::fromLatin1(stored);
}

bool CompanyPasswordMatches(const QString& stored, const QString& typed)
{
    if (!sodiumReady())
        return false;
    const QByteArray hash = stored.toLatin1();
    const QByteArray clear = typed.trimmed().toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), clear.constData(), std::size_t(clear.size())) == 0;
}
