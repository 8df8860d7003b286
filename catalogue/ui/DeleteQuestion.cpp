/*
 * Builds a yes-or-no delete question from a string table entry and the given names, and reports
 * whether the answer was Yes.
 */
#include "catalogue/ui/DeleteQuestion.h"

#include "platform/MessageHook.h"
#include "platform/StringTable.h"
#include "presentation/PrintText.h"

bool AskDeleteQuestion(int stringId, const std::string& name, const std::string& secondName)
{
    MessageRequest request;
    // The names go in as arguments to the entry's text rather than becoming part of the format
    // itself.
    request.text = FormatPrintText(LoadResString(stringId), {name, secondName});
    request.stringId = stringId;
    request.buttons = MessageButtons::yesNo;
    request.icon = MessageIcon::information;
    // No is the default answer, so pressing Enter does not delete.
    request.defaultAnswer = IDNO;
    return ShowMessage(request) == IDYES;
}
