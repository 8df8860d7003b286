#include "controls/PaperCheckedPrintout.h"

#include "controls/PrintMessages.h"
#include "platform/MessageHook.h"

void TellWhenPaperWasTooSmall(PrintOutcome outcome, const wxPrintout& printout)
{
    const auto* checked = dynamic_cast<const CPaperCheckedPrintout*>(&printout);
    if (outcome == PrintOutcome::cancelled && checked != nullptr && checked->WasPageTooSmall())
        ShowMessage(PrintMessage::kPaperTooSmall, MessageButtons::ok, MessageIcon::warning);
}
