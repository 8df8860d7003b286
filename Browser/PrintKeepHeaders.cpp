#include "Browser/PrintKeepHeaders.h"

#include <cctype>
#include <regex>

#include <wx/html/htmlcell.h>
#include <wx/html/m_templ.h>

namespace
{
constexpr const char* kHeadMark = "<MVKEEPHEAD>";
constexpr const char* kRowMark = "<MVKEEPROW>";

// Stands at the start of a row; moves a page break that falls between the top of the block
// holding the head mark (a header row, a caption) and the foot of this row up to that top.
class CKeepWithHeadCell : public wxHtmlCell
{
public:
    explicit CKeepWithHeadCell(const wxHtmlCell* head) : m_head(head) {}

    bool AdjustPagebreak(int* pagebreak, int pageHeight) const override
    {
        const wxHtmlCell* headBlock = m_head->GetParent();
        const wxHtmlCell* rowBlock = GetParent();
        if (headBlock == nullptr || rowBlock == nullptr)
            return false;
        const int frame = rowBlock->GetAbsPos().y;
        const int at = *pagebreak + frame;
        const int top = headBlock->GetAbsPos().y;
        const int bottom = frame + rowBlock->GetHeight();
        // A head and row taller than a page must break somewhere: left to the cells.
        if (at <= top || at >= bottom || bottom - top > pageHeight || top <= at - pageHeight)
            return false;
        *pagebreak = top - frame;
        return true;
    }

private:
    const wxHtmlCell* m_head;
};
}  // namespace

TAG_HANDLER_BEGIN(MVKEEP, "MVKEEPHEAD,MVKEEPROW")
    TAG_HANDLER_VARS
        const wxHtmlCell* m_head;

    TAG_HANDLER_CONSTR(MVKEEP) { m_head = nullptr; }

    TAG_HANDLER_PROC(tag)
    {
        wxHtmlContainerCell* container = m_WParser->GetContainer();
        if (tag.GetName() == wxString::FromUTF8("MVKEEPHEAD"))
        {
            auto* head = new wxHtmlCell();
            container->InsertCell(head);
            m_head = head;
        }
        else if (m_head != nullptr)
        {
            container->InsertCell(new CKeepWithHeadCell(m_head));
            m_head = nullptr;
        }
        return false;
    }
TAG_HANDLER_END(MVKEEP)

TAGS_MODULE_BEGIN(MerovaneKeepHeaders)
    TAGS_MODULE_ADD(MVKEEP)
TAGS_MODULE_END(MerovaneKeepHeaders)

std::string KeepTableHeadersWithFirstRow(const std::string& html)
{
    // A row's first cell tag, the tags that end the search for the row after a header, and the
    // paragraphs that may caption a table.
    static const std::regex tag(R"(<(/?)(TR|TD|TH|TABLE|P)\b([^>]*)>)", std::regex::icase);
    static const std::regex headClass(R"(\bclass\s*=\s*["']?[A-Za-z0-9_-]*TABLEHEAD\b)", std::regex::icase);
    enum class Seek
    {
        FirstCell,
        NextFirstCell,
        None
    };
    std::string out;
    std::size_t copied = 0;
    bool headerOpen = false;    // the last header row still waits for its row
    bool captionOpen = false;   // the table's caption waits for the table's first row
    Seek seek = Seek::None;
    // The last paragraph: where its content starts in out, and where it ends in html.
    std::size_t paragraphAt = std::string::npos;
    std::size_t paragraphEnd = std::string::npos;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), tag); it != std::sregex_iterator(); ++it)
    {
        const std::smatch& match = *it;
        const std::size_t start = match.position(0);
        const std::size_t end = start + match.length(0);
        out.append(html, copied, end - copied);
        copied = end;
        const bool closing = match[1].length() != 0;
        std::string name = match[2].str();
        for (char& c : name)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (name == "P")
        {
            if (!closing)
            {
                paragraphAt = out.size();
                paragraphEnd = std::string::npos;
            }
            else if (paragraphAt != std::string::npos)
                paragraphEnd = end;
        }
        else if (name == "TABLE")
        {
            // A paragraph that ends just before a table is its caption.
            const bool captioned = !closing && paragraphEnd != std::string::npos &&
                                   html.find_first_not_of(" \t\r\n", paragraphEnd) == start;
            if (captioned)
                out.insert(paragraphAt, kHeadMark);
            captionOpen = captioned;
            headerOpen = false;
            seek = Seek::None;
            paragraphAt = paragraphEnd = std::string::npos;
        }
        else if (name == "TR" && !closing)
        {
            seek = headerOpen ? Seek::NextFirstCell : Seek::FirstCell;
        }
        else if ((name == "TD" || name == "TH") && !closing && seek != Seek::None)
        {
            if (captionOpen)
            {
                out += kRowMark;
                captionOpen = false;
            }
            const bool head = name == "TH" || std::regex_search(match[3].first, match[3].second, headClass);
            if (seek == Seek::NextFirstCell && !head)
            {
                out += kRowMark;
                headerOpen = false;
            }
            else if (head)
            {
                out += kHeadMark;
                headerOpen = true;
            }
            seek = Seek::None;
        }
        if (name != "P")
            paragraphAt = paragraphEnd = std::string::npos;
    }
    out.append(html, copied, std::string::npos);
    return out;
}
