#pragma once

// Registers the withholding-tax windows: registration, view, deletion, yearly summary and
// certification.
void RegisterWithholdingWindows();
