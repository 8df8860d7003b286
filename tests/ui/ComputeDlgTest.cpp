#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

#include "UiHarness.h"
#include "controls/IconButton.h"
#include "controls/UiResources.h"
#include "support/RecordingTraySink.h"
#include "tasks/ComputeRun.h"
#include "tasks/LoadTaskDoc.h"
#include "tasks/ui/ComputeDlg.h"
#include "tasks/ui/TraySink.h"

namespace
{
using Clock = std::chrono::steady_clock;

// A task whose computation waits until the test lets it go, then writes a plain value.
class CLatchDoc : public CLoadTaskDoc
{
public:
    enum class Ending { normal, throws };

    int Compute() override
    {
        ++entered;
        while (!released.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        value = 42;  // plain: visible to the caller only through the run's done state
        returnedAt = Clock::now();
        if (ending == Ending::throws)
            throw std::runtime_error("compute failed");
        return 7;
    }

    CResultArray& GetResults() override { return results; }

    std::atomic<int> entered{0};
    std::atomic<bool> released{false};
    Ending ending = Ending::normal;
    int value = 0;
    Clock::time_point returnedAt;
    CResultArray results;

protected:
    bool CheckInputs() override { return true; }
    std::unique_ptr<CLoadTaskDoc> CreateEmpty() const override { return std::make_unique<CLatchDoc>(); }
    void CopyInputsTo(CLoadTaskDoc&) const override {}
    void TakeContents(CLoadTaskDoc&) override {}
};

class CCountingSound : public CSoundHook
{
public:
    void Play(int resourceId) override { played.push_back(resourceId); }
    std::vector<int> played;
};

class ComputeDlgTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_previousSound = SetSoundHook(&sound);
        SetTraySinkMaker([this](wxEvtHandler&) -> std::unique_ptr<CTrayIconSink> {
            if (!trayAvailable)
                return nullptr;
            auto made = std::make_unique<CRecordingTraySink>();
            tray = made.get();
            return made;
        });
        frame = new wxFrame(nullptr, wxID_ANY, wxString::FromUTF8("主窗口"), wxPoint(50, 50), wxSize(500, 400));
        wxTheApp->SetTopWindow(frame);
        frame->Show();
        SettleAfterFirstShow();
    }

    void TearDown() override
    {
        SetTraySinkMaker(nullptr);
        SetSoundHook(m_previousSound);
        wxTheApp->SetTopWindow(nullptr);
        CloseTestFrame(frame);
    }

    // Moves the pointer onto the button and clicks it; returns once the button has handled the
    // release (and so the click), however long the display takes on a loaded machine.
    void ClickBackground(CComputeDlg& dialog)
    {
        CIconButton* button = dialog.GetBackgroundButton();
        const wxRect rect = button->GetScreenRect();
        const wxPoint centre(rect.GetLeft() + rect.width / 2, rect.GetTop() + rect.height / 2);
        auto released = std::make_shared<bool>(false);
        button->Bind(wxEVT_LEFT_UP, [released](wxMouseEvent& event) {
            *released = true;
            event.Skip();
        });
        wxUIActionSimulator sim;
        sim.MouseMove(centre);
        EXPECT_TRUE(WaitFor([&] { return wxGetMousePosition() == centre; }, kInputLimitMs));
        sim.MouseClick();
        EXPECT_TRUE(WaitFor([&] { return *released; }, kInputLimitMs));
    }

    // Counts the dialog's polling ticks from now on.
    std::shared_ptr<int> CountPollTicks(CComputeDlg& dialog)
    {
        auto ticks = std::make_shared<int>(0);
        dialog.Bind(wxEVT_TIMER, [ticks](wxTimerEvent& event) {
            if (event.GetId() == CComputeDlg::kPollTimerId)
                ++*ticks;
            event.Skip();
        });
        return ticks;
    }

    // Far above what input or a tick takes even on a loaded machine.
    static constexpr int kInputLimitMs = 20000;

    CCountingSound sound;
    bool trayAvailable = true;
    CRecordingTraySink* tray = nullptr;
    wxFrame* frame = nullptr;

private:
    CSoundHook* m_previousSound = nullptr;
};

TEST_F(ComputeDlgTest, RunsOnceOnTheWorkerAndClosesSoonAfterItReturned)
{
    CLatchDoc doc;
    CComputeRun run(doc);
    CComputeDlg dialog(frame, run);
    EXPECT_EQ(dialog.GetState(), CComputeJob::idle);
    EXPECT_EQ(dialog.GetParent(), frame);
    EXPECT_TRUE(dialog.GetTitle().empty());

    const std::shared_ptr<int> ticks = CountPollTicks(dialog);
    dialog.CallAfter([&] {
        EXPECT_TRUE(WaitFor([&] { return dialog.GetState() == CComputeJob::running; }));
        // Ten ticks of the running dialog, however late they come.
        const int first = *ticks;
        EXPECT_TRUE(WaitFor([&] { return *ticks >= first + 10; }, kInputLimitMs));
        EXPECT_EQ(doc.entered.load(), 1);
        EXPECT_EQ(dialog.GetState(), CComputeJob::running);
        EXPECT_TRUE(dialog.IsShown());
        EXPECT_TRUE(dialog.GetAnimation()->IsPlaying());
        EXPECT_TRUE(SaveWindowPng(dialog, testing::TempDir() + "compute-dialog.png"));
        doc.released = true;
    });
    dialog.DoModal();
    const auto returned = Clock::now();

    EXPECT_EQ(doc.entered.load(), 1);
    EXPECT_EQ(dialog.GetState(), CComputeJob::done);
    EXPECT_EQ(doc.value, 42);
    EXPECT_EQ(run.GetResult(), 7);
    // The dialog closes on one of its next ticks (100 ms apart); the margin is for loaded and
    // sanitizer-built runs, where a tick can come late, and still far below any second wait.
    EXPECT_LE(returned - doc.returnedAt, std::chrono::milliseconds(2000));
    EXPECT_EQ(sound.played, std::vector<int>{CComputeDlg::kDoneSound});
    EXPECT_FALSE(dialog.IsShown());
}

TEST_F(ComputeDlgTest, ComputationsThatEndAtOnceOrThrowCloseAsUsual)
{
    for (CLatchDoc::Ending ending : {CLatchDoc::Ending::normal, CLatchDoc::Ending::throws})
    {
        sound.played.clear();
        CLatchDoc doc;
        doc.ending = ending;
        doc.released = true;
        CComputeRun run(doc);
        CComputeDlg dialog(frame, run);
        dialog.DoModal();
        EXPECT_EQ(dialog.GetState(), CComputeJob::done);
        EXPECT_EQ(run.HasFailed(), ending == CLatchDoc::Ending::throws);
        EXPECT_EQ(doc.entered.load(), 1);
        EXPECT_EQ(sound.played.size(), 1u);
    }
}

// Swallows the dialog's polling tick once the worker has been started, lets the worker finish
// and sends what the test asks in that same tick, so the dialog's own closing tick is still
// about 100 ms away when the request arrives.
void EndJustAfterDone(CComputeDlg& dialog, CLatchDoc& doc, std::function<void()> request)
{
    auto handled = std::make_shared<bool>(false);
    dialog.Bind(wxEVT_TIMER, [&dialog, &doc, request, handled](wxTimerEvent& event) {
        if (*handled || event.GetId() != CComputeDlg::kPollTimerId || dialog.GetState() != CComputeJob::running)
        {
            event.Skip();
            return;
        }
        *handled = true;
        doc.released = true;
        while (dialog.GetState() != CComputeJob::done)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        request();
    });
}

TEST_F(ComputeDlgTest, EscEnterAndCloseWaitWhileRunningAndEndItOnceDone)
{
    struct Case
    {
        const char* name;
        std::function<void(CComputeDlg&)> request;
    };
    const Case cases[] = {
        {"escape", [](CComputeDlg&) { wxUIActionSimulator().Char(WXK_ESCAPE); }},
        {"enter", [](CComputeDlg&) { wxUIActionSimulator().Char(WXK_RETURN); }},
        {"close", [](CComputeDlg& dialog) { dialog.Close(); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        sound.played.clear();
        CLatchDoc doc;
        CComputeRun run(doc);
        CComputeDlg dialog(frame, run);
        bool openWhileRunning = false;
        dialog.CallAfter([&] {
            SettleAfterFirstShow();
            // Keys go to the window under the pointer on a display without a window manager.
            const wxRect rect = dialog.GetScreenRect();
            wxUIActionSimulator().MouseMove(rect.GetLeft() + 10, rect.GetTop() + 10);
            dialog.Raise();
            Settle(100);
            c.request(dialog);
            Settle(300);
            openWhileRunning = dialog.IsShown() && dialog.GetState() == CComputeJob::running;
            EndJustAfterDone(dialog, doc, [&] { c.request(dialog); });
        });
        dialog.DoModal();
        EXPECT_TRUE(openWhileRunning);
        EXPECT_EQ(dialog.GetState(), CComputeJob::done);
        // Ended by the request, not by the closing tick that plays the sound.
        EXPECT_TRUE(sound.played.empty());
    }
}

TEST_F(ComputeDlgTest, BackgroundHidesEverythingAndKeepsRunning)
{
    CLatchDoc doc;
    CComputeRun run(doc);
    CComputeDlg dialog(frame, run);
    dialog.CallAfter([&] {
        SettleAfterFirstShow();
        ClickBackground(dialog);
        EXPECT_FALSE(frame->IsShown());
        EXPECT_FALSE(dialog.IsShown());
        EXPECT_TRUE(dialog.IsInNotificationArea());
        ASSERT_NE(tray, nullptr);
        EXPECT_EQ(tray->Count("add"), 1);
        Settle(300);
        EXPECT_EQ(dialog.GetState(), CComputeJob::running);
        doc.released = true;
    });
    dialog.DoModal();
    EXPECT_EQ(doc.entered.load(), 1);
}

TEST_F(ComputeDlgTest, IconEventsRestoreTheWindowsExceptAMove)
{
    struct Case
    {
        const char* name;
        wxEventType type;
        bool restores;
    };
    const Case cases[] = {
        {"left down", wxEVT_TASKBAR_LEFT_DOWN, true},
        {"left double click", wxEVT_TASKBAR_LEFT_DCLICK, true},
        {"right down", wxEVT_TASKBAR_RIGHT_DOWN, true},
        {"move", wxEVT_TASKBAR_MOVE, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        sound.played.clear();
        CLatchDoc doc;
        CComputeRun run(doc);
        CComputeDlg dialog(frame, run);
        dialog.CallAfter([&] {
            SettleAfterFirstShow();
            ClickBackground(dialog);
            ASSERT_TRUE(dialog.IsInNotificationArea());
            wxTaskBarIconEvent event(c.type, nullptr);
            dialog.ProcessWindowEvent(event);
            Settle(100);
            EXPECT_EQ(dialog.IsInNotificationArea(), !c.restores);
            EXPECT_EQ(dialog.IsShown(), c.restores);
            EXPECT_EQ(frame->IsShown(), c.restores);
            EXPECT_EQ(tray->Count("delete"), c.restores ? 1 : 0);
            // A second click after the icon went does nothing more.
            dialog.ProcessWindowEvent(event);
            EXPECT_EQ(tray->Count("delete"), c.restores ? 1 : 0);
            EXPECT_EQ(dialog.GetState(), CComputeJob::running);
            doc.released = true;
        });
        dialog.DoModal();
        // Whether or not the icon was clicked, the dialog closes by itself with the sound.
        EXPECT_EQ(sound.played.size(), 1u);
        EXPECT_TRUE(frame->IsShown());
    }
}

TEST_F(ComputeDlgTest, CompletionInTheNotificationAreaBringsTheMainWindowBack)
{
    CLatchDoc doc;
    CComputeRun run(doc);
    CComputeDlg dialog(frame, run);
    std::vector<int> frames;
    dialog.CallAfter([&] {
        SettleAfterFirstShow();
        ClickBackground(dialog);
        ASSERT_NE(tray, nullptr);
        // The icon is added, then its frame changes on three ticks of the icon timer.
        EXPECT_TRUE(WaitFor([&] { return tray->calls.size() >= 4; }, kInputLimitMs));
        for (const auto& call : tray->calls)
            frames.push_back(call.iconId);
        doc.released = true;
    });
    dialog.DoModal();
    EXPECT_TRUE(frame->IsShown());
    EXPECT_FALSE(dialog.IsInNotificationArea());
    EXPECT_EQ(sound.played.size(), 1u);
    ASSERT_NE(tray, nullptr);
    EXPECT_EQ(tray->Count("delete"), 1);
    EXPECT_EQ(tray->calls.back().what, "delete");
    EXPECT_EQ(tray->calls.front().tip, "正在计算");

    // The icon's frames follow timer 2: 189, 190, 189, ...
    ASSERT_GE(frames.size(), 3u);
    for (std::size_t i = 0; i < frames.size(); ++i)
        EXPECT_EQ(frames[i], i % 2 == 0 ? CComputeDlg::kIconFrame0 : CComputeDlg::kIconFrame1) << i;
}

TEST_F(ComputeDlgTest, WithoutANotificationAreaTheBackgroundButtonDoesNothing)
{
    trayAvailable = false;
    CLatchDoc doc;
    CComputeRun run(doc);
    CComputeDlg dialog(frame, run);
    EXPECT_EQ(dialog.GetTrayIcon(), nullptr);
    dialog.CallAfter([&] {
        SettleAfterFirstShow();
        ClickBackground(dialog);
        EXPECT_TRUE(frame->IsShown());
        EXPECT_TRUE(dialog.IsShown());
        EXPECT_FALSE(dialog.IsInNotificationArea());
        doc.released = true;
    });
    dialog.DoModal();
    EXPECT_EQ(dialog.GetState(), CComputeJob::done);
}

TEST_F(ComputeDlgTest, TheHookRunsAJobBehindTheDialogOfTheMainWindow)
{
    CComputeDlgHook hook;
    CLatchDoc doc;
    doc.released = true;
    CComputeRun run(doc);
    RunComputeJob(run);
    EXPECT_EQ(run.GetState(), CComputeJob::done);
    EXPECT_EQ(doc.value, 42);
    EXPECT_EQ(sound.played.size(), 1u);
}
}  // namespace
