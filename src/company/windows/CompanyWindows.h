#pragma once

// Makes the windows of the companies known to the menu and the start-up ("SCELTA", "PASS",
// "APRIAZ", "REGDATI", "PASSW"), and has a fresh data directory installed with its test companies.
void RegisterCompanyWindows();
