#pragma once

class wxKeyEvent;
class wxWindow;

// The arrows on a push button: Left and Right go to the neighbouring button of its row (the
// buttons of the same window beside it), Up and Down and the ends of the row leave the focus where
// it is. The toolkit's own arrow moves would drop the keyboard on the panel around the buttons,
// where no key gets it out. True when the key was an arrow on a button and is done with.
bool MoveAlongButtonRow(const wxKeyEvent& event);
