#include "presentation/ui/ExportPictureDlg.h"

#include <string>

#include <wx/button.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "controls/ColourPicker.h"
#include "controls/NumberField.h"
#include "controls/TabOrder.h"

namespace
{
// An integer of the field in 1 .. kMaxSide, or nothing after the message.
std::optional<int> ReadSide(wxTextCtrl& field)
{
    const std::optional<int> value = ReadIntField(field);
    if (!value || !CheckIntRange(field, *value, 1, CExportPictureDlg::kMaxSide))
        return std::nullopt;
    return value;
}
}  // namespace

CExportPictureDlg::CExportPictureDlg(wxWindow* parent)
    : wxDialog(parent, kDialogId, wxString::FromUTF8("导出图片设置"))
{
    // The layout in dialog units.
    auto at = [this](int x, int y) { return ConvertDialogToPixels(wxPoint(x, y)); };
    auto size = [this](int w, int h) { return ConvertDialogToPixels(wxSize(w, h)); };

    new wxStaticBox(this, wxID_ANY, wxString::FromUTF8("尺寸（单位：象素）"), at(10, 6), size(107, 72));
    new wxStaticText(this, wxID_ANY, wxString::FromUTF8("宽度"), at(18, 23));
    m_widthEdit = new wxTextCtrl(this, kWidthId, wxString(), at(43, 20), size(54, 15));
    new wxStaticText(this, wxID_ANY, wxString::FromUTF8("高度"), at(18, 49));
    m_heightEdit = new wxTextCtrl(this, kHeightId, wxString(), at(43, 46), size(54, 15));

    new wxStaticBox(this, wxID_ANY, wxString::FromUTF8("背景颜色"), at(124, 6), size(101, 72));
    m_colourButton = new CColourPicker(this, kColourId, at(147, 22), size(59, 15));
    // The button's colour changes only when the user accepts one.
    m_colourButton->SetTrackSelection(false);

    auto* ok = new wxButton(this, wxID_OK, wxString::FromUTF8("确定"), at(82, 85), size(59, 15));
    auto* cancel = new wxButton(this, wxID_CANCEL, wxString::FromUTF8("取消"), at(153, 85), size(59, 15));
    ok->SetDefault();
    SetClientSize(size(235, 107));
    CentreOnParent();
    // Tab reads the dialog as it is seen, sizes first; it opens on the width.
    SetTabOrder({m_widthEdit, m_heightEdit, m_colourButton, ok, cancel});
    m_widthEdit->SetFocus();
}

bool CExportPictureDlg::TransferDataToWindow()
{
    m_widthEdit->ChangeValue(wxString::Format(wxS("%d"), width));
    m_heightEdit->ChangeValue(wxString::Format(wxS("%d"), height));
    COLORREF colour = background;
    ExchangeColour(false, *m_colourButton, colour);
    return wxDialog::TransferDataToWindow();
}

bool CExportPictureDlg::TransferDataFromWindow()
{
    // Height first, then width, so a refused height is the one the user hears of.
    const std::optional<int> newHeight = ReadSide(*m_heightEdit);
    if (!newHeight)
        return false;
    const std::optional<int> newWidth = ReadSide(*m_widthEdit);
    if (!newWidth)
        return false;
    height = *newHeight;
    width = *newWidth;
    ExchangeColour(true, *m_colourButton, background);
    return wxDialog::TransferDataFromWindow();
}
