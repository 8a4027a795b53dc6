// The journal book's folder keeps its files in one order: by their includes in the source tree and
// by the symbols their objects use in the built libraries, with the face alone called from outside.
#include "FolderOrder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <sstream>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace fs = std::filesystem;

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

// What `nm -P` lists of `library`; the test fails where nm can't be run.
std::string nmListing(const fs::path& library)
{
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipe for nm";
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    std::string nm = ZELPA_NM, posix = "-P", path = library.string();
    char* argv[] = {nm.data(), posix.data(), path.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv, environ);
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
        ADD_FAILURE() << ZELPA_NM << " -P " << path << " did not run";
    return listing;
}

IncludeGraph graphOf(std::map<std::string, std::vector<std::string>> includes)
{
    return IncludeGraph{std::move(includes)};
}

// A room of three files, its face the last two, that may include the journal's scan besides core.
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
    std::vector<ObjectSymbols> objects;
    for (const fs::directory_entry& entry : fs::directory_iterator(ZELPA_LIBRARY_DIR)) {
        if (entry.path().extension() != ".a")
            continue;
        std::istringstream listing(nmListing(entry.path()));
        for (ObjectSymbols& object : ReadObjectSymbols(listing))
            objects.push_back(std::move(object));
    }
    // Every file of the book was built into the library read.
    for (const std::string& file : journalBook().files) {
        EXPECT_TRUE(std::any_of(objects.begin(), objects.end(), [&](const ObjectSymbols& object) {
            return object.library == ZELPA_BOOK_LIBRARY && object.file() == file && !object.defined.empty();
        })) << file;
    }
    EXPECT_THAT(FolderCallViolations(objects, ZELPA_BOOK_LIBRARY, journalBook()), IsEmpty());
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

TEST(FolderOrder, TheObjectsOfALibraryAreReadWithTheSymbolsTheyDefineAndUse)
{
    std::istringstream listing("build/src/libroom.a[Low.cpp.o]:\n"
                               ".LC0 r 0 \n"
                               "_Z3lowv T 0 10\n"
                               "_Z5localv t 10 4\n"
                               "_ZN7QString4dataEv W 0 8\n"
                               "LowCounter B 0 8\n"
                               "_Z4coreRK7QString U\n"
                               "\n"
                               "build/src/libroom.a[Mid.cpp.o]:\n"
                               "_Z3lowv U\n"
                               "_Z3midv T 0 20\n");
    const std::vector<ObjectSymbols> objects = ReadObjectSymbols(listing);
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0].name(), "libroom.a[Low.cpp.o]");
    EXPECT_EQ(objects[0].file(), "Low");
    EXPECT_THAT(objects[0].defined, ElementsAre("LowCounter", "_Z3lowv"));
    EXPECT_THAT(objects[0].used, ElementsAre("_Z4coreRK7QString"));
    EXPECT_THAT(objects[1].defined, ElementsAre("_Z3midv"));
    EXPECT_THAT(objects[1].used, ElementsAre("_Z3lowv"));
}

TEST(FolderOrder, WrongCallsAreNamed)
{
    // Each file of the room defines its own function; `Counter` is the low file's constant.
    struct Case {
        const char* library;
        const char* member;
        const char* uses;
        const char* named;  // empty: none
    };
    const Case cases[] = {
        {"libroom.a", "Mid.cpp.o", "_Z3lowv", ""},
        {"libroom.a", "Face.cpp.o", "_Z3midv", ""},
        {"libroom.a", "Mid.cpp.o", "Counter", ""},
        {"libroom.a", "Low.cpp.o", "_Z3midv", "libroom.a[Low.cpp.o] -> libroom.a[Mid.cpp.o]: mid(): a later file of room/"},
        {"libroom.a", "Mid.cpp.o", "_Z4facei", "libroom.a[Mid.cpp.o] -> libroom.a[Face.cpp.o]: face(int): a later file of room/"},
        {"libroom.a", "Posting.cpp.o", "_Z3midv", ""},
        {"libroom.a", "Posting.cpp.o", "_Z3lowv", "libroom.a[Posting.cpp.o] -> libroom.a[Low.cpp.o]: low(): not the face of room/"},
        {"libbooks.a", "Print.cpp.o", "_Z4facei", ""},
        {"libbooks.a", "Print.cpp.o", "Counter", "libbooks.a[Print.cpp.o] -> libroom.a[Low.cpp.o]: Counter: not the face of room/"},
        // An object of another library named as a file of the room is none of its files.
        {"libbooks.a", "Face.cpp.o", "_Z3midv", ""},
        {"libbooks.a", "Low.cpp.o", "_Z3lowv", "libbooks.a[Low.cpp.o] -> libroom.a[Low.cpp.o]: low(): not the face of room/"},
    };
    for (const Case& c : cases) {
        std::vector<ObjectSymbols> objects{{"libroom.a", "Low.cpp.o", {"_Z3lowv", "Counter"}, {}},
                                           {"libroom.a", "Mid.cpp.o", {"_Z3midv"}, {}},
                                           {"libroom.a", "Face.cpp.o", {"_Z4facei"}, {}}};
        objects.push_back({c.library, c.member, {}, {c.uses}});
        const std::vector<std::string> found = FolderCallViolations(objects, "libroom.a", Room);
        if (*c.named)
            EXPECT_THAT(found, ElementsAre(c.named)) << c.member << " " << c.uses;
        else
            EXPECT_THAT(found, IsEmpty()) << c.member << " " << c.uses;
    }
}
