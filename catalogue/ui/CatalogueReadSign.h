#pragma once

#include <chrono>
#include <memory>

#include "catalogue/CatalogueHeld.h"
#include "catalogue/LoadProgress.h"
#include "catalogue/SharedRecords.h"
#include "controls/ClosesDuringWork.h"
#include "platform/BusyHook.h"

class wxProgressDialog;

// Shows the user that catalogue records are being read: the busy cursor over every window from
// the start, and once the read has taken a while a progress dialog (how much of the records is
// read), which takes no input and closes when the read ends. A window's close or the quit asked
// while it stands is carried out once it has gone.
class CCatalogueReadSign
{
public:
    // messageId: the string saying what is read.
    explicit CCatalogueReadSign(int messageId);
    ~CCatalogueReadSign();
    CCatalogueReadSign(const CCatalogueReadSign&) = delete;
    CCatalogueReadSign& operator=(const CCatalogueReadSign&) = delete;

    // What the read tells its progress to.
    CLoadProgress Progress();

private:
    void Show(double share);

    int m_messageId;
    CBusyScope m_busy;
    std::chrono::steady_clock::time_point m_start;
    std::chrono::steady_clock::time_point m_lastUpdate;
    // Gone after the dialog, when the windows take input again.
    std::unique_ptr<CClosesDuringWork> m_closes;
    std::unique_ptr<wxProgressDialog> m_dialog;
};

// Reads the shared list again now, showing the sign. A catalogue another program holds keeps
// the list as it was and is told (CCatalogueRead).
template <typename Table>
void ReadAgain(CSharedRecords<Table>& records, const void* reader, int messageId)
{
    const CCatalogueRead command(records.GetDatabase());
    CCatalogueReadSign sign(messageId);
    records.Read(sign.Progress(), reader);
}

// Reads the shared list when it must be (see CSharedRecords::NeedsRead), showing the sign; true
// when it read.
template <typename Table>
bool ReadWhenNeeded(CSharedRecords<Table>& records, const void* reader, int messageId)
{
    const CCatalogueRead command(records.GetDatabase());
    // Asking whether the list must be read asks the catalogue too: under the busy cursor.
    const CBusyScope busy;
    if (!records.NeedsRead())
        return false;
    ReadAgain(records, reader, messageId);
    return true;
}
