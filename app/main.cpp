#include <cstdio>

#include "Element/Helpers.h"

int main()
{
    std::printf("Merovane %s\n%s\n", GetProductVersionText().c_str(), GetModuleDir().c_str());
    return 0;
}
