#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/FileQuestion.h"

// Answers file questions from a queue (nullopt is a Cancel) and records every question. Installs
// itself for its lifetime and puts back the hook it replaced. With the queue empty it cancels.
class CScriptedFileQuestion : public CFileQuestionHook
{
public:
    CScriptedFileQuestion();
    ~CScriptedFileQuestion() override;
    CScriptedFileQuestion(const CScriptedFileQuestion&) = delete;
    CScriptedFileQuestion& operator=(const CScriptedFileQuestion&) = delete;

    void QueueAnswer(std::optional<std::string> path) { m_answers.push_back(std::move(path)); }
    const std::vector<FileQuestion>& GetQuestions() const { return m_questions; }

    std::optional<std::string> Ask(const FileQuestion& question) override;

private:
    std::deque<std::optional<std::string>> m_answers;
    std::vector<FileQuestion> m_questions;
    CFileQuestionHook* m_previous = nullptr;
};
