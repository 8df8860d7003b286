#include "platform/Cp936.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <iconv.h>
#include <unordered_map>

namespace
{
constexpr char32_t kReplacement = 0xFFFD;

// Two-byte codes: lead 0x81..0xFE, trail 0x40..0xFE without 0x7F.
constexpr int kLeadFirst = 0x81;
constexpr int kLeadLast = 0xFE;
constexpr int kTrailFirst = 0x40;
constexpr int kTrailLast = 0xFE;
constexpr int kTrailCount = kTrailLast - kTrailFirst + 1;
constexpr int kCodeCount = (kLeadLast - kLeadFirst + 1) * kTrailCount;

bool IsLead(unsigned char b) { return b >= kLeadFirst && b <= kLeadLast; }
bool IsTrail(unsigned char b) { return b >= kTrailFirst && b <= kTrailLast && b != 0x7F; }
int CodeIndex(unsigned char lead, unsigned char trail) { return (lead - kLeadFirst) * kTrailCount + (trail - kTrailFirst); }

// Both directions of the two-byte codes, built once from the C library's GB18030 converter.
// GB18030 agrees with code page 936 on these codes and also maps the user-defined areas, which
// the library's own CP936 converter refuses. Its four-byte codes are not code page 936 and are
// left out, so characters that only they hold become "?".
struct Tables
{
    std::array<char32_t, kCodeCount> decode{};  // 0: the code does not decode
    std::unordered_map<char32_t, std::uint16_t> encode;
};

Tables BuildTables()
{
    Tables t;
    // A descriptor of our own: iconv descriptors carry state and must not be shared between threads.
    iconv_t cd = iconv_open("UTF-32LE", "GB18030");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return t;  // no converter: every non-ASCII character becomes "?" or U+FFFD
    t.encode.reserve(kCodeCount);
    for (int lead = kLeadFirst; lead <= kLeadLast; ++lead)
    {
        for (int trail = kTrailFirst; trail <= kTrailLast; ++trail)
        {
            if (!IsTrail(static_cast<unsigned char>(trail)))
                continue;
            char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            char out[8];
            char* inPtr = in;
            char* outPtr = out;
            std::size_t inLeft = sizeof in;
            std::size_t outLeft = sizeof out;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0 ||
                outLeft != sizeof out - 4)
                continue;
            std::uint32_t cp = 0;
            std::memcpy(&cp, out, 4);
            if (cp < 0x80 || cp > 0x10FFFF)
                continue;
            t.decode[CodeIndex(lead, trail)] = cp;
            // Should two codes ever share a character, the first keeps it so every stored byte
            // pair is one the decoder reads back.
            t.encode.emplace(cp, static_cast<std::uint16_t>(lead << 8 | trail));
        }
    }
    iconv_close(cd);
    return t;
}

const Tables& GetTables()
{
    static const Tables tables = BuildTables();
    return tables;
}

void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80)
    {
        out += static_cast<char>(cp);
    }
    else if (cp < 0x800)
    {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    else if (cp < 0x10000)
    {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 character at text[pos] and advances pos. An ill-formed sequence gives
// kReplacement and advances past its longest valid beginning (at least one byte), so one bad
// sequence costs one character and the next character is read intact.
char32_t NextUtf8(std::string_view text, std::size_t& pos)
{
    const auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80)
        return lead;
    int more = 0;
    char32_t cp = 0;
    unsigned char low = 0x80;  // range of the first continuation byte, which excludes overlong
    unsigned char high = 0xBF; // forms, surrogates and values above U+10FFFF
    if (lead >= 0xC2 && lead <= 0xDF)
    {
        more = 1;
        cp = lead & 0x1F;
    }
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        more = 2;
        cp = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        more = 3;
        cp = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    }
    else
    {
        return kReplacement;
    }
    for (int k = 0; k < more; ++k)
    {
        if (pos >= text.size())
            return kReplacement;
        const auto b = static_cast<unsigned char>(text[pos]);
        if (b < low || b > high)
            return kReplacement;
        low = 0x80;
        high = 0xBF;
        cp = cp << 6 | (b & 0x3F);
        ++pos;
    }
    return cp;
}
}  // namespace

std::string Utf8ToCp936(std::string_view utf8)
{
    const Tables& tables = GetTables();
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size())
    {
        const char32_t cp = NextUtf8(utf8, pos);
        if (cp < 0x80)
        {
            out += static_cast<char>(cp);
            continue;
        }
        // Ill-formed input arrives as U+FFFD, which no two-byte code holds, and becomes "?" too.
        const auto it = tables.encode.find(cp);
        if (it == tables.encode.end())
        {
            out += '?';
            continue;
        }
        out += static_cast<char>(it->second >> 8);
        out += static_cast<char>(it->second & 0xFF);
    }
    return out;
}

std::string Cp936ToUtf8(std::string_view cp936)
{
    const Tables& tables = GetTables();
    std::string out;
    out.reserve(cp936.size() + cp936.size() / 2);
    std::size_t pos = 0;
    while (pos < cp936.size())
    {
        const auto b = static_cast<unsigned char>(cp936[pos]);
        if (b < 0x80)
        {
            out += static_cast<char>(b);
            ++pos;
            continue;
        }
        if (IsLead(b) && pos + 1 < cp936.size() && IsTrail(static_cast<unsigned char>(cp936[pos + 1])))
        {
            const char32_t cp = tables.decode[CodeIndex(b, static_cast<unsigned char>(cp936[pos + 1]))];
            AppendUtf8(out, cp != 0 ? cp : kReplacement);
            pos += 2;
            continue;
        }
        // A byte that starts no code, or a lead byte without a valid trail byte: the byte after
        // it is read on its own, so an ASCII character there survives.
        AppendUtf8(out, kReplacement);
        ++pos;
    }
    return out;
}

std::string Utf16LeToUtf8(std::string_view utf16le)
{
    std::string out;
    out.reserve(utf16le.size());
    const std::size_t units = utf16le.size() / 2;
    auto unitAt = [&](std::size_t k) {
        return static_cast<char16_t>(static_cast<unsigned char>(utf16le[2 * k]) |
                                     static_cast<unsigned char>(utf16le[2 * k + 1]) << 8);
    };
    for (std::size_t k = 0; k < units; ++k)
    {
        const char16_t u = unitAt(k);
        if (u >= 0xD800 && u <= 0xDBFF && k + 1 < units)
        {
            const char16_t next = unitAt(k + 1);
            if (next >= 0xDC00 && next <= 0xDFFF)
            {
                AppendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(next) - 0xDC00));
                ++k;
                continue;
            }
        }
        AppendUtf8(out, (u >= 0xD800 && u <= 0xDFFF) ? kReplacement : char32_t(u));
    }
    if (utf16le.size() % 2 != 0)  // half a character at the end
        AppendUtf8(out, kReplacement);
    return out;
}
