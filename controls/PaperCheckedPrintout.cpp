/*
 * Warns the user after a print cancelled for too-small paper.
 */
#include "controls/PaperCheckedPrintout.h"

#include "controls/PrintMessages.h"
#include "platform/MessageHook.h"

void TellWhenPaperWasTooSmall(PrintOutcome outcome, const wxPrintout& printout, PaperChosenIn chosenIn)
{
    const auto* checked = dynamic_cast<const CPaperCheckedPrintout*>(&printout);
    // Any other outcome, a printout of another type, or one whose page fit ends here without a
    // message.
    if (outcome != PrintOutcome::cancelled || checked == nullptr || !checked->WasPageTooSmall())
        return;
    const int message =
        chosenIn == PaperChosenIn::printDialog ? PrintMessage::kPaperTooSmallInDialog : PrintMessage::kPaperTooSmall;
    ShowMessage(message, MessageButtons::ok, MessageIcon::warning);
}
