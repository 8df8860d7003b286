#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "Sha256.h"
#include "support/TempFolder.h"

// Every plan of a fixed set of benchmark runs must stay exactly as recorded: any change to the engine
// that moves, adds or drops one block or free space fails the run it touches. The digest covers only
// the plan lines (C, B, S) of the benchmark's dump; its timings are left out.
namespace
{
struct DigestRun
{
    const char* name;    // the test's name, the run's name in a failure
    const char* args;    // the benchmark's arguments; {br} is the folder of the standard instances
    const char* digest;  // SHA-256 of the run's plan lines, recorded from the engine as it was
};

const DigestRun kRuns[] = {
    {"br1_first3_level1", "br {br}/thpack1.txt --first 3 --level 1",
     "65c8d57bc18f14c594a43fdaab6c3a94da940893d32bce2842eebe0105cf8f1e"},
    {"br1_first3_level2", "br {br}/thpack1.txt --first 3 --level 2",
     "ee35799dc78514b013b4497aa63d74d4a1225a07c84e4be960814460001d212b"},
    {"br1_first3_level3", "br {br}/thpack1.txt --first 3 --level 3",
     "ee35799dc78514b013b4497aa63d74d4a1225a07c84e4be960814460001d212b"},
    {"br7_first3_level1", "br {br}/thpack7.txt --first 3 --level 1",
     "45fbba4e57808fb0765fce51405813ff76bdbea11d9edc181c01d874cb47c67a"},
    {"br7_first3_level2", "br {br}/thpack7.txt --first 3 --level 2",
     "33b3622843fe5d51de03292fdd07743adc698494e39f19296ff83df1fcc47935"},
    {"br7_first3_level3", "br {br}/thpack7.txt --first 3 --level 3",
     "b6114b396a86f8f13833769183314e1bbbfe52c343b45f95878e975a1656d586"},
    {"single_level1", "single --level 1",
     "f092b79c5eca425347fcc8254612970e659f208f4344c04726a1cf36b48d5a27"},
    {"single_level2", "single --level 2",
     "8581735d26abc338883138efa0f051c5ffdc9381d8222305df865e7f961af5db"},
    {"walls_level1", "walls --level 1",
     "76503ad5366561ff0b776b34d9b2f2e0a0622e15179145391f4ee3a2e60d9424"},
    {"walls_level2", "walls --level 2",
     "2b047c210af708124fda605fabddbbb45bd16cb9f5775fb53a89aab91b2d718f"},
    {"mixed_level1", "mixed --level 1",
     "76b251dfaefb250164e2ae0ad45f0f8b756498a598751a172cec056e3dbe1472"},
    {"mixed_level2", "mixed --level 2",
     "4418a0d3e1b7de251ad1957ff92042abc31e786bf83dd6d0867c6828df7d72db"},
    {"solve_samples_level1", "solve --level 1",
     "368702408f66396a29a8b5525875cc608882f108b26b3dde234618bf9a8b19e7"},
};

// The benchmark program is built beside the test programs.
std::filesystem::path BenchProgram()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "merovane-bench";
}

std::filesystem::path Repository()
{
    return MEROVANE_SOURCE_DIR;
}

// The standard instances sit beside the repository, in shared/bench-data/br.
std::filesystem::path StandardInstances()
{
    return Repository().parent_path() / "shared" / "bench-data" / "br";
}

std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string CommandFor(const DigestRun& run)
{
    std::string args = run.args;
    const std::string marker = "{br}";
    if (const std::size_t at = args.find(marker); at != std::string::npos)
        args.replace(at, marker.size(), Quoted(StandardInstances().string()));
    return Quoted(BenchProgram().string()) + " " + args + " --dump";
}

struct RunOutput
{
    std::string planLines;
    int exitCode = -1;
};

RunOutput RunBench(const std::string& command)
{
    RunOutput output;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return output;
    std::string line;
    for (int c = std::fgetc(pipe); c != EOF; c = std::fgetc(pipe))
    {
        line += static_cast<char>(c);
        if (c != '\n')
            continue;
        if (line.size() > 2 && (line[0] == 'C' || line[0] == 'B' || line[0] == 'S') && line[1] == ' ')
            output.planLines += line;
        line.clear();
    }
    const int status = pclose(pipe);
    output.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return output;
}

class PlanDigest : public testing::TestWithParam<DigestRun>
{
};

TEST_P(PlanDigest, PlansStayAsRecorded)
{
    const DigestRun& run = GetParam();
    ASSERT_TRUE(std::filesystem::exists(BenchProgram())) << "no benchmark program at " << BenchProgram();
    ASSERT_TRUE(std::filesystem::is_directory(StandardInstances()))
        << "no standard instances at " << StandardInstances();
    const std::string command = CommandFor(run);
    const RunOutput output = RunBench(command);
    ASSERT_EQ(output.exitCode, 0) << command;
    ASSERT_FALSE(output.planLines.empty()) << command << " printed no plan";
    EXPECT_EQ(Sha256Hex(output.planLines), run.digest) << "the plans of " << run.name << " changed: " << command;
}

INSTANTIATE_TEST_SUITE_P(Runs, PlanDigest, testing::ValuesIn(kRuns),
                         [](const testing::TestParamInfo<DigestRun>& info) { return std::string(info.param.name); });

std::string FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The solve run makes its sample tasks afresh from fixed seeds: whichever compiler built the
// benchmark, they must be byte for byte the files recorded in bench/tasks, or its digest means
// nothing (a compiler is free to evaluate a call's arguments in any order).
TEST(SampleTasks, AreTheRecordedFiles)
{
    ASSERT_TRUE(std::filesystem::exists(BenchProgram())) << "no benchmark program at " << BenchProgram();
    const CTempFolder folder;
    const std::string command =
        Quoted(BenchProgram().string()) + " solve --no-solve --save " + Quoted(folder.File("sample.pvf"));
    ASSERT_EQ(RunBench(command).exitCode, 0) << command;
    int compared = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Repository() / "bench" / "tasks"))
    {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with("sample-"))
            continue;
        const std::filesystem::path made = std::filesystem::path(folder.Path()) / name;
        ASSERT_TRUE(std::filesystem::exists(made)) << "the benchmark made no " << name;
        EXPECT_TRUE(FileBytes(made) == FileBytes(entry.path())) << name << " differs from the recorded file";
        ++compared;
    }
    EXPECT_EQ(compared, 6);
}

// The digest itself, on the standard test vectors and on messages whose padding needs one or two chunks.
TEST(Sha256, MatchesKnownDigests)
{
    struct Case
    {
        std::string text;
        const char* digest;
    };
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Sha256Hex(c.text), c.digest) << "length " << c.text.size();
}
}  // namespace
