/*
 * Picks, for each column of a sheet table, the few rows whose texts look widest, so that a preview
 * measures only those cells. TextWidthInCharacters gives a rough width from the UTF-8 lead bytes.
 * WidestRowsPerColumn keeps a bounded heap per column, using each cell's byte size as a cheap
 * upper bound to skip measuring. It then sorts each heap widest first.
 */
#include "presentation/SheetPreviewSurvey.h"

#include <algorithm>
#include <utility>

std::size_t TextWidthInCharacters(const std::string& text)
{
    std::size_t width = 0;
    for (const char c : text)
    {
        const auto byte = static_cast<unsigned char>(c);
        // Continuation bytes (10xxxxxx) are skipped, so each character is counted once at its lead
        // byte: "a中" is 1 for 'a' plus 2 for lead 0xE4, giving 3.
        if ((byte & 0xC0) == 0x80)
            continue;
        width += byte >= 0xE0 ? 2 : 1;
    }
    return width;
}

std::vector<std::vector<int>> WidestRowsPerColumn(const CSheetTable& table, int columns, std::size_t perColumn)
{
    const std::size_t count = static_cast<std::size_t>(std::max(columns, 0));
    // Per column the widest seen so far, narrowest first: a new text need only beat the front.
    std::vector<std::vector<std::pair<std::size_t, int>>> widest(count);
    if (perColumn == 0)
        return std::vector<std::vector<int>>(count);
    // Ordering by "greater" turns the std heap functions into a min-heap, so front() is always the
    // narrowest kept entry.
    const auto narrower = [](const auto& a, const auto& b) { return a.first > b.first; };
    for (int row = 0; row < table.GetRowCount(); ++row)
    {
        const std::vector<CSharedText>& cells = table.rows[static_cast<std::size_t>(row)];
        // A short row contributes only the cells it has; cells past `columns` are never looked at.
        const std::size_t used = std::min(count, cells.size());
        for (std::size_t c = 0; c < used; ++c)
        {
            const std::size_t size = cells[c].size();
            auto& kept = widest[c];
            // A text's width is at most its bytes: one no longer than the narrowest kept loses.
            if (size == 0 || (kept.size() == perColumn && size <= kept.front().first))
                continue;
            const std::size_t width = TextWidthInCharacters(cells[c].Get());
            if (kept.size() == perColumn)
            {
                if (width <= kept.front().first)
                    continue;
                // pop_heap moves the narrowest entry to the back, where it is overwritten;
                // push_heap below then restores the heap.
                std::pop_heap(kept.begin(), kept.end(), narrower);
                kept.back() = {width, row};
            }
            else
                kept.emplace_back(width, row);
            std::push_heap(kept.begin(), kept.end(), narrower);
        }
    }
    std::vector<std::vector<int>> rows(count);
    for (std::size_t c = 0; c < count; ++c)
    {
        auto& kept = widest[c];
        std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) {
            // Equal widths are ordered by lower row first, so the result does not depend on the
            // heap's internal order.
            return a.first != b.first ? a.first > b.first : a.second < b.second;
        });
        for (const auto& entry : kept)
            rows[c].push_back(entry.second);
    }
    return rows;
}
