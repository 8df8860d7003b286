#include <gtest/gtest.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include "UiHarness.h"
#include "controls/UiResources.h"
#include "tasks/ui/TraySink.h"

namespace
{
TEST(Harness, ModalBoxesAreScripted)
{
    int answer = 0;
    wxTEST_DIALOG(answer = wxMessageBox(wxString::FromUTF8("继续吗？"), wxString(), wxYES_NO),
                  wxExpectModal<wxMessageDialog>(wxNO));
    EXPECT_EQ(answer, wxNO);
}

TEST(Resources, CompiledInPicturesAndAnimationLoad)
{
    EXPECT_TRUE(LoadResIcon(189).IsOk());
    EXPECT_TRUE(LoadResIcon(190).IsOk());
    wxAnimation animation;
    ASSERT_TRUE(LoadResAnimation(143, animation));
    EXPECT_TRUE(animation.IsOk());
    EXPECT_EQ(animation.GetSize(), wxSize(48, 48));
}

TEST(Resources, MissingResourcesAndNoSoundDeviceAreQuiet)
{
    EXPECT_FALSE(LoadResIcon(9999).IsOk());
    EXPECT_FALSE(LoadResBitmap(9999).IsOk());
    wxAnimation animation;
    EXPECT_FALSE(LoadResAnimation(9999, animation));
    EXPECT_FALSE(LoadResAnimation(189, animation));  // a picture is not an animation
    // The default player: a missing sound, and the real one on a machine without a sound device.
    PlayResSound(9999);
    PlayResSound(187);
    PlaySoundFile("/nonexistent/sound.wav");
    Settle(50);
}

TEST(TaskBarSink, AnIconThatCannotBeLoadedShowsBlank)
{
    const wxIcon blank = CTaskBarSink::MakeBlankIcon();
    ASSERT_TRUE(blank.IsOk());
    EXPECT_EQ(blank.GetWidth(), 32);
    EXPECT_EQ(blank.GetHeight(), 32);

    wxEvtHandler owner;
    CTaskBarSink sink(owner);
    // Failed wx asserts fail this test: an invalid icon must never reach the desktop.
    sink.Add(9999, "正在计算");
    sink.Modify(CTrayIcon::kBlankIcon, "正在计算");
    sink.ModifyTip(std::string(70, 'x'));
    sink.Modify(189, "");
    EXPECT_TRUE(sink.Delete());
    EXPECT_TRUE(sink.Delete());
    Settle(50);
}
}  // namespace
