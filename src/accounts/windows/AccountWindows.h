#pragma once

// Makes the windows of the chart of accounts and the VAT codes known to the menu.
void RegisterAccountWindows();
