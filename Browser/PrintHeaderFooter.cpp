/*
 * Turns a header or footer text in the browser's codes into the HTML printed above and below each
 * page: SplitPrintLine cuts it at "&b" into three escaped parts with page fields, PrintLineHtml
 * lays them into a three-cell table, and MakeHeaderFooter does both for header and footer.
 */
#include "Browser/PrintHeaderFooter.h"

#include "presentation/HtmlTemplate.h"

namespace
{
void ReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
    // The search resumes after the inserted text, so a replacement is never searched again.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Escapes the user's text first, so the page fields put in afterwards stay as they are.
std::string PrintPart(const std::string& part)
{
    std::string html = EscapeHtml(part);
    // Escaping turned "&p" into "&amp;p", so the codes are matched in that form; the match is
    // case-sensitive, keeping "&p" and "&P" apart.
    ReplaceAll(html, "&amp;p", "@PAGENUM@");
    ReplaceAll(html, "&amp;P", "@PAGESCNT@");
    return html;
}
}  // namespace

CPrintLine SplitPrintLine(const std::string& text)
{
    std::string parts[3];
    std::size_t start = 0;
    for (int i = 0; i < 3; ++i)
    {
        const std::size_t separator = text.find("&b", start);
        if (separator == std::string::npos || i == 2)
        {
            // For the third part the text stops at a further "&b": "a&bb&bc&bd" gives "a", "b" and
            // "c".
            parts[i] = text.substr(start, i == 2 ? separator - start : std::string::npos);
            break;
        }
        parts[i] = text.substr(start, separator - start);
        start = separator + 2;
    }
    return {PrintPart(parts[0]), PrintPart(parts[1]), PrintPart(parts[2])};
}

std::string PrintLineHtml(const CPrintLine& line)
{
    return "<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\"><tr>"
           "<td width=\"33%\" align=\"left\">" + line.left + "</td>"
           "<td width=\"34%\" align=\"center\">" + line.centre + "</td>"
           "<td width=\"33%\" align=\"right\">" + line.right + "</td></tr></table>";
}

std::optional<CHeaderFooterHtml> MakeHeaderFooter(const std::string& header, const std::string& footer)
{
    if (header.empty() && footer.empty())
        return std::nullopt;
    return CHeaderFooterHtml{PrintLineHtml(SplitPrintLine(header)), PrintLineHtml(SplitPrintLine(footer))};
}
