#pragma once

#include <vector>

#include <wx/weakref.h>

class wxTopLevelWindow;

// While a long piece of work keeps every window from input behind its progress dialog, the
// toolkit drops a window's close (its title bar's button, the window manager's key) and the
// quit key (Ctrl+Q, 退出's key) as they come. Made before that dialog stands, this keeps them,
// and once it is gone and the windows take input again, they are carried out: the quit as the
// main window's 退出, each close as that window's own.
class CClosesDuringWork
{
public:
    CClosesDuringWork();
    ~CClosesDuringWork();
    CClosesDuringWork(const CClosesDuringWork&) = delete;
    CClosesDuringWork& operator=(const CClosesDuringWork&) = delete;

    // The quit key was pressed, in any window.
    void KeepQuit() { m_quit = true; }
    // A window kept from input was asked to close.
    void KeepClose(wxTopLevelWindow* window);

private:
    unsigned long m_deleteHook = 0;
    unsigned m_keySnooper = 0;
    bool m_quit = false;
    std::vector<wxWeakRef<wxTopLevelWindow>> m_closes;
};
