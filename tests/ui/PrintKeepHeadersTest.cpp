#include <string>

#include <gtest/gtest.h>

#include "Browser/PrintKeepHeaders.h"

namespace
{
// The header row and the row after it are marked; other rows and tables stay as they are.
TEST(PrintKeepHeaders, AHeaderRowAndTheRowAfterItAreMarked)
{
    struct Case
    {
        const char* name;
        std::string html;
        std::string expected;
    };
    const std::string head = "<TD CLASS=\"TABLEHEAD\">名称</TD>";
    const std::string row = "<TD CLASS=\"TABLECONTENT\">甲</TD>";
    const Case cases[] = {
        {"header and first row", "<TABLE><P><TR>" + head + "</TR><TR>" + row + "</TR><TR>" + row + "</TR></P></TABLE>",
         "<TABLE><P><TR><TD CLASS=\"TABLEHEAD\"><MVKEEPHEAD>名称</TD></TR><TR><TD CLASS=\"TABLECONTENT\"><MVKEEPROW>甲</TD></TR><TR>" +
             row + "</TR></P></TABLE>"},
        {"header cells and another class's header", "<table><tr><th>a</th></tr><tr><td>b</td></tr></table>"
                                                    "<TABLE><TR><TD class=KL_TABLEHEAD>c</TD></TR><TR><TD>d</TD></TR></TABLE>",
         "<table><tr><th><MVKEEPHEAD>a</th></tr><tr><td><MVKEEPROW>b</td></tr></table>"
         "<TABLE><TR><TD class=KL_TABLEHEAD><MVKEEPHEAD>c</TD></TR><TR><TD><MVKEEPROW>d</TD></TR></TABLE>"},
        {"a table without header", "<TABLE><TR>" + row + "</TR><TR>" + row + "</TR></TABLE>",
         "<TABLE><TR>" + row + "</TR><TR>" + row + "</TR></TABLE>"},
        {"a header without rows leaves the next table's rows alone",
         "<TABLE><TR>" + head + "</TR></TABLE><TABLE><TR>" + row + "</TR></TABLE>",
         "<TABLE><TR><TD CLASS=\"TABLEHEAD\"><MVKEEPHEAD>名称</TD></TR></TABLE><TABLE><TR>" + row + "</TR></TABLE>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KeepTableHeadersWithFirstRow(c.html), c.expected);
    }
}
}  // namespace
