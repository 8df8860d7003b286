#include "Browser/PrintLineBreaks.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include <wx/html/forcelnk.h>
#include <wx/html/m_templ.h>

namespace
{
constexpr const char* kBreak = "<WBR>";

// The code point of the UTF-8 sequence at text[at] and its length; a stray byte stands alone.
std::pair<char32_t, std::size_t> DecodeAt(const std::string& text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    if (length == 1 || at + length > text.size())
        return {lead, 1};
    char32_t code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i)
        code = (code << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    return {code, length};
}

bool IsWide(char32_t c)
{
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Signs a line may not start with.
bool IsClosing(char32_t c)
{
    static constexpr char32_t signs[] = {U'，', U'。', U'、', U'；', U'：', U'？', U'！', U'）', U'》', U'」', U'』', U'】',
                                         U'〕', U'〉', U'”', U'’', U'％', U'…', U'·', U'.', U',', U';', U':', U'?',
                                         U'!', U')', U']', U'}', U'%'};
    return std::find(std::begin(signs), std::end(signs), c) != std::end(signs);
}

// Signs a line may not end with.
bool IsOpening(char32_t c)
{
    static constexpr char32_t signs[] = {U'（', U'《', U'「', U'『', U'【', U'〔', U'〈', U'“', U'‘', U'(', U'[', U'{'};
    return std::find(std::begin(signs), std::end(signs), c) != std::end(signs);
}

bool IsBlank(char32_t c)
{
    return c == U' ' || c == U'\t' || c == U'\r' || c == U'\n';
}

// The upper-case name of the tag that starts at html[at] ('<'), with a leading '/' for an end tag.
std::string TagName(const std::string& html, std::size_t at)
{
    std::string name;
    for (std::size_t i = at + 1; i < html.size() && (std::isalnum(static_cast<unsigned char>(html[i])) || (i == at + 1 && html[i] == '/')); ++i)
        name += static_cast<char>(std::toupper(static_cast<unsigned char>(html[i])));
    return name;
}

bool HoldsRawText(const std::string& tag)
{
    return tag == "STYLE" || tag == "SCRIPT" || tag == "TITLE";
}
}  // namespace

std::string AllowBreaksBetweenIdeographs(const std::string& html)
{
    std::string out;
    out.reserve(html.size() + html.size() / 2);
    std::string rawElement;
    // The character before in the same run of text; 0 where a tag or a blank came between.
    char32_t previous = 0;
    std::size_t at = 0;
    while (at < html.size())
    {
        if (html[at] == '<')
        {
            const std::string tag = TagName(html, at);
            if (rawElement.empty() && HoldsRawText(tag))
                rawElement = tag;
            else if (!rawElement.empty() && tag == "/" + rawElement)
                rawElement.clear();
            // Inline markup (a span of the print styles) does not end the run of text.
            if (!(tag == "SPAN" || tag == "/SPAN" || tag == "B" || tag == "/B" || tag == "FONT" || tag == "/FONT"))
                previous = 0;
            const std::size_t end = html.find('>', at);
            const std::size_t next = end == std::string::npos ? html.size() : end + 1;
            out.append(html, at, next - at);
            at = next;
            continue;
        }
        if (html[at] == '&')
        {
            // An entity is one sign that is not wide.
            const std::size_t end = html.find(';', at);
            const std::size_t next = end == std::string::npos || end - at > 10 ? at + 1 : end + 1;
            out.append(html, at, next - at);
            at = next;
            previous = U'&';
            continue;
        }
        const auto [code, length] = DecodeAt(html, at);
        if (rawElement.empty() && previous != 0 && !IsBlank(code) && (IsWide(code) || IsWide(previous)) &&
            !IsClosing(code) && !IsOpening(previous))
            out += kBreak;
        out.append(html, at, length);
        previous = IsBlank(code) ? 0 : code;
        at += length;
    }
    return out;
}

// <WBR>: an empty word the line may break before; the word after it joins on without a blank.
TAG_HANDLER_BEGIN(WBR, "WBR")
    TAG_HANDLER_CONSTR(WBR) {}

    TAG_HANDLER_PROC(tag)
    {
        wxUnusedVar(tag);
        m_WParser->GetContainer()->InsertCell(new wxHtmlWordCell(wxString(), *m_WParser->GetDC()));
        return false;
    }
TAG_HANDLER_END(WBR)

TAGS_MODULE_BEGIN(LineBreaks)
    TAGS_MODULE_ADD(WBR)
TAGS_MODULE_END(LineBreaks)
