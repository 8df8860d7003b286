#include "Browser/PrintRuleBelow.h"

#include <wx/dc.h>
#include <wx/html/htmlcell.h>
#include <wx/html/m_templ.h>

namespace
{
// Stands in a table cell's content; draws the line along the bottom of that table cell.
class CRuleBelowCell : public wxHtmlCell
{
public:
    void Draw(wxDC& dc, int x, int y, int, int, wxHtmlRenderingInfo&) override
    {
        // x and y are the origin of the block holding the mark, which lies in the table cell.
        const wxHtmlCell* block = GetParent();
        const wxHtmlCell* tableCell = block != nullptr ? block->GetParent() : nullptr;
        if (tableCell == nullptr)
            return;
        const int left = x - block->GetPosX();
        const int bottom = y - block->GetPosY() + tableCell->GetHeight() - 1;
        dc.SetPen(*wxBLACK_PEN);
        dc.DrawLine(left, bottom, left + tableCell->GetWidth(), bottom);
    }
};
}  // namespace

TAG_HANDLER_BEGIN(MVRULEBELOW, "MVRULEBELOW")
    TAG_HANDLER_CONSTR(MVRULEBELOW) {}

    TAG_HANDLER_PROC(WXUNUSED(tag))
    {
        m_WParser->GetContainer()->InsertCell(new CRuleBelowCell());
        return false;
    }
TAG_HANDLER_END(MVRULEBELOW)

TAGS_MODULE_BEGIN(MerovaneRuleBelow)
    TAGS_MODULE_ADD(MVRULEBELOW)
TAGS_MODULE_END(MerovaneRuleBelow)

std::string RuleBelowMark()
{
    return "<MVRULEBELOW>";
}
