#pragma once

// Tells the user about the exception being handled, one that no command caught, so that only
// the command it ended is lost and the program goes on with its open tasks. Call it where an
// exception is current: inside a catch block, or from the toolkit's main-loop exception hook.
void ReportEscapedException();
