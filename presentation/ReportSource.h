#pragma once

class CLoadTaskDoc;
class CTempHtmlPage;

// Writes the report of a task's results through a page. The base writes nothing. A report is
// false when the page could not be opened, written or closed, so a caller never shows an older page.
class CReportSource
{
public:
    virtual ~CReportSource() = default;
    virtual bool BuildReport(CLoadTaskDoc& doc, CTempHtmlPage& page);
};

// Volume-ratio task: each container with its goods and their share of the volume.
class CVolRatioReportSource : public CReportSource
{
public:
    bool BuildReport(CLoadTaskDoc& doc, CTempHtmlPage& page) override;
};

// Many-goods task: the summary of all containers, then each container numbered.
class CMBMCReportSource : public CReportSource
{
public:
    bool BuildReport(CLoadTaskDoc& doc, CTempHtmlPage& page) override;
};

// Single-goods task: each container with its goods.
class CSBMCReportSource : public CReportSource
{
public:
    bool BuildReport(CLoadTaskDoc& doc, CTempHtmlPage& page) override;
};

// Open-quantity task: each container with its goods, warning when fixed goods are missing.
class CMBLFReportSource : public CReportSource
{
public:
    bool BuildReport(CLoadTaskDoc& doc, CTempHtmlPage& page) override;
};
