#include "Browser/PrintKeepHeaders.h"

#include <cctype>
#include <regex>
#include <vector>

#include <wx/html/htmlcell.h>
#include <wx/html/m_templ.h>

namespace
{
constexpr const char* kHeadMark = "<MVKEEPHEAD>";
constexpr const char* kRowMark = "<MVKEEPROW>";

// The ancestor of `cell` that is a child of `ancestor`.
const wxHtmlCell* ChildOf(const wxHtmlCell* cell, const wxHtmlCell* ancestor)
{
    while (cell != nullptr && cell->GetParent() != ancestor)
        cell = cell->GetParent();
    return cell;
}

// Stands at the start of a table's first row; moves a page break that falls between the top of
// the header row and the foot of this row up to the header's top.
class CKeepWithHeadCell : public wxHtmlCell
{
public:
    explicit CKeepWithHeadCell(const wxHtmlCell* head) : m_head(head) {}

    bool AdjustPagebreak(int* pagebreak, int pageHeight) const override
    {
        const wxHtmlCell* table = CommonAncestor();
        const wxHtmlCell* headCell = ChildOf(m_head, table);
        const wxHtmlCell* rowCell = ChildOf(this, table);
        if (table == nullptr || headCell == nullptr || rowCell == nullptr || GetParent() == nullptr)
            return false;
        const int frame = GetParent()->GetAbsPos().y;
        const int at = *pagebreak + frame;
        const int top = headCell->GetAbsPos().y;
        const int bottom = rowCell->GetAbsPos().y + rowCell->GetHeight();
        // A header and row taller than a page must break somewhere: left to the cells.
        if (at <= top || at >= bottom || bottom - top > pageHeight || top <= at - pageHeight)
            return false;
        *pagebreak = top - frame;
        return true;
    }

private:
    const wxHtmlCell* CommonAncestor() const
    {
        std::vector<const wxHtmlCell*> heads;
        for (const wxHtmlCell* c = m_head->GetParent(); c != nullptr; c = c->GetParent())
            heads.push_back(c);
        for (const wxHtmlCell* c = GetParent(); c != nullptr; c = c->GetParent())
            for (const wxHtmlCell* h : heads)
                if (h == c)
                    return c;
        return nullptr;
    }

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
    // A row's first cell tag, and the tags that end the search for the row after a header.
    static const std::regex tag(R"(<(/?)(TR|TD|TH|TABLE)\b([^>]*)>)", std::regex::icase);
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
    Seek seek = Seek::None;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), tag); it != std::sregex_iterator(); ++it)
    {
        const std::smatch& match = *it;
        const std::size_t end = match.position(0) + match.length(0);
        out.append(html, copied, end - copied);
        copied = end;
        const bool closing = match[1].length() != 0;
        std::string name = match[2].str();
        for (char& c : name)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (name == "TABLE")
        {
            headerOpen = false;
            seek = Seek::None;
        }
        else if (name == "TR" && !closing)
        {
            seek = headerOpen ? Seek::NextFirstCell : Seek::FirstCell;
        }
        else if ((name == "TD" || name == "TH") && !closing && seek != Seek::None)
        {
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
    }
    out.append(html, copied, std::string::npos);
    return out;
}
