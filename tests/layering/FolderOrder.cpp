/*
 * Checks that the files of one folder keep their order, once by the include lines of the sources
 * and once by the symbols that compiled objects define and use. Each check turns a file into its
 * place in the order, where a place equal to the count of files means it is not listed, and
 * returns one line of text per breach. The symbol check starts with ReadObjectSymbols, which names
 * each object by its source through ObjectSource; its result then goes to FolderCallViolations.
 * Nothing is kept between calls.
 */
#include "FolderOrder.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>

namespace {

// The file's name without folder and extension: "room/A.cpp" -> "A".
std::string stem(const std::string& path)
{
    // Without a slash rfind gives npos, and npos + 1 is 0, so the whole path is the name.
    const std::string name = path.substr(path.rfind('/') + 1);
    // Cutting at the first dot gives A.h and A.cpp the same place in the order.
    return name.substr(0, name.find('.'));
}

bool startsWith(const std::string& text, const std::string& start)
{
    // compare stops at the end of a shorter text, so a text shorter than the start is simply
    // unequal.
    return text.compare(0, start.size(), start) == 0;
}

std::string demangled(const std::string& symbol)
{
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it must be released with free, not
    // delete. For a name that is not mangled, such as a C function's, it reports a failure and the
    // symbol is returned as it is.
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
    // The order must list at least one file, since back() on an empty vector is undefined.
    const std::string faceHeader = order.folder + order.files.back() + ".h";
    std::vector<std::string> found;
    for (const auto& [file, included] : graph.includes) {
        const bool inside = startsWith(file, order.folder);
        // A file outside the folder gets the same value as an unlisted one, so the tests below
        // also need `inside` to tell them apart.
        const std::size_t own = inside ? rankOf(order, stem(file)) : order.files.size();
        if (inside && own == order.files.size()) {
            found.push_back(file + ": not in the order of " + order.folder);
            continue;
        }
        for (const std::string& header : included) {
            std::string why;
            if (inside && startsWith(header, order.folder)) {
                // A header of the folder that is not listed ranks as the count of files, above
                // every listed one, so it is reported here too. Equal ranks pass: A.cpp may
                // include A.h.
                if (rankOf(order, stem(header)) > own)
                    why = "a later file of " + order.folder;
            } else if (inside) {
                // Entries of `below` are compared with the whole included name, so they must be
                // spelled as in the include line, extension included.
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

std::string ObjectSource(const std::string& objectPath)
{
    // Normalizing works on the text alone and drops parts like "./" without needing the object on
    // disk.
    const std::string path = std::filesystem::path(objectPath).lexically_normal().string();
    const std::size_t targets = path.rfind("/CMakeFiles/");
    const std::size_t target = targets == std::string::npos ? targets : path.find(".dir/", targets);
    const std::size_t extension = path.rfind('.');
    if (target == std::string::npos || extension < target)
        return path;
    // 5 is the length of ".dir/". Only the last extension goes: "A.cpp.o" becomes "A.cpp".
    const std::size_t from = target + 5;
    return path.substr(from, extension - from);
}

std::vector<ObjectSymbols> ReadObjectSymbols(std::istream& nmListing, const std::vector<std::string>& objectPaths,
                                             std::vector<std::string>& unread)
{
    std::vector<ObjectSymbols> objects;
    for (const std::string& path : objectPaths)
        objects.push_back({ObjectSource(path), {}, {}});
    // nm lists the objects in the order it was given them.
    std::size_t at = 0;
    std::string line;
    while (std::getline(nmListing, line)) {
        // The paths must be spelled exactly as nm printed them. The ": " in the prefix keeps "a.o"
        // from matching a line of "a.o2".
        const auto names = [&](std::size_t object) { return startsWith(line, objectPaths[object] + ": "); };
        // The search starts at the object of the last matched line and only moves forward, so a
        // line naming an earlier object ends up in `unread`. A line without a match leaves `at`
        // unchanged, and the next line is searched from the same place.
        std::size_t object = at;
        while (object < objectPaths.size() && !names(object))
            ++object;
        if (object == objectPaths.size()) {
            unread.push_back(line);
            continue;
        }
        at = object;
        std::istringstream fields(line.substr(objectPaths[object].size() + 2));
        std::string symbol, type;
        // Name and type are enough: an undefined symbol has no value or size after them.
        if (!(fields >> symbol >> type) || type.size() != 1) {
            unread.push_back(line);
            continue;
        }
        // Upper case: global. Weak symbols (W, V) and unique ones (u) may stand in every object that
        // uses an inline function: only a strong definition tells where a symbol lives.
        if (type == "U")
            objects[object].used.insert(symbol);
        else if (type == "T" || type == "D" || type == "B" || type == "R")
            objects[object].defined.insert(symbol);
    }
    return objects;
}

std::vector<std::string> FolderCallViolations(const std::vector<ObjectSymbols>& objects, const FolderOrder& order)
{
    // The rank of an object in the folder's order; the count of files for one outside the folder.
    const auto rank = [&](const ObjectSymbols& object) {
        return startsWith(object.source, order.folder) ? rankOf(order, stem(object.source)) : order.files.size();
    };
    std::vector<std::string> found;
    // The pointers refer to elements of `objects`, which must stay unchanged while the map is in
    // use. Only symbols of listed files enter it; if two objects define the same symbol, the later
    // one counts.
    std::map<std::string, const ObjectSymbols*> definedBy;
    for (const ObjectSymbols& object : objects) {
        if (rank(object) < order.files.size()) {
            for (const std::string& symbol : object.defined)
                definedBy[symbol] = &object;
        } else if (startsWith(object.source, order.folder)) {
            found.push_back(object.source + ": not in the order of " + order.folder);
        }
    }
    // With five files and a face of two this is 3, so outside objects may use ranks 3 and 4. The
    // face must not be larger than the folder, as the subtraction is unsigned.
    const std::size_t faceFrom = order.files.size() - order.faceFiles;
    for (const ObjectSymbols& object : objects) {
        const std::size_t own = rank(object);
        if (own == order.files.size() && startsWith(object.source, order.folder))
            continue;  // named above
        for (const std::string& symbol : object.used) {
            const auto by = definedBy.find(symbol);
            // Symbols from libraries or other folders are not in the map and break no order here.
            if (by == definedBy.end())
                continue;
            // This is below the count of files, because the map holds symbols of ranked objects
            // alone.
            const std::size_t other = rank(*by->second);
            std::string why;
            if (own < order.files.size() && other > own)
                why = "a later file of " + order.folder;
            else if (own == order.files.size() && other < faceFrom)
                why = "not the face of " + order.folder;
            if (!why.empty())
                found.push_back(object.source + " -> " + by->second->source + ": " + demangled(symbol) + ": " + why);
        }
    }
    return found;
}
