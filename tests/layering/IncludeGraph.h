#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// The include graph of a source tree: every file with the project headers it names in quotes
// ("core/money/Money.h", relative to the tree's root).
struct IncludeGraph {
    std::map<std::string, std::vector<std::string>> includes;  // file -> included files, both relative
};

IncludeGraph ReadIncludeGraph(const std::filesystem::path& root);

// The includes that break the layering, one line each ("shell/A.cpp -> company/B.h: ..."):
// a subsystem folder includes only `core` and folders before it in `order`; `core` includes only
// `core`; procedures (outside a windows/ folder) include no windows. Folders outside `order`
// (the program's own `app`) may include anything.
std::vector<std::string> LayeringViolations(const IncludeGraph& graph, const std::vector<std::string>& order);

// Each include cycle once, as "a.h -> b.h -> a.h".
std::vector<std::string> IncludeCycles(const IncludeGraph& graph);
