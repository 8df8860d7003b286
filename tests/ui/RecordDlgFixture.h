#pragma once

#include <functional>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>

#include "DialogDriver.h"
#include "UiHarness.h"
#include "support/ScriptedMessageHook.h"

// A shown main frame for a record dialog to run over, and the dialog's run on one record.
template <class DlgT, class RecordT>
class CRecordDlgTest : public testing::Test
{
protected:
    explicit CRecordDlgTest(const wxRect& frameRect) : m_frameRect(frameRect) {}

    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxString::FromUTF8("主窗口"), m_frameRect.GetPosition(),
                            m_frameRect.GetSize());
        wxTheApp->SetTopWindow(frame);
        frame->Show();
        SettleAfterFirstShow();
    }

    void TearDown() override
    {
        wxTheApp->SetTopWindow(nullptr);
        CloseTestFrame(frame);
    }

    // Runs the dialog on the record; the script gets the dialog once it is shown.
    int Run(RecordT& record, const std::function<void(DlgT&)>& script)
    {
        DlgT dialog;
        dialog.SetRecord(&record);
        return RunModal(dialog, [&] { script(dialog); });
    }

    static std::vector<int> MessageIds(const CScriptedMessageHook& hook)
    {
        std::vector<int> ids;
        for (const MessageRequest& request : hook.GetRequests())
            ids.push_back(request.stringId);
        return ids;
    }

    wxFrame* frame = nullptr;

private:
    wxRect m_frameRect;
};
