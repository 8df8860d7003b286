/*
 * Runs the solve benchmark on each task file named on the command line, or on the sample tasks
 * when none is named, and reports what each solve produced. RunSolveBench parses the options into
 * CSolveOptions and writes the level into the configuration. It then installs a message hook that
 * prints messages and answers questions, and hands each task to RunTask. RunTask solves when asked
 * and prints the figures. It then dumps, saves, draws pictures, writes a report and writes a
 * workbook, in that order, each only when its option is set. Task kinds are told apart by
 * dynamic_cast on CLoadTaskDoc.
 */
#include "bench/BenchSolve.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/BenchLoadFigures.h"
#include "bench/PlanDump.h"
#include "bench/SampleTasks.h"
#include "Element/GoodsQty.h"
#include "Element/TaskGoods.h"
#include "platform/Archive.h"
#include "platform/MessageHook.h"
#include "presentation/DibImage.h"
#include "presentation/HtmlPageWriter.h"
#include "presentation/PlanPicture.h"
#include "presentation/PlanScene.h"
#include "presentation/ReportSource.h"
#include "tasks/IniFile.h"
#include "tasks/MBLFDoc.h"
#include "tasks/MBMCDoc.h"
#include "tasks/ExcelExchange.h"
#include "tasks/SBMCDoc.h"
#include "tasks/TaskFileOpen.h"
#include "tasks/VLRTDoc.h"

namespace
{
struct CSolveOptions
{
    // An empty list makes RunSolveBench use the sample tasks.
    std::vector<std::string> files;
    int level = 1;
    // Cleared by --no-solve; the figures then describe the results the task already holds.
    bool solve = true;
    // Empty means the task is not saved. An empty pngFolder, reportFolder or xlsxFolder likewise
    // skips that output.
    std::string savePath;
    bool dump = false;
    std::string pngFolder;
    // Defaults to 1024 x 768; --png-size W H changes it, each value within 1..10000.
    int pngWidth = 1024;
    int pngHeight = 768;
    std::string reportFolder;
    std::string xlsxFolder;
};


// Prints what the program would show in a message box; questions (a task file that holds
// results already) are answered yes, so the task is solved again.
class CPrintingMessageHook : public CMessageHook
{
public:
    // The constructor installs this hook and keeps the one it replaced, and the destructor puts
    // that one back, so hooks nest in scope order.
    CPrintingMessageHook() : m_previous(SetMessageHook(this)) {}
    ~CPrintingMessageHook() override { SetMessageHook(m_previous); }
    // Copying is deleted because two copies would both restore the same previous hook.
    CPrintingMessageHook(const CPrintingMessageHook&) = delete;
    CPrintingMessageHook& operator=(const CPrintingMessageHook&) = delete;

    // Every message is printed with its string id and text. Yes/no and yes/no/cancel questions are
    // answered IDYES; any other message returns the request's default answer.
    int Show(const MessageRequest& request) override
    {
        std::printf("  message %d: %s\n", request.stringId, request.text.c_str());
        if (request.buttons == MessageButtons::yesNo || request.buttons == MessageButtons::yesNoCancel)
            return IDYES;
        return request.defaultAnswer;
    }

private:
    CMessageHook* m_previous;
};

// Options start at argv[0]. An option that takes a value but stands last fails its count check and
// then the dash test, so the parse fails. Any other word starting with '-' also fails, and every
// other word is taken as a file. A --level or --png-size value that ParseWhole refuses fails at
// once.
bool ParseOptions(int argc, char** argv, CSolveOptions& options)
{
    for (int i = 0; i < argc; ++i)
    {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--level") == 0 && i + 1 < argc)
        {
            if (!ParseWhole(argv[++i], -1000, 1000, options.level))
                return false;
        }
        else if (std::strcmp(arg, "--no-solve") == 0)
            options.solve = false;
        else if (std::strcmp(arg, "--save") == 0 && i + 1 < argc)
            options.savePath = argv[++i];
        else if (std::strcmp(arg, "--dump") == 0)
            options.dump = true;
        else if (std::strcmp(arg, "--png") == 0 && i + 1 < argc)
            options.pngFolder = argv[++i];
        else if (std::strcmp(arg, "--png-size") == 0 && i + 2 < argc)
        {
            // The width is read before the height; if the width is refused, the height is not
            // read.
            if (!ParseWhole(argv[++i], 1, 10000, options.pngWidth) || !ParseWhole(argv[++i], 1, 10000, options.pngHeight))
                return false;
        }
        else if (std::strcmp(arg, "--report") == 0 && i + 1 < argc)
            options.reportFolder = argv[++i];
        else if (std::strcmp(arg, "--xlsx") == 0 && i + 1 < argc)
            options.xlsxFolder = argv[++i];
        else if (arg[0] == '-')
            return false;
        else
            options.files.push_back(arg);
    }
    return true;
}

// The task's goods in the order the dump numbers them: the expanded goods lines, or the single
// goods task's goods or set members.
CGoodsQtyArray TaskGoods(CLoadTaskDoc& doc)
{
    CGoodsQtyArray goods;
    if (auto* many = dynamic_cast<CMBMCDoc*>(&doc))
        many->goodsLines.Expand(goods);
    else if (auto* open = dynamic_cast<CMBLFDoc*>(&doc))
        open->goodsLines.Expand(goods);
    else if (auto* ratio = dynamic_cast<CVolRatioDoc*>(&doc))
        ratio->goodsLines.Expand(goods);
    else if (auto* single = dynamic_cast<CSBMCDoc*>(&doc))
    {
        if (single->mode == CSBMCDoc::kModeGoods)
            goods.Add(CGoodsQty(single->goods, 0, 0));
        else if (single->mode == CSBMCDoc::kModeSet)
            for (int i = 0; i < single->set.GetBoxCount(); ++i)
                goods.Add(CGoodsQty(single->set.GetBoxAt(i), 0, 0));
    }
    return goods;
}

// Boxes the task asks for, or -1 where it asks for as many as fit: every line of the many-goods
// task, the fixed lines of the open-quantity task (for each container type).
long long BoxesAsked(CLoadTaskDoc& doc)
{
    CTaskGoodsArray lines;
    // The many-goods task counts all its lines, the open-quantity task only its fixed lines, and
    // any other kind returns -1 at once.
    if (auto* many = dynamic_cast<CMBMCDoc*>(&doc))
        lines = many->goodsLines;
    else if (auto* open = dynamic_cast<CMBLFDoc*>(&doc))
    {
        for (int i = 0; i < open->goodsLines.GetSize(); ++i)
            if (i >= open->openFlags.GetSize() || open->openFlags[i] == 0)
                lines.Add(open->goodsLines[i]);
    }
    else
        return -1;
    CGoodsQtyArray goods;
    lines.Expand(goods);
    long long asked = 0;
    for (const CGoodsQty& entry : goods)
        if (static_cast<std::int32_t>(entry.count) > 0)
            asked += entry.count;
    return asked;
}

// Adds each block's real goods volume times its box count.
double RealVolume(const CLoadResult& result)
{
    double volume = 0.0;
    for (const CPlacedBlock& block : result.placedBlocks)
        volume += block.GetGoods().GetRealVolume() * block.GetBoxCount();
    return volume;
}

// Used containers and freight cost count only results holding at least one box. Overall
// utilisation divides by the volume of every result, empty ones included.
void PrintFigures(CLoadTaskDoc& doc, double milliseconds)
{
    const CResultArray& results = doc.GetResults();
    int used = 0;
    double cost = 0.0;
    long long boxes = 0;
    double goodsVolume = 0.0;
    double containerVolume = 0.0;
    std::string perContainer;
    for (const CLoadResult& result : results)
    {
        // Passing the count through uint32 keeps it non-negative when widened to long long.
        const long long count = static_cast<std::uint32_t>(result.GetBoxCount());
        boxes += count;
        if (count > 0)
        {
            ++used;
            cost += result.container.COST;
        }
        const double real = RealVolume(result);
        const double volume = result.container.GetVolume();
        goodsVolume += real;
        containerVolume += volume;
        char one[64];
        // For example, 30e9 of goods in a 60e9 container prints " 50.0%"; a container of zero
        // volume prints 0.0%.
        std::snprintf(one, sizeof one, " %.1f%%", volume > 0 ? 100.0 * real / volume : 0.0);
        perContainer += one;
    }
    const long long asked = BoxesAsked(doc);
    std::printf("  kind %s, containers %d of %d, freight cost %.2f, boxes %lld", doc.GetTag().c_str(), used,
                results.GetSize(), cost, boxes);
    // For the open-quantity task the asked count applies per container. Other kinds print "of N
    // asked", and -1 prints nothing.
    if (asked >= 0 && dynamic_cast<CMBLFDoc*>(&doc) != nullptr)
        std::printf(", fixed lines ask %lld per container", asked);
    else if (asked >= 0)
        std::printf(" of %lld asked", asked);
    std::printf("\n  utilisation %.1f%% overall, per container:%s\n",
                containerVolume > 0 ? 100.0 * goodsVolume / containerVolume : 0.0,
                perContainer.empty() ? " -" : perContainer.c_str());
    // The value is -1 when nothing was solved, so no time line is printed.
    if (milliseconds >= 0)
        std::printf("  time %.1f ms\n", milliseconds);
}

// Dumps each container's plan, with blocks numbered by their index in TaskGoods.
void Dump(CLoadTaskDoc& doc)
{
    const CGoodsQtyArray goods = TaskGoods(doc);
    for (const CLoadResult& result : doc.GetResults())
        DumpPlan(stdout, result.container, result.placedBlocks, result.freeSpaces,
                 [&](const CPlacedBlock& block) { return GoodsIndexOf(goods, block); });
}

// With several tasks each is saved beside the path with its name added: OUT-name.pvf.
std::string SavePathFor(const std::string& savePath, const std::string& name, bool several)
{
    if (!several)
        return savePath;
    const std::filesystem::path path(savePath);
    std::filesystem::path named = path.parent_path() / (path.stem().string() + "-" + name);
    named += path.has_extension() ? path.extension().string() : std::string(".pvf");
    return named.string();
}

// Pictures are TASK-N.png, N counting the task's containers from 1 as the report does.
std::string PlanPictureFileName(const std::string& taskName, int containerIndex)
{
    return taskName + "-" + std::to_string(containerIndex + 1) + ".png";
}

std::string ReportFileName(const std::string& taskName)
{
    return taskName + ".htm";
}

// Makes the folder when it is missing, so a new folder name works; false, with a message, when
// it cannot be had. The run goes on either way.
bool PrepareFolder(const std::string& folder)
{
    std::error_code error;
    // create_directories reports no error when the folder already exists, so only a real failure
    // or a path naming a file is refused.
    std::filesystem::create_directories(folder, error);
    // is_directory reuses error, so the message reports the error from whichever step failed last.
    if (error || !std::filesystem::is_directory(folder, error))
    {
        std::printf("  cannot write into folder %s: %s\n", folder.c_str(),
                    error ? error.message().c_str() : "not a folder");
        return false;
    }
    return true;
}

// The peak resident memory of the process so far, in MB.
long PeakResidentMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux, ru_maxrss is in kilobytes, so dividing by 1024 gives whole megabytes, rounded
    // down.
    return usage.ru_maxrss / 1024;
}

// The whole plan of each container in the scene's default view, on white, written as the
// picture export writes it.
void WritePlanPictures(CLoadTaskDoc& doc, const std::string& name, const CSolveOptions& options)
{
    // When the folder cannot be had, this task writes no pictures at all.
    if (!PrepareFolder(options.pngFolder))
        return;
    const CResultArray& results = doc.GetResults();
    for (int i = 0; i < results.GetSize(); ++i)
    {
        const std::string path = (std::filesystem::path(options.pngFolder) / PlanPictureFileName(name, i)).string();
        CPlanScene scene;
        // The scene points into doc's results, which outlive the scene within this loop.
        scene.SetLoadResult(&results[i]);
        // Only SavePlanPicture is timed. The peak memory printed is the process's peak so far, not
        // that of this picture alone.
        const auto start = std::chrono::steady_clock::now();
        const bool saved = SavePlanPicture(scene, CPlanDrawState{}, options.pngWidth, options.pngHeight,
                                           MakeColour(255, 255, 255), path);
        const double milliseconds = MillisecondsSince(start);
        if (saved)
            std::printf("  picture %s (%d x %d): %.0f ms, peak resident %ld MB\n", path.c_str(), options.pngWidth,
                        options.pngHeight, milliseconds, PeakResidentMegabytes());
        else
            std::printf("  cannot write picture %s\n", path.c_str());
    }
}

// The caller owns the returned source; kinds other than these four get nullptr.
std::unique_ptr<CReportSource> ReportSourceFor(CLoadTaskDoc& doc)
{
    if (dynamic_cast<CMBMCDoc*>(&doc) != nullptr)
        return std::make_unique<CMBMCReportSource>();
    if (dynamic_cast<CMBLFDoc*>(&doc) != nullptr)
        return std::make_unique<CMBLFReportSource>();
    if (dynamic_cast<CVolRatioDoc*>(&doc) != nullptr)
        return std::make_unique<CVolRatioReportSource>();
    if (dynamic_cast<CSBMCDoc*>(&doc) != nullptr)
        return std::make_unique<CSBMCReportSource>();
    return nullptr;
}

void WriteReport(CLoadTaskDoc& doc, const std::string& name, const std::string& folder)
{
    if (!PrepareFolder(folder))
        return;
    CTempHtmlPage page(folder, ReportFileName(name));
    const std::unique_ptr<CReportSource> source = ReportSourceFor(doc);
    // A missing source or a failed BuildReport both print the path built from the folder and
    // ReportFileName.
    if (source && source->BuildReport(doc, page))
        std::printf("  report %s\n", page.GetPath().c_str());
    else
        std::printf("  cannot write report %s\n",
                    (std::filesystem::path(folder) / ReportFileName(name)).string().c_str());
}

// The task's export as command 32843 writes it, with the default column layout.
void WriteWorkbook(const CLoadTaskDoc& doc, const std::string& name, const std::string& folder)
{
    if (!PrepareFolder(folder))
        return;
    const std::string path = (std::filesystem::path(folder) / (name + ".xlsx")).string();
    const std::optional<CExportSheet> sheet = MakeExportSheet(doc);
    if (!sheet)
    {
        std::printf("  no workbook: the task has no results\n");
        return;
    }
    CXlsLayout layout;
    // The default column layout is loaded for every workbook.
    layout.LoadDefault();
    if (SaveExportWorkbook(*sheet, layout, path))
        std::printf("  workbook %s\n", path.c_str());
    else
        std::printf("  cannot write workbook %s\n", path.c_str());
}

// several decides whether SavePathFor adds the task's name to the save path.
void RunTask(const std::string& name, CLoadTaskDoc& doc, const CSolveOptions& options, bool several)
{
    std::printf("task %s\n", name.c_str());
    double milliseconds = -1;
    if (options.solve)
    {
        const auto start = std::chrono::steady_clock::now();
        // The figures below read the results that OnSolve leaves in doc.
        doc.OnSolve();
        milliseconds = MillisecondsSince(start);
    }
    PrintFigures(doc, milliseconds);
    if (options.dump)
        Dump(doc);
    if (!options.savePath.empty())
    {
        const std::string path = SavePathFor(options.savePath, name, several);
        // Only CArchiveException is caught here; any other exception leaves RunTask.
        try
        {
            doc.SaveFile(path);
            std::printf("  saved %s\n", path.c_str());
        }
        catch (const CArchiveException&)
        {
            std::printf("  cannot save %s\n", path.c_str());
        }
    }
    if (!options.pngFolder.empty())
        WritePlanPictures(doc, name, options);
    if (!options.reportFolder.empty())
        WriteReport(doc, name, options.reportFolder);
    if (!options.xlsxFolder.empty())
        WriteWorkbook(doc, name, options.xlsxFolder);
}
}  // namespace

int RunSolveBench(int argc, char** argv)
{
    CSolveOptions options;
    if (!ParseOptions(argc, argv, options))
    {
        std::fprintf(stderr, "usage: merovane-bench solve [FILE.pvf ...] [--level N] [--no-solve] [--save OUT.pvf] [--dump]"
                             " [--png DIR [--png-size W H]] [--report DIR] [--xlsx DIR]\n");
        return 2;
    }
    // The level is written into the configuration before any task is made or opened.
    theConfig.SetValueInt("Algorithm", "ComputeLevel", options.level, true);
    theConfig.SetValueInt("Algorithm", "MaxBlockSingleBox", -1, true);
    std::printf("solve: ComputeLevel %d\n", options.level);
    // The hook lives for the whole run, so messages raised while opening or solving are printed;
    // the previous hook is restored on return.
    CPrintingMessageHook messages;

    if (options.files.empty())
    {
        std::vector<CSampleTask> tasks = MakeSampleTasks();
        for (CSampleTask& task : tasks)
            RunTask(task.name, *task.document, options, tasks.size() > 1);
        return 0;
    }
    for (const std::string& file : options.files)
    {
        COpenedTask opened = OpenTaskFile(file, {});
        // A file that does not load is reported and skipped, and the exit code stays 0.
        if (!opened.loaded)
        {
            std::printf("task %s: not loaded\n", file.c_str());
            continue;
        }
        // Output files are named after the file's stem, with no folder and no extension.
        const std::string name = std::filesystem::path(file).stem().string();
        RunTask(name, *opened.loaded, options, options.files.size() > 1);
    }
    return 0;
}
