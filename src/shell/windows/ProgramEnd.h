#pragma once

// Ends the run at once: the event loop stops and no other window's closing steps run.
void EndProgram();
bool ProgramHasEnded();
