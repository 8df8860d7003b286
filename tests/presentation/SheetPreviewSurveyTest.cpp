#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "presentation/SheetPreviewSurvey.h"

namespace
{
CSheetTable Sheet(const std::vector<std::vector<std::string>>& rows)
{
    CSheetTable table;
    for (const auto& row : rows)
    {
        std::vector<CSharedText>& cells = table.rows.emplace_back();
        for (const std::string& text : row)
            cells.emplace_back(text);
    }
    return table;
}
}  // namespace

TEST(SheetPreviewSurveyTest, AnIdeographCountsAsTwoNarrowCharacters)
{
    const struct
    {
        const char* text;
        std::size_t width;
    } cases[] = {{"", 0}, {"abc", 3}, {"纸箱", 4}, {"A4纸", 4}, {"é", 1}, {"€5", 3}};
    for (const auto& c : cases)
        EXPECT_EQ(TextWidthInCharacters(c.text), c.width) << c.text;
}

// Each column's widest texts are found wherever they stand, a wide text of fewer bytes before a
// narrow one of more, and short rows leave their missing columns alone.
TEST(SheetPreviewSurveyTest, WidestRowsPerColumnFindsTheWidestTextsAnywhere)
{
    std::vector<std::vector<std::string>> rows(5000, {"1", "ab"});
    rows[4321][0] = "123456";
    rows[17][0] = "1234";
    rows[2000][1] = "纸箱纸箱";       // 12 bytes, 8 wide
    rows[3000][1] = "abcdefghi";  // 9 bytes, 9 wide
    rows[4999] = {"12345"};         // no second cell
    const CSheetTable table = Sheet(rows);
    const std::vector<std::vector<int>> widest = WidestRowsPerColumn(table, 3, 2);
    ASSERT_EQ(widest.size(), 3u);
    EXPECT_EQ(widest[0], (std::vector<int>{4321, 4999}));
    EXPECT_EQ(widest[1], (std::vector<int>{3000, 2000}));
    EXPECT_TRUE(widest[2].empty()) << "a column no row has";
    EXPECT_EQ(WidestRowsPerColumn(table, 2, 0), (std::vector<std::vector<int>>(2)));
    EXPECT_TRUE(WidestRowsPerColumn(CSheetTable{}, 0, 4).empty());
}
