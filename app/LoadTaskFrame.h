#pragma once

#include <wx/docmdi.h>

// The child window of one loading task: a tab of the main window, always shown maximised.
class CLoadTaskFrame : public wxDocMDIChildFrame
{
public:
    CLoadTaskFrame(wxDocument* document, wxView* view, wxMDIParentFrame* parent, const wxString& title);
    ~CLoadTaskFrame() override;

    // Gives the window its kind's menu (MenuBuilder.h), whose file menu lists the recent files.
    void SetTaskMenu(int menuId);

    // The window's menus are its own, but it has no status bar: their prompts go to the main
    // window's.
    void DoGiveHelp(const wxString& text, bool show) override;

private:
    // The window itself is no place for the keyboard: whatever puts it there hands it to the tree.
    void GiveKeyboardToTree();
    void OnCharHook(wxKeyEvent& event);

    wxMenu* m_fileMenu = nullptr;
};
