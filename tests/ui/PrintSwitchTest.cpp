// The program itself, started with "-p" and a task file on a machine without a printer.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "support/TempFolder.h"

namespace
{
std::string ReadWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(PrintSwitch, WithoutAPrinterItSaysSoOnStandardErrorAndFails)
{
    CTempFolder home;
    // GTK offers printers from the back ends its settings name: the file back end alone has
    // none that prints on paper.
    std::filesystem::create_directories(home.File("config/gtk-3.0"));
    std::ofstream(home.File("config/gtk-3.0/settings.ini")) << "[Settings]\ngtk-print-backends=file\n";
    const std::string task = home.File("task.pvf");
    std::filesystem::copy_file(std::string(MEROVANE_SOURCE_DIR) + "/bench/tasks/sample-mbmc-one.pvf", task);
    const std::string errors = home.File("stderr.txt");

    const std::string command = "cd '" + home.Path() + "' && HOME='" + home.Path() + "' XDG_CONFIG_HOME='" +
                                home.File("config") + "' LANG=C LC_ALL= timeout 120 '" + MEROVANE_PROGRAM +
                                "' -p '" + task + "' > /dev/null 2> '" + errors + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    const int code = WEXITSTATUS(status);
    EXPECT_NE(code, 0);
    EXPECT_NE(code, 124) << "it ended by itself";
    const std::string said = ReadWhole(errors);
    EXPECT_NE(said.find("没有可用的打印机"), std::string::npos) << said;
}
}  // namespace
