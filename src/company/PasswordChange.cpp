/*
 * Checks and replaces the chosen company's password, reading the stored form from the company
 * list's read record and preparing the new record in its write record. Storing does not ask for
 * the current password: that check is separate.
 */
#include "company/PasswordChange.h"

#include "company/CompanyData.h"
#include "company/CompanyPassword.h"
#include "core/archives/ProgramArchives.h"
#include "core/messages/ShowMessage.h"

bool CurrentPasswordAccepted(const QString& typed)
{
    const QString& stored = CompanyArchive.Read.Password;
    return stored.isEmpty() || CompanyPasswordMatches(stored, typed);
}

bool StoreNewCompanyPassword(const QString& newPassword, const QString& confirmation)
{
    if (newPassword != confirmation) {
        Beep();
        ShowMessage(QStringLiteral("La nuova password e la conferma password non sono uguali"),
                    MessageStyle::Exclamation, QString());
        return false;
    }
    QString stored;
    if (!newPassword.trimmed().isEmpty()) {
        stored = HashCompanyPassword(newPassword);
        // An empty hash must stop here: stored, it would mean that the company has no password.
        if (stored.isEmpty()) {
            Beep();
            ShowMessage(QStringLiteral("Impossibile registrare la password"), MessageStyle::Exclamation,
                        QStringLiteral("Errore"));
            return false;
        }
    }
    // Copying the whole record first leaves the password as the only difference.
    CompanyArchive.Write.assign(CompanyArchive.Read);
    CompanyArchive.Write.Password = stored;
    // Keeps CurrentPasswordAccepted answering by the new password from now on.
    CompanyArchive.Read.Password = stored;
    RewriteChosenCompanyRecord();
    return true;
}
