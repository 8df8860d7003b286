/*
 * Measures how long WidestRowsPerColumn takes to pick, in a generated goods sheet, the rows whose
 * texts each preview column must measure. For each asked row count (10000, 100000 and 1000000 by
 * default) it builds a 12-column sheet. It then times the search alone and prints the time and the
 * number of texts left to measure.
 */
#include "bench/BenchImportPreview.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/BenchLoadFigures.h"
#include "presentation/SheetPreviewSurvey.h"

namespace
{
constexpr int kColumns = 12;
// The printed text count is the number of columns returned times this, for example 12 x 4 = 48.
constexpr std::size_t kMeasuredPerColumn = 4;

// A sheet of goods as a workbook gives them: a name, a description, sizes, weights and counts.
CSheetTable MakeGoodsSheet(int rows)
{
    CSheetTable table;
    table.rows.reserve(static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i)
    {
        // Each row holds a name, a description whose text repeats every 977 rows, and ten numeric
        // cells ranging from 100 to 9099.
        std::vector<CSharedText>& cells = table.rows.emplace_back();
        cells.emplace_back("货物" + std::to_string(i));
        cells.emplace_back("标准纸箱 " + std::to_string(i % 977));
        for (int c = 2; c < kColumns; ++c)
            cells.emplace_back(std::to_string(100 + (i * 7 + c * 13) % 9000));
    }
    return table;
}
}  // namespace

int RunImportPreviewBench(int argc, char** argv)
{
    std::vector<int> counts;
    for (int i = 0; i < argc; ++i)
    {
        int count = 0;
        // A count below 1, a count above ten million, or anything that is not a whole number
        // prints the usage and exits with 2.
        if (!ParseWhole(argv[i], 1, 10000000, count))
        {
            std::fprintf(stderr, "usage: merovane-bench import-preview [ROWS ...]\n");
            return 2;
        }
        counts.push_back(count);
    }
    if (counts.empty())
        counts = {10000, 100000, 1000000};
    for (const int count : counts)
    {
        const CSheetTable table = MakeGoodsSheet(count);
        // The sheet is built before the clock starts, so only the search is timed.
        const auto start = std::chrono::steady_clock::now();
        const std::vector<std::vector<int>> widest = WidestRowsPerColumn(table, kColumns, kMeasuredPerColumn);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        std::printf("import preview %8d rows x %d columns: ready in %.1f ms (%zu texts to measure)\n", count, kColumns,
                    ms, widest.size() * kMeasuredPerColumn);
    }
    return 0;
}
