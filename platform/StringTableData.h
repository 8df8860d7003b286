#pragma once

// The compiled string table (generated from res/strings.tsv at build time).
struct StringTableEntry
{
    int id;
    const char* text;  // UTF-8 with \n, \t and \\ escapes not yet resolved
};

extern const StringTableEntry kStringTableEntries[];
extern const int kStringTableEntryCount;
