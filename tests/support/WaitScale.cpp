/*
 * Scales test wait limits by the build's factor, computing in 64 bits and capping at INT_MAX.
 */
#include "WaitScale.h"

#include <climits>

int WaitScale()
{
    return MEROVANE_WAIT_SCALE;
}

int ScaledLimit(int milliseconds)
{
    const long long scaled = static_cast<long long>(milliseconds) * WaitScale();
    return scaled > INT_MAX ? INT_MAX : static_cast<int>(scaled);
}
