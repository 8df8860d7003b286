#pragma once

#include <string>
#include <vector>

#include "tasks/TrayIcon.h"

// Records what a CTrayIcon asks of the notification area.
class CRecordingTraySink : public CTrayIconSink
{
public:
    struct Call
    {
        std::string what;  // "add", "modify", "tip", "delete"
        int iconId = 0;
        std::string tip;
    };

    bool Add(int iconId, const std::string& tip) override { return Record({"add", iconId, tip}); }
    bool Modify(int iconId, const std::string& tip) override { return Record({"modify", iconId, tip}); }
    // ModifyTip and Delete carry no icon id, so their Call records 0.
    bool ModifyTip(const std::string& tip) override { return Record({"tip", 0, tip}); }
    bool Delete() override { return Record({"delete", 0, {}}); }
    void SetTimer(int timerId, int milliseconds) override { timers.push_back({timerId, milliseconds}); }
    void KillTimer(int) override { ++timerKills; }

    int Count(const std::string& what) const
    {
        int count = 0;
        for (const Call& call : calls)
            count += call.what == what;
        return count;
    }

    std::vector<Call> calls;
    std::vector<std::pair<int, int>> timers;  // id, milliseconds
    int timerKills = 0;

private:
    bool Record(Call call)
    {
        calls.push_back(std::move(call));
        return true;
    }
};
