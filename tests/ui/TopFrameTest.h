#pragma once

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>

#include "UiHarness.h"

// A shown main frame that is the application's top window, as dialogs opened without a parent
// find it.
class TopFrameTest : public testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxString::FromUTF8("主窗口"), wxPoint(20, 20), wxSize(700, 400));
        wxTheApp->SetTopWindow(frame);
        frame->Show();
        SettleAfterFirstShow();
    }

    void TearDown() override
    {
        wxTheApp->SetTopWindow(nullptr);
        CloseTestFrame(frame);
    }

    wxFrame* frame = nullptr;
};
