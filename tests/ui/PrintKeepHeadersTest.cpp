/*
 * Checks KeepTableHeadersWithFirstRow on a table of cases. A header cell (TABLEHEAD class, even
 * with a prefix, or a th) gets MVKEEPHEAD right after its opening tag. The first cell of the row
 * after it gets MVKEEPROW. A paragraph that directly precedes a table counts as a caption: it gets
 * MVKEEPHEAD, and the table's first row gets MVKEEPROW. Rows past the first, tables without a
 * header, and a header with no following row in its own table are left as they are.
 */
#include <string>

#include <gtest/gtest.h>

#include "Browser/PrintKeepHeaders.h"

namespace
{
// The header row and the row after it are marked; other rows and tables stay as they are.
TEST(PrintKeepHeaders, AHeaderRowAndTheRowAfterItAreMarked)
{
    // Each case names itself for SCOPED_TRACE, so a failure shows which markup went wrong.
    struct Case
    {
        const char* name;
        std::string html;
        std::string expected;
    };
    // Shared cells: head is a header cell and row a content cell. Both use the uppercase quoted
    // class form.
    const std::string head = "<TD CLASS=\"TABLEHEAD\">名称</TD>";
    const std::string row = "<TD CLASS=\"TABLECONTENT\">甲</TD>";
    // In the caption-plus-header case, the header cell is both the caption's first row and a
    // header. It gets MVKEEPROW first and then MVKEEPHEAD, and the row after it still gets
    // MVKEEPROW.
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
        {"a caption and its table's first row", "<P CLASS=\"PLAN_SUBTITLE\">集装箱&nbsp;1</P>\n<TABLE><TR>" + row + "</TR><TR>" + row + "</TR></TABLE>",
         "<P CLASS=\"PLAN_SUBTITLE\"><MVKEEPHEAD>集装箱&nbsp;1</P>\n<TABLE><TR><TD CLASS=\"TABLECONTENT\"><MVKEEPROW>甲</TD></TR><TR>" + row +
             "</TR></TABLE>"},
        {"a caption kept with a header kept with its row", "<p>共装</p><TABLE><TR>" + head + "</TR><TR>" + row + "</TR></TABLE>",
         "<p><MVKEEPHEAD>共装</p><TABLE><TR><TD CLASS=\"TABLEHEAD\"><MVKEEPROW><MVKEEPHEAD>名称</TD></TR><TR><TD CLASS=\"TABLECONTENT\"><MVKEEPROW>甲</TD></TR></TABLE>"},
        {"a paragraph with more between it and the table is no caption", "<P>a</P><BR><TABLE><TR>" + row + "</TR></TABLE><P>b</P>",
         "<P>a</P><BR><TABLE><TR>" + row + "</TR></TABLE><P>b</P>"},
    };
    // The whole input is transformed at once, so cases with two tables also check that marking
    // does not leak from one table into the next.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KeepTableHeadersWithFirstRow(c.html), c.expected);
    }
}
}  // namespace
