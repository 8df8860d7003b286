#pragma once

// Paints what every window still owes before long work keeps the thread: a dialog that has just
// closed over the windows would otherwise stay drawn on them until the work ends.
void PaintWindowsNow();
