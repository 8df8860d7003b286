#pragma once

#include <cstddef>

// The compiled HTML templates (generated from res/html at build time).
struct HtmlTemplateEntry
{
    int id;
    const char* text;  // UTF-8
    std::size_t size;
};

extern const HtmlTemplateEntry kHtmlTemplateEntries[];
extern const int kHtmlTemplateEntryCount;
