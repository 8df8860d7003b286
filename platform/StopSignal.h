#pragma once

// A run with no one watching (the print switch) ended from outside, by SIGINT (Ctrl+C) or
// SIGTERM: the handler only notes the signal, and the run's long steps look at the note and end
// in order (the job they made taken off, their files removed) instead of dying half-way.

// From now on SIGINT and SIGTERM are noted instead of ending the program.
void CatchStopSignals();
// Whether one of them came since CatchStopSignals.
bool StopRequested();
// The signal's name ("SIGTERM"); empty when none came.
const char* StopSignalName();
