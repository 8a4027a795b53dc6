#pragma once

#include <functional>
#include <string>
#include <vector>

// Watches the calls of the thread that made it which reach a file or folder by its path from the
// current folder or the root (looks, access checks, opens, listings, removals, renames, real
// paths), whatever code makes them (the program's, Qt's or a library's, the C library's own calls
// aside): while it lives, each one whose path begins with one of `prefixes`, made while `counts`
// says so, is noted as "<call> <path>". A call from an open folder by a relative name is not.
class PathCallWatch {
public:
    PathCallWatch(std::vector<std::string> prefixes, std::function<bool()> counts);
    ~PathCallWatch();
    PathCallWatch(const PathCallWatch&) = delete;
    PathCallWatch& operator=(const PathCallWatch&) = delete;

    std::vector<std::string> calls() const;
};

// Called by each replaced call of the C library, before it goes on (`folder` -100 for the
// current folder).
void NotePathCall(const char* call, int folder, const char* path);
