/*
 * Runs the real program for scenario tests, giving each session a folder of its own. Start or
 * StartSpoiled brings up an Xvfb display, joins a session bus shared by the whole process and
 * starts openbox. It then starts the program from a private copy with its own config.ini,
 * catalogue and runtime folder. Input goes through xdotool, and Drive turns a non-zero exit into a
 * test failure. Windows, properties and pixels are read through the Xlib connection in m_display,
 * and the accessibility readers stay empty until the bus is joined. Stop, which the destructor
 * also runs, ends the program before the window manager and the display, and the folder stays only
 * when the test failed.
 */
#include "ScenarioSession.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <thread>

#include <gtest/gtest.h>
#include <fcntl.h>
#include <png.h>
#include <unistd.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "catalogue/SqlScript.h"
#include "support/CatalogueFixtures.h"
#include "support/FileBytesFixtures.h"
#include "support/WaitScale.h"

namespace fs = std::filesystem;

namespace
{
// How long the display, the session bus and the window manager may take to start: a limit that
// ends a start that will never succeed, far beyond what a loaded machine takes.
constexpr int kDisplayStartLimit = 120000;

// Suite and test name joined by a dot; outside a running test it is "scenario", so the session
// folder still gets a name.
std::string TestName()
{
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    return info != nullptr ? std::string(info->test_suite_name()) + "." + info->name() : std::string("scenario");
}

// With no running test this answers failed, so a session ended outside a test keeps its folder.
bool TestFailed()
{
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    return info == nullptr || info->result()->Failed();
}

// The harness looks at windows of other processes (tool tips, menus, dialogs), which may go between
// a listing and a look: such a look answers nothing instead of ending the test process, as Xlib's
// own handler would.
int IgnoreVanishedWindow(Display*, XErrorEvent* error)
{
    // These three codes come from windows that went between a listing and a look; any other X
    // error is reported as a test failure but still does not end the process.
    if (error->error_code != BadWindow && error->error_code != BadDrawable && error->error_code != BadMatch)
        ADD_FAILURE() << "X error " << static_cast<int>(error->error_code) << " on request "
                      << static_cast<int>(error->request_code);
    return 0;
}

// A title as a whole-title pattern for xdotool's search.
std::string ExactPattern(const std::string& title)
{
    // Each regex-special character gets a backslash and the pattern is anchored at both ends:
    // "Merovane - sample.pvf" becomes "^Merovane - sample\.pvf$", so a longer title that merely
    // contains it does not match.
    std::string pattern = "^";
    for (char c : title)
    {
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos)
            pattern += '\\';
        pattern += c;
    }
    return pattern + "$";
}

// Runs a tool that acts on the display (input); a failure fails the test.
void Drive(const std::vector<std::string>& argv, int limitMilliseconds = 30000)
{
    const CToolResult result = RunTool(argv, limitMilliseconds);
    // A non-zero exit only adds a failure and the test goes on; the whole command line is printed
    // so the failing step can be told.
    if (result.exitCode != 0)
    {
        std::string command;
        for (const std::string& word : argv)
            command += word + " ";
        ADD_FAILURE() << "failed: " << command;
    }
}

std::vector<WindowId> ParseIds(const std::string& output)
{
    std::vector<WindowId> ids;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
    {
        // One decimal window id per line of xdotool's output; blank lines, such as a trailing one,
        // are skipped.
        if (!line.empty())
            ids.push_back(std::stoul(line));
    }
    return ids;
}
// The session bus of the test process, started once: the accessibility client cannot connect
// again once it was connected, so every session of the process shares it (a process runs its
// sessions one after the other). It ends with the process, and with it what it started.
//
// The accessibility bus it starts is named to this process and to the programs it starts
// (AT_SPI_BUS_ADDRESS) and knows no display: a bus launcher that knows one publishes its bus on
// that display's root window, where a program of another session (of this or another test
// process, once the display number is taken again) would find it and talk to the wrong bus.
class CSessionBus
{
public:
    bool Connect()
    {
        // Once connected, later sessions get true without starting anything; a failed start leaves
        // it unconnected, so the next call goes through the start again.
        if (m_connected)
            return true;
        // An empty path means the temporary folder could not be made, leaving no HOME and no log
        // for the bus.
        if (m_folder.Path().empty())
            return false;
        const std::string address = m_process.StartForLine(
            {"dbus-daemon", "--session", "--nofork", "--print-address={fd}"},
            {"HOME=" + m_folder.Path(), "DISPLAY", "AT_SPI_BUS_ADDRESS"}, m_folder.File("bus.log"),
            kDisplayStartLimit);
        // An empty line means dbus-daemon printed no address within the limit.
        if (address.empty())
        {
            ADD_FAILURE() << "the session bus did not start (dbus-daemon)";
            return false;
        }
        // Set in this process's environment so the dbus-send below reaches this bus.
        setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
        // The reply to GetAddress is the accessibility bus's address, printed as literal text.
        std::string accessibility = RunTool({"dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus",
                                             "/org/a11y/bus", "org.a11y.Bus.GetAddress"},
                                             kDisplayStartLimit)
                                        .output;
        // The literal reply is padded: trailing whitespace, the newline included, and leading
        // spaces or tabs are cut to leave the bare address; nothing left means no accessibility
        // bus.
        while (!accessibility.empty() && std::isspace(static_cast<unsigned char>(accessibility.back())))
            accessibility.pop_back();
        accessibility.erase(0, accessibility.find_first_not_of(" \t"));
        if (accessibility.empty())
        {
            ADD_FAILURE() << "the accessibility bus did not start (at-spi-bus-launcher)";
            return false;
        }
        setenv("AT_SPI_BUS_ADDRESS", accessibility.c_str(), 1);
        m_connected = true;
        return true;
    }

private:
    // Declared first, so it goes after the bus has ended.
    CTempFolder m_folder;
    CChildProcess m_process;
    bool m_connected = false;
};

bool ConnectSessionBus()
{
    // A function-local static, made on the first call and ended only at process exit, so the bus
    // outlives every session.
    static CSessionBus bus;
    return bus.Connect();
}

// Why Xvfb named no display: it could not be run, it ended, or it is still starting.
std::string WhyNoDisplay(CChildProcess& xvfb, const std::string& log)
{
    if (!xvfb.IsStarted())
        return "Xvfb could not be started (no process)";
    // Its end closed the line it was to write: a moment to see it end.
    const std::optional<int> ended = xvfb.WaitForEnd(ScaledLimit(5000));
    // Still running after the short wait, so Xvfb is starting too slowly; the message gives the
    // whole scaled limit in seconds.
    if (!ended)
        return "Xvfb named no display within " + std::to_string(ScaledLimit(kDisplayStartLimit) / 1000) +
               " s (see " + log + ")";
    // Exit code 127 is read as the executable not being found or runnable.
    if (*ended == 127)
        return "Xvfb could not be run (is it installed? scripts/setup installs it)";
    return "Xvfb ended without a display (exit code " + std::to_string(*ended) + ", see " + log + ")";
}

// The part of the area that is on the screen: X refuses to read pixels beyond its edges, and a
// window being moved or resized can stand partly off it.
CScreenRect OnScreen(const CScreenRect& area, int screenWidth, int screenHeight)
{
    // Clamps left and top to 0 and the far edges to the screen's size. An area wholly off the
    // screen gives an empty rect, which callers read as nothing to look at.
    const int left = std::max(0, area.x);
    const int top = std::max(0, area.y);
    const int width = std::min(screenWidth, area.Right()) - left;
    const int height = std::min(screenHeight, area.Bottom()) - top;
    if (width <= 0 || height <= 0)
        return {};
    return {left, top, width, height};
}
}  // namespace

bool WaitUntil(const std::function<bool()>& condition, int limitMilliseconds)
{
    // The condition is checked before the clock, so even a limit that has already run out gets one
    // check. Between checks the loop sleeps 50 ms, so an unscaled 1000 ms limit allows about 20
    // checks, plus the time each check takes.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ScaledLimit(limitMilliseconds));
    for (;;)
    {
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

namespace
{
// Sessions alive now: a test may run two programs at once, each in a folder of its own.
int g_sessionsAlive = 0;
}  // namespace

CScenarioSession::CScenarioSession() : m_testName(TestName())
{
    // The first session alive gets no suffix and the second gets "-2": in process 4242 of test
    // A.b, these are A.b-4242 and A.b-4242-2.
    const std::string second = g_sessionsAlive > 0 ? "-" + std::to_string(g_sessionsAlive + 1) : std::string();
    ++g_sessionsAlive;
    m_folder = std::string(MEROVANE_SCENARIO_ROOT) + "/" + m_testName + "-" + std::to_string(getpid()) + second;
    // A folder left by an earlier run with the same name is removed before the new one is made.
    fs::remove_all(m_folder);
    fs::create_directories(m_folder + "/home");
    fs::create_directories(m_folder + "/bin");
    // A non-empty MEROVANE_SHOTS sends the shots to a folder outside the session folder, so they
    // outlast a passing test's clean-up; otherwise they go inside the session folder.
    const char* shots = std::getenv("MEROVANE_SHOTS");
    m_shots = shots != nullptr && *shots != '\0' ? std::string(shots) + "/scenario/" + m_testName + second
                                                 : m_folder + "/shots";
    fs::remove_all(m_shots);
    fs::create_directories(m_shots);
}

CScenarioSession::~CScenarioSession()
{
    --g_sessionsAlive;
    // The program, window manager and display end before the folder they write into is removed or
    // kept.
    Stop();
    if (TestFailed())
        std::fprintf(stderr, "The session's folder stays for a look: %s\n", m_folder.c_str());
    else
        fs::remove_all(m_folder);
}

bool CScenarioSession::Start(const std::vector<std::string>& arguments)
{
    // The display must come first, because StartDisplay sets DISPLAY and the bus address that the
    // program started next relies on.
    return StartDisplay() && StartProgram(arguments);
}

bool CScenarioSession::StartDisplay()
{
    // Xvfb picks a free display number and tells it: sessions run side by side.
    const std::string screen = std::to_string(m_screenWidth) + "x" + std::to_string(m_screenHeight) + "x24";
    // A loaded machine has been seen to take 23 s before Xvfb named its display.
    const std::string number = m_xvfb.StartForLine(
        {"Xvfb", "-displayfd", "{fd}", "-screen", "0", screen, "-nolisten", "tcp"}, {}, File("xvfb.log"),
        kDisplayStartLimit);
    // An empty answer means no display number came within the limit or Xvfb ended. WhyNoDisplay
    // runs before Stop because it waits on the process.
    if (number.empty())
    {
        ADD_FAILURE() << WhyNoDisplay(m_xvfb, File("xvfb.log"));
        m_xvfb.Stop();
        return false;
    }
    // A line "5" gives ":5", set as DISPLAY so the tools, openbox and the program all use this
    // display.
    const std::string display = ":" + number;
    setenv("DISPLAY", display.c_str(), 1);
    // The open is retried until it succeeds or the limit passes; the connection is kept in
    // m_display for every Xlib read.
    if (!WaitUntil([&] { return (m_display = XOpenDisplay(display.c_str())) != nullptr; }, kDisplayStartLimit))
    {
        ADD_FAILURE() << "cannot connect to the display " << display << " (see " << File("xvfb.log") << ")";
        return false;
    }
    // Set process-wide once a connection exists, before any look at other processes' windows.
    XSetErrorHandler(IgnoreVanishedWindow);

    if (!ConnectSessionBus())
        return false;
    // Controls and WindowNames answer empty until this is set.
    m_busConnected = true;

    if (!m_windowManager.Start({"openbox"}, {"HOME=" + File("home")}, File("openbox.log")))
    {
        ADD_FAILURE() << "openbox could not be started (is it installed? scripts/setup installs it)";
        return false;
    }
    // An EWMH window manager sets _NET_SUPPORTING_WM_CHECK on the root window. Its presence means
    // openbox has taken the display, so maximising and frame extents work from here on.
    if (!WaitUntil([&] { return WindowProperty("_NET_SUPPORTING_WM_CHECK").has_value(); }, kDisplayStartLimit))
    {
        ADD_FAILURE() << "openbox did not take the display within " << ScaledLimit(kDisplayStartLimit) / 1000
                      << " s (see " << File("openbox.log") << ")";
        return false;
    }
    return true;
}

bool CScenarioSession::StartProgram(const std::vector<std::string>& arguments, const std::function<void()>& spoil)
{
    // The program's folder holds config.ini and the catalogue it names, and config.ini is
    // written back at exit: each session has its own folder, with the program linked into it, the
    // default config.ini and a starter catalogue of its own.
    const fs::path program(MEROVANE_PROGRAM);
    const fs::path bin(File("bin"));
    std::error_code linked;
    // A hard link avoids a copy; if it fails, for example across file systems, the program is
    // copied instead, over any earlier copy.
    fs::create_hard_link(program, bin / "merovane", linked);
    if (linked)
        fs::copy_file(program, bin / "merovane", fs::copy_options::overwrite_existing);
    // Written fresh on every start with CRLF line ends, because the program writes config.ini back
    // when it exits.
    std::ofstream(bin / "config.ini", std::ios::binary)
        << "[Main]\r\nDBPath=Palvoriant.MDB\r\n\r\n[Algorithm]\r\nMaxBlockSingleBox=-1\r\nComputeLevel=1\r\n";
    std::string error;
    // The catalogue is built from the schema script and then the starter script; any error ends
    // the start as a failure.
    if (!CreateCatalogueFile(CataloguePath(), {SchemaScript(), StarterScript()}, error))
    {
        ADD_FAILURE() << "cannot make the starter catalogue: " << error;
        return false;
    }
    // The toolkit puts sockets in the runtime folder, whose path must stay short; the program's
    // temporary files go there too, and go with it.
    const std::string& runtime = m_runtimeFolder.emplace().Path();
    // emplace replaces the runtime folder of any earlier start with a new one; an empty path means
    // it could not be made.
    if (runtime.empty())
        return false;
    // spoil runs after the program copy, config.ini, catalogue and runtime folder are in place and
    // before the program starts, so a test can damage any of them.
    if (spoil)
        spoil();
    std::vector<std::string> argv{(bin / "merovane").string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const std::string home = File("home");
    // HOME and every XDG folder point into the session's home, and TMPDIR into the runtime folder.
    // GSETTINGS_BACKEND=memory keeps settings off disk, and NO_AT_BRIDGE=0 leaves the toolkit's
    // accessibility bridge on for Controls. Standard error goes to stderr.txt, which StandardError
    // reads.
    if (!m_program.Start(argv,
                         {"HOME=" + home, "XDG_CONFIG_HOME=" + home + "/.config", "XDG_CACHE_HOME=" + home + "/.cache",
                          "XDG_DATA_HOME=" + home + "/.local/share", "XDG_RUNTIME_DIR=" + runtime, "TMPDIR=" + runtime,
                          "GSETTINGS_BACKEND=memory", "NO_AT_BRIDGE=0"},
                         File("stderr.txt"), -1, home))
    {
        ADD_FAILURE() << "cannot start " << argv[0];
        return false;
    }
    return true;
}

void CScenarioSession::Stop()
{
    m_program.Stop();
    m_windowManager.Stop();
    // m_display is cleared so a second Stop, such as the destructor's after an explicit one, does
    // not close it again.
    if (m_display != nullptr)
    {
        XCloseDisplay(m_display);
        m_display = nullptr;
    }
    m_xvfb.Stop();
    // The runtime folder, holding the program's sockets and temporary files, goes only after the
    // program has ended.
    m_runtimeFolder.reset();
}

std::optional<WindowId> CScenarioSession::WaitForWindow(const std::string& title, int limitMilliseconds)
{
    // Asked again and again rather than with --sync: a search meeting a window that goes away
    // under it gives up.
    std::vector<WindowId> ids;
    WaitUntil(
        [&] {
            ids = ParseIds(RunTool({"xdotool", "search", "--onlyvisible", "--name", ExactPattern(title)}).output);
            return !ids.empty();
        },
        limitMilliseconds);
    if (ids.empty())
        return std::nullopt;
    // With several visible windows of that exact title, the first id xdotool lists is answered.
    return ids.front();
}

bool CScenarioSession::WaitForNoWindow(const std::string& title, int limitMilliseconds)
{
    // xdotool's search ends with 1 when it finds nothing.
    return WaitUntil(
        [&] {
            const CToolResult found = RunTool({"xdotool", "search", "--onlyvisible", "--name", ExactPattern(title)});
            // Gone means xdotool ended with 1 and listed nothing; any other exit, such as a
            // failure to reach the display, does not count as gone.
            return found.exitCode == 1 && ParseIds(found.output).empty();
        },
        limitMilliseconds);
}

WindowId CScenarioSession::ActiveWindow()
{
    const std::vector<WindowId> ids = ParseIds(RunTool({"xdotool", "getactivewindow"}).output);
    // 0 when xdotool names no active window.
    return ids.empty() ? 0 : ids.front();
}

void CScenarioSession::Activate(WindowId window)
{
    Drive({"xdotool", "windowactivate", "--sync", std::to_string(window)});
}

void CScenarioSession::AskToClose(WindowId window)
{
    if (m_display == nullptr)
        return;
    // An EWMH _NET_CLOSE_WINDOW request sent to the root window with the substructure masks. The
    // window manager receives it and asks the window to close, as its close button would.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(m_display, "_NET_CLOSE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = CurrentTime;
    event.xclient.data.l[1] = 2;  // from a pager: the user's own wish
    XSendEvent(m_display, DefaultRootWindow(m_display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
    // Flushed at once, because nothing waits for a reply that would send the queued request.
    XFlush(m_display);
}

std::string CScenarioSession::TitleOf(WindowId window)
{
    std::string title = RunTool({"xdotool", "getwindowname", std::to_string(window)}).output;
    // getwindowname ends its output with a newline, cut here so the title compares equal to the
    // set one.
    while (!title.empty() && title.back() == '\n')
        title.pop_back();
    return title;
}

CScreenRect CScenarioSession::SettledRectOf(WindowId window)
{
    CScreenRect shown;
    // Settled means two reads in a row give the same non-empty rect. The first read compares
    // against an empty rect, so at least two reads are made. If the window never settles within
    // the wait, the last read is answered anyway.
    WaitUntil([&] {
        const CScreenRect before = shown;
        shown = RectOf(window);
        return !shown.IsEmpty() && shown.x == before.x && shown.y == before.y && shown.width == before.width &&
               shown.height == before.height;
    });
    return shown;
}

CScreenRect CScenarioSession::RectOf(WindowId window)
{
    if (m_display == nullptr)
        return {};
    XWindowAttributes attributes;
    // 0 means the window is gone or unreadable, because the error handler let the error pass; the
    // answer is an empty rect.
    if (XGetWindowAttributes(m_display, window, &attributes) == 0)
        return {};
    int x = 0;
    int y = 0;
    Window child;
    // Translating the window's origin to the root gives its place on the screen. The rect covers
    // the window itself, so a frame's title bar lies above y, which the resize test offsets with
    // TitleBarHeight.
    XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

std::optional<std::vector<unsigned long>> CScenarioSession::WindowProperty(const char* name, WindowId window)
{
    if (m_display == nullptr)
        return std::nullopt;
    const Atom property = XInternAtom(m_display, name, False);
    Atom type;
    int format;
    unsigned long count;
    unsigned long after;
    unsigned char* data = nullptr;
    // A window of 0 reads the root window, where EWMH keeps lists such as
    // _NET_CLIENT_LIST_STACKING.
    const Window owner = window != 0 ? window : DefaultRootWindow(m_display);
    // Reads up to 4096 32-bit units from the start without deleting the property; an absent
    // property comes back with type None and gives nothing.
    if (XGetWindowProperty(m_display, owner, property, 0, 4096, False, AnyPropertyType, &type, &format, &count, &after,
                           &data) != Success ||
        type == None)
    {
        if (data != nullptr)
            XFree(data);
        return std::nullopt;
    }
    std::vector<unsigned long> values;
    // Xlib returns format-32 items as an array of C long, one per item; an 8- or 16-bit property
    // is present but gives an empty vector.
    if (format == 32)
    {
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        values.assign(items, items + count);
    }
    XFree(data);
    return values;
}

std::vector<WindowId> CScenarioSession::Stacking()
{
    // EWMH keeps this list from the bottom of the stacking order to the top, so the last id is the
    // topmost managed window; no list gives an empty vector.
    const auto list = WindowProperty("_NET_CLIENT_LIST_STACKING");
    return list ? std::vector<WindowId>(list->begin(), list->end()) : std::vector<WindowId>{};
}

std::vector<CScreenRect> CScenarioSession::ShownToolTips()
{
    std::vector<CScreenRect> tips;
    if (m_display == nullptr)
        return tips;
    const Atom tooltip = XInternAtom(m_display, "_NET_WM_WINDOW_TYPE_TOOLTIP", False);
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    // Only the root's direct children are looked at, so their x and y are already screen
    // positions.
    if (XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count) == 0)
        return tips;
    for (unsigned int i = 0; i < count; ++i)
    {
        XWindowAttributes attributes;
        // Unmapped or hidden windows, and windows gone since the listing, are skipped.
        if (XGetWindowAttributes(m_display, children[i], &attributes) == 0 || attributes.map_state != IsViewable)
            continue;
        const auto types = WindowProperty("_NET_WM_WINDOW_TYPE", children[i]);
        if (types && std::find(types->begin(), types->end(), tooltip) != types->end())
            tips.push_back({attributes.x, attributes.y, attributes.width, attributes.height});
    }
    if (children != nullptr)
        XFree(children);
    return tips;
}

std::vector<std::string> CScenarioSession::StateOf(WindowId window)
{
    std::vector<std::string> names;
    // An absent property gives an empty list; with no display WindowProperty answers nothing, so
    // XGetAtomName is never reached.
    for (unsigned long atom : WindowProperty("_NET_WM_STATE", window).value_or(std::vector<unsigned long>{}))
    {
        if (char* name = XGetAtomName(m_display, atom))
        {
            names.emplace_back(name);
            XFree(name);
        }
    }
    return names;
}

int CScenarioSession::TitleBarHeight(WindowId window)
{
    const auto extents = WindowProperty("_NET_FRAME_EXTENTS", window);
    // _NET_FRAME_EXTENTS holds left, right, top and bottom, and index 2 is the top frame edge. For
    // example, {1, 1, 22, 1} gives 22, and an absent or malformed property gives 0.
    return extents && extents->size() == 4 ? static_cast<int>((*extents)[2]) : 0;
}

std::vector<CControl> CScenarioSession::Controls(const std::string& windowTitle)
{
    // The accessibility client ends the process when asked with no bus to ask.
    if (!m_busConnected)
        return {};
    return AccessibleControls::Of("merovane", windowTitle);
}

std::optional<CControl> CScenarioSession::WaitForControl(const std::string& windowTitle, const std::string& role,
                                                         const std::string& name, int limitMilliseconds)
{
    std::optional<CControl> found;
    WaitUntil(
        [&] {
            // Each poll re-reads the whole control list; the last search's result is answered,
            // which is nothing if the limit passes.
            found = FindControl(Controls(windowTitle), role, name);
            return found.has_value();
        },
        limitMilliseconds);
    return found;
}

std::optional<CControl> CScenarioSession::WaitForTaskTree(const std::string& taskTitle)
{
    // The 求解(Q) menu is the sign that the task window's menus are built, waited for with the long
    // program start limit.
    if (!WaitForWindow(taskTitle) || !WaitForControl(taskTitle, "menu", "求解(Q)", kProgramStartLimit))
        return std::nullopt;
    std::optional<CControl> tree;
    WaitUntil([&] {
        // Takes the leftmost scroll pane: with panes at x 0 and x 300, the one at 0 is the tree.
        // The wait ends on the first poll that finds any pane.
        for (const CControl& control : Controls(taskTitle))
            if (control.role == "scroll pane" && (!tree || control.rect.x < tree->rect.x))
                tree = control;
        return tree.has_value();
    });
    return tree;
}

bool CScenarioSession::ChooseSolveFromTheMenuBar(const std::string& taskTitle)
{
    // F10 opens the first menu, and its 保存 item shows it is open. Right moves to the next menu,
    // which must hold 求解, and Down Return chooses the highlighted item. True means only that the
    // keys were sent; WaitForReport waits for the solve's result.
    Key("F10");
    if (!WaitForControl(taskTitle, "menu item", "保存").has_value())
        return false;
    Key("Right");
    if (!WaitForControl(taskTitle, "menu item", "求解").has_value())
        return false;
    Key("Down Return");
    return true;
}

bool CScenarioSession::WaitForReport(const std::string& taskTitle)
{
    // The report page counts as shown once a 打印预览 push button appears; the solve may take up to
    // 120 s before scaling.
    return WaitUntil([&] { return FindControl(Controls(taskTitle), "push button", "打印预览", 1).has_value(); }, 120000);
}

bool CScenarioSession::ShowPlanPage(const std::string& taskTitle, const std::string& taskFile)
{
    if (!WaitForWindow(taskTitle).has_value() ||
        !WaitForControl(taskTitle, "menu", "文件(F)", kProgramStartLimit).has_value())
        return false;
    // The tab is named after the task file's name: home/task.pvf gives task.pvf.
    const std::optional<CControl> tab =
        WaitForControl(taskTitle, "page tab", std::filesystem::path(taskFile).filename().string());
    if (!tab)
        return false;
    // A click or key that comes while the task still settles is lost: again until the plan shows.
    return WaitUntil(
        [&] {
            // Clicks 20 px in from the tab's left and 400 px below it, then End; a slider
            // appearing within 5 s shows the plan page, and otherwise the pair is sent again.
            Click(tab->rect.x + 20, tab->rect.y + tab->rect.height + 400);
            Key("End");
            return WaitForControl(taskTitle, "slider", "", 5000).has_value();
        },
        60000);
}

std::vector<std::string> CScenarioSession::WindowNames()
{
    if (!m_busConnected)
        return {};
    return AccessibleControls::WindowNames("merovane");
}

std::optional<std::string> CScenarioSession::WaitForWindowWith(const std::string& role, const std::string& name,
                                                               int limitMilliseconds)
{
    std::optional<std::string> found;
    WaitUntil(
        [&] {
            for (const std::string& window : WindowNames())
            {
                // Nameless windows are the toolkit's own (file dialogs): asking after their parts
                // while they go makes the toolkit complain.
                if (!window.empty() && FindControl(Controls(window), role, name).has_value())
                    found = window;
            }
            return found.has_value();
        },
        limitMilliseconds);
    return found;
}

void CScenarioSession::Key(const std::string& keys)
{
    std::vector<std::string> argv{"xdotool", "key", "--delay", "80"};
    std::istringstream names(keys);
    // Key names are split on whitespace and sent in one xdotool call, 80 ms apart: "Down Return"
    // presses Down, then Return.
    for (std::string name; names >> name;)
        argv.push_back(name);
    Drive(argv);
}

void CScenarioSession::Type(const std::string& text)
{
    // 40 ms between characters, with a 30 s limit for the whole text.
    Drive({"xdotool", "type", "--delay", "40", text}, 30000);
}

void CScenarioSession::MoveTo(int x, int y)
{
    Drive({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y)});
}

void CScenarioSession::Click(int x, int y, int count)
{
    // The pointer is moved with --sync first so the click lands at x, y; count clicks come 100 ms
    // apart, so 2 makes the double click a title bar reads.
    MoveTo(x, y);
    Drive({"xdotool", "click", "--repeat", std::to_string(count), "--delay", "100", "1"});
}

CRgb CScenarioSession::PixelAt(int x, int y)
{
    if (m_display == nullptr)
        return {};
    // A 1 x 1 read of the root window at x, y; no display or a failed read gives the default CRgb.
    XImage* image = XGetImage(m_display, DefaultRootWindow(m_display), x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr)
        return {};
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    // Red is taken from bits 16 to 23, green from 8 to 15 and blue from 0 to 7 of the 24-bit
    // pixel.
    return {static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
            static_cast<int>(pixel & 0xFF)};
}

std::optional<CScreenPoint> CScenarioSession::FindColour(const CScreenRect& area, CRgb colour)
{
    const CScreenRect shown = OnScreen(area, m_screenWidth, m_screenHeight);
    if (shown.IsEmpty() || m_display == nullptr)
        return std::nullopt;
    const int left = shown.x;
    const int top = shown.y;
    const int width = shown.width;
    const int height = shown.height;
    XImage* image = XGetImage(m_display, DefaultRootWindow(m_display), left, top, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr)
        return std::nullopt;
    long sumX = 0;
    long sumY = 0;
    long count = 0;
    // The wanted colour packed the same way, compared with anything above the low 24 bits masked
    // off.
    const unsigned long wanted = (static_cast<unsigned long>(colour.red) << 16) |
                                 (static_cast<unsigned long>(colour.green) << 8) | static_cast<unsigned long>(colour.blue);
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            if ((XGetPixel(image, x, y) & 0xFFFFFF) == wanted)
            {
                sumX += x;
                sumY += y;
                ++count;
            }
        }
    }
    XDestroyImage(image);
    if (count == 0)
        return std::nullopt;
    // The centre of all matching pixels in screen coordinates: matches at (10, 4) and (12, 6) in
    // an area starting at (100, 200) give (111, 205). The averages round toward zero.
    return CScreenPoint{left + static_cast<int>(sumX / count), top + static_cast<int>(sumY / count)};
}

std::size_t CScenarioSession::ScreenDigest()
{
    if (m_display == nullptr)
        return 0;
    XImage* image = XGetImage(m_display, DefaultRootWindow(m_display), 0, 0, m_screenWidth, m_screenHeight, AllPlanes,
                              ZPixmap);
    if (image == nullptr)
        return 0;
    // Hashes every byte of the screen image, row padding included, to tell whether the screen
    // changed between two reads in this process; the answer is 0 with no display or a failed read.
    const std::string_view bytes(image->data, static_cast<std::size_t>(image->bytes_per_line) * m_screenHeight);
    const std::size_t digest = std::hash<std::string_view>{}(bytes);
    XDestroyImage(image);
    return digest;
}

void CScenarioSession::ShowFailedScene()
{
    // A shot named at-failure, then each named window's controls with role, name, place and size,
    // printed to standard output.
    Shot("at-failure");
    for (const std::string& window : WindowNames())
    {
        if (window.empty())
            continue;
        std::printf("window '%s'\n", window.c_str());
        for (const CControl& c : Controls(window))
            std::printf("  %s '%s' %d,%d %dx%d\n", c.role.c_str(), c.name.c_str(), c.rect.x, c.rect.y,
                        c.rect.width, c.rect.height);
    }
}

void CScenarioSession::Shot(const std::string& step)
{
    // A session whose display never opened has no screen to show (a fixture's shot at failure).
    if (m_display == nullptr)
        return;
    XImage* image = XGetImage(m_display, DefaultRootWindow(m_display), 0, 0, m_screenWidth, m_screenHeight, AllPlanes,
                              ZPixmap);
    if (image == nullptr)
        return;
    // The X image is repacked into three bytes per pixel with unpadded rows, the layout that
    // PNG_FORMAT_RGB with a row stride of 0 expects.
    std::vector<unsigned char> rgb(static_cast<std::size_t>(m_screenWidth) * m_screenHeight * 3);
    for (int y = 0; y < m_screenHeight; ++y)
    {
        for (int x = 0; x < m_screenWidth; ++x)
        {
            const unsigned long pixel = XGetPixel(image, x, y);
            unsigned char* out = &rgb[(static_cast<std::size_t>(y) * m_screenWidth + x) * 3];
            out[0] = static_cast<unsigned char>(pixel >> 16);
            out[1] = static_cast<unsigned char>(pixel >> 8);
            out[2] = static_cast<unsigned char>(pixel);
        }
    }
    XDestroyImage(image);
    char number[16];
    // Shots are numbered in order so the files sort as they were taken: the third shot, named
    // report, is 03-report.png.
    std::snprintf(number, sizeof number, "%02d-", ++m_shotCount);
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = m_screenWidth;
    png.height = m_screenHeight;
    png.format = PNG_FORMAT_RGB;
    png_image_write_to_file(&png, (m_shots + "/" + number + step + ".png").c_str(), 0, rgb.data(), 0, nullptr);
}

std::string CScenarioSession::StandardError() const
{
    return ReadFileText(File("stderr.txt"));
}

std::vector<std::string> CScenarioSession::NoisyLines() const
{
    std::vector<std::string> noisy;
    std::istringstream lines(StandardError());
    for (std::string line; std::getline(lines, line);)
    {
        std::string lower = line;
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Keeps lines holding -CRITICAL in that exact case, "assert" in any case, or "Debug: ". A
        // Gtk-WARNING line is not kept, so the resize test checks for it separately.
        if (line.find("-CRITICAL") != std::string::npos || lower.find("assert") != std::string::npos ||
            line.find("Debug: ") != std::string::npos)
            noisy.push_back(line);
    }
    return noisy;
}

bool CScenarioSession::StartSpoiled(const std::function<void()>& spoil, const std::vector<std::string>& arguments)
{
    // As Start, but spoil runs just before the program starts.
    return StartDisplay() && StartProgram(arguments, spoil);
}

std::string CScenarioSession::TemporaryFolder() const
{
    // Empty before the first program start and after Stop.
    return m_runtimeFolder ? m_runtimeFolder->Path() : std::string();
}

void CScenarioSession::SignalProgram(int signal) const
{
    m_program.Signal(signal);
}

std::optional<int> CScenarioSession::WaitForProgramEnd(int limitMilliseconds)
{
    // The limit is scaled like every wait; nothing means the program had not ended in time.
    return m_program.WaitForEnd(ScaledLimit(limitMilliseconds));
}

std::size_t CScenarioSession::AreaDigest(const CScreenRect& area)
{
    // Only the part of the area on the screen is hashed. An area wholly off the screen, no display
    // or a failed read gives 0.
    const CScreenRect shown = OnScreen(area, m_screenWidth, m_screenHeight);
    if (shown.IsEmpty() || m_display == nullptr)
        return 0;
    XImage* image = XGetImage(m_display, DefaultRootWindow(m_display), shown.x, shown.y,
                              static_cast<unsigned>(shown.width), static_cast<unsigned>(shown.height), AllPlanes, ZPixmap);
    if (image == nullptr)
        return 0;
    const std::string_view bytes(image->data, static_cast<std::size_t>(image->bytes_per_line) * shown.height);
    const std::size_t digest = std::hash<std::string_view>{}(bytes);
    XDestroyImage(image);
    return digest;
}
