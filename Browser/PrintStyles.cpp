/*
 * Copies class styles from the page's STYLE blocks into inline spans that the print renderer
 * honours. ReadClassStyles first builds a map from each upper-case class name to its inline weight
 * and size and its bottom-border flag. InlineClassStyles then walks every tag, copying the text
 * between tags unchanged. After the start tag of a text-holding element with a known class, it
 * inserts the rule mark for table cells and an opening span. A stack of open elements records
 * which of them got a span, so an end tag closes the spans of its element and of everything opened
 * after it, and spans still open at the end are closed after the last text.
 */
#include "Browser/PrintStyles.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <regex>
#include <set>
#include <vector>

#include "Browser/PrintRuleBelow.h"

namespace
{
std::string Upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

std::string Trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// A size in mm, pt or px as whole points; empty when it is none of these.
std::string PointSize(const std::string& value)
{
    // regex_match needs the whole value to be one number and unit, so "3mm" gives 3 x 72 / 25.4 =
    // 8.50, rounded to "9pt"; "12px" gives "9pt"; "1.5em" or "bold" give an empty string.
    static const std::regex size(R"(([0-9]*\.?[0-9]+)\s*(mm|pt|px))", std::regex::icase);
    std::smatch match;
    if (!std::regex_match(value, match, size))
        return std::string();
    const double number = std::stod(match[1].str());
    const std::string unit = Upper(match[2].str());
    const double points = unit == "MM" ? number * 72.0 / 25.4 : unit == "PX" ? number * 0.75 : number;
    return std::to_string(std::lround(points)) + "pt";
}

// What stands for a class in print: an inline style, and whether its cells have a bottom border.
struct CClassPrint
{
    std::string style;
    bool ruleBelow = false;
};

// Class name (upper case) -> what stands for it.
std::map<std::string, CClassPrint> ReadClassStyles(const std::string& html)
{
    // The lazy group ends each block at its first closing tag, so two STYLE blocks are read
    // separately.
    static const std::regex styleBlock(R"(<style[^>]*>([\s\S]*?)</style>)", std::regex::icase);
    // Searched anywhere in the sheet, so in "TD.num { ... }" the class NUM is found whatever
    // precedes the dot.
    static const std::regex rule(R"(\.([A-Za-z_][A-Za-z0-9_-]*)\s*\{([^}]*)\})");
    std::map<std::string, CClassPrint> styles;
    for (auto block = std::sregex_iterator(html.begin(), html.end(), styleBlock); block != std::sregex_iterator(); ++block)
    {
        const std::string sheet = (*block)[1].str();
        for (auto it = std::sregex_iterator(sheet.begin(), sheet.end(), rule); it != std::sregex_iterator(); ++it)
        {
            CClassPrint print;
            std::string& style = print.style;
            const std::string declarations = (*it)[2].str();
            std::size_t start = 0;
            // The "<=" lets a last declaration without a semicolon be read: for "a:1;b:2" the
            // second pass reads "b:2", then start becomes 8 and the loop ends.
            while (start <= declarations.size())
            {
                const std::size_t end = std::min(declarations.find(';', start), declarations.size());
                const std::string declaration = declarations.substr(start, end - start);
                start = end + 1;
                const std::size_t colon = declaration.find(':');
                if (colon == std::string::npos)
                    continue;
                const std::string property = Upper(Trim(declaration.substr(0, colon)));
                const std::string value = Trim(declaration.substr(colon + 1));
                if (property == "FONT-WEIGHT" && !value.empty())
                    style += "font-weight: " + value + "; ";
                else if (property == "FONT-SIZE" && !PointSize(value).empty())
                    style += "font-size: " + PointSize(value) + "; ";
                else if (property == "BORDER-BOTTOM" && !value.empty() && Upper(value).find("NONE") == std::string::npos)
                    print.ruleBelow = true;
            }
            style = Trim(style);
            // A later rule for the same class replaces the earlier one instead of merging with it;
            // upper-case keys make the lookup ignore case.
            if (!style.empty() || print.ruleBelow)
                styles[Upper((*it)[1].str())] = print;
        }
    }
    return styles;
}

// Elements whose content a span may wrap.
bool HoldsText(const std::string& tag)
{
    static const std::set<std::string> tags = {"BODY", "DIV", "P", "TD", "TH", "SPAN", "FONT", "B", "I", "U",
                                               "H1", "H2", "H3", "H4", "H5", "H6", "LI", "CAPTION", "CENTER"};
    return tags.count(tag) != 0;
}

bool IsVoid(const std::string& tag)
{
    static const std::set<std::string> tags = {"BR", "IMG", "HR", "META", "INPUT", "LINK", "COL", "BASE", "AREA", "PARAM"};
    return tags.count(tag) != 0;
}
}  // namespace

std::string InlineClassStyles(const std::string& html)
{
    const std::map<std::string, CClassPrint> styles = ReadClassStyles(html);
    if (styles.empty())
        return html;
    static const std::regex tag(R"(<(/?)([A-Za-z][A-Za-z0-9]*)([^>]*)>)");
    // Only the first name of a class list is taken: class="a b" gives "a".
    static const std::regex classAttribute(R"(\bclass\s*=\s*["']?([A-Za-z_][A-Za-z0-9_-]*))", std::regex::icase);
    struct Open
    {
        std::string name;
        bool wrapped;
    };
    std::vector<Open> open;
    std::string out;
    std::size_t copied = 0;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), tag); it != std::sregex_iterator(); ++it)
    {
        const std::smatch& match = *it;
        out.append(html, copied, match.position(0) - copied);
        copied = match.position(0) + match.length(0);
        const std::string name = Upper(match[2].str());
        if (match[1].length() != 0)
        {
            // An end tag closes the spans of the elements it ends.
            const auto found = std::find_if(open.rbegin(), open.rend(), [&](const Open& o) { return o.name == name; });
            if (found != open.rend())
            {
                // keep is the index of the element being ended: with BODY, TD, SPAN open and an
                // end tag for TD, keep = 3 - 1 - 1 = 1, so SPAN and TD are popped, innermost span
                // closed first. An end tag that matches nothing open closes nothing.
                const std::size_t keep = open.size() - 1 - (found - open.rbegin());
                for (std::size_t i = open.size(); i-- > keep;)
                    if (open[i].wrapped)
                        out += "</SPAN>";
                open.resize(keep);
            }
            out += match.str(0);
            continue;
        }
        out += match.str(0);
        const std::string attributes = match[3].str();
        // Void and self-closing elements are never pushed, since no end tag would pop them.
        if (IsVoid(name) || (!attributes.empty() && attributes.back() == '/'))
            continue;
        bool wrapped = false;
        std::smatch classMatch;
        if (HoldsText(name) && std::regex_search(attributes, classMatch, classAttribute))
        {
            const auto print = styles.find(Upper(classMatch[1].str()));
            // The mark goes after the cell's start tag and before any span, so it lies in the
            // cell's content.
            if (print != styles.end() && print->second.ruleBelow && (name == "TD" || name == "TH"))
                out += RuleBelowMark();
            if (print != styles.end() && !print->second.style.empty())
            {
                out += "<SPAN STYLE=\"" + print->second.style + "\">";
                wrapped = true;
            }
        }
        // Every other start tag is pushed, spanned or not, so end tags find their element.
        open.push_back({name, wrapped});
    }
    out.append(html, copied, std::string::npos);
    // Spans left open are closed innermost first, after the trailing text.
    for (std::size_t i = open.size(); i-- > 0;)
        if (open[i].wrapped)
            out += "</SPAN>";
    return out;
}
