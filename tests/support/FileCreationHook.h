#pragma once

// Lets a test act at the very moment the process makes a new name: `hook` is called in the
// process's own thread right after each open with O_CREAT and each mkdir, whatever code made the
// call (the program's, Qt's or a library's), before the caller sees the result. Null: no hook.
// While the hook runs, no further call calls it.
using FileCreationHook = void (*)(void* context);
void SetFileCreationHook(FileCreationHook hook, void* context);

// Lets a watch of the calls that reach a file by its path (see PathCallWatch) see these calls too:
// `note` is called before each, with the call's name, its folder (AT_FDCWD for none) and its path.
// Null: none.
using PathCallNote = void (*)(const char* call, int folder, const char* path);
void SetPathCallNote(PathCallNote note);
