#include "FolderOrder.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>

namespace {

// The file's name without folder and extension: "room/A.cpp" -> "A".
std::string stem(const std::string& path)
{
    const std::string name = path.substr(path.rfind('/') + 1);
    return name.substr(0, name.find('.'));
}

bool startsWith(const std::string& text, const std::string& start)
{
    return text.compare(0, start.size(), start) == 0;
}

std::string demangled(const std::string& symbol)
{
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(symbol.c_str(), nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? std::string(name.get()) : symbol;
}

// The rank of a file of the folder by its name, bottom first; none (the count of files) when it is
// not in the order.
std::size_t rankOf(const FolderOrder& order, const std::string& file)
{
    return std::find(order.files.begin(), order.files.end(), file) - order.files.begin();
}

} // namespace

std::vector<std::string> FolderOrderViolations(const IncludeGraph& graph, const FolderOrder& order)
{
    const std::string faceHeader = order.folder + order.files.back() + ".h";
    std::vector<std::string> found;
    for (const auto& [file, included] : graph.includes) {
        const bool inside = startsWith(file, order.folder);
        const std::size_t own = inside ? rankOf(order, stem(file)) : order.files.size();
        if (inside && own == order.files.size()) {
            found.push_back(file + ": not in the order of " + order.folder);
            continue;
        }
        for (const std::string& header : included) {
            std::string why;
            if (inside && startsWith(header, order.folder)) {
                if (rankOf(order, stem(header)) > own)
                    why = "a later file of " + order.folder;
            } else if (inside) {
                if (!startsWith(header, "core/") && std::find(order.below.begin(), order.below.end(), header) == order.below.end())
                    why = "outside " + order.folder + ", neither core nor below it";
            } else if (startsWith(header, order.folder) && header != faceHeader) {
                why = "not the face of " + order.folder;
            }
            if (!why.empty())
                found.push_back(file + " -> " + header + ": " + why);
        }
    }
    return found;
}

std::string ObjectSymbols::file() const
{
    return stem(member);
}

std::string ObjectSymbols::name() const
{
    return library + "[" + member + "]";
}

std::vector<ObjectSymbols> ReadObjectSymbols(std::istream& nmListing)
{
    // A member starts with "path/lib.a[member.o]:"; each symbol is "name type [value size]".
    std::vector<ObjectSymbols> objects;
    std::string line;
    while (std::getline(nmListing, line)) {
        const std::size_t open = line.rfind('[');
        if (open != std::string::npos && line.size() > open + 2 && line.compare(line.size() - 2, 2, "]:") == 0) {
            const std::string path = line.substr(0, open);
            objects.push_back({path.substr(path.rfind('/') + 1), line.substr(open + 1, line.size() - open - 3), {}, {}});
            continue;
        }
        std::istringstream fields(line);
        std::string symbol, type;
        if (objects.empty() || !(fields >> symbol >> type) || type.size() != 1)
            continue;
        // Upper case: global. Weak symbols (W, V) and unique ones (u) may stand in every object that
        // uses an inline function: only a strong definition tells where a symbol lives.
        if (type == "U")
            objects.back().used.insert(symbol);
        else if (type == "T" || type == "D" || type == "B" || type == "R")
            objects.back().defined.insert(symbol);
    }
    return objects;
}

std::vector<std::string> FolderCallViolations(const std::vector<ObjectSymbols>& objects, const std::string& library,
                                              const FolderOrder& order)
{
    const auto rank = [&](const ObjectSymbols& object) {
        return object.library == library ? rankOf(order, object.file()) : order.files.size();
    };
    std::map<std::string, const ObjectSymbols*> definedBy;
    for (const ObjectSymbols& object : objects) {
        if (rank(object) < order.files.size()) {
            for (const std::string& symbol : object.defined)
                definedBy[symbol] = &object;
        }
    }
    const std::size_t faceFrom = order.files.size() - order.faceFiles;
    std::vector<std::string> found;
    for (const ObjectSymbols& object : objects) {
        const std::size_t own = rank(object);
        for (const std::string& symbol : object.used) {
            const auto by = definedBy.find(symbol);
            if (by == definedBy.end())
                continue;
            const std::size_t other = rank(*by->second);
            std::string why;
            if (own < order.files.size() && other > own)
                why = "a later file of " + order.folder;
            else if (own == order.files.size() && other < faceFrom)
                why = "not the face of " + order.folder;
            if (!why.empty())
                found.push_back(object.name() + " -> " + by->second->name() + ": " + demangled(symbol) + ": " + why);
        }
    }
    return found;
}
