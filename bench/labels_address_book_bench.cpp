// The label window's list of customers, the circular letters' list and the address book, all
// filled from a chart of 50,000 customers (and 500 suppliers they leave out), against raw SQLite
// scanning the same rows in name order on a table with one column per member of the account record
// and the same indexes, and building the same lines. The label list also as its window fills it
// (every line chosen and the first screen drawn), the circular letters' list as its window opens.
// Prints the engine's time divided by raw SQLite's for each.
#include "core/ProgramMemory.h"
#include "core/RunValues.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/ArchiveFiles.h"
#include "core/isam/Isam.h"
#include "core/windows/lists/LongListControl.h"
#include "office/addressbook/AddressBook.h"
#include "office/labels/LabelNames.h"
#include "office/windows/ETIC.h"
#include "office/windows/WRITE5.h"
#include "GuiBenchmarkMain.h"
#include "MedianReporter.h"
#include "RawAccountTable.h"

#include <QApplication>
#include <QDir>
#include <QAbstractButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int Customers = 50000;
constexpr int Suppliers = 500;

QTemporaryDir& disk()
{
    static QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-labels-XXXXXX"));
    return dir;
}

struct Party {
    QString code, name, address, town, level, phone, mobile, fax;
};

// Customers first, then suppliers; every third customer has no telephone, one in five of those a mobile.
Party party(int i)
{
    const bool customer = i <= Customers;
    Party p;
    p.code = QStringLiteral("%1").arg(50 + i, 5, 10, QChar(u'0'));
    p.name = (customer ? QStringLiteral("Cliente %1 & C. Srl") : QStringLiteral("Fornitore %1 Spa")).arg(i, 6, 10, QChar(u'0'));
    p.address = QStringLiteral("Via Roma %1").arg(i % 300);
    p.town = QStringLiteral("Comune %1").arg(i % 8000);
    p.level = customer ? QStringLiteral("c") : QStringLiteral("f");
    if (i % 3 != 0)
        p.phone = QStringLiteral("02 %1").arg(i);
    if (i % 15 == 0)
        p.mobile = QStringLiteral("333 %1").arg(i);
    p.fax = QStringLiteral("02 9%1").arg(i);
    return p;
}

// --- the engine: the chart of accounts of a company and year ---

void openChart()
{
    DataPath = disk().path() + u'/';
    CompanyCode = QStringLiteral("AB");
    CurrentYear = QStringLiteral("2011");
    const QString name = ArchiveFullName(ArchiveDefs::AccountArchive);
    if (!archive_files::exists(name)) {
        CreateArchive(name, ArchiveDefs::AccountArchive);
        VmxOpen(name, 0, 3, AccountArchive.Handle);
        VmxBeginWork();
        for (int i = 1; i <= Customers + Suppliers; ++i) {
            const Party p = party(i);
            AccountRecord& a = AccountArchive.Write;
            a.clear();
            a.Name = p.name;
            a.Address = p.address;
            a.Town = p.town;
            a.Level = p.level;
            a.Telephone = p.phone;
            a.MobilePhone = p.mobile;
            a.Fax = p.fax;
            a.TypeTaggedName = p.level + p.name;
            a.GroupTaggedName = QStringLiteral("cf") + p.name;
            VmxPut(AccountArchive.Handle, p.code, a, WriteMode::Write);
        }
        VmxCommitWork();
        VmxClose(AccountArchive.Handle);
    }
    VmxOpen(name, 0, 3, AccountArchive.Handle);
}

void EngineLabelList(benchmark::State& state)
{
    openChart();
    for (auto _ : state) {
        if (ReadLabelNames(QStringLiteral("c")).size() != Customers)
            state.SkipWithError("not every customer was listed");
    }
    VmxClose(AccountArchive.Handle);
}

// A window's list of customers, filled by `fill` (which hands the list back), its first screen drawn.
template <class Fill>
void DrawnList(benchmark::State& state, Fill fill)
{
    for (auto _ : state) {
        LongListControl* list = fill();
        list->repaint();
        if (list->ListCount() != Customers)
            state.SkipWithError("not every customer was listed");
    }
}

// The label window: customers chosen as the source, their list shown and filled again.
void EngineLabelWindow(benchmark::State& state)
{
    openChart();
    {
        ETIC window;
        window.show();
        window.findChild<QAbstractButton*>(QStringLiteral("Option2"))->click();
        window.findChild<QTabWidget*>(QStringLiteral("TabPro1"))->setCurrentIndex(1);
        DrawnList(state, [&window] {
            window.FillCustomerList();
            return window.findChild<LongListControl*>(QStringLiteral("List1"));
        });
    }
    VmxClose(AccountArchive.Handle);
}

// The circular letters' window, opened on the customers.
void EngineCircularWindow(benchmark::State& state)
{
    openChart();
    std::unique_ptr<WRITE5> window;
    DrawnList(state, [&window] {
        window = std::make_unique<WRITE5>();
        window->show();
        return window->findChild<LongListControl*>(QStringLiteral("List1"));
    });
    window.reset();
    VmxClose(AccountArchive.Handle);
}

void EngineAddressBook(benchmark::State& state)
{
    openChart();
    for (auto _ : state) {
        if (ReadAddressBook(QStringLiteral("c")).empty())
            state.SkipWithError("nobody was listed");
    }
    VmxClose(AccountArchive.Handle);
}

// --- raw SQLite: one column per member of the account record ---

struct Raw {
    sqlite3* db = nullptr;
    sqlite3_stmt* byName = nullptr;

    Raw()
    {
        const QString path = disk().path() + QStringLiteral("/raw.db");
        if (OpenRawDatabase(path, db)) {
            CreateRawAccountTable(db);
            sqlite3_stmt* insert = nullptr;
            sqlite3_prepare_v2(db,
                               "INSERT INTO accounts(pk, m1, m2, m3, m7, m39, m40, m50, m58, m59) "
                               "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)",
                               -1, &insert, nullptr);
            sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
            for (int i = 1; i <= Customers + Suppliers; ++i) {
                const Party p = party(i);
                const QByteArray values[] = {p.code.toUtf8(),  p.name.toUtf8(),   p.address.toUtf8(), p.town.toUtf8(),
                                             p.level.toUtf8(), p.phone.toUtf8(),  p.fax.toUtf8(),     p.mobile.toUtf8(),
                                             (p.level + p.name).toUtf8(), ("cf" + p.name).toUtf8()};
                for (int v = 0; v < 10; ++v)
                    sqlite3_bind_text(insert, v + 1, values[v].constData(), -1, SQLITE_TRANSIENT);
                sqlite3_step(insert);
                sqlite3_reset(insert);
            }
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_finalize(insert);
        }
        sqlite3_prepare_v2(db, "SELECT pk, m1, m2, m3, m7, m39, m40, m50 FROM accounts ORDER BY m1", -1, &byName, nullptr);
    }
    ~Raw()
    {
        sqlite3_finalize(byName);
        sqlite3_close(db);
    }

    static QString text(sqlite3_stmt* s, int col)
    {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, col)), sqlite3_column_bytes(s, col));
    }

    // Every row in name order, its columns as texts handed to `row`.
    template <class Row>
    void scan(Row&& row)
    {
        while (sqlite3_step(byName) == SQLITE_ROW)
            row(byName);
        sqlite3_reset(byName);
    }
};

// Every customer's list line as `line` makes it of a raw row.
template <class Line>
void RawCustomerLines(benchmark::State& state, Line line)
{
    Raw raw;
    for (auto _ : state) {
        QStringList lines;
        raw.scan([&](sqlite3_stmt* s) {
            if (Raw::text(s, 4) == QLatin1String("c"))
                lines << line(s);
        });
        if (lines.size() != Customers)
            state.SkipWithError("not every customer was listed");
    }
}

const QString Gap(50, u' ');

void RawLabelList(benchmark::State& state)
{
    RawCustomerLines(state, [](sqlite3_stmt* s) {
        return Raw::text(s, 1).left(30).leftJustified(31) + Raw::text(s, 2).left(30).leftJustified(31) + Raw::text(s, 3) + Gap
            + Raw::text(s, 0);
    });
}

void RawCircularList(benchmark::State& state)
{
    RawCustomerLines(state, [](sqlite3_stmt* s) {
        return Raw::text(s, 1).leftJustified(31) + Raw::text(s, 2).leftJustified(31) + Raw::text(s, 3) + Gap + Raw::text(s, 0);
    });
}

void RawAddressBook(benchmark::State& state)
{
    Raw raw;
    for (auto _ : state) {
        std::vector<AddressBookLine> lines;
        raw.scan([&](sqlite3_stmt* s) {
            if (Raw::text(s, 4) != QLatin1String("c"))
                return;
            AddressBookLine line{Raw::text(s, 1), Raw::text(s, 5), Raw::text(s, 7), Raw::text(s, 3), Raw::text(s, 2),
                                 Raw::text(s, 6)};
            if (!line.phone.isEmpty() || !line.mobile.isEmpty())
                lines.push_back(std::move(line));
        });
        if (lines.empty())
            state.SkipWithError("nobody was listed");
    }
}

} // namespace

int main(int argc, char** argv)
{
    KeepLargeBlocksForReuse();  // as the program does at start
    DrawOffscreenUnlessNamed();
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    constexpr int Rounds = 5;
    for (int round = 1; round <= Rounds; ++round) {
        // The two sides take turns, so that other work on the machine weighs on both alike.
        const auto add = [](const char* name, void (*run)(benchmark::State&)) {
            benchmark::RegisterBenchmark(name, run)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);
        };
        add("EngineLabelList", EngineLabelList);
        add("RawLabelList", RawLabelList);
        add("EngineLabelWindow", EngineLabelWindow);
        add("EngineCircularWindow", EngineCircularWindow);
        add("RawCircularList", RawCircularList);
        add("EngineAddressBook", EngineAddressBook);
        add("RawAddressBook", RawAddressBook);
    }
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* what : {"LabelList", "AddressBook"}) {
        const std::string engine = std::string("Engine") + what, raw = std::string("Raw") + what;
        std::printf("%s, %d customers (medians): engine %.1f ms, raw SQLite %.1f ms; engine / raw SQLite %.2f\n", what,
                    Customers, reporter.median(engine), reporter.median(raw), reporter.medianRatio(engine, raw));
    }
    std::printf("LabelWindow, %d customers (medians): engine %.1f ms, raw SQLite %.1f ms; engine / raw SQLite %.2f\n", Customers,
                reporter.median("EngineLabelWindow"), reporter.median("RawLabelList"), reporter.medianRatio("EngineLabelWindow", "RawLabelList"));
    std::printf("CircularWindow, %d customers (medians): engine %.1f ms, raw SQLite %.1f ms; engine / raw SQLite %.2f\n", Customers,
                reporter.median("EngineCircularWindow"), reporter.median("RawCircularList"),
                reporter.medianRatio("EngineCircularWindow", "RawCircularList"));
    benchmark::Shutdown();
    return 0;
}
