#include "core/isam/RefusedWrites.h"

#include "core/RunValues.h"
#include "core/files/HeldFolderLooks.h"
#include "core/isam/ArchiveStatus.h"

#include <cerrno>

namespace refused_writes {

namespace {

std::int16_t lastNoted = ArchiveStatus::Ok;

} // namespace

std::int16_t note(std::int16_t status)
{
    lastNoted = status;
    return status;
}

std::int16_t statusOfWrite(int err)
{
    const std::int16_t status = ArchiveStatus::OfErrno(err);
    return status == ArchiveStatus::ReadOnly || status == ArchiveStatus::DiskFull ? note(status) : status;
}

bool noted(std::int16_t status)
{
    return status != ArchiveStatus::Ok && lastNoted == status;
}

bool take(std::int16_t status)
{
    const bool taken = noted(status);
    forget();
    return taken;
}

void forget()
{
    lastNoted = ArchiveStatus::Ok;
}

} // namespace refused_writes

namespace {

QString notSavedText;

} // namespace

NotSavedOnRefusal::NotSavedOnRefusal(const QString& text) : m_speaks(notSavedText.isEmpty())
{
    if (m_speaks)
        notSavedText = text;
}

NotSavedOnRefusal::~NotSavedOnRefusal()
{
    if (m_speaks)
        notSavedText.clear();
}

QString NotSavedText()
{
    return notSavedText.isEmpty() ? QStringLiteral("I dati non sono stati salvati") : notSavedText;
}

QString RefusedWriteWhy(int err, bool one)
{
    switch (err) {
    case EROFS: return QStringLiteral("il disco è in sola lettura");
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return QStringLiteral("lo spazio sul disco è esaurito");
    case EACCES:
    case EPERM:
        return one ? QStringLiteral("questo utente non ha il permesso di modificarlo")
                   : QStringLiteral("questo utente non ha il permesso di modificarli");
    default: return QStringLiteral("il sistema ha dato l'errore %1").arg(err);
    }
}

namespace {

// `where` names what was written ("nell'archivio ..."); `one` says whether it is one thing.
QString refusedText(const QString& where, bool one, std::int16_t status)
{
    const int err = status == ArchiveStatus::DiskFull ? ENOSPC : held_looks::onReadOnlyDisk(DataPath) ? EROFS : EACCES;
    return QStringLiteral("%1: il sistema non ha consentito la scrittura %2 perché %3.").arg(NotSavedText(), where, RefusedWriteWhy(err, one));
}

} // namespace

QString RefusedWriteText(const QString& archiveName, std::int16_t status)
{
    const bool named = !archiveName.isEmpty();
    return refusedText(named ? QStringLiteral("nell'archivio \"%1\"").arg(archiveName) : QStringLiteral("negli archivi"), named, status);
}

QString RefusedFileWriteText(const QString& fileName, std::int16_t status)
{
    return refusedText(QStringLiteral("nel file \"%1\"").arg(fileName), true, status);
}

QString OutlastedText(const QString& archiveName, int seconds)
{
    const QString what = NotSavedText();
    const QString held = archiveName.isEmpty() ? QStringLiteral("gli archivi sono in uso da un'altra copia del programma, che non li ha lasciati")
                                               : QStringLiteral("l'archivio \"%1\" è in uso da un'altra copia del programma, che non lo ha lasciato")
                                                     .arg(archiveName);
    const QString wait = seconds == 1 ? QStringLiteral("un secondo") : QStringLiteral("%1 secondi").arg(seconds);
    return QStringLiteral("%1: %2 per %3. Riprovare più tardi; se l'attesa si ripete, chiudere il programma sull'altra postazione.")
        .arg(what, held, wait);
}
