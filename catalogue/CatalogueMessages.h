#pragma once

// String-table ids of the messages the catalogue connection shows.
namespace CatalogueMessage
{
constexpr int kConnectFailed = 63362;       // %1 the database file, %2 the driver's text
constexpr int kUnsafeDatabasePath = 63900;  // the path holds ';', '{', '}' or a control character
constexpr int kBadDatabase = 63203;         // the file is no catalogue, or not of a version this program reads
// Why the catalogue file did not open at start-up.
constexpr int kFileMissing = 63395;    // no file at the path
constexpr int kNotAFile = 63396;       // a folder or another thing that is no file
constexpr int kCannotOpenFile = 63397; // a file the driver could not open
}  // namespace CatalogueMessage
