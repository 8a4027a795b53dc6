/*
 * Ties window names to the functions that create the customer, supplier and payment windows.
 * Registering builds no window: a factory makes a new one when it is called. Customer and supplier
 * windows often share one class under two names, told apart by the argument given to the
 * constructor.
 */
#include "parties/windows/PartyWindows.h"

#include "accounts/CustomerSupplierSearch.h"
#include "parties/windows/CustomerSupplierCard.h"
#include "parties/windows/CustomerSupplierChange.h"
#include "parties/windows/CustomerSupplierList.h"
#include "parties/windows/CustomerSupplierRegistration.h"
#include "parties/windows/REGPAG.h"
#include "parties/windows/REGSCA.h"
#include "parties/windows/SCADNC.h"
#include "parties/windows/STSCAD.h"
#include "parties/windows/VARSCA.h"
#include "parties/windows/VISSCA.h"
#include "shell/windows/WindowRegistry.h"

void RegisterPartyWindows()
{
    // The customer card chosen from the menu starts empty, whatever a search left for it.
    RegisterMenuPreparation(QStringLiteral("g1"), [] { FoundCustomerSupplierName.clear(); });
    // The strings are lookup keys, so their spelling and mixed capitals have to agree with whoever
    // asks for a window. The factories return objects created without a parent.
    RegisterWindow(QStringLiteral("RCLIENTE"), [] { return new CustomerSupplierRegistration(PartyKind::Customer); });
    RegisterWindow(QStringLiteral("regforn"), [] { return new CustomerSupplierRegistration(PartyKind::Supplier); });
    RegisterWindow(QStringLiteral("VISCLI"), [] { return new CustomerSupplierCard(PartyKind::Customer); });
    RegisterWindow(QStringLiteral("visforn"), [] { return new CustomerSupplierCard(PartyKind::Supplier); });
    RegisterWindow(QStringLiteral("VARCLI"), [] { return new CustomerSupplierChange(PartyKind::Customer); });
    RegisterWindow(QStringLiteral("VARFORN"), [] { return new CustomerSupplierChange(PartyKind::Supplier); });
    // This class is registered twice: here with pictures heading the option groups, and as REGPAG2
    // with frames around them. The behaviour is the same in both.
    RegisterWindow(QStringLiteral("REGPAG"), [] { return new REGPAG(REGPAG::Layout::Pictures); });
    RegisterWindow(QStringLiteral("REGSCA"), [] { return new REGSCA; });
    RegisterWindow(QStringLiteral("VISSCA"), [] { return new VISSCA; });
    RegisterWindow(QStringLiteral("VARSCA"), [] { return new VARSCA; });
    RegisterWindow(QStringLiteral("STSCAD"), [] { return new STSCAD; });
    // Shown by the collection and the payment windows, with the account's code in SharedWorkText.
    RegisterWindow(QStringLiteral("SCADNC1"), [] { return new SCADNC(ScheduleKind::Supplier); });
    RegisterWindow(QStringLiteral("SCADNC2"), [] { return new SCADNC(ScheduleKind::CustomerRemittance); });
    RegisterWindow(QStringLiteral("REGPAG2"), [] { return new REGPAG(REGPAG::Layout::Frames); });
    // One list class serves both kinds, so a change to it shows in this window and in the supplier
    // one.
    RegisterWindow(QStringLiteral("sps"), [] { return new CustomerSupplierList(PartyKind::Customer); });
    RegisterWindow(QStringLiteral("spsforn"), [] { return new CustomerSupplierList(PartyKind::Supplier); });
}
