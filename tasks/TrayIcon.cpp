/*
 * Drives a notification-area icon through a CTrayIconSink: each row holds frames, a mode and a
 * tip, and Show sends the current row's current frame. m_shown chooses between Add and Modify and
 * is cleared by every delete. In blinking or animated mode Show arms the animation timer; OnTimer
 * kills it, advances the frame and calls Show again, which re-arms it, so each tick schedules the
 * next.
 */
#include "tasks/TrayIcon.h"

#include <algorithm>

// Rows get at least two frames, so SetMode can always write frame 1 when a row turns to blinking;
// a negative row count gives no rows.
CTrayIcon::CTrayIcon(CTrayIconSink& sink, int rowCount, int framesPerRow)
    : m_sink(sink), m_framesPerRow(std::max(framesPerRow, 2))
{
    m_rows.resize(static_cast<std::size_t>(std::max(rowCount, 0)));
    for (Row& row : m_rows)
        row.frames.resize(static_cast<std::size_t>(m_framesPerRow));
}

CTrayIcon::~CTrayIcon()
{
    // Hide does nothing when the icon is not shown, so destroying an unshown icon makes no sink
    // call.
    Hide();
}

bool CTrayIcon::Show(int row, int mode)
{
    if (row == -1)
        row = m_currentRow;
    if (!IsRow(row))
        return false;
    m_currentRow = row;
    if (mode != 0)
        SetMode(row, mode);
    const Row& current = m_rows[static_cast<std::size_t>(row)];
    bool answer;
    if (current.mode == removed)
    {
        // Killing the timer keeps a later tick from adding the icon back through OnTimer.
        m_sink.KillTimer(kAnimationTimerId);
        answer = m_sink.Delete();
        m_shown = false;
        return answer;
    }
    const int icon = GetCurrentIcon(row);
    answer = m_shown ? m_sink.Modify(icon, current.tip) : m_sink.Add(icon, current.tip);
    m_shown = true;
    if (current.mode == blinking || current.mode == animated)
        m_sink.SetTimer(kAnimationTimerId, current.frames[0].milliseconds);
    return answer;
}

void CTrayIcon::Hide()
{
    if (!m_shown)
        return;
    m_sink.KillTimer(kAnimationTimerId);
    m_sink.Delete();
    m_shown = false;
}

int CTrayIcon::SetFrame(int row, int frame, int iconId, int milliseconds)
{
    if (!IsRow(row) || frame < 0 || frame >= m_framesPerRow)
        return kNoIcon;
    Row& target = m_rows[static_cast<std::size_t>(row)];
    target.frames[static_cast<std::size_t>(frame)] = {iconId, milliseconds};
    // lastFrame only grows: setting frame 3 and then frame 1 keeps the loop over frames 0 to 3.
    target.lastFrame = std::max(target.lastFrame, frame);
    return iconId;
}

void CTrayIcon::SetMode(int row, int mode)
{
    if (!IsRow(row))
        return;
    Row& target = m_rows[static_cast<std::size_t>(row)];
    target.mode = mode;
    if (mode == blinking)
    {
        // Blinking alternates frame 0 with a blank frame of the same duration.
        target.frames[1] = {kBlankIcon, target.frames[0].milliseconds};
        target.lastFrame = 1;
    }
}

void CTrayIcon::SetDurations(int row, int milliseconds)
{
    if (!IsRow(row))
        return;
    for (Frame& frame : m_rows[static_cast<std::size_t>(row)].frames)
        frame.milliseconds = milliseconds;
}

void CTrayIcon::SetTip(int row, const std::string& text)
{
    if (!IsRow(row))
        return;
    // Cut at a character boundary: a UTF-8 continuation byte never starts the cut-off part.
    std::size_t length = std::min(text.size(), kTipBytes - 1);
    // Example: if bytes 61 to 63 form one three-byte character, bytes 63 and 62 are continuation
    // bytes, so length drops from 63 to 61 and the character is left out whole.
    while (length < text.size() && length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        --length;
    std::string& tip = m_rows[static_cast<std::size_t>(row)].tip;
    tip = text.substr(0, length);
    if (m_shown)
        m_sink.ModifyTip(tip);
}

void CTrayIcon::OnTimer(int timerId)
{
    if (timerId != kAnimationTimerId)
        return;
    m_sink.KillTimer(kAnimationTimerId);
    NextFrame(m_currentRow);
    Show(-1, 0);
}

void CTrayIcon::NextFrame(int row)
{
    if (!IsRow(row))
        return;
    Row& target = m_rows[static_cast<std::size_t>(row)];
    ++target.currentFrame;
    // Wraps to 0 after lastFrame, so frames beyond the last one set are never shown.
    if (target.currentFrame > target.lastFrame || target.currentFrame >= m_framesPerRow)
        target.currentFrame = 0;
}

void CTrayIcon::PrevFrame(int row)
{
    if (!IsRow(row))
        return;
    Row& target = m_rows[static_cast<std::size_t>(row)];
    --target.currentFrame;
    if (target.currentFrame < 0)
        target.currentFrame = target.lastFrame;
}

int CTrayIcon::GetMode(int row) const
{
    return IsRow(row) ? m_rows[static_cast<std::size_t>(row)].mode : 0;
}

CTrayIcon::Row CTrayIcon::GetRow(int row) const
{
    return IsRow(row) ? m_rows[static_cast<std::size_t>(row)] : Row{};
}

int CTrayIcon::GetCurrentIcon(int row) const
{
    if (!IsRow(row))
        return kBlankIcon;
    const Row& target = m_rows[static_cast<std::size_t>(row)];
    const int icon = target.frames[static_cast<std::size_t>(target.currentFrame)].iconId;
    return icon == kNoIcon ? kBlankIcon : icon;
}
