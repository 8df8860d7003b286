/*
 * Turns a generic static text into a clickable link. A left press is passed on and calls Follow,
 * which falls back to the label when there is no link, accepts only web and mail schemes, opens
 * the address through OpenLink and switches to the visited colour, or beeps.
 */
#include "controls/StaticLink.h"

#include <algorithm>
#include <cctype>

#include "controls/UiResources.h"

wxIMPLEMENT_DYNAMIC_CLASS(CStaticLink, wxGenericStaticText);

namespace
{
const wxColour kUnvisited(0, 0, 255);
const wxColour kVisited(128, 0, 128);

bool StartsWithNoCase(const std::string& text, const std::string& prefix)
{
    // Compared byte by byte through unsigned char, so tolower stays defined for bytes above 127.
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}
}  // namespace

CStaticLink::CStaticLink(wxWindow* parent, wxWindowID id, const wxString& label, const std::string& link,
                         const wxPoint& pos, const wxSize& size)
{
    Create(parent, id, label, link, pos, size);
}

bool CStaticLink::Create(wxWindow* parent, wxWindowID id, const wxString& label, const std::string& link,
                         const wxPoint& pos, const wxSize& size)
{
    if (!wxGenericStaticText::Create(parent, id, label, pos, size))
        return false;
    m_link = link;
    SetFont(GetFont().Underlined());
    SetLinkColour(kUnvisited);
    SetCursor(wxCursor(wxCURSOR_HAND));
    // The underlined font can change the text's size, so the best size is worked out again before
    // the initial size is set.
    InvalidateBestSize();
    SetInitialSize(size);
    Bind(wxEVT_LEFT_DOWN, &CStaticLink::OnLeftDown, this);
    return true;
}

// A scheme alone is refused: "mailto:" with nothing after it is not openable.
bool CStaticLink::IsOpenableAddress(const std::string& address)
{
    // Only addresses a browser or mail program takes: a file name or program is never opened.
    for (const char* scheme : {"http://", "https://", "mailto:"})
        if (StartsWithNoCase(address, scheme) && address.size() > std::char_traits<char>::length(scheme))
            return true;
    return false;
}

void CStaticLink::Follow()
{
    // The label is copied into the link once; later clicks use that copy even if the label
    // changes.
    if (m_link.empty())
        m_link = GetLabel().utf8_string();
    if (m_link.empty())
        return;
    if (IsOpenableAddress(m_link) && OpenLink(m_link))
        SetLinkColour(kVisited);
    else
        Beep();
}

void CStaticLink::OnLeftDown(wxMouseEvent& event)
{
    // Skipped so the base control still sees the press.
    event.Skip();
    Follow();
}

void CStaticLink::SetLinkColour(const wxColour& colour)
{
    m_linkColour = colour;
    SetForegroundColour(colour);
    Refresh();
}
