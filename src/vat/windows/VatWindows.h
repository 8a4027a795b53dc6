#pragma once

// Registers the windows of the VAT registers kept by hand, the deferred-VAT position and the
// takings summary.
void RegisterVatWindows();
