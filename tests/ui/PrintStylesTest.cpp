/*
 * Checks InlineClassStyles, which reads a page's STYLE sheet and wraps the content of each element
 * whose class sets font weight or size in a SPAN that carries those properties inline. The SPAN
 * closes at the element's end, at its parent's end, or at the end of the page. A class with a
 * bottom border instead gets an MVRULEBELOW mark. Unknown classes, classes without font
 * properties, and tables stay as they are.
 */
#include <string>

#include <gtest/gtest.h>

#include "Browser/PrintStyles.h"

namespace
{
// Each case puts this sheet in front of its body, so the sheet itself must come back unchanged
// ahead of the rewritten content.
const std::string kSheet =
    "<STYLE TYPE=\"text/css\">\n"
    ".TITLE { FONT-FAMILY: \"宋体\"; FONT-WEIGHT: bold; FONT-SIZE: 8mm }\n"
    ".BODY { FONT-WEIGHT: normal; FONT-SIZE: 4mm; TEXT-ALIGN: left }\n"
    ".BREAK { PAGE-BREAK-AFTER: always }\n"
    ".HEAD { FONT-WEIGHT: bold; BORDER-BOTTOM: black 1px solid }\n"
    ".RULED { BORDER-BOTTOM: black 1px solid }\n"
    ".PLAIN { BORDER-BOTTOM: none; FONT-SIZE: 4mm }\n"
    "</STYLE>";

TEST(PrintStyles, ClassWeightAndSizeGoInlineAroundTheContent)
{
    struct Case
    {
        const char* name;
        std::string body;
        std::string expected;
    };
    // Millimetres become whole points: 8 mm is 8 / 25.4 × 72 ≈ 22.7 pt, shown as 23pt, and 4 mm ≈
    // 11.3 pt, shown as 11pt.
    const std::string title = "<SPAN STYLE=\"font-weight: bold; font-size: 23pt;\">";
    const std::string body = "<SPAN STYLE=\"font-weight: normal; font-size: 11pt;\">";
    const Case cases[] = {
        {"a cell of a class", "<TD CLASS=\"TITLE\">报表</TD>", "<TD CLASS=\"TITLE\">" + title + "报表</SPAN></TD>"},
        {"class names match whatever their case", "<div class=title>x</div>", "<div class=title>" + title + "x</SPAN></div>"},
        {"nested classes close in order", "<BODY CLASS=\"BODY\"><P CLASS=\"TITLE\">a<BR>b</P>c</BODY>",
         "<BODY CLASS=\"BODY\">" + body + "<P CLASS=\"TITLE\">" + title + "a<BR>b</SPAN></P>c</SPAN></BODY>"},
        {"an element left open is closed at its parent's end", "<DIV><TD CLASS=\"BODY\">a</DIV>",
         "<DIV><TD CLASS=\"BODY\">" + body + "a</SPAN></DIV>"},
        {"an unknown class or one without font stays as it is", "<TD CLASS=\"NONE\">a</TD><DIV CLASS=\"BREAK\">b</DIV>",
         "<TD CLASS=\"NONE\">a</TD><DIV CLASS=\"BREAK\">b</DIV>"},
        {"a table keeps its rows", "<TABLE CLASS=\"BODY\"><TR><TD>a</TD></TR></TABLE>",
         "<TABLE CLASS=\"BODY\"><TR><TD>a</TD></TR></TABLE>"},
        {"an element never closed is closed at the end", "<P CLASS=\"BODY\">a", "<P CLASS=\"BODY\">" + body + "a</SPAN>"},
        {"a cell of a class with a bottom border is marked for its rule",
         "<TD CLASS=\"HEAD\">名称</TD><TH class=ruled>b</TH><P CLASS=\"RULED\">c</P><TD CLASS=\"PLAIN\">d</TD>",
         "<TD CLASS=\"HEAD\"><MVRULEBELOW><SPAN STYLE=\"font-weight: bold;\">名称</SPAN></TD><TH class=ruled><MVRULEBELOW>b</TH>"
         "<P CLASS=\"RULED\">c</P><TD CLASS=\"PLAIN\"><SPAN STYLE=\"font-size: 11pt;\">d</SPAN></TD>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(InlineClassStyles(kSheet + c.body), kSheet + c.expected);
    }
}

// With no STYLE block no class has properties, so even a class name that the sheet above would
// style is left alone.
TEST(PrintStyles, APageWithoutAStyleSheetIsUnchanged)
{
    const std::string page = "<HTML><BODY CLASS=\"TITLE\"><P>text</P></BODY></HTML>";
    EXPECT_EQ(InlineClassStyles(page), page);
}
}  // namespace
