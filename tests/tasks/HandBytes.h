#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Task file bytes laid out by hand, value by value, little-endian, without the archive.
class CHandBytes
{
public:
    CHandBytes& U8(std::uint8_t v)
    {
        bytes.push_back(v);
        return *this;
    }
    CHandBytes& U32(std::uint32_t v)
    {
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<std::uint8_t>(v >> shift));
        return *this;
    }
    CHandBytes& I32(std::int32_t v) { return U32(static_cast<std::uint32_t>(v)); }
    CHandBytes& F64(double v)
    {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        for (int shift = 0; shift < 64; shift += 8)
            bytes.push_back(static_cast<std::uint8_t>(bits >> shift));
        return *this;
    }
    CHandBytes& Raw(const std::string& raw)
    {
        bytes.insert(bytes.end(), raw.begin(), raw.end());
        return *this;
    }
    // A short text: one length byte, then its code page 936 bytes.
    CHandBytes& Text(const std::string& cp936) { return U8(static_cast<std::uint8_t>(cp936.size())).Raw(cp936); }
    // An identifier whose 16 bytes are seed, seed + 1, ...
    CHandBytes& Guid(std::uint8_t seed)
    {
        for (int i = 0; i < 16; ++i)
            U8(static_cast<std::uint8_t>(seed + i));
        return *this;
    }
    CHandBytes& Header(const std::string& tag)
    {
        return Raw("PVF").U8(2).U32(0).Raw(tag).U32(0);
    }

    // A goods record: load 300 x 400 x 500, real 301 x 401 x 501, orientation C not allowed and
    // at most 7 high, every other field distinct.
    CHandBytes& Goods(std::uint8_t idSeed, const std::string& cp936Name)
    {
        U32(0x00112233).Text("").U8(3).Guid(idSeed);
        F64(500).F64(300).F64(400);  // LOAD_HEIGHT, LOAD_LENGTH, LOAD_WIDTH
        Text(cp936Name);
        for (int o = 0; o < 6; ++o)
        {
            const bool c = o == 2;
            I32(c ? 0 : 1).U8(1).I32(999999).I32(999999).I32(c ? 7 : 999999).U8(1).U8(1).U8(1).U8(1);
        }
        F64(2.5);                        // PRICE
        F64(501).F64(301).F64(401);      // REAL_HEIGHT, REAL_LENGTH, REAL_WIDTH
        F64(0.5).F64(0.6).F64(0.7);      // SUPPORT_PCT_HEIGHT, _LENGTH, _WIDTH
        F64(1000).F64(1100);             // NET_WEIGHT, GROSS_WEIGHT
        U8(2).I32(4).U8(5);              // WEIGHT_UNIT, PCS_COUNT, STACK_CLASS
        I32(10).I32(11).I32(12).I32(13); // R_D_0 .. R_D_3
        return Text("").Text("").Text("").Text("");
    }

    // A container record: inside 12000 x 2350 x 2380, every other field distinct.
    CHandBytes& Container(std::uint8_t idSeed, const std::string& cp936Name)
    {
        U32(0xC0C0C0);
        F64(3).F64(1).F64(2);     // CONNER_H, CONNER_L, CONNER_W
        F64(6).F64(4).F64(5);     // DOOR_H, DOOR_L, DOOR_W
        F64(100);                 // COST
        Text("").U8(1).Guid(idSeed).Text(cp936Name);
        F64(5000000);             // NET_WEIGHT
        F64(2380).F64(12000).F64(2350);  // REAL_H, REAL_L, REAL_W
        return F64(20000000).U8(3);      // WEIGHT_CAPACITY, WEIGHT_UNIT
    }

    std::vector<std::uint8_t> bytes;
};

// Code page 936 bytes of the names used with these files.
inline const std::string kGoodsName936 = "\xBB\xF5\xCE\xEF";                  // 货物
inline const std::string kContainerName936 = "\xBC\xAF\xD7\xB0\xCF\xE4";      // 集装箱
