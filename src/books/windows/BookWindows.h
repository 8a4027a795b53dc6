#pragma once

// Registers the windows of the account cards, statements and the journal book with the shell.
void RegisterBookWindows();
