#include <cstdio>

int main()
{
    std::printf("Merovane\n");
    return 0;
}
