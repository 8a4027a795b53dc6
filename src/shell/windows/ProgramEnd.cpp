/*
 * Stops the event loop and keeps a flag telling that the run ended.
 */
#include "shell/windows/ProgramEnd.h"

#include <QCoreApplication>

namespace {
bool ended = false;
}

void EndProgram()
{
    ended = true;
    QCoreApplication::exit(0);
}

bool ProgramHasEnded()
{
    return ended;
}

void BeginProgramRun()
{
    ended = false;
}
