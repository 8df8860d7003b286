#include "ChooseMode.h"

bool AnswerChooseMode(CScenarioSession& session, int rows)
{
    const auto dialog = session.WaitForWindow(kChooseModeTitle);
    if (!dialog)
        return false;
    if (session.ActiveWindow() != *dialog)
        session.Activate(*dialog);
    for (int row = 0; row < rows; ++row)
        session.Key("Down");
    session.Key(rows < 0 ? "Escape" : "Return");
    return session.WaitForNoWindow(kChooseModeTitle);
}
