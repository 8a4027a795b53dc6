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

// The source an object was built from, from the tree's root: CMake builds src/journal/book/A.cpp of
// a library as <build>/src/CMakeFiles/<library>.dir/journal/book/A.cpp.o, so "journal/book/A.cpp".
// An object outside a target's folder keeps its path; one of a unity build is named by the source
// that merges several files ("Unity/unity_0_cxx.cxx"), none of them.
std::string ObjectSource(const std::string& objectPath);

// What one object defines (global symbols, not weak ones) and uses (symbols it leaves undefined).
struct ObjectSymbols {
    std::string source;  // as ObjectSource names it: "journal/book/JournalKeys.cpp"
    std::set<std::string> defined;
    std::set<std::string> used;
};

// The objects at `objectPaths`, in their order, as `nm -A -P` lists them, each line naming its
// object ("path: name type [value size]"); `unread` gets every line that names none of them.
std::vector<ObjectSymbols> ReadObjectSymbols(std::istream& nmListing, const std::vector<std::string>& objectPaths,
                                             std::vector<std::string>& unread);

// The calls that break the folder's order, one line each ("room/A.cpp -> room/B.cpp: b(): ..."): an
// object of the folder's files that uses a symbol a later one defines; an object of the folder not
// in its order; any other object that uses a symbol one of them defines, other than those of the
// face. A call through a forward declaration, which no include shows, is named too.
std::vector<std::string> FolderCallViolations(const std::vector<ObjectSymbols>& objects, const FolderOrder& order);
