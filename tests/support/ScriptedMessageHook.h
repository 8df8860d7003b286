#pragma once

#include <deque>
#include <initializer_list>
#include <vector>

#include "platform/MessageHook.h"

// Answers message boxes from a queue and records every request. Installs itself for its lifetime
// and puts back the hook it replaced. With the queue empty it answers the default button.
class CScriptedMessageHook : public CMessageHook
{
public:
    explicit CScriptedMessageHook(std::initializer_list<int> answers = {});
    ~CScriptedMessageHook() override;
    CScriptedMessageHook(const CScriptedMessageHook&) = delete;
    CScriptedMessageHook& operator=(const CScriptedMessageHook&) = delete;

    void QueueAnswer(int answer) { m_answers.push_back(answer); }
    const std::vector<MessageRequest>& GetRequests() const { return m_requests; }
    // Answers queued but not used.
    std::size_t GetUnusedAnswers() const { return m_answers.size(); }

    int Show(const MessageRequest& request) override;

private:
    std::deque<int> m_answers;
    std::vector<MessageRequest> m_requests;
    CMessageHook* m_previous = nullptr;
};
