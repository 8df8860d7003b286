#include <cstdio>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/log.h>

namespace
{
// A log or assert dialog would wait for a user nobody is: logs go to stderr and a failed wx
// assert fails the running test.
void FailOnAssert(const wxString& file, int line, const wxString& function, const wxString& condition,
                  const wxString& message)
{
    ADD_FAILURE_AT(file.utf8_str().data(), line)
        << "wx assert in " << function.utf8_str().data() << ": " << condition.utf8_str().data() << " "
        << message.utf8_str().data();
}
}  // namespace

int main(int argc, char** argv)
{
    // Each line a test prints is written as it ends: a shard ended for time still shows how far
    // its last test got.
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    testing::InitGoogleTest(&argc, argv);
    // The build lists the suites to run each on a display of its own: listing needs no display.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv))
    {
        std::fprintf(stderr, "The window tests need a display (run them under xvfb-run).\n");
        return 1;
    }
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxSetAssertHandler(FailOnAssert);
    wxTheApp->SetExitOnFrameDelete(false);

    int result;
    {
        wxGUIEventLoop loop;
        wxEventLoopActivator active(&loop);
        result = RUN_ALL_TESTS();
    }
    wxEntryCleanup();
    return result;
}
