/*
 * Ties the name of each asset window to a function that creates it, so that a window can be opened
 * by its name alone. Registering builds no window; each one is made when its function is called,
 * without a parent.
 */
#include "assets/windows/AssetWindows.h"

#include "assets/windows/AMMBENE.h"
#include "assets/windows/ANNBENE.h"
#include "assets/windows/DIMISBENE.h"
#include "assets/windows/ELENBENE.h"
#include "assets/windows/PIANOBENE.h"
#include "assets/windows/RIEPBENE.h"
#include "assets/windows/REGBENE.h"
#include "assets/windows/STABENE.h"
#include "assets/windows/VARBENE.h"
#include "assets/windows/VISBENE.h"
#include "assets/windows/ricercab.h"
#include "shell/windows/WindowRegistry.h"

void RegisterAssetWindows()
{
    RegisterWindow(QStringLiteral("REGBENE"), [] { return new REGBENE; });
    // The names are plain strings the compiler cannot check. This one is what
    // AssetDescriptionField asks for on F5, so both places have to change together.
    RegisterWindow(QStringLiteral("ricercab"), [] { return new ricercab; });
    RegisterWindow(QStringLiteral("VARBENE"), [] { return new VARBENE; });
    RegisterWindow(QStringLiteral("VISBENE"), [] { return new VISBENE; });
    RegisterWindow(QStringLiteral("AMMBENE"), [] { return new AMMBENE; });
    // Declared in AMMBENE.h: the same window, constructed for the cancellation.
    RegisterWindow(QStringLiteral("ANNAMM"), [] { return new ANNAMM; });
    RegisterWindow(QStringLiteral("DIMISBENE"), [] { return new DIMISBENE; });
    RegisterWindow(QStringLiteral("ANNBENE"), [] { return new ANNBENE; });
    RegisterWindow(QStringLiteral("PIANOBENE"), [] { return new PIANOBENE; });
    RegisterWindow(QStringLiteral("RIEPBENE"), [] { return new RIEPBENE; });
    RegisterWindow(QStringLiteral("ELENBENE"), [] { return new ELENBENE; });
    RegisterWindow(QStringLiteral("STABENE"), [] { return new STABENE; });
}
