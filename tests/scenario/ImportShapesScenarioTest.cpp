// A workbook saved by another program, imported as a user does it: the goods it holds come in,
// and the one message names every row left out and why, and the blank row the read stopped at.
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
// without its result.
void WriteShapes(const std::string& path)
{
    const std::vector<std::vector<std::string>> rows = {
        {"名称", "说明", "长度(mm)", "宽度(mm)", "高度(mm)", "净重(kg)", "毛重(kg)", "价格", "小件数量", "数量"},
        {"千箱", "", "1200", "800", "600", "1.5", "2", "9.5", "12", "1,250"},
        {"逗号", "", "1200", "800", "600", "12,5", "2", "9.5", "12", "30"},
        {"超长", "", "20000", "800", "600", "1.5", "2", "9.5", "12", "30"},
        {"短行", "", "500"},
        {"公式", "", "1200", "800", "600", "1.5", "2", "9.5", "=1+1", "30"},
        {},
        {"下面", "", "1200", "800", "600", "1.5", "2", "9.5", "12", "30"},
    };
    WriteZipParts(path, MinimalWorkbook(SheetRowsXml(rows)));
}
}  // namespace

TEST(ImportShapesScenarioTest, TheMessageNamesTheRowsLeftOutAndWhereTheReadStoppedInEachLocale)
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

        const std::string said = "第 1、3、4、5、6 行无法读取，没有导入。\n"
                                 "第 6 行含有没有保存结果的公式：请在电子表格程序中计算并保存后再导入。\n"
                                 "第 7 行是空行，读取到此为止，它下面的行没有读取。";
        const auto message = session.WaitForWindowWith("label", said);
        ASSERT_TRUE(message.has_value()) << "no message naming the rows";
        session.Shot("rows-left-out");
        ASSERT_TRUE(AnswerMessageWithReturn(session, *message));
        EXPECT_EQ(session.NoisyLines(), std::vector<std::string>{});
    }
}
