/*
 * Writes a task's results as one HTML report page. Each report kind chooses which pieces from
 * ReportBuilders go in and in what order, and hands them to WriteReport, which opens the page,
 * writes the shared head, the kind's pieces and the tail, then closes it. The first failed write
 * turns ok false and every later write is then skipped, so a report is either whole or reported as
 * failed.
 */
#include "presentation/ReportSource.h"

#include <functional>
#include <string>

#include "presentation/HtmlPageWriter.h"
#include "presentation/HtmlTemplate.h"
#include "presentation/ReportBuilders.h"
#include "tasks/MBLFDoc.h"

namespace
{
// Opens the page, lets writePieces write through it and closes it; false on any failure, in
// which case nothing more is written.
using PieceWriter = std::function<void(const std::string&)>;

bool WriteReport(CTempHtmlPage& page, const std::function<void(const PieceWriter&)>& writePieces)
{
    if (!page.Open())
        return false;
    bool ok = true;
    // ok && ... stops calling Write once a write has failed.
    const PieceWriter write = [&](const std::string& text) { ok = ok && page.Write(text); };
    write(GetReportHead(std::string()));
    // The pieces are skipped when the head failed.
    if (ok)
        writePieces(write);
    write(GetReportTail());
    // Close runs even after a failed write, so the page is closed on every path past Open.
    const bool closed = page.Close();
    return ok && closed;
}
}  // namespace

bool CReportSource::BuildReport(CLoadTaskDoc&, CTempHtmlPage&)
{
    // Writes nothing and reports success.
    return true;
}

bool CVolRatioReportSource::BuildReport(CLoadTaskDoc& doc, CTempHtmlPage& page)
{
    const CResultArray& results = doc.GetResults();
    return WriteReport(page, [&](const PieceWriter& write) {
        for (int i = 0; i < results.GetSize(); ++i)
        {
            // The separator goes between containers, not before the first.
            if (i > 0)
                write(LoadHtmlResource(HtmlTemplateId::kSeparator));
            write(BuildContainerHtml(results[i]));
            write(BuildVolumeGoodsTableHtml(GetLoadedGoods(results[i]), results[i]));
        }
    });
}

bool CMBMCReportSource::BuildReport(CLoadTaskDoc& doc, CTempHtmlPage& page)
{
    const CResultArray& results = doc.GetResults();
    return WriteReport(page, [&](const PieceWriter& write) {
        // The summary comes first; each container then gets a separator, the first one included,
        // to set it off from the summary.
        write(BuildSummaryHtml(results));
        for (int i = 0; i < results.GetSize(); ++i)
        {
            write(LoadHtmlResource(HtmlTemplateId::kSeparator));
            // Containers are numbered from 1.
            write(FormatHtmlResource(HtmlTemplateId::kContainerSubtitle, {static_cast<std::int32_t>(i + 1)}));
            write(BuildContainerHtml(results[i]));
            write(BuildGoodsTableHtml(GetLoadedGoods(results[i])));
        }
    });
}

bool CSBMCReportSource::BuildReport(CLoadTaskDoc& doc, CTempHtmlPage& page)
{
    const CResultArray& results = doc.GetResults();
    return WriteReport(page, [&](const PieceWriter& write) {
        for (int i = 0; i < results.GetSize(); ++i)
        {
            if (i > 0)
                write(LoadHtmlResource(HtmlTemplateId::kSeparator));
            write(BuildContainerHtml(results[i]));
            write(BuildGoodsTableHtml(GetLoadedGoods(results[i])));
        }
    });
}

bool CMBLFReportSource::BuildReport(CLoadTaskDoc& doc, CTempHtmlPage& page)
{
    // The kind's view only ever hands its own document; any other has no fixed goods to check.
    const auto* openDoc = dynamic_cast<const CMBLFDoc*>(&doc);
    const CResultArray& results = doc.GetResults();
    return WriteReport(page, [&](const PieceWriter& write) {
        for (int i = 0; i < results.GetSize(); ++i)
        {
            if (i > 0)
                write(LoadHtmlResource(HtmlTemplateId::kSeparator));
            write(BuildContainerHtml(results[i]));
            // Computed once for both the check and the table.
            const CGoodsQtyArray goods = GetLoadedGoods(results[i]);
            // Without an open-quantity document the warning is never written.
            if (openDoc != nullptr && !AllFixedGoodsLoaded(*openDoc, goods))
                write(FormatHtmlResource(HtmlTemplateId::kOpenQuantityWarning));
            write(BuildGoodsTableHtml(goods));
        }
    });
}
