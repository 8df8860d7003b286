#pragma once

#include <cstdint>
#include <string>

#include "platform/StringTable.h"  // LoadResString, used with these helpers by every window

// Number to text. decimals is -1 or 0 to 9; -1 picks the default form, other values are held
// to 0..9. Numbers always use '.', whatever the user's locale.
// -1: as "%f"; otherwise as "%.<decimals>f".
std::string FormatReal(float value, int decimals);
// -1: six significant digits, fixed or exponent notation as "%g" chooses ("1e+06");
// otherwise as "%.<decimals>f".
std::string FormatDouble(double value, int decimals);
std::string FormatInt(std::int32_t value);
std::string FormatUInt(std::uint32_t value);
std::string FormatByte(std::uint8_t value);
// "%.15g" written as a plain decimal, as a user writes a number: never an exponent ("0.000001",
// "10000000"), which an edit's filter would also mangle.
std::string FormatPlainNumber(double value);

// Whether the whole text is a finite decimal number: leading white space, a sign, digits with an
// optional '.', an optional exponent. A text that reads as 0 must begin with '0', so "-0" and
// " 0" are refused while "0", "00" and "0.0" are accepted. Hex, "inf" and "nan" are refused.
bool IsRealText(const std::string& text);
// The same for a base-10 integer (no point, no exponent).
bool IsIntText(const std::string& text);
// The decimal number at the start of the text (after white space); 0 when there is none or
// when it is too large for a double.
double TextToReal(const std::string& text);
// The base-10 integer at the start of the text; held to the 32-bit range; 0 when there is none.
std::int32_t TextToInt(const std::string& text);

// The full path of the running program file; empty when the system cannot tell it.
std::string GetModulePath();
// The folder of the running program, ending with '/'.
std::string GetModuleDir();
// The path up to and including its last '/'; empty when it holds none.
std::string GetPathFolder(const std::string& path);
// The program's version as "major.minor.build.revision"; empty when it cannot be read.
std::string GetProductVersionText();
