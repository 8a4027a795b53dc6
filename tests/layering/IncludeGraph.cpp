/*
 * Reads the quoted includes of a source tree into a graph and checks it in two independent ways:
 * folders must include only folders at or before their own place in a given order, and files must
 * not include each other in a circle. Both checks compare included names with paths relative to
 * the root, so they rely on includes being written that way.
 */
#include "IncludeGraph.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <regex>
#include <set>

namespace fs = std::filesystem;

namespace {

// A path without a slash is returned whole, so a file directly in the root counts as a folder of
// its own name.
std::string topFolder(const std::string& path)
{
    return path.substr(0, path.find('/'));
}

bool inWindowsFolder(const std::string& path)
{
    return path.find("/windows/") != std::string::npos;
}

} // namespace

IncludeGraph ReadIncludeGraph(const fs::path& root)
{
    // Only quoted names match; includes in angle brackets stay out of the graph.
    static const std::regex quotedInclude(R"re(^\s*#\s*include\s*"([^"]+)")re");
    IncludeGraph graph;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h"))
            continue;
        // The generic form uses forward slashes on every platform, as the folder tests expect.
        const std::string file = fs::relative(entry.path(), root).generic_string();
        // The entry is created even for a file without includes, so that IncludeCycles recognizes
        // it as part of the tree.
        std::vector<std::string>& named = graph.includes[file];
        std::ifstream in(entry.path());
        std::string line;
        std::smatch match;
        while (std::getline(in, line)) {
            if (std::regex_search(line, match, quotedInclude))
                named.push_back(match[1]);
        }
    }
    return graph;
}

std::vector<std::string> LayeringViolations(const IncludeGraph& graph, const std::vector<std::string>& order)
{
    const auto rank = [&](const std::string& folder) {
        return std::find(order.begin(), order.end(), folder) - order.begin();
    };
    const auto known = static_cast<std::ptrdiff_t>(order.size());
    std::vector<std::string> found;
    for (const auto& [file, included] : graph.includes) {
        const auto own = rank(topFolder(file));
        // Files in folders that the order doesn't list are not checked.
        if (own == known)
            continue;
        for (const std::string& header : included) {
            // The first matching rule gives the reason. With the order core, support, journal, a
            // support file including a journal header has 2 > 1 and is reported as a later
            // subsystem; the reverse passes.
            const auto other = rank(topFolder(header));
            std::string why;
            if (other == known)
                why = "not a subsystem folder";
            else if (own == 0 && other != 0)
                why = "core includes no other folder";
            else if (other > own)
                why = "a later subsystem";
            else if (!inWindowsFolder(file) && inWindowsFolder(header))
                why = "procedures include no windows";
            if (!why.empty())
                found.push_back(file + " -> " + header + ": " + why);
        }
    }
    return found;
}

std::vector<std::string> IncludeCycles(const IncludeGraph& graph)
{
    // Unvisited must stay first: marks[] creates missing entries with the value zero.
    enum class Mark { Unvisited, OnPath, Done };
    std::map<std::string, Mark> marks;
    std::vector<std::string> path;
    std::vector<std::string> cycles;
    std::function<void(const std::string&)> visit = [&](const std::string& file) {
        marks[file] = Mark::OnPath;
        path.push_back(file);
        const auto it = graph.includes.find(file);
        if (it != graph.includes.end()) {
            for (const std::string& next : it->second) {
                if (!graph.includes.count(next))
                    continue;  // a header of another tree (tests, generated files)
                // A file still on the path closes a circle. With the path A, B, C and C including
                // B, the text is "B -> C -> B".
                if (marks[next] == Mark::OnPath) {
                    std::string cycle;
                    for (auto step = std::find(path.begin(), path.end(), next); step != path.end(); ++step)
                        cycle += *step + " -> ";
                    cycles.push_back(cycle + next);
                } else if (marks[next] == Mark::Unvisited) {
                    visit(next);
                }
            }
        }
        // A finished file is not entered again, so the walk ends, and a circle is reported at the
        // include that closes it.
        path.pop_back();
        marks[file] = Mark::Done;
    };
    // Starting from each unvisited file reaches parts of the graph that no other file includes.
    for (const auto& entry : graph.includes) {
        if (marks[entry.first] == Mark::Unvisited)
            visit(entry.first);
    }
    return cycles;
}
