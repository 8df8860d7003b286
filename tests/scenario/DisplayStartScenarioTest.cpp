// A session's display that starts slowly is waited for; one that never comes fails its test with a
// true message, and the run goes on to its summary. Each case runs a scenario test of this binary
// in a child, with an Xvfb in front of the real one on the PATH.
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ChildProcess.h"
#include "support/FileBytesFixtures.h"
#include "support/TempFolder.h"

namespace
{
namespace fs = std::filesystem;

// A scenario test whose fixture takes a picture of the screen when it fails.
constexpr const char* kChildTest = "ScenarioTest.TheChooseModeDialogOpensActiveOverTheMainWindow";

struct DisplayCase
{
    const char* name;
    // The script standing for Xvfb; "$real" is the real one.
    const char* script;
    bool passes;
    // What the child's output says (its failure message, or its summary).
    const char* said;
};

// Beyond the 20 s a start was once given.
const DisplayCase kDisplayCases[] = {
    {"slow", "sleep 25\nexec \"$real\" \"$@\"\n", true, "[  PASSED  ] 1 test."},
    {"ends", "echo 'no screen for you' >&2\nexit 1\n", false, "Xvfb ended without a display (exit code 1"},
    {"missing", "exit 127\n", false, "Xvfb could not be run (is it installed?"},
};

std::string ThisBinary()
{
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

class DisplayStartScenarioTest : public testing::TestWithParam<DisplayCase>
{
};

TEST_P(DisplayStartScenarioTest, ADisplayIsWaitedForOrItsTestFailsAndTheRunEnds)
{
    const DisplayCase& c = GetParam();
    const std::string real = RunTool({"sh", "-c", "command -v Xvfb"}).output;
    ASSERT_FALSE(real.empty()) << "no Xvfb (scripts/setup installs it)";
    CTempFolder folder;
    const std::string bin = folder.File("bin");
    fs::create_directories(bin);
    WriteFileText(bin + "/Xvfb", "#!/bin/sh\nreal=" + real.substr(0, real.find('\n')) + "\n" + c.script);
    fs::permissions(bin + "/Xvfb", fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    const CToolResult run =
        RunTool({"env", "PATH=" + bin + ":" + (path != nullptr ? path : "/usr/bin:/bin"), ThisBinary(),
                 std::string("--gtest_filter=") + kChildTest},
                600000);
    // A crash or a hang ends the child without its summary.
    ASSERT_GE(run.exitCode, 0) << "the run crashed or did not end by itself:\n" << run.output;
    EXPECT_EQ(run.exitCode, c.passes ? 0 : 1) << run.output;
    EXPECT_NE(run.output.find("[==========] 1 test from 1 test suite ran."), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(c.said), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Starts, DisplayStartScenarioTest, testing::ValuesIn(kDisplayCases),
                         [](const testing::TestParamInfo<DisplayCase>& info) { return std::string(info.param.name); });
}  // namespace
