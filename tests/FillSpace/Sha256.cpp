/*
 * Computes the SHA-256 digest of a string as 64 lower-case hex digits. Sha256Hex feeds each whole
 * 64-byte block of the input to Compress, which mixes it into an eight-word state owned by the
 * caller. The leftover bytes go into a tail buffer with a 0x80 byte, zero padding and the message
 * length in bits, and the tail is compressed as one or two more blocks. The final state words are
 * printed in order, eight hex digits each.
 */
#include "Sha256.h"

#include <array>
#include <cstdint>
#include <cstdio>

namespace
{
// Round constants, indexed by round number; Compress adds one in each of its 64 rounds.
constexpr std::array<std::uint32_t, 64> kRound = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

// Callers pass n only from 2 to 25, so neither shift is by 0 or by 32.
std::uint32_t RotateRight(std::uint32_t v, int n)
{
    return (v >> n) | (v << (32 - n));
}

// Reads the 64 bytes as 16 big-endian words and expands them to 64 schedule words. It then runs 64
// rounds on a copy of the state and adds the copy back; every sum wraps modulo 2^32.
void Compress(std::array<std::uint32_t, 8>& state, const unsigned char* chunk)
{
    std::array<std::uint32_t, 64> w{};
    // Byte 4i is the high byte: the bytes 0x61 0x62 0x63 0x64 give the word 0x61626364.
    for (int i = 0; i < 16; ++i)
        w[i] = std::uint32_t(chunk[4 * i]) << 24 | std::uint32_t(chunk[4 * i + 1]) << 16 |
               std::uint32_t(chunk[4 * i + 2]) << 8 | std::uint32_t(chunk[4 * i + 3]);
    for (int i = 16; i < 64; ++i)
    {
        const std::uint32_t s0 = RotateRight(w[i - 15], 7) ^ RotateRight(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const std::uint32_t s1 = RotateRight(w[i - 2], 17) ^ RotateRight(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    std::array<std::uint32_t, 8> v = state;
    for (int i = 0; i < 64; ++i)
    {
        const std::uint32_t s1 = RotateRight(v[4], 6) ^ RotateRight(v[4], 11) ^ RotateRight(v[4], 25);
        const std::uint32_t choose = (v[4] & v[5]) ^ (~v[4] & v[6]);
        const std::uint32_t t1 = v[7] + s1 + choose + kRound[i] + w[i];
        const std::uint32_t s0 = RotateRight(v[0], 2) ^ RotateRight(v[0], 13) ^ RotateRight(v[0], 22);
        const std::uint32_t majority = (v[0] & v[1]) ^ (v[0] & v[2]) ^ (v[1] & v[2]);
        const std::uint32_t t2 = s0 + majority;
        // Each round shifts the eight words down one place; only words 0 and 4 get new values.
        v = {t1 + t2, v[0], v[1], v[2], v[3] + t1, v[4], v[5], v[6]};
    }
    for (int i = 0; i < 8; ++i)
        state[i] += v[i];
}
}  // namespace

std::string Sha256Hex(std::string_view text)
{
    std::array<std::uint32_t, 8> state = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                          0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    std::size_t at = 0;
    for (; at + 64 <= text.size(); at += 64)
        Compress(state, reinterpret_cast<const unsigned char*>(text.data() + at));

    // The tail, a one bit, zeros and the length in bits fill one or two last chunks.
    std::array<unsigned char, 128> tail{};
    const std::size_t rest = text.size() - at;
    for (std::size_t i = 0; i < rest; ++i)
        tail[i] = static_cast<unsigned char>(text[at + i]);
    tail[rest] = 0x80;
    // The 0x80 byte and the 8 length bytes must follow the rest. With rest 55 that needs 64 bytes,
    // one block; with rest 56 it needs 65, so two blocks. Empty input gives rest 0 and one block.
    const std::size_t tailSize = rest + 1 + 8 <= 64 ? 64 : 128;
    const std::uint64_t bits = static_cast<std::uint64_t>(text.size()) * 8;
    // Big-endian: i = 0 puts the lowest byte of the bit count in the very last position.
    for (int i = 0; i < 8; ++i)
        tail[tailSize - 1 - i] = static_cast<unsigned char>(bits >> (8 * i));
    for (std::size_t chunk = 0; chunk < tailSize; chunk += 64)
        Compress(state, tail.data() + chunk);

    std::string hex;
    char digits[9];
    for (const std::uint32_t word : state)
    {
        // Nine bytes hold eight zero-padded digits plus the terminator, so each word adds exactly
        // eight characters.
        std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(word));
        hex += digits;
    }
    return hex;
}
