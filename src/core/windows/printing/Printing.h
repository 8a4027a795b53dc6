#pragma once

// The print preview and the system's printers, behind the print control (core/print):
// - ANTEP: the print preview window; PrintPreviewView: the page it shows, at its zoom.
// - WidgetPreviewPresenter: shows every kept document in ANTEP; the program installs it once.
// - SystemPrinter: the system's printers, the PDF printer standing in when none is installed.
// Windows do not use this room: reports print through the print control, which the presenter and
// the printers serve.

#include "core/windows/printing/ANTEP.h"
#include "core/windows/printing/PrintPreviewView.h"
#include "core/windows/printing/SystemPrinter.h"
#include "core/windows/printing/WidgetPreviewPresenter.h"
