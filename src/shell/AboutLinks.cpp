/*
 * Builds the two mailto links from fixed addresses, with subject and body passed through one
 * encoder.
 */
#include "shell/AboutLinks.h"

#include "shell/StartupValues.h"

#include <QUrl>

const char* const SupportMailAddress = "assistenza@gralbo.example";
const char* const DevelopmentMailAddress = "sviluppo@gralbo.example";
const char* const UpdatesText = "Gli aggiornamenti del programma si installano con il gestore dei pacchetti del sistema.";

namespace {

// Escapes everything but ASCII letters, digits and "-._~", so a "&" in a text becomes %26 and does
// not start a new link field; "à" becomes %C3%A0.
QString encoded(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace

QString SupportRequestLink()
{
    // The system texts are read at each call, so they must be filled before the link is built.
    const QString body = QStringLiteral("Sistema operativo: ") + OsVersionName + QStringLiteral("  (") + OsBuildText
        + QStringLiteral(")  ") + OsServicePackText;
    return QStringLiteral("mailto:") + QLatin1String(SupportMailAddress) + QStringLiteral("?subject=")
        + encoded(QStringLiteral("Richiesta assistenza per Zelpa 6 Contabilità Vestoria")) + QStringLiteral("&body=")
        + encoded(body);
}

QString SuggestionLink()
{
    return QStringLiteral("mailto:") + QLatin1String(DevelopmentMailAddress) + QStringLiteral("?subject=")
        + encoded(QStringLiteral("Invio suggerimento per Zelpa 6 Contabilità Vestoria"));
}
