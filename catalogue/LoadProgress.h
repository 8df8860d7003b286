#pragma once

#include <functional>
#include <string>

class CDatabase;

// Hears how far a long read of catalogue records has come: the share done, from 0 to 1.
using CLoadProgress = std::function<void(double share)>;

// How often a read tells its progress: once every this many rows.
inline constexpr int kProgressRows = 2048;

// The number of rows the query gives, counted by the database; 0 when it cannot be told.
int CountQueryRows(CDatabase& database, const std::string& sql);
