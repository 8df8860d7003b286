#pragma once

#include <string>
#include <vector>

#include <wx/notebook.h>
#include <wx/weakref.h>

// A tab control that shows one page window per tab and keeps, per tab, the control that had the
// focus when the tab was left, so coming back puts the focus where the user left it. Ctrl+PgUp /
// Ctrl+PgDn switch to the previous / next tab while the focus is in the tab control or its page,
// or anywhere in the window that asks for it (TakeSwitchKeysFrom). Commands and grid events of
// the pages' controls rise through the pages and the tab control to the owner, which handles the
// controls of every page by id.
class CPageTabCtrl : public wxNotebook
{
public:
    CPageTabCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = 0);

    // Adds a tab for a heap-allocated page (the tab control becomes its parent and destroys it
    // with the tab). The index of the new tab, or -1 with no tab left behind (no page).
    int AddPage(const wxString& title, long data, wxWindow* page);
    // Makes a tab current without calling the hooks. False for an index out of range.
    bool SelectPage(int index);
    // Removes a tab and destroys its page; when it was current the next tab (the one before, for
    // the last) becomes current. False for an index out of range.
    bool DeletePage(size_t index) override;

    bool GetPageTitle(int index, std::string& title) const;
    bool SetPageTitle(int index, const std::string& title);
    // The tab's data, -1 for an index out of range.
    long GetPageData(int index) const;
    // Returns the previous data, -1 for an index out of range.
    long SetPageData(int index, long data);
    // The current tab, -1 when none.
    int GetCurrentPage() const { return GetSelection(); }
    // Null for an index out of range.
    wxWindow* GetPage(size_t index) const override;
    using wxNotebook::FindPage;
    // The first tab with this data, -1 when none.
    int FindPage(long data) const;

    // Ctrl+PgUp / Ctrl+PgDn switch the tabs from every control of the window around them (a page
    // or a dialog), not only from inside the tab control; with `ctrlTab`, as in a dialog, so do
    // Ctrl+Tab and Ctrl+Shift+Tab where no grid takes them.
    void TakeSwitchKeysFrom(wxWindow& owner, bool ctrlTab);

protected:
    // True: a new tab's focus starts on its page's first child; false: on the focused window.
    virtual bool UseFirstChildFocus(int /*index*/, long /*data*/) { return true; }
    // Around tab changes made by the user, and before DeletePage destroys a page (pages that go
    // with the tab control itself are destroyed by wx without a call).
    virtual void OnPageShown(int /*index*/, long /*data*/) {}
    virtual void OnPageHiding(int /*index*/, long /*data*/) {}
    virtual void OnPageRemoving(int /*index*/, long /*data*/) {}

private:
    // The notebook's own forms would leave the tab data behind.
    using wxNotebook::AddPage;

    struct TabEntry
    {
        long data = 0;
        wxWeakRef<wxWindow> focus;
    };

    bool IsValidIndex(int index) const { return index >= 0 && index < static_cast<int>(m_tabs.size()); }
    void RememberFocus(int index);
    void RestoreFocus(int index);
    void OnPageChanging(wxBookCtrlEvent& event);
    void OnPageChanged(wxBookCtrlEvent& event);
    void OnChildFocus(wxChildFocusEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnCharHook(wxKeyEvent& event);
    // +1 or -1 for a key that switches to the next or the previous tab, 0 for any other.
    static int PageKeyStep(const wxKeyEvent& event);

    std::vector<TabEntry> m_tabs;
};

// Sets the image of one tab from the tab control's image list; the text stays. False for an
// index out of range.
bool SetTabImage(wxBookCtrlBase& tabs, int index, int image);
