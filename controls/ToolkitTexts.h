#pragma once

// The toolkit's own texts (stock button captions, the print preview's bar, the parts of the print
// and page setup dialogs that wx makes) in Simplified Chinese from wx's catalogue, whatever the
// system's locale. False when the catalogue is not installed (the texts stay English).
bool UseChineseToolkitTexts();
