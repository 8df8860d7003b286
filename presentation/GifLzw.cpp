/*
 * Compresses palette indices into GIF image data as variable-width LZW codes, which CodeWriter
 * packs least significant bit first into length-prefixed sub-blocks. PackLzw extends the current
 * string while (prefix, pixel) is in a hashed table, otherwise writes the prefix code and adds the
 * new string. Code width rises from minCodeSize + 1 to 12 bits as codes are assigned, and a full
 * table is cleared with a clear code.
 */
#include "presentation/GifLzw.h"

#include <algorithm>
#include <array>

namespace
{
constexpr int kMaxBits = 12;
constexpr int kMaxMaxCode = 1 << kMaxBits;  // codes run up to 4095
constexpr int kHashSize = 5003;             // a prime above 4096 x 1.2

// Writes codes of the current width into data sub-blocks.
class CodeWriter
{
public:
    explicit CodeWriter(std::vector<std::uint8_t>& out) : m_out(out) {}

    void Put(int code, int bits)
    {
        // Fewer than 8 bits are left over between calls, so at most 7 + 12 bits sit in the
        // accumulator.
        m_accumulator |= static_cast<std::uint32_t>(code) << m_bitCount;
        m_bitCount += bits;
        while (m_bitCount >= 8)
        {
            PutByte(static_cast<std::uint8_t>(m_accumulator & 0xFF));
            m_accumulator >>= 8;
            m_bitCount -= 8;
        }
    }

    // The last partial byte and the last sub-block.
    void Finish()
    {
        if (m_bitCount > 0)
            PutByte(static_cast<std::uint8_t>(m_accumulator & 0xFF));
        m_accumulator = 0;
        m_bitCount = 0;
        FlushBlock();
    }

private:
    void PutByte(std::uint8_t byte)
    {
        m_block[m_blockSize++] = byte;
        if (m_blockSize >= 254)
            FlushBlock();
    }

    void FlushBlock()
    {
        if (m_blockSize == 0)
            return;
        m_out.push_back(static_cast<std::uint8_t>(m_blockSize));
        m_out.insert(m_out.end(), m_block.begin(), m_block.begin() + m_blockSize);
        m_blockSize = 0;
    }

    std::vector<std::uint8_t>& m_out;
    std::array<std::uint8_t, 254> m_block{};
    int m_blockSize = 0;
    std::uint32_t m_accumulator = 0;
    int m_bitCount = 0;
};
}  // namespace

std::vector<std::uint8_t> PackLzw(const std::vector<std::uint8_t>& pixels, int minCodeSize)
{
    std::vector<std::uint8_t> out;
    // Empty input gives empty output, not even a clear code.
    if (pixels.empty())
        return out;

    const int clearCode = 1 << minCodeSize;
    const int endCode = clearCode + 1;
    const int initialBits = minCodeSize + 1;
    int bits = initialBits;
    // Example: minCodeSize 8 gives clear 256, end 257, first free code 258 and 9-bit codes up to
    // 511.
    int maxCode = (1 << bits) - 1;
    int nextCode = clearCode + 2;
    bool clearPending = false;

    // Open-addressing table from (prefix code, pixel) to the code of that string.
    std::vector<long> keys(kHashSize, -1);
    std::vector<int> codes(kHashSize, 0);
    int hashShift = 0;
    for (long size = kHashSize; size < 65536; size *= 2)
        ++hashShift;
    // For 5003 the loop counts 4 doublings, so hashShift is 4 and (pixel << 4) ^ prefix stays
    // below 4096, inside the table.
    hashShift = 8 - hashShift;

    CodeWriter writer(out);
    // Writes a code, then widens the codes when the next one needs a further bit, or goes back
    // to the first width after a clear.
    auto output = [&](int code) {
        writer.Put(code, bits);
        if (clearPending)
        {
            bits = initialBits;
            maxCode = (1 << bits) - 1;
            clearPending = false;
        }
        else if (nextCode > maxCode && bits < kMaxBits)
        {
            // Example: once code 511 is assigned, nextCode 512 exceeds maxCode 511, so later codes
            // take 10 bits; at 12 bits growth stops.
            ++bits;
            maxCode = bits == kMaxBits ? kMaxMaxCode : (1 << bits) - 1;
        }
    };

    output(clearCode);
    int prefix = pixels[0];
    for (std::size_t n = 1; n < pixels.size(); ++n)
    {
        const int pixel = pixels[n];
        // The pixel sits above the 12-bit prefix, so each pair has its own key.
        const long key = (static_cast<long>(pixel) << kMaxBits) + prefix;
        int slot = (pixel << hashShift) ^ prefix;
        bool found = false;
        if (keys[slot] >= 0)
        {
            // A collision probes backwards by a step that depends on the slot, wrapping below
            // zero.
            const int step = slot == 0 ? 1 : kHashSize - slot;
            while (keys[slot] >= 0)
            {
                if (keys[slot] == key)
                {
                    found = true;
                    break;
                }
                slot -= step;
                if (slot < 0)
                    slot += kHashSize;
            }
        }
        if (found)
        {
            prefix = codes[slot];
            continue;
        }
        output(prefix);
        prefix = pixel;
        if (nextCode < kMaxMaxCode)
        {
            codes[slot] = nextCode++;
            keys[slot] = key;
        }
        else
        {
            // The table is full: start again.
            std::fill(keys.begin(), keys.end(), -1);
            nextCode = clearCode + 2;
            clearPending = true;
            // The clear code goes out at the current width; clearPending then drops the width back
            // to minCodeSize + 1.
            output(clearCode);
        }
    }
    // The last pending string is written before the end code.
    output(prefix);
    output(endCode);
    writer.Finish();
    return out;
}
