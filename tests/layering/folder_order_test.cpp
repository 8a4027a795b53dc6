// The journal book's folder keeps its files in one order: by their includes in the source tree and
// by the symbols their objects use in the built libraries, with the face alone called from outside.
#include "FolderOrder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <sstream>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

extern char** environ;

namespace {

// The journal book's files, bottom first, as its face (journal/book/JournalBook.h) states the order.
FolderOrder journalBook()
{
    return {"journal/book/",
            {"BookCounters", "JournalKeys", "EarlierJournalBook", "LaterPrintLines", "EarlierBookCheck", "JournalKeysLeft",
             "JournalBookTotals", "JournalBookContents", "JournalBook"},
            2,
            {"journal/JournalScan.h"}};
}

// The objects of the subsystem libraries, as the build lists them.
std::vector<std::string> libraryObjects()
{
    std::vector<std::string> objects;
    std::ifstream list(ZELPA_LIBRARY_OBJECTS);
    for (std::string object; std::getline(list, object);) {
        if (!object.empty())
            objects.push_back(object);
    }
    return objects;
}

// What `nm -A -P` lists of `objects`; the test fails where nm can't be run.
std::string nmListing(const std::vector<std::string>& objects)
{
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipe for nm";
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    std::vector<std::string> arguments{ZELPA_NM, "-A", "-P"};
    arguments.insert(arguments.end(), objects.begin(), objects.end());
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    std::string listing;
    char buffer[65536];
    for (ssize_t got; spawned == 0 && (got = read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
        if (got > 0)
            listing.append(buffer, std::size_t(got));
        else if (errno != EINTR)
            break;
    }
    close(pipeEnds[0]);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        ADD_FAILURE() << ZELPA_NM << " -A -P did not run on the objects listed in " << ZELPA_LIBRARY_OBJECTS;
    return listing;
}

IncludeGraph graphOf(std::map<std::string, std::vector<std::string>> includes)
{
    return IncludeGraph{std::move(includes)};
}

// A room of three files, its face the last two, that may include the journal's scan besides core.
// As in the journal book, the rest of the tree calls both files of the face but includes only the
// last one's header, which hands the other on: including room/Mid.h from outside is named.
const FolderOrder Room{"room/", {"Low", "Mid", "Face"}, 2, {"journal/Scan.h"}};

} // namespace

TEST(JournalBookOrder, SourceTreeKeepsTheBooksFilesInTheirOrder)
{
    const IncludeGraph graph = ReadIncludeGraph(ZELPA_SOURCE_DIR);
    ASSERT_GT(graph.includes.size(), 100u);  // the tree was found
    EXPECT_THAT(FolderOrderViolations(graph, journalBook()), IsEmpty());
}

TEST(JournalBookOrder, NoObjectCallsAFileOfTheBookAboveItOrBesideTheFace)
{
    const std::vector<std::string> paths = libraryObjects();
    ASSERT_FALSE(paths.empty()) << ZELPA_LIBRARY_OBJECTS;
    std::istringstream listing(nmListing(paths));
    std::vector<std::string> unread;
    const std::vector<ObjectSymbols> objects = ReadObjectSymbols(listing, paths, unread);
    EXPECT_THAT(unread, IsEmpty());
    // Every file of the book was built into an object of its own: calls between files a unity build
    // merges into one object can't be told.
    for (const std::string& file : journalBook().files) {
        EXPECT_TRUE(std::any_of(objects.begin(), objects.end(), [&](const ObjectSymbols& object) {
            return object.source == journalBook().folder + file + ".cpp" && !object.defined.empty();
        })) << file << ": no object of its own among those listed in " << ZELPA_LIBRARY_OBJECTS
            << " (the libraries are checked as built without unity builds)";
    }
    EXPECT_THAT(FolderCallViolations(objects, journalBook()), IsEmpty());
}

TEST(FolderOrder, WrongIncludesAreNamed)
{
    struct Case {
        const char* file;
        std::vector<std::string> includes;
        const char* named;  // empty: none
    };
    const Case cases[] = {
        {"room/Low.cpp", {"room/Low.h", "core/money/Money.h", "journal/Scan.h"}, ""},
        {"room/Mid.cpp", {"room/Mid.h", "room/Low.h"}, ""},
        {"room/Face.cpp", {"room/Face.h", "room/Mid.h", "room/Low.h"}, ""},
        {"room/Low.cpp", {"room/Mid.h"}, "room/Low.cpp -> room/Mid.h: a later file of room/"},
        {"room/Mid.h", {"room/Face.h"}, "room/Mid.h -> room/Face.h: a later file of room/"},
        {"room/Mid.cpp", {"journal/Posting.h"}, "room/Mid.cpp -> journal/Posting.h: outside room/, neither core nor below it"},
        {"room/Low.h", {"accounts/Chart.h"}, "room/Low.h -> accounts/Chart.h: outside room/, neither core nor below it"},
        {"room/Stray.cpp", {"room/Low.h"}, "room/Stray.cpp: not in the order of room/"},
        {"journal/Posting.cpp", {"room/Face.h"}, ""},
        {"journal/Posting.cpp", {"room/Mid.h"}, "journal/Posting.cpp -> room/Mid.h: not the face of room/"},
        {"books/Print.cpp", {"room/Low.h"}, "books/Print.cpp -> room/Low.h: not the face of room/"},
    };
    for (const Case& c : cases) {
        std::map<std::string, std::vector<std::string>> includes{
            {"room/Low.h", {}}, {"room/Mid.h", {"room/Low.h"}}, {"room/Face.h", {"room/Mid.h"}}};
        includes[c.file] = c.includes;
        const std::vector<std::string> found = FolderOrderViolations(graphOf(includes), Room);
        if (*c.named)
            EXPECT_THAT(found, ElementsAre(c.named)) << c.file;
        else
            EXPECT_THAT(found, IsEmpty()) << c.file;
    }
}

TEST(FolderOrder, AnObjectIsNamedByItsSource)
{
    struct Case {
        const char* object;
        const char* source;
    };
    const Case cases[] = {
        {"/b/src/CMakeFiles/room.dir/room/Low.cpp.o", "room/Low.cpp"},
        {"/b/src/CMakeFiles/room.dir/./room/Low.cpp.o", "room/Low.cpp"},
        {"/b/src/CMakeFiles/room_windows.dir/room/windows/Window.cpp.o", "room/windows/Window.cpp"},
        {"/b/src/CMakeFiles/room.dir/room_autogen/mocs_compilation.cpp.o", "room_autogen/mocs_compilation.cpp"},
        // A build folder inside a folder of the same name as one of the tree's.
        {"/work/room/b/src/CMakeFiles/journal.dir/journal/Low.cpp.o", "journal/Low.cpp"},
        // A unity build's object holds several files: none of them by name.
        {"/b/src/CMakeFiles/room.dir/Unity/unity_0_cxx.cxx.o", "Unity/unity_0_cxx.cxx"},
        {"/b/lib/Low.o", "/b/lib/Low.o"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ObjectSource(c.object), c.source) << c.object;
}

TEST(FolderOrder, TheObjectsAreReadWithTheSymbolsTheyDefineAndUse)
{
    // As GNU nm lists them (no value for an undefined symbol) and as llvm-nm does ("0 0").
    const std::vector<std::string> paths{"/b/CMakeFiles/room.dir/./room/Low.cpp.o", "/b/CMakeFiles/room.dir/./room/Mid.cpp.o"};
    std::istringstream listing("/b/CMakeFiles/room.dir/./room/Low.cpp.o: .LC0 r 0 \n"
                               "/b/CMakeFiles/room.dir/./room/Low.cpp.o: _Z3lowv T 0 10\n"
                               "/b/CMakeFiles/room.dir/./room/Low.cpp.o: _Z5localv t 10 4\n"
                               "/b/CMakeFiles/room.dir/./room/Low.cpp.o: _ZN7QString4dataEv W 0 8\n"
                               "/b/CMakeFiles/room.dir/./room/Low.cpp.o: LowCounter B 0 8\n"
                               "/b/CMakeFiles/room.dir/./room/Low.cpp.o: _Z4coreRK7QString U         \n"
                               "/b/CMakeFiles/room.dir/./room/Mid.cpp.o: _Z3lowv U 0 0\n"
                               "/b/CMakeFiles/room.dir/./room/Mid.cpp.o: _Z3midv T 0 20\n"
                               "/b/CMakeFiles/room.dir/./room/Mid.cpp.o: MidTable R 0 20\n"
                               "/b/CMakeFiles/room.dir/./room/Mid.cpp.o: MidName D 0 20\n");
    std::vector<std::string> unread;
    const std::vector<ObjectSymbols> objects = ReadObjectSymbols(listing, paths, unread);
    EXPECT_THAT(unread, IsEmpty());
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0].source, "room/Low.cpp");
    EXPECT_THAT(objects[0].defined, ElementsAre("LowCounter", "_Z3lowv"));
    EXPECT_THAT(objects[0].used, ElementsAre("_Z4coreRK7QString"));
    EXPECT_EQ(objects[1].source, "room/Mid.cpp");
    EXPECT_THAT(objects[1].defined, ElementsAre("MidName", "MidTable", "_Z3midv"));
    EXPECT_THAT(objects[1].used, ElementsAre("_Z3lowv"));
}

TEST(FolderOrder, ListingLinesOfNoObjectGivenAreTold)
{
    // An archive's members as nm names them, a header line, or an object not given: nothing of
    // them is taken for the objects given.
    const char* const lines[] = {
        "/b/libroom.a[Low.cpp.o]: _Z3lowv T 0 10",
        "Low.cpp.o:",
        "/b/CMakeFiles/room.dir/room/Low.cpp.o:",
        "/b/CMakeFiles/room.dir/room/Other.cpp.o: _Z3lowv T 0 10",
        "/b/CMakeFiles/room.dir/room/Low.cpp.o: _Z3lowv",
    };
    for (const char* line : lines) {
        std::istringstream listing(std::string(line) + "\n");
        std::vector<std::string> unread;
        const std::vector<ObjectSymbols> objects = ReadObjectSymbols(listing, {"/b/CMakeFiles/room.dir/room/Low.cpp.o"}, unread);
        EXPECT_THAT(unread, ElementsAre(line));
        ASSERT_EQ(objects.size(), 1u);
        EXPECT_THAT(objects[0].defined, IsEmpty()) << line;
    }
}

TEST(FolderOrder, WrongCallsAreNamed)
{
    // Each file of the room defines its own function; `Counter` is the low file's constant.
    struct Case {
        const char* source;
        const char* uses;
        const char* named;  // empty: none
    };
    const Case cases[] = {
        {"room/Mid.cpp", "_Z3lowv", ""},
        {"room/Face.cpp", "_Z3midv", ""},
        {"room/Mid.cpp", "Counter", ""},
        {"room/Low.cpp", "_Z3midv", "room/Low.cpp -> room/Mid.cpp: mid(): a later file of room/"},
        {"room/Mid.cpp", "_Z4facei", "room/Mid.cpp -> room/Face.cpp: face(int): a later file of room/"},
        {"room/Stray.cpp", "_Z3lowv", "room/Stray.cpp: not in the order of room/"},
        {"journal/Posting.cpp", "_Z3midv", ""},
        {"journal/Posting.cpp", "_Z3lowv", "journal/Posting.cpp -> room/Low.cpp: low(): not the face of room/"},
        {"books/Print.cpp", "_Z4facei", ""},
        {"books/Print.cpp", "Counter", "books/Print.cpp -> room/Low.cpp: Counter: not the face of room/"},
        // A file of another folder named as a file of the room is none of its files.
        {"books/Face.cpp", "_Z3midv", ""},
        {"Low.cpp", "_Z3lowv", "Low.cpp -> room/Low.cpp: low(): not the face of room/"},
        {"journal/Low.cpp", "_Z3lowv", "journal/Low.cpp -> room/Low.cpp: low(): not the face of room/"},
    };
    for (const Case& c : cases) {
        std::vector<ObjectSymbols> objects{{"room/Low.cpp", {"_Z3lowv", "Counter"}, {}},
                                           {"room/Mid.cpp", {"_Z3midv"}, {}},
                                           {"room/Face.cpp", {"_Z4facei"}, {}}};
        objects.push_back({c.source, {}, {c.uses}});
        const std::vector<std::string> found = FolderCallViolations(objects, Room);
        if (*c.named)
            EXPECT_THAT(found, ElementsAre(c.named)) << c.source << " " << c.uses;
        else
            EXPECT_THAT(found, IsEmpty()) << c.source << " " << c.uses;
    }
}
