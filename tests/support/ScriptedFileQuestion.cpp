/*
 * Each Ask is recorded before it is answered, so questions asked after the queue ran out still
 * appear, answered with nullopt.
 */
#include "support/ScriptedFileQuestion.h"

CScriptedFileQuestion::CScriptedFileQuestion()
{
    m_previous = SetFileQuestionHook(this);
}

CScriptedFileQuestion::~CScriptedFileQuestion()
{
    SetFileQuestionHook(m_previous);
}

std::optional<std::string> CScriptedFileQuestion::Ask(const FileQuestion& question)
{
    m_questions.push_back(question);
    if (m_answers.empty())
        return std::nullopt;
    std::optional<std::string> answer = std::move(m_answers.front());
    m_answers.pop_front();
    return answer;
}
