#pragma once

#include <memory>

#include <wx/docview.h>

#include "tasks/LoadTaskDoc.h"

// The framework's document around one loading task: its modified flag is the task's, and the
// Solve command runs the task's Solve. It loads and saves the task's file, asks for a file name
// through the file question and asks before a modified task is closed.
class CTaskDocument : public wxDocument
{
public:
    static constexpr int kSolveCommand = 32793;

    CTaskDocument();
    explicit CTaskDocument(std::unique_ptr<CLoadTaskDoc> task);
    // Views that outlive the document forget its task first.
    ~CTaskDocument() override;

    CLoadTaskDoc* GetTask() const { return m_task.get(); }
    void SetTask(std::unique_ptr<CLoadTaskDoc> task) { m_task = std::move(task); }

    bool IsModified() const override;
    void Modify(bool modified) override;

    // Yes saves (a failed save keeps the task open), No drops the changes, Cancel keeps the task.
    bool OnSaveModified() override;
    // Asks for the file name, saves there and lists the file among the recent ones.
    bool SaveAs() override;

protected:
    // The task file is read and written whole, or the failure is shown and nothing changes.
    bool DoOpenDocument(const wxString& file) override;
    bool DoSaveDocument(const wxString& file) override;

private:
    void BindCommands();

    std::unique_ptr<CLoadTaskDoc> m_task;
};
