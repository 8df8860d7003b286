#pragma once

#include <memory>
#include <string>
#include <vector>

#include <wx/weakref.h>

class CMainFrame;
class CTaskDocManager;
class CUnattendedRun;
class wxDocument;
class wxFileConfig;

// Start-up and shut-down of the program, and the commands that belong to no task: File New
// (the choose-mode dialog), File Open, Settings and About. It is no wxApp: it runs inside
// whichever application object is there (the program's, or a test's).
class CAppShell
{
public:
    enum class StartResult
    {
        running,   // the main frame is shown and the program runs
        finished,  // the command line's work is done (printing): the program ends, no failure
        failed,    // start-up ended, or "-p" printed nothing (said on standard error): the program
                   // ends with a failure
    };

    // arguments: the command line after the program name. programDir: the folder of config.ini
    // and of relative catalogue paths, ending with '/'. settingsFile: where the recent files live.
    CAppShell(std::vector<std::string> arguments, std::string programDir, std::string settingsFile);
    ~CAppShell();
    CAppShell(const CAppShell&) = delete;
    CAppShell& operator=(const CAppShell&) = delete;

    // When it does not return running, the exit routine has run already.
    StartResult Start();
    // Closes the task windows (each modified task asks first) and the main frame, then runs the
    // exit routine. False, with everything still open, when a task was kept.
    bool Close();
    // The exit routine: the catalogue connection closes, config.ini is written to the program
    // folder, the recent files are stored. Runs once.
    void Exit();

    CMainFrame* GetMainFrame() const { return m_frame.get(); }
    // Nothing once the main frame, which keeps it, has gone.
    CTaskDocManager* GetDocManager() const { return m_frame ? m_manager : nullptr; }
    const std::string& GetProgramDir() const { return m_programDir; }
    std::string GetConfigPath() const { return m_programDir + "config.ini"; }

    // File New: the choose-mode dialog, then a new task of the chosen kind.
    void OnFileNew();
    // File Open: the file question, then the opening routine.
    void OnFileOpen();
    // Settings: the settings dialog; OK writes config.ini at once (63204 when it cannot).
    void OnSettings();
    void OnAppAbout();

private:
    struct CCommandLine
    {
        std::string fileName;  // the first name given; empty when none
        bool print = false;    // "-p"
    };
    CCommandLine ParseCommandLine() const;
    StartResult StartWith(const CCommandLine& commandLine);
    void LoadConfig();
    bool OpenDatabase();
    void BindCommands();
    // False, after saying why on standard error, when the printer's queue did not print the job.
    bool PrintAndClose(wxDocument& document, const std::string& fileName);
    // The pages drawn into a temporary PDF for the printer, handed to its queue and followed.
    bool PrintOnQueue(wxDocument& document, const std::string& fileName, const std::string& printer);
    // The print switch's file did not open: the file and why, on standard error.
    void SayOpenFailure(const std::string& fileName, std::size_t messagesBefore) const;
    // A start that ends before the frame is shown: the exit routine, then the frame goes.
    void EndStart();

    std::vector<std::string> m_arguments;
    std::string m_programDir;
    std::string m_settingsFile;
    std::unique_ptr<wxFileConfig> m_settings;
    // While the print switch starts the program: no box, no file question.
    std::unique_ptr<CUnattendedRun> m_unattended;
    CTaskDocManager* m_manager = nullptr;  // kept by the main frame
    wxWeakRef<CMainFrame> m_frame;
    bool m_started = false;
    bool m_exited = false;
    // config.ini is written back when it was read at the start, when the user changed a
    // setting, or when there is none (so the start question comes once); a file that is there
    // but could not be read is never replaced by the defaults. A print switch run writes no
    // settings at all (runs beside it keep theirs).
    bool m_configRead = false;
    bool m_settingsChanged = false;
    bool m_printSwitch = false;
};
