// A workbook saved by another program, imported as a user does it: the goods it holds come in,
// and the one message names the rows left out, each with the column at fault and what it held,
// counts the rest, and says the blank row the read stopped at.
#include <locale.h>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ImportSteps.h"
#include "MessageAnswer.h"
#include "ScenarioSession.h"
#include "ScopedVariable.h"
#include "support/ZipParts.h"

namespace
{
// Rows as another program writes them: empty texts leave no cell, "=..." is a formula saved
// without its result; an error value, a date and a formula saved with an empty result as
// their cells say.
void WriteShapes(const std::string& path)
{
    const std::vector<std::vector<std::string>> rows = {
        {"名称", "说明", "长度(mm)", "宽度(mm)", "高度(mm)", "净重(kg)", "毛重(kg)", "价格", "小件数量", "数量"},
        {"千箱", "", "1200", "800", "600", "1.5", "2", "9.5", "12", "1,250"},
        {"逗号", "", "1200", "800", "600", "12,5", "2", "9.5", "12", "30"},
        {"错误", "", "1200", "800", "600", ErrorValueCell("#DIV/0!"), "2", "9.5", "12", "30"},
        {"日期", "", "1200", "800", "600", "1.5", "2", "9.5", "12", DateCell(45306)},
        {"负数", "", "1200", "-5", "600", "1.5", "2", "9.5", "12", "30"},
        {"公式", "", "1200", "800", "600", "1.5", "2", "9.5", EmptyResultFormulaCell("1+1"), "30"},
        {"短行", "", "500"},
        {},
        {"下面", "", "1200", "800", "600", "1.5", "2", "9.5", "12", "30"},
    };
    WriteZipParts(path, MinimalWorkbook(SheetRowsXml(rows), "", kDateCellStyles));
}

// 2024-01-15 as the program shows a date cell in the locale: its date and time form.
std::string DateInLocale(const char* locale)
{
    std::tm parts{};
    parts.tm_year = 2024 - 1900;
    parts.tm_mon = 0;
    parts.tm_mday = 15;
    std::time_t time = timegm(&parts);
    gmtime_r(&time, &parts);
    const locale_t shown = newlocale(LC_TIME_MASK, locale, static_cast<locale_t>(0));
    if (shown == static_cast<locale_t>(0))
        return std::string();
    char buffer[128];
    const std::size_t length = strftime_l(buffer, sizeof buffer, "%c", &parts, shown);
    freelocale(shown);
    return std::string(buffer, length);
}
}  // namespace

TEST(ImportShapesScenarioTest, RowCauseOfEachRowLeftOutAndWhereTheReadStoppedAreSaidInEachLocale)
{
    for (const char* locale : {"C.UTF-8", "zh_CN.UTF-8"})
    {
        SCOPED_TRACE(locale);
        const CScopedVariable language("LC_ALL", locale);
        CScenarioSession session;
        WriteShapes(session.File("home/shapes.xlsx"));
        ASSERT_TRUE(StartFirstTask(session).has_value());

        ASSERT_TRUE(TypeInImportFileDialog(session, session.File("home/shapes.xlsx")).has_value());
        session.Key("Return");
        const auto format = session.WaitForWindow(kImportDialog);
        ASSERT_TRUE(format.has_value());
        ASSERT_TRUE(WaitUntil([&] { return session.ActiveWindow() == *format; }));
        session.Shot("format-dialog");
        // The header row is read as a row too: the format dialog skips none unless told.
        const std::optional<CControl> ok = session.WaitForControl(kImportDialog, "push button", "导入");
        ASSERT_TRUE(ok.has_value());
        session.Click(*ok);

        // Five rows named with the column at fault and what it held, the rest counted.
        const std::string date = DateInLocale(locale);
        ASSERT_FALSE(date.empty());
        const std::string said = "第 1 行 长度(mm)：“长度(mm)” 不是数字，没有导入。\n"
                                 "第 3 行 净重(kg)：“12,5” 不是数字，没有导入。\n"
                                 "第 4 行 净重(kg)：单元格是错误值 #DIV/0!，没有导入。\n"
                                 "第 5 行 数量：“" + date + "” 是日期，不是数字，没有导入。\n"
                                 "第 6 行 宽度(mm)：“-5” 是负数，没有导入。\n"
                                 "另有 2 行无法读取，没有导入。\n"
                                 "第 7 行含有没有保存结果的公式：请在电子表格程序中计算并保存后再导入。\n"
                                 "第 9 行是空行，读取到此为止，它下面的行没有读取。";
        const auto message = session.WaitForWindowWith("label", said);
        ASSERT_TRUE(message.has_value()) << "no message naming the rows";
        session.Shot("rows-left-out");
        ASSERT_TRUE(AnswerMessageWithReturn(session, *message));
        EXPECT_EQ(session.NoisyLines(), std::vector<std::string>{});
    }
}
