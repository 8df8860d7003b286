#include "controls/Printing.h"

#include <algorithm>
#include <utility>

#include <wx/dcmemory.h>
#include <wx/gtk/print.h>
#include <wx/settings.h>

namespace
{
// The pages of a printout on the printing system's paper, one or two side by side. Two pages are
// laid out as one page twice as wide (and a gap): the preview's own scaling, scroll bars and
// blank paper then hold both.
class CPagesPreview : public wxGtkPrintPreview
{
public:
    CPagesPreview(wxPrintout* shown, wxPrintout* forPrinting, wxPrintData* data, int pages, PreviewPrint print)
        : wxGtkPrintPreview(shown, forPrinting, data), m_pages(pages), m_print(std::move(print))
    {
        DetermineScaling();
    }

    int GetPages() const { return m_pages; }
    void SetPages(int pages)
    {
        m_pages = pages;
        DetermineScaling();
        InvalidatePreviewBitmap();
        if (m_previewCanvas != nullptr)
        {
            AdjustScrollbars(m_previewCanvas);
            UpdatePageRendering();
            m_previewCanvas->Refresh();
        }
    }

    void DetermineScaling() override
    {
        wxGtkPrintPreview::DetermineScaling();
        m_singleWidth = m_pageWidth;
        if (m_pages == 2)
            m_pageWidth = 2 * m_singleWidth + Gap();
    }

    bool Print(bool interactive) override
    {
        if (m_printPrintout == nullptr)
            return false;
        return m_print(m_previewFrame, *m_printPrintout, interactive);
    }

protected:
    bool RenderPageIntoBitmap(wxBitmap& bitmap, int pageNum) override
    {
        if (m_pages != 2)
            return wxGtkPrintPreview::RenderPageIntoBitmap(bitmap, pageNum);
        // Each page is drawn as the printout knows it, one page wide.
        const int wide = m_pageWidth;
        const int halfWidth = std::max(1, bitmap.GetWidth() * m_singleWidth / wide);
        m_pageWidth = m_singleWidth;
        wxBitmap left(halfWidth, bitmap.GetHeight());
        wxBitmap right(halfWidth, bitmap.GetHeight());
        bool drawn = wxGtkPrintPreview::RenderPageIntoBitmap(left, pageNum);
        const bool hasRight = pageNum < m_maxPage;
        if (drawn && hasRight)
            drawn = wxGtkPrintPreview::RenderPageIntoBitmap(right, pageNum + 1);
        m_pageWidth = wide;

        wxMemoryDC dc(bitmap);
        // The gap between the pages shows the canvas, as around them.
        const wxColour gap = m_previewCanvas != nullptr ? m_previewCanvas->GetBackgroundColour()
                                                         : wxSystemSettings::GetColour(wxSYS_COLOUR_APPWORKSPACE);
        dc.SetBackground(wxBrush(gap));
        dc.Clear();
        dc.DrawBitmap(left, 0, 0);
        if (hasRight)
            dc.DrawBitmap(right, bitmap.GetWidth() - halfWidth, 0);
        dc.SelectObject(wxNullBitmap);
        return drawn;
    }

private:
    int Gap() const { return m_singleWidth / 20; }

    int m_pages = 1;
    int m_singleWidth = 0;
    PreviewPrint m_print;
};
}  // namespace

wxPrintPreviewBase* MakePrinterPreview(wxPrintout* shown, wxPrintout* forPrinting, wxPrintData* data, int pages,
                                       PreviewPrint print)
{
    return new CPagesPreview(shown, forPrinting, data, pages, std::move(print));
}

int GetPrinterPreviewPages(const wxPrintPreviewBase& preview)
{
    auto pages = dynamic_cast<const CPagesPreview*>(&preview);
    return pages != nullptr ? pages->GetPages() : 1;
}

void SetPrinterPreviewPages(wxPrintPreviewBase& preview, int pages)
{
    if (auto shown = dynamic_cast<CPagesPreview*>(&preview))
        shown->SetPages(pages);
}
