#include "controls/PageTabCtrl.h"

#include <wx/grid.h>

#include "controls/TabAccessibles.h"
#include "controls/TabStops.h"

namespace
{
bool IsInside(const wxWindow* window, const wxWindow* page)
{
    for (; window; window = window->GetParent())
        if (window == page)
            return true;
    return false;
}
}  // namespace

CPageTabCtrl::CPageTabCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxNotebook(parent, id, pos, size, style)
{
    Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, &CPageTabCtrl::OnPageChanging, this);
    Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &CPageTabCtrl::OnPageChanged, this);
    Bind(wxEVT_CHILD_FOCUS, &CPageTabCtrl::OnChildFocus, this);
    Bind(wxEVT_SET_FOCUS, &CPageTabCtrl::OnSetFocus, this);
    Bind(wxEVT_CHAR_HOOK, &CPageTabCtrl::OnCharHook, this);
    KeepTabAccessiblesQuiet(*this);
}

int CPageTabCtrl::AddPage(const wxString& title, long data, wxWindow* page)
{
    if (!page)
        return -1;
    const int index = static_cast<int>(m_tabs.size());
    if (page->GetParent() != this)
        page->Reparent(this);
    TabEntry entry;
    entry.data = data;
    if (UseFirstChildFocus(index, data))
        entry.focus = page->GetChildren().empty() ? nullptr : page->GetChildren().GetFirst()->GetData();
    else
        entry.focus = wxWindow::FindFocus();
    m_tabs.push_back(entry);
    // Inserting the first tab makes it current; that is no change by the user.
    const bool first = index == 0;
    // The toolkit's notebook gives the focus to a page it makes current, even while the window
    // is being built (the page hidden right after, the focus lost where wx never saw it arrive):
    // a disabled page cannot take it.
    const bool enabled = page->IsThisEnabled();
    page->Disable();
    const bool inserted = InsertPage(index, page, title, false);
    page->Enable(enabled);
    if (!inserted)
    {
        m_tabs.pop_back();
        return -1;
    }
    if (first && GetSelection() != 0)
        ChangeSelection(0);
    return index;
}

bool CPageTabCtrl::SelectPage(int index)
{
    if (!IsValidIndex(index))
        return false;
    const int current = GetSelection();
    if (index == current)
        return true;
    if (current != wxNOT_FOUND)
        RememberFocus(current);
    ChangeSelection(index);
    RestoreFocus(index);
    return true;
}

bool CPageTabCtrl::DeletePage(size_t index)
{
    const int i = static_cast<int>(index);
    if (!IsValidIndex(i))
        return false;
    OnPageRemoving(i, m_tabs[i].data);
    const int count = static_cast<int>(m_tabs.size());
    if (count > 1 && i == GetSelection())
        SelectPage(i + 1 < count ? i + 1 : count - 2);
    if (!wxNotebook::DeletePage(index))
        return false;
    m_tabs.erase(m_tabs.begin() + i);
    return true;
}

bool CPageTabCtrl::GetPageTitle(int index, std::string& title) const
{
    if (!IsValidIndex(index))
        return false;
    title = GetPageText(index).utf8_string();
    return true;
}

bool CPageTabCtrl::SetPageTitle(int index, const std::string& title)
{
    if (!IsValidIndex(index))
        return false;
    return SetPageText(index, wxString::FromUTF8(title));
}

long CPageTabCtrl::GetPageData(int index) const
{
    return IsValidIndex(index) ? m_tabs[index].data : -1;
}

long CPageTabCtrl::SetPageData(int index, long data)
{
    if (!IsValidIndex(index))
        return -1;
    const long previous = m_tabs[index].data;
    m_tabs[index].data = data;
    return previous;
}

wxWindow* CPageTabCtrl::GetPage(size_t index) const
{
    return index < wxNotebook::GetPageCount() ? wxNotebook::GetPage(index) : nullptr;
}

int CPageTabCtrl::FindPage(long data) const
{
    for (std::size_t i = 0; i < m_tabs.size(); ++i)
        if (m_tabs[i].data == data)
            return static_cast<int>(i);
    return -1;
}

void CPageTabCtrl::RememberFocus(int index)
{
    wxWindow* focus = wxWindow::FindFocus();
    if (IsValidIndex(index) && focus && IsInside(focus, GetPage(index)))
        m_tabs[index].focus = focus;
}

void CPageTabCtrl::RestoreFocus(int index)
{
    if (!IsValidIndex(index))
        return;
    wxWindow* focus = m_tabs[index].focus.get();
    // A control the page no longer holds keeps no claim on the focus.
    if (focus && IsInside(focus, GetPage(index)))
        focus->SetFocus();
}

void CPageTabCtrl::OnPageChanging(wxBookCtrlEvent& event)
{
    event.Skip();
    const int current = event.GetOldSelection();
    if (!IsValidIndex(current))
        return;
    OnPageHiding(current, m_tabs[current].data);
    RememberFocus(current);
}

void CPageTabCtrl::OnPageChanged(wxBookCtrlEvent& event)
{
    event.Skip();
    const int current = event.GetSelection();
    if (!IsValidIndex(current))
        return;
    RestoreFocus(current);
    OnPageShown(current, m_tabs[current].data);
}

void CPageTabCtrl::OnChildFocus(wxChildFocusEvent& event)
{
    event.Skip();
    RememberFocus(GetSelection());
}

void CPageTabCtrl::OnSetFocus(wxFocusEvent& event)
{
    event.Skip();
    // Shift+Tab out of the current page stops on the tabs (sending it back would trap the key).
    if (IsInside(event.GetWindow(), GetPage(GetSelection())))
        return;
    // Focus given to the tab control from elsewhere goes on to where the user left the current page.
    CallAfter([this] { RestoreFocus(GetSelection()); });
}

void CPageTabCtrl::OnCharHook(wxKeyEvent& event)
{
    // The focus passes from the tabs on to the page (a grid there keeps the arrows), so the tabs
    // are switched with the keys the toolkit's notebooks use. Heard first from a page inside,
    // before the grids, which would take Ctrl+PgUp as PgUp, and before the windows around.
    const int step = PageKeyStep(event);
    if (step == 0 || GetPageCount() < 2)
    {
        event.Skip();
        return;
    }
    // As a click on the tab: the hooks are called and the focus goes where the tab was left.
    AdvanceSelection(step > 0);
}

int CPageTabCtrl::PageKeyStep(const wxKeyEvent& event)
{
    if (event.GetModifiers() != wxMOD_CONTROL)
        return 0;
    switch (event.GetKeyCode())
    {
    case WXK_PAGEUP:
    case WXK_NUMPAD_PAGEUP:
        return -1;
    case WXK_PAGEDOWN:
    case WXK_NUMPAD_PAGEDOWN:
        return 1;
    default:
        return 0;
    }
}

void CPageTabCtrl::TakeSwitchKeysFrom(wxWindow& owner, bool ctrlTab)
{
    owner.Bind(wxEVT_CHAR_HOOK, [this, ctrlTab](wxKeyEvent& event) {
        int step = PageKeyStep(event);
        // A grid leaves itself with Ctrl+Tab.
        if (step == 0 && ctrlTab && IsTabKey(event) && event.ControlDown() && !event.AltDown() && !event.MetaDown())
        {
            bool inGrid = false;
            for (wxWindow* window = wxWindow::FindFocus(); window != nullptr && !inGrid; window = window->GetParent())
                inGrid = dynamic_cast<wxGrid*>(window) != nullptr;
            if (!inGrid)
                step = IsBackTab(event) ? -1 : 1;
        }
        if (step == 0 || GetPageCount() < 2 || !IsShownOnScreen() || !IsEnabled())
        {
            event.Skip();
            return;
        }
        AdvanceSelection(step > 0);
    });
}

bool SetTabImage(wxBookCtrlBase& tabs, int index, int image)
{
    if (index < 0 || index >= static_cast<int>(tabs.GetPageCount()))
        return false;
    return tabs.SetPageImage(index, image);
}
