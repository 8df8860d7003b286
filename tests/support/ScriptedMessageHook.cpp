/*
 * Each Show is recorded, then answered from the queue's front in order, falling back to the
 * request's defaultAnswer once the queue is empty.
 */
#include "support/ScriptedMessageHook.h"

CScriptedMessageHook::CScriptedMessageHook(std::initializer_list<int> answers) : m_answers(answers)
{
    m_previous = SetMessageHook(this);
}

CScriptedMessageHook::~CScriptedMessageHook()
{
    SetMessageHook(m_previous);
}

int CScriptedMessageHook::Show(const MessageRequest& request)
{
    m_requests.push_back(request);
    if (m_answers.empty())
        return request.defaultAnswer;
    const int answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}
