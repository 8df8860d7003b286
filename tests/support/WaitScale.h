#pragma once

// Programs built with the sanitizers run several times slower than the normal build. Every wait
// of the window and scenario tests multiplies its limit by this one factor, set by the build.
int WaitScale();
// The limit scaled for this build.
int ScaledLimit(int milliseconds);
