#pragma once

#include <string>
#include <vector>

// The notification area as CTrayIcon sees it. The program's sink talks to the desktop; tests
// record the calls. Icons are passed as resource ids; kBlankIcon is the transparent icon.
class CTrayIconSink
{
public:
    virtual ~CTrayIconSink() = default;
    // Each returns the desktop's answer (false: it refused).
    virtual bool Add(int iconId, const std::string& tip) = 0;
    virtual bool Modify(int iconId, const std::string& tip) = 0;
    virtual bool ModifyTip(const std::string& tip) = 0;
    virtual bool Delete() = 0;
    // The animation timer on the owner window.
    virtual void SetTimer(int timerId, int milliseconds) = 0;
    virtual void KillTimer(int timerId) = 0;
};

// An icon with a tooltip in the notification area, animated through rows of frames. Clicks on
// it reach the owner through the sink's own events.
class CTrayIcon
{
public:
    static constexpr int kBlankIcon = -1;
    static constexpr int kNoIcon = 0;
    // Different from 0 and from the computing dialog's timers 1 and 2.
    static constexpr int kAnimationTimerId = 4703;
    static constexpr std::size_t kTipBytes = 64;  // the tip keeps at most 63 characters

    enum Mode
    {
        still = 1,     // shown without animation
        removed = 2,   // showing a row in this mode deletes the icon
        blinking = 3,  // the second frame becomes the blank icon
        animated = 4,  // through the row's frames
    };

    struct Frame
    {
        int iconId = kNoIcon;
        int milliseconds = 500;
    };

    struct Row
    {
        std::vector<Frame> frames;
        int mode = still;
        int currentFrame = 0;
        int lastFrame = 0;
        std::string tip;
    };

    // The sink is not owned and must outlive the icon. A request for 1 frame per row gets 2.
    CTrayIcon(CTrayIconSink& sink, int rowCount, int framesPerRow);
    virtual ~CTrayIcon();
    CTrayIcon(const CTrayIcon&) = delete;
    CTrayIcon& operator=(const CTrayIcon&) = delete;

    // Row -1 is the current row. A non-zero mode is set first. Adds, modifies or (mode 2)
    // deletes the icon and returns the desktop's answer; false for a row that does not exist.
    bool Show(int row, int mode);
    // Removes the icon when shown; otherwise does nothing.
    void Hide();
    // Icon id kBlankIcon takes the blank icon. Returns the icon id stored (kNoIcon for a bad row
    // or frame).
    int SetFrame(int row, int frame, int iconId, int milliseconds);
    void SetMode(int row, int mode);
    void SetDurations(int row, int milliseconds);
    // Keeps the first 63 bytes' worth of whole characters; a shown icon gets the new tip at once.
    void SetTip(int row, const std::string& text);
    // Acts only on the animation timer: advances the current row's frame and shows it again.
    void OnTimer(int timerId);

    void NextFrame(int row);
    void PrevFrame(int row);
    int GetMode(int row) const;
    // A copy of a row; an empty row for a bad index.
    Row GetRow(int row) const;

    bool IsShown() const { return m_shown; }
    int GetCurrentRow() const { return m_currentRow; }
    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    int GetFramesPerRow() const { return m_framesPerRow; }
    // The icon the desktop gets for a row's current frame: a frame without icon shows blank.
    int GetCurrentIcon(int row) const;

private:
    bool IsRow(int row) const { return row >= 0 && row < GetRowCount(); }

    CTrayIconSink& m_sink;
    std::vector<Row> m_rows;
    int m_framesPerRow;
    bool m_shown = false;
    int m_currentRow = 0;
};
