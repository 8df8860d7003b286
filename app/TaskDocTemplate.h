#pragma once

#include <wx/docview.h>

// The template of one kind of loading task: it makes the kind's document, and the task window
// (a CLoadTaskFrame inside the main frame, with the kind's menu) around the kind's view. All
// kinds share the ".pvf" extension; the shell picks a template by the tag in a file's header.
class CTaskDocTemplate : public wxDocTemplate
{
public:
    // kindIndex indexes GetTaskKinds(); menuId names the menu of the kind's task windows.
    CTaskDocTemplate(wxDocManager* manager, int kindIndex, const char* documentName, int menuId);

    int GetKindIndex() const { return m_kindIndex; }
    int GetMenuId() const { return m_menuId; }
    // The kind's description (string-table text) that the choose-mode dialog shows.
    std::string GetDescription() const;

    wxView* CreateView(wxDocument* document, long flags = 0) override;

    // Reads the task file into a new document and only then makes its window: a file that cannot
    // be read leaves nothing behind but its message (nullptr).
    wxDocument* OpenTaskDocument(const wxString& path);

protected:
    wxDocument* DoCreateDocument() override;

private:
    int m_kindIndex;
    int m_menuId;
};
