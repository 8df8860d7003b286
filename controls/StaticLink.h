#pragma once

#include <string>

#include <wx/generic/stattextg.h>

// A blue, underlined label that opens a web or mail address when clicked. It opens only http:,
// https: and mailto: addresses; anything else, and an address the desktop cannot open, beeps.
// An opened link turns purple.
class CStaticLink : public wxGenericStaticText
{
public:
    CStaticLink() = default;
    // An empty link text opens the label itself.
    CStaticLink(wxWindow* parent, wxWindowID id, const wxString& label, const std::string& link = {},
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
    bool Create(wxWindow* parent, wxWindowID id, const wxString& label, const std::string& link = {},
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    void SetLink(const std::string& link) { m_link = link; }
    const std::string& GetLink() const { return m_link; }
    const wxColour& GetLinkColour() const { return m_linkColour; }

    // Opens the link as a click does.
    void Follow();

    static bool IsOpenableAddress(const std::string& address);

private:
    void OnLeftDown(wxMouseEvent& event);
    void SetLinkColour(const wxColour& colour);

    std::string m_link;
    wxColour m_linkColour;

    wxDECLARE_DYNAMIC_CLASS(CStaticLink);
};
