#pragma once

#include "IncludeGraph.h"

#include <cstddef>
#include <istream>
#include <set>
#include <string>
#include <vector>

// A folder of the source tree whose files stand in one order, each calling only files before it,
// with a face on top: the one header the rest of the tree includes, and the last files, whose
// objects the rest of the tree may call.
struct FolderOrder {
    std::string folder;              // relative to the tree's root, ending in "/": "journal/book/"
    std::vector<std::string> files;  // the folder's files by name, without extension, bottom first
    std::size_t faceFiles = 1;       // how many of the last files form the face; the very last is its header
    std::vector<std::string> below;  // files outside the folder and `core` that it may include
};

// The includes that break the folder's order, one line each ("room/A.cpp -> room/B.h: ..."): a file
// of the folder not in its order; a file of the folder that includes a later one, or, outside the
// folder, a file neither of `core` nor below it; a file outside the folder that includes one of
// the folder other than the face's header.
std::vector<std::string> FolderOrderViolations(const IncludeGraph& graph, const FolderOrder& order);

// What one object of a static library defines (global symbols, not weak ones) and uses (symbols it
// leaves undefined), as `nm -P` lists the library.
struct ObjectSymbols {
    std::string library;  // "libjournal.a"
    std::string member;   // "JournalKeys.cpp.o"
    std::set<std::string> defined;
    std::set<std::string> used;
    std::string file() const;  // its source's name without extension: "JournalKeys"
    std::string name() const;  // "libjournal.a[JournalKeys.cpp.o]"
};
std::vector<ObjectSymbols> ReadObjectSymbols(std::istream& nmListing);

// The calls that break the folder's order, one line each ("libroom.a[A.cpp.o] -> libroom.a[B.cpp.o]:
// b(): ..."): an object of the folder's files, in `library`, that uses a symbol a later one
// defines; any other object that uses a symbol one of them defines, other than those of the face.
// A call through a forward declaration, which no include shows, is named too.
std::vector<std::string> FolderCallViolations(const std::vector<ObjectSymbols>& objects, const std::string& library,
                                              const FolderOrder& order);
