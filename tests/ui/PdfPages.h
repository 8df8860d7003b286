#pragma once

#include <string>

class wxPreviewFrame;

// Printing to PDF files through the real print path (GTK's file printer) and reading the pages
// back with poppler's tools, for the print tests.

// The next print without a dialog goes into this PDF file, its pictures at `quality` dots an
// inch: the tests look at text and layout, and at the default (1200) packing and reading back
// the pictures takes most of their time.
void PrintNextJobTo(const std::string& pdf, int quality = 300);

// What a command printed on its standard output.
std::string RunTool(const std::string& command);

// The pages of the PDF, as pdfinfo counts them; 0 while the file is missing or incomplete.
int PdfPageCount(const std::string& pdf);

// The pages of the PDF once the print has written it (the file printer may finish after the
// print call returns); 0 when none came within the limit.
int WrittenPdfPages(const std::string& pdf, int limitMilliseconds = 20000);

// The text of one page (1-based), or of every page with 0, as pdftotext reads it.
std::string PdfText(const std::string& pdf, int page = 0);

// The print preview frame on screen, if any.
wxPreviewFrame* FindPreview();
