#pragma once

#include <string>

// The driver's text of the last statement that failed, on any connection, since it was last
// forgotten: the database's own words on a failed write, shown beside the program's.
const std::string& LastDriverFailure();
void ForgetDriverFailure();
