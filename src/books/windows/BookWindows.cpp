/*
 * Registers a factory for each window under the name it is opened by, so a window is built only
 * when its factory runs.
 */
#include "books/windows/BookWindows.h"

#include "books/windows/STEC.h"
#include "books/windows/STGC.h"
#include "books/windows/STSCHED.h"
#include "books/windows/vec.h"
#include "books/windows/visched.h"
#include "shell/windows/WindowRegistry.h"

void RegisterBookWindows()
{
    RegisterWindow(QStringLiteral("visched"), [] { return new visched(visched::Account::ByName); });
    // Same class as visched, but showing the account already held in CurrentAccountCode instead of
    // a typed name.
    RegisterWindow(QStringLiteral("visched1"), [] { return new visched(visched::Account::Preset); });
    RegisterWindow(QStringLiteral("vec"), [] { return new vec; });
    RegisterWindow(QStringLiteral("STSCHED"), [] { return new STSCHED; });
    RegisterWindow(QStringLiteral("STEC"), [] { return new STEC; });
    RegisterWindow(QStringLiteral("STGC"), [] { return new STGC; });
}
