/*
 * Ties window names to the code that builds them, so that a window can be asked for by name
 * without its class being known. Each entry hands RegisterWindow a name and a lambda that captures
 * nothing and makes a new window per call. The lambda keeps no pointer and passes no parent, so
 * the window belongs to whoever called it.
 */
#include "documents/windows/DocumentWindows.h"

#include "documents/windows/CollectionWindow.h"
#include "documents/windows/CollectionRevisionWindow.h"
#include "documents/windows/CollectionWindowDesign.h"
#include "documents/windows/MCIF5.h"
#include "documents/windows/OnAccountWindow.h"
#include "documents/windows/mccv.h"
#include "documents/windows/mccv2.h"
#include "documents/windows/MCFA.h"
#include "documents/windows/MCFA2.h"
#include "documents/windows/mcca.h"
#include "documents/windows/mcca2.h"
#include "documents/windows/mcfv.h"
#include "documents/windows/mcfv2.h"
#include "documents/windows/mcfv5.h"
#include "documents/windows/mcfv52.h"
#include "documents/windows/mcco.h"
#include "documents/windows/mcco2.h"
#include "shell/windows/WindowRegistry.h"

void RegisterDocumentWindows()
{
    // One class serves both names here, told apart only by the design passed in. The design is
    // fetched inside the lambda, when a window is built, not while registering.
    RegisterWindow(QStringLiteral("MCIF"), [] { return new CollectionWindow(CustomerCollectionWindow()); });
    RegisterWindow(QStringLiteral("MCPF"), [] { return new CollectionWindow(SupplierPaymentWindow()); });
    RegisterWindow(QStringLiteral("MCIFAC"), [] { return new OnAccountWindow(OnAccountCollectionWindow()); });
    RegisterWindow(QStringLiteral("MCPFAC"), [] { return new OnAccountWindow(OnAccountPaymentWindow()); });
    // Revisions have a class of their own, again shared by the customer and supplier sides through
    // the design.
    RegisterWindow(QStringLiteral("MCIF2"), [] { return new CollectionRevisionWindow(CustomerCollectionRevisionWindow()); });
    RegisterWindow(QStringLiteral("MCPF2"), [] { return new CollectionRevisionWindow(SupplierPaymentRevisionWindow()); });
    // From here on each name has its own class, built without arguments; name and class match to
    // the letter, case included.
    RegisterWindow(QStringLiteral("MCIF5"), [] { return new MCIF5; });
    RegisterWindow(QStringLiteral("mcfv"), [] { return new mcfv; });
    RegisterWindow(QStringLiteral("mcfv2"), [] { return new mcfv2; });
    RegisterWindow(QStringLiteral("mcfv5"), [] { return new mcfv5; });
    RegisterWindow(QStringLiteral("mcfv52"), [] { return new mcfv52; });
    RegisterWindow(QStringLiteral("mccv"), [] { return new mccv; });
    RegisterWindow(QStringLiteral("mccv2"), [] { return new mccv2; });
    RegisterWindow(QStringLiteral("MCFA"), [] { return new MCFA; });
    RegisterWindow(QStringLiteral("MCFA2"), [] { return new MCFA2; });
    RegisterWindow(QStringLiteral("mcca"), [] { return new mcca; });
    RegisterWindow(QStringLiteral("mcca2"), [] { return new mcca2; });
    RegisterWindow(QStringLiteral("mcco"), [] { return new mcco; });
    RegisterWindow(QStringLiteral("mcco2"), [] { return new mcco2; });
}
