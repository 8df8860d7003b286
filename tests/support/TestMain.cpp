#include <cstdio>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Each line a test prints is written as it ends: a test ended for time still shows how far
    // it got (a pipe or a file would otherwise hold the last lines back, and lose them).
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
