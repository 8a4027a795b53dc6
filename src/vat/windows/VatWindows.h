#pragma once

// Registers the windows of the VAT registers kept by hand.
void RegisterVatWindows();
