#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "AccessibleControls.h"
#include "ChildProcess.h"
#include "support/TempFolder.h"

struct _XDisplay;

// An X window id.
using WindowId = unsigned long;

struct CRgb
{
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const CRgb&) const = default;
};

struct CScreenPoint
{
    int x = 0;
    int y = 0;
};

// The bound on the program's start and its first window, and so on any window's coming: on a
// loaded machine the start alone has taken over a minute and the first window over two.
constexpr int kProgramStartLimit = 300000;

// Lets the condition be polled until it holds; false when it did not within the limit. Every
// limit here and in the session's waits is scaled for the build (see support/WaitScale.h): the
// limits are there to end a wait that will never succeed, not to time the program.
bool WaitUntil(const std::function<bool()>& condition, int limitMilliseconds = 30000);

// One run of the real program as a user meets it: a display of its own (Xvfb on a display number
// it picks), openbox managing the windows, a session bus on which GTK publishes the program's
// controls, and the program linked into a folder of its own beside config.ini and a copy of the
// catalogue, with its own HOME. It is driven by real X input (xdotool) and looked at through
// screenshots. Ending the session ends everything it started, and only that. The folder of a
// failed test stays for a look (its standard error, its screenshots).
class CScenarioSession
{
public:
    CScenarioSession();
    ~CScenarioSession();
    CScenarioSession(const CScenarioSession&) = delete;
    CScenarioSession& operator=(const CScenarioSession&) = delete;

    // The size of the display the next Start makes: 1280 x 1024 unless asked otherwise.
    void UseScreen(int width, int height)
    {
        m_screenWidth = width;
        m_screenHeight = height;
    }

    // Starts the display, then the program with these arguments. False (with a test failure
    // saying why) when something cannot be started.
    bool Start(const std::vector<std::string>& arguments = {});
    // Starts as Start does, with spoil run once the program's folder (config.ini, the starter
    // catalogue) and its temporary folder are made and before the program starts: a start on a
    // catalogue that is not right, or a watch on the temporary folder.
    bool StartSpoiled(const std::function<void()>& spoil, const std::vector<std::string>& arguments = {});
    // Ends the program (killed: it saves nothing and asks nothing) and the display.
    void Stop();

    // The session's folder and a file in it; the program's copy of the catalogue.
    std::string File(const std::string& name) const { return m_folder + "/" + name; }
    std::string CataloguePath() const { return File("bin/Palvoriant.MDB"); }

    // Top-level windows by their exact title. The default limit lets a loaded machine start the
    // program and show its first window.
    std::optional<WindowId> WaitForWindow(const std::string& title, int limitMilliseconds = kProgramStartLimit);
    bool WaitForNoWindow(const std::string& title, int limitMilliseconds = 30000);
    WindowId ActiveWindow();
    // Asks the window manager to activate the window and waits until it is.
    void Activate(WindowId window);
    // Asks the window manager to close the window, as its title bar's close button does.
    void AskToClose(WindowId window);
    std::string TitleOf(WindowId window);
    // The window's own area on the screen (without the window manager's frame).
    CScreenRect RectOf(WindowId window);
    // Where the window shows once two reads agree (a window just mapped may still be moved or sized).
    CScreenRect SettledRectOf(WindowId window);
    // The managed windows, bottom to top.
    std::vector<WindowId> Stacking();
    // Where the toolkit's tool tip windows show on the screen now (they are not managed).
    std::vector<CScreenRect> ShownToolTips();
    // The names of the window's _NET_WM_STATE atoms.
    std::vector<std::string> StateOf(WindowId window);
    // The height of the frame's title bar above the window.
    int TitleBarHeight(WindowId window);

    // The controls of the program's window with this title (the accessibility bus).
    std::vector<CControl> Controls(const std::string& windowTitle);
    // Waits for a control to be on the screen.
    std::optional<CControl> WaitForControl(const std::string& windowTitle, const std::string& role,
                                           const std::string& name, int limitMilliseconds = 30000);
    // The task's tree, the leftmost scroll pane of the task window, once the window and its menu
    // are there.
    std::optional<CControl> WaitForTaskTree(const std::string& taskTitle);
    // Shows the plan page (装柜方案, the tree's last item) of the task window with this title, the
    // task's file named on its tab. The tree tells nothing on the accessibility bus: a click on its
    // empty part below the items gives it the keys. True once the page's slider shows.
    bool ShowPlanPage(const std::string& taskTitle, const std::string& taskFile);
    // 求解 chosen from the menu bar of the task window with this title (F10 opens its first menu,
    // Right the next one). True once the menu item was there to choose.
    bool ChooseSolveFromTheMenuBar(const std::string& taskTitle);
    // True once the report page of the task window with this title shows its 打印预览 button.
    bool WaitForReport(const std::string& taskTitle);
    // The titles of the program's top-level windows.
    std::vector<std::string> WindowNames();
    // The name of the window that shows such a control, once one does; nothing after the limit.
    std::optional<std::string> WaitForWindowWith(const std::string& role, const std::string& name,
                                                 int limitMilliseconds = 30000);

    // Real input: xdotool key names separated by blanks ("ctrl+o", "Return"), typed text, clicks.
    void Key(const std::string& keys);
    void Type(const std::string& text);
    void MoveTo(int x, int y);
    void Click(int x, int y, int count = 1);
    void Click(const CControl& control) { Click(control.rect.CentreX(), control.rect.CentreY()); }

    // The screen as it is now.
    CRgb PixelAt(int x, int y);
    // The middle of the pixels of this colour in the area; nothing when there are none.
    std::optional<CScreenPoint> FindColour(const CScreenRect& area, CRgb colour);
    // A digest of what the screen shows, to see it change.
    std::size_t ScreenDigest();
    // A digest of what this area of the screen shows, to see it change or come back.
    std::size_t AreaDigest(const CScreenRect& area);
    // Writes the screen as "NN-step.png" into the session's pictures folder ($MEROVANE_SHOTS/
    // scenario/<test> when that is set, else the session folder).
    void Shot(const std::string& step);
    // What a failed test leaves for a look: a shot "at-failure" and each window's controls, printed.
    void ShowFailedScene();

    std::string StandardError() const;
    // Lines of the program's standard error that a quiet run has none of: toolkit criticals,
    // assertions, wx debug output.
    std::vector<std::string> NoisyLines() const;

    // The program's temporary folder (its TMPDIR) while a start made it; empty before.
    std::string TemporaryFolder() const;
    // Sends the signal to the program alone, as a user's kill or Ctrl+C does.
    void SignalProgram(int signal) const;

    // Waits for the program to end by itself (a command-line run): its exit code, or nothing
    // when it still runs after the limit.
    std::optional<int> WaitForProgramEnd(int limitMilliseconds);

private:
    bool StartDisplay();
    bool StartProgram(const std::vector<std::string>& arguments, const std::function<void()>& spoil = {});
    std::optional<std::vector<unsigned long>> WindowProperty(const char* name, WindowId window = 0);

    int m_screenWidth = 1280;
    int m_screenHeight = 1024;
    std::string m_testName;
    std::string m_folder;
    // The program's runtime and temporary folder, while it runs.
    std::optional<CTempFolder> m_runtimeFolder;
    std::string m_shots;
    int m_shotCount = 0;
    CChildProcess m_xvfb;
    CChildProcess m_windowManager;
    CChildProcess m_program;
    _XDisplay* m_display = nullptr;
    // Whether the accessibility bus could be asked.
    bool m_busConnected = false;
};
