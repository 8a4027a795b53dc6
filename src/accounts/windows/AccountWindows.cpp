/*
 * Enters the windows of the chart of accounts and the VAT codes in the window registry. Each entry
 * pairs a name with a function that creates the window, so nothing is built during registration.
 * The names are what callers open windows by: "RICERCAF" must stay equal to the name that
 * ShowFrequentAccountsPicker shows.
 */
#include "accounts/windows/AccountWindows.h"

#include "accounts/SearchPickers.h"
#include "accounts/windows/LISTAPC.h"
#include "accounts/windows/REGFACIL.h"
#include "accounts/windows/RICERCAF.h"
#include "accounts/windows/RPC.h"
#include "accounts/windows/STPC.h"
#include "accounts/windows/SearchPicker.h"
#include "accounts/windows/TROVA.h"
#include "accounts/windows/VARPC.h"
#include "accounts/windows/VISPC.h"
#include "accounts/windows/anpc.h"
#include "accounts/windows/rtiva.h"
#include "accounts/windows/vistiva.h"
#include "shell/windows/WindowRegistry.h"

void RegisterAccountWindows()
{
    RegisterWindow(QStringLiteral("RPC"), [] { return new RPC; });
    RegisterWindow(QStringLiteral("LISTAPC"), [] { return new LISTAPC; });
    // One class serves the whole range of search pickers, told apart by number. The lambda copies
    // the number, as it may run after the loop has ended: "ricerca3" creates SearchPicker(3).
    for (int number = FirstSearchPicker; number <= LastSearchPicker; ++number)
        RegisterWindow(SearchPickerName(number), [number] { return new SearchPicker(number); });
    RegisterWindow(QStringLiteral("RICERCAF"), [] { return new RICERCAF; });
    RegisterWindow(QStringLiteral("REGFACIL"), [] { return new REGFACIL; });
    RegisterWindow(QStringLiteral("VISPC"), [] { return new VISPC; });
    RegisterWindow(QStringLiteral("VARPC"), [] { return new VARPC; });
    RegisterWindow(QStringLiteral("anpc"), [] { return new anpc; });
    RegisterWindow(QStringLiteral("STPC"), [] { return new STPC; });
    // The search opens the customer and supplier cards.
    RegisterWindowNeeding(QStringLiteral("TROVA"), {QStringLiteral("VISCLI"), QStringLiteral("visforn")}, [] { return new TROVA; });
    RegisterWindow(QStringLiteral("rtiva"), [] { return new rtiva; });
    RegisterWindow(QStringLiteral("vistiva"), [] { return new vistiva; });
}
