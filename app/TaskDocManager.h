#pragma once

#include <string>
#include <vector>

#include <wx/docview.h>

class CTaskDocTemplate;
class wxConfigBase;
class wxMDIParentFrame;
class wxMenu;

// The framework's document manager with the program's routines: one template per kind of task
// (in GetTaskKinds order), new tasks named "装柜方案" and a number counted over all kinds (so
// no two task windows share a name), and one opening routine that every way of opening a task
// file reaches (File Open, the recent files, dropped files, the command line). It lists the four
// most recent files in every file menu it is given and stores them as File1 to File4.
class CTaskDocManager : public wxDocManager
{
public:
    CTaskDocManager();

    // Registers the four templates.
    void RegisterTemplates();
    std::vector<CTaskDocTemplate*> GetTaskTemplates() const;

    // The frame the task windows live in; its title follows the active task.
    void SetMainFrame(wxMDIParentFrame* frame) { m_mainFrame = frame; }
    wxMDIParentFrame* GetMainFrame() const { return m_mainFrame; }

    // A new task of the kind (index into GetTaskKinds) in a new window; nullptr when it cannot be
    // made.
    wxDocument* NewTask(int kindIndex);
    // Opens a task file: a name in double quotes counts as the bare name; an open file is not
    // opened again (63117, that document is returned as it is); a file that fails the header check
    // or the load gives nullptr after its message.
    wxDocument* OpenDocumentFile(const wxString& name);
    // The framework opens files through here, so they take the routine above.
    wxDocument* CreateDocument(const wxString& path, long flags = 0) override;

    void ActivateView(wxView* view, bool activate = true) override;
    // "Merovane", or "Merovane - " and the title of the active task.
    void UpdateFrameTitle();

    wxFileHistory* OnCreateFileHistory() override;
    void AddFileToHistory(const wxString& file) override;
    void RemoveFileFromHistory(size_t i) override;
    // The recent files, newest first.
    std::vector<wxString> GetRecentFiles() const;
    void LoadRecentFiles(const wxConfigBase& config);
    // Writes File1 to File4 (those beyond the list are removed).
    void SaveRecentFiles(wxConfigBase& config) const;

    // Menus that list the recent files; a menu is forgotten before it goes.
    void AddFileMenu(wxMenu* menu);
    void RemoveFileMenu(wxMenu* menu);

    wxString MakeNewDocumentName() override;

private:
    wxDocument* CreateTaskDocument(CTaskDocTemplate& taskTemplate, const wxString& path, long flags);
    CTaskDocTemplate* FindKindTemplate(int kindIndex) const;
    void OnRecentFile(wxCommandEvent& event);
    void ShowRecentFilesInMenus();

    wxMDIParentFrame* m_mainFrame = nullptr;
    bool m_namingNewTask = false;  // a new task is being made: it takes the next name
    int m_newTaskCount = 0;
    std::vector<wxMenu*> m_fileMenus;
};
