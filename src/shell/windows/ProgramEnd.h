#pragma once

// Ends the run at once: the event loop stops and no other window's closing steps run.
void EndProgram();
bool ProgramHasEnded();

// A run of the program begins not ended, also a new run within the same process.
void BeginProgramRun();
