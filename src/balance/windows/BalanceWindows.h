#pragma once

// Registers the balance-sheet windows with the shell.
void RegisterBalanceWindows();
