#include "bench/BenchCatalogue.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "Element/BoxData.h"
#include "Element/Helpers.h"
#include "bench/BenchLoadFigures.h"
#include "catalogue/BoxTable.h"
#include "catalogue/Connection.h"
#include "catalogue/Database.h"
#include "catalogue/DynamicRecordset.h"
#include "catalogue/SharedRecords.h"

namespace
{
struct CCatalogueOptions
{
    std::vector<int> counts;
    std::string savePath;  // keep the catalogue of the last count here
    std::string loadPath;  // measure this catalogue instead of generated ones
};

bool ParseOptions(int argc, char** argv, CCatalogueOptions& options)
{
    for (int i = 0; i < argc; ++i)
    {
        int count = 0;
        if (std::strcmp(argv[i], "--save") == 0 && i + 1 < argc)
            options.savePath = argv[++i];
        else if (std::strcmp(argv[i], "--load") == 0 && i + 1 < argc)
            options.loadPath = argv[++i];
        else if (ParseWhole(argv[i], 0, 100000000, count))
            options.counts.push_back(count);
        else
            return false;
    }
    if (options.counts.empty())
        options.counts = {10000, 100000, 1000000};
    return true;
}

long PeakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The value each generated row takes in a column, as SQL over the row number i; the other
// columns copy the template row.
std::string GeneratedValue(const std::string& column, int count)
{
    if (column == "ID")
        return "printf('%032X', i)";
    // Names in another order than the rows are made, so the load sorts for real.
    if (column == "NAME")
        return "printf('货物 %08d', (i * 7919) % " + std::to_string(count) + ")";
    if (column == "DESCRIPTION")
        return "'generated ' || i";
    if (column == "REAL_LENGTH" || column == "LOAD_LENGTH")
        return "200 + (i * 37) % 1000";
    if (column == "REAL_WIDTH" || column == "LOAD_WIDTH")
        return "150 + (i * 53) % 800";
    if (column == "REAL_HEIGHT" || column == "LOAD_HEIGHT")
        return "100 + (i * 71) % 600";
    if (column == "NET_WEIGHT")
        return "1000 + i % 50000";
    return "\"" + column + "\"";
}

// A catalogue at path whose table BOX holds count generated goods (the starter goods removed).
bool MakeGoodsCatalogue(const std::string& path, int count)
{
    std::error_code error;
    std::filesystem::copy_file(ResolveDatabasePath("", GetModuleDir()), path,
                               std::filesystem::copy_options::overwrite_existing, error);
    if (error)
    {
        std::fprintf(stderr, "catalogue: cannot copy the program's catalogue: %s\n", error.message().c_str());
        return false;
    }
    try
    {
        CDatabase database;
        database.Open(MakeConnectText(path));
        database.ExecuteSQL("DELETE FROM BOX");
        CBoxData model;
        CBoxData::InitNew(model);
        CBoxList list;
        CBoxTable table(list, database);
        if (!table.Add(model))
            throw CDBException("the model goods cannot be added");

        CDynamicRecordset rs(&database);
        rs.Open("SELECT * FROM BOX");
        std::string columns;
        std::string values;
        for (int i = 0; i < rs.GetFieldCount(); ++i)
        {
            const std::string name = rs.GetFieldValue(i).GetColumnName();
            columns += (i == 0 ? "\"" : ", \"") + name + "\"";
            values += (i == 0 ? "" : ", ") + GeneratedValue(name, count);
        }
        rs.Close();
        database.BeginTrans();
        database.ExecuteSQL("INSERT INTO BOX (" + columns + ") SELECT " + values +
                                " FROM BOX, (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                                std::to_string(count) + ") SELECT i FROM n) WHERE BOX.ID = ?",
                            {model.ID.ToDbString()});
        database.ExecuteSQL("DELETE FROM BOX WHERE ID = ?", {model.ID.ToDbString()});
        database.CommitTrans();
        database.Close();
        return true;
    }
    catch (const CDBException& e)
    {
        std::fprintf(stderr, "catalogue: cannot make %s: %s\n", path.c_str(), e.GetErrorText().c_str());
        return false;
    }
}

// The process's resident memory now, in kB (0 when it cannot be read).
long ResidentKilobytes()
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr)
        return 0;
    char line[256];
    long kilobytes = 0;
    while (std::fgets(line, sizeof line, status) != nullptr)
        if (std::sscanf(line, "VmRSS: %ld kB", &kilobytes) == 1)
            break;
    std::fclose(status);
    return kilobytes;
}

double Megabytes(long kilobytes)
{
    return kilobytes / 1024.0;
}

// What a task window does with the goods: reads the shared list when it must, else shares it.
// Its time and the resident memory it added.
struct CWindowFigures
{
    bool read = false;
    double ms = 0;
    long addedKilobytes = 0;
};

CWindowFigures OpenWindow(CSharedRecords<CBoxTable>& goods)
{
    const long before = ResidentKilobytes();
    const auto start = std::chrono::steady_clock::now();
    CWindowFigures figures;
    figures.read = goods.NeedsRead();
    if (figures.read)
        goods.Read();
    figures.ms = MillisecondsSince(start);
    figures.addedKilobytes = ResidentKilobytes() - before;
    return figures;
}

std::string Describe(const CWindowFigures& figures)
{
    char text[160];
    std::snprintf(text, sizeof text, "%s in %9.1f ms, %+7.1f MB", figures.read ? "read   " : "shared ", figures.ms,
                  Megabytes(figures.addedKilobytes));
    return text;
}

// A change of one goods through the shared list, as a grid's command makes it: its time, and
// whether the list stayed current (no read of the whole list owed).
struct CChangeFigures
{
    double ms = 0;
    bool done = false;
    bool current = false;
};

template <typename Work>
CChangeFigures ChangeOneRow(CSharedRecords<CBoxTable>& goods, Work work)
{
    const auto start = std::chrono::steady_clock::now();
    CChangeFigures figures;
    figures.done = goods.Change(work) != 0;
    figures.ms = MillisecondsSince(start);
    figures.current = !goods.NeedsRead();
    return figures;
}

std::string Describe(const char* what, const CChangeFigures& figures)
{
    char text[120];
    std::snprintf(text, sizeof text, "%s %7.1f ms%s", what, figures.ms,
                  !figures.done ? " (failed)" : figures.current ? "" : " (list to be read again)");
    return text;
}

// Loads the goods as the task windows do (the shared list) and prints the figures: the first
// window reads them (the memory one window holds), a second shares them, a one-row change (new,
// edit, delete) takes its row in place, and after a change another program made the next window
// reads them again.
bool MeasureLoad(const std::string& path, int count)
{
    try
    {
        CDatabase database;
        database.Open(MakeConnectText(path));
        CSharedRecords<CBoxTable> goods(database);
        const long peakBefore = PeakKilobytes();
        const CWindowFigures first = OpenWindow(goods);
        const long peakFirst = PeakKilobytes();
        const CWindowFigures second = OpenWindow(goods);
        const int listed = goods.GetList().GetSize();
        std::printf("catalogue %8d goods: %8d listed; first window %s (peak %.1f MB, %.1f MB before)\n", count,
                    listed, Describe(first).c_str(), Megabytes(peakFirst), Megabytes(peakBefore));
        std::printf("catalogue %8d goods: one window holds %.1f MB\n", count, Megabytes(first.addedKilobytes));
        std::printf("catalogue %8d goods: second window %s\n", count, Describe(second).c_str());
        bool ok = first.read && !second.read && (count < 0 || listed == count);
        if (listed > 0)
        {
            CBoxData fresh;
            CBoxData::InitNew(fresh);
            fresh.NAME = "货物 bench new";
            const CChangeFigures added = ChangeOneRow(goods, [&](CBoxTable& table) { return table.Add(fresh); });
            const int at = goods.GetList().FindById(fresh.ID);
            CBoxData edited = goods.GetList()[at >= 0 ? at : 0];
            edited.NAME = "0 bench edited";
            edited.DESCRIPTION = "edited";
            const CChangeFigures modified = ChangeOneRow(goods, [&](CBoxTable& table) {
                return table.Modify(goods.GetList().FindById(edited.ID), edited);
            });
            const CChangeFigures deleted = ChangeOneRow(
                goods, [&](CBoxTable& table) { return table.Delete(goods.GetList().FindById(edited.ID)); });
            std::printf("catalogue %8d goods: one-row change %s, %s, %s\n", count, Describe("new", added).c_str(),
                        Describe("edit", modified).c_str(), Describe("delete", deleted).c_str());
            const CWindowFigures afterOwn = OpenWindow(goods);
            std::printf("catalogue %8d goods: window after the one-row changes %s\n", count,
                        Describe(afterOwn).c_str());
            ok = ok && added.current && modified.current && deleted.current && !afterOwn.read &&
                 goods.GetList().GetSize() == listed;

            // Another program's change: the list cannot know which rows moved.
            CDatabase other;
            other.Open(MakeConnectText(path));
            other.ExecuteSQL("UPDATE BOX SET DESCRIPTION = DESCRIPTION || ' changed' WHERE ID = ?",
                             {goods.GetList()[0].ID.ToDbString()});
            other.Close();
            const CWindowFigures changed = OpenWindow(goods);
            std::printf("catalogue %8d goods: window after another program's change %s\n", count,
                        Describe(changed).c_str());
            ok = ok && changed.read;
        }
        return ok;
    }
    catch (const CDBException& e)
    {
        std::fprintf(stderr, "catalogue: cannot open %s: %s\n", path.c_str(), e.GetErrorText().c_str());
        return false;
    }
}

// Runs the step in a child process, so each load's peak memory is its own; true when it
// succeeded.
template <typename Step>
bool InChild(Step step)
{
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0)
    {
        const bool ok = step();
        std::fflush(stdout);
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
}  // namespace

int RunCatalogueBench(int argc, char** argv)
{
    CCatalogueOptions options;
    if (!ParseOptions(argc, argv, options))
    {
        std::fprintf(stderr, "usage: merovane-bench catalogue [N ...] [--save FILE] | catalogue --load FILE\n");
        return 2;
    }
    if (!options.loadPath.empty())
        return MeasureLoad(options.loadPath, -1) ? 0 : 1;
    char pattern[] = "/tmp/merovane-catalogue-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr)
        return 1;
    const std::string folder = pattern;
    bool ok = true;
    for (std::size_t i = 0; i < options.counts.size() && ok; ++i)
    {
        const int count = options.counts[i];
        const bool last = i + 1 == options.counts.size();
        const std::string path = last && !options.savePath.empty() ? options.savePath : folder + "/Palvoriant.MDB";
        const auto start = std::chrono::steady_clock::now();
        ok = InChild([&] { return MakeGoodsCatalogue(path, count); });
        if (ok)
        {
            std::printf("catalogue %8d goods: made in %.1f s\n", count, MillisecondsSince(start) / 1000.0);
            ok = InChild([&] { return MeasureLoad(path, count); });
        }
    }
    std::filesystem::remove_all(folder);
    return ok ? 0 : 1;
}
