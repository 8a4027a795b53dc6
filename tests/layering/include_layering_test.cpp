/*
 * Holds the source tree to its include rules and pins how breaches are worded. The tests on the
 * real tree each read the graph afresh from ZELPA_SOURCE_DIR and expect an empty list, so they
 * share no state and a failure prints the offending files. The other tests feed small handwritten
 * graphs to LayeringViolations and IncludeCycles and compare the exact lines.
 */
#include "IncludeGraph.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The position in the result is the folder's rank, so the sequence in ZELPA_SUBSYSTEMS matters.
// Names are split at commas and not trimmed: "core,shell" gives two folders, while a blank after
// the comma would become part of the name.
std::vector<std::string> subsystemOrder()
{
    std::vector<std::string> order;
    std::istringstream list(ZELPA_SUBSYSTEMS);
    for (std::string folder; std::getline(list, folder, ',');)
        order.push_back(folder);
    return order;
}

IncludeGraph graphOf(std::map<std::string, std::vector<std::string>> includes)
{
    return IncludeGraph{std::move(includes)};
}

} // namespace

TEST(IncludeLayering, SourceTreeFollowsTheSubsystemOrder)
{
    EXPECT_THAT(LayeringViolations(ReadIncludeGraph(ZELPA_SOURCE_DIR), subsystemOrder()), IsEmpty());
}

TEST(IncludeLayering, SourceTreeHasNoIncludeCycle)
{
    const IncludeGraph graph = ReadIncludeGraph(ZELPA_SOURCE_DIR);
    // An empty graph has no cycles either and would pass the next check.
    ASSERT_GT(graph.includes.size(), 100u);  // the tree was found
    EXPECT_THAT(IncludeCycles(graph), IsEmpty());
}

// The focus watcher and what the focus folder's files call of each other are the folder's own:
// windows reach the focus handling through its public headers only.
TEST(IncludeLayering, TheFocusHandlingsInsideIsIncludedOnlyWithinItsFolder)
{
    // The closing slash keeps a sibling folder whose name merely begins with "focus" from counting
    // as inside.
    const std::string folder = "core/windows/focus/";
    std::vector<std::string> outside;
    // The range is a member of the returned temporary, which keeps the whole graph alive until the
    // loop ends.
    for (const auto& [file, included] : ReadIncludeGraph(ZELPA_SOURCE_DIR).includes) {
        if (file.compare(0, folder.size(), folder) != 0
            && std::find(included.begin(), included.end(), folder + "FocusMoves.h") != included.end())
            outside.push_back(file);
    }
    EXPECT_THAT(outside, IsEmpty());
}

TEST(IncludeLayering, WrongIncludesAreNamed)
{
    const IncludeGraph graph = graphOf({
        {"core/a/A.h", {"core/b/B.h", "shell/S.h"}},
        // A windows folder beside a model, as the sheet's, holds windows as the subsystem's own does.
        {"core/b/B.h", {"core/b/windows/BW.h"}},
        {"core/b/windows/BW.h", {"core/b/B.h", "core/windows/W.h"}},
        {"shell/S.h", {"core/a/A.h", "company/C.h", "core/windows/W.h"}},
        {"shell/windows/SW.h", {"core/windows/W.h", "shell/S.h"}},
        {"company/C.h", {"shell/windows/SW.h", "tools/T.h"}},
        {"app/main.cpp", {"company/C.h", "office/O.h"}},
    });
    // The lines come in the order of the map's keys, then of each file's own includes. company/C.h
    // may use shell, which stands before it, yet not shell's windows; app/main.cpp is outside the
    // order, so even office/O.h passes.
    EXPECT_THAT(LayeringViolations(graph, {"core", "shell", "company"}),
        ElementsAre("company/C.h -> shell/windows/SW.h: procedures include no windows",
            "company/C.h -> tools/T.h: not a subsystem folder",
            "core/a/A.h -> shell/S.h: core includes no other folder",
            "core/b/B.h -> core/b/windows/BW.h: procedures include no windows",
            "shell/S.h -> company/C.h: a later subsystem",
            "shell/S.h -> core/windows/W.h: procedures include no windows"));
}

TEST(IncludeLayering, CyclesAreNamedOnce)
{
    const IncludeGraph graph = graphOf({
        {"a.h", {"b.h", "c.h"}},
        {"b.h", {"a.h"}},
        {"c.h", {"d.h", "outside.h"}},
        {"d.h", {}},
        {"e.cpp", {"a.h", "e.cpp"}},
    });
    // e.cpp reaches the cycle of a.h and b.h too, but that one is not told again; a file including
    // itself is a cycle of one. outside.h has no entry in the graph and ends its path quietly.
    EXPECT_THAT(IncludeCycles(graph), ElementsAre("a.h -> b.h -> a.h", "e.cpp -> e.cpp"));
}
