/*
 * Checks CGuid's all-zero default, its 32-digit text form, equality, random values and its 16-byte
 * archive form. Sample() gives small known field values with a matching byte vector. Distinctive()
 * gives a value whose every field is nonzero, so a test can tell whether an operation changed a
 * value or kept it. Refused parses and short archives must leave the target exactly as it was, and
 * CGuid(text) must give a zero value when the text is refused.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "Element/Guid.h"
#include "platform/Archive.h"

namespace
{
CGuid Sample()
{
    CGuid g;
    g.Data1 = 1;
    g.Data2 = 2;
    g.Data3 = 3;
    for (int i = 0; i < 8; ++i)
        g.Data4[i] = static_cast<std::uint8_t>(4 + i);
    return g;
}

const std::vector<std::uint8_t> kSampleBytes = {0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x03, 0x00,
                                                0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B};

// Every field is nonzero, so a successful parse or Clear shows up, and an untouched value is easy
// to confirm.
CGuid Distinctive()
{
    return CGuid("89ABCDEF0123456789ABCDEF01234567");
}
}  // namespace

TEST(Guid, DefaultIsZeroAndClearMakesZero)
{
    CGuid g;
    EXPECT_TRUE(g.IsNull());
    EXPECT_EQ(g.ToDbString(), std::string(32, '0'));

    CGuid parsed = Distinctive();
    ASSERT_FALSE(parsed.IsNull());
    // Parsing all zeros must succeed and overwrite every field, not just leave the earlier digits
    // in place.
    EXPECT_TRUE(parsed.ParseNoDash(std::string(32, '0')));
    EXPECT_TRUE(parsed.IsNull());

    CGuid cleared = Distinctive();
    cleared.Clear();
    EXPECT_TRUE(cleared.IsNull());
    EXPECT_EQ(cleared, CGuid());
}

TEST(Guid, TextIsFieldsAsNumbersInUpperCase)
{
    EXPECT_EQ(Sample().ToDbString(), "00000001000200030405060708090A0B");
    EXPECT_EQ(Distinctive().ToDbString(), "89ABCDEF0123456789ABCDEF01234567");

    const CGuid g = Distinctive();
    EXPECT_EQ(g.Data1, 0x89ABCDEFu);
    EXPECT_EQ(g.Data2, 0x0123u);
    EXPECT_EQ(g.Data3, 0x4567u);
    const std::uint8_t data4[8] = {0x89, 0xAB, 0xCD, 0xEF, 0x01, 0x23, 0x45, 0x67};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(g.Data4[i], data4[i]) << i;
}

TEST(Guid, LowerCaseIsReadAndUpperCaseWritten)
{
    CGuid lower;
    EXPECT_TRUE(lower.ParseNoDash("00000001000200030405060708090a0b"));
    EXPECT_EQ(lower, Sample());
    EXPECT_EQ(lower.ToDbString(), "00000001000200030405060708090A0B");
    EXPECT_EQ(CGuid("89abcdef0123456789abcdef01234567"), Distinctive());
}

TEST(Guid, LettersAfterFCarryIntoTheNextDigit)
{
    // 'G' is 16: as the last digit of Data1 it gives 0x10; "0Z" gives 35 in a Data4 byte.
    CGuid g;
    EXPECT_TRUE(g.ParseNoDash("0000000G00000000000000000000000Z"));
    EXPECT_EQ(g.Data1, 0x10u);
    EXPECT_EQ(g.Data4[7], 35);
    // Arithmetic stays in each field's width: "Z" leading Data2 gives 35 * 4096 mod 65536.
    std::string leadingZ(32, '0');
    // Index 8 is the first digit of Data2, because Data1 takes digits 0 through 7.
    leadingZ[8] = 'Z';
    EXPECT_TRUE(g.ParseNoDash(leadingZ));
    EXPECT_EQ(g.Data2, static_cast<std::uint16_t>(35 * 4096));
}

TEST(Guid, RefusedTextsLeaveTheValueUnchanged)
{
    const std::string valid = "89ABCDEF0123456789ABCDEF01234567";
    // Each text is refused for its own reason: a length of 31 or 33, empty text, dashes, a space,
    // braces, a non-ASCII byte within 32 bytes, or an embedded NUL that keeps the std::string
    // length at 32.
    const std::string refused[] = {
        valid.substr(0, 31),
        valid + "0",
        "",
        "89ABCDEF-0123-4567-89AB-CDEF0123",
        "89ABCDEF 0123456789ABCDEF0123456",
        "{9ABCDEF0123456789ABCDEF0123456}",
        "89ABCDEF0123456789ABCDEF012345\xC3\xA9",  // 32 bytes, the last character is not ASCII
        std::string("89ABCDEF0123456789ABCDEF0123456") + '\0',
    };
    for (const std::string& text : refused)
    {
        // Starting from Sample() rather than zero makes any partial write before the refusal
        // detectable.
        CGuid g = Sample();
        EXPECT_FALSE(g.ParseNoDash(text)) << text;
        EXPECT_EQ(g, Sample()) << text;
        EXPECT_TRUE(CGuid(text).IsNull()) << text;
    }
}

TEST(Guid, ValuesDifferingInOneByteAreUnequal)
{
    const CGuid a = Sample();
    for (int i = 0; i < 8; ++i)
    {
        CGuid b = Sample();
        // Flipping the top bit of one Data4 byte at a time shows that equality looks at all eight
        // bytes.
        b.Data4[i] ^= 0x80;
        EXPECT_NE(a, b) << i;
        EXPECT_FALSE(a == b) << i;
    }
    CGuid c = Sample();
    // 0x0300 holds the same two bytes as 3 in the other order, so only a comparison that respects
    // byte order tells them apart.
    c.Data3 = 0x0300;
    EXPECT_NE(a, c);
    EXPECT_EQ(a, Sample());
}

TEST(Guid, NewValuesAreDistinctAndNonZero)
{
    std::set<std::string> seen;
    // A set drops duplicates, so any repeat among the 1000 New values leaves the size below 1000.
    for (int i = 0; i < 1000; ++i)
    {
        const CGuid g = CGuid::New();
        EXPECT_FALSE(g.IsNull());
        seen.insert(g.ToDbString());
    }
    EXPECT_EQ(seen.size(), 1000u);

    CGuid created;
    // Create on an existing object must also give a nonzero value that is not among the 1000 from
    // New.
    created.Create();
    EXPECT_FALSE(created.IsNull());
    EXPECT_EQ(seen.count(created.ToDbString()), 0u);
}

TEST(Guid, ArchiveFormIsTheSixteenMemoryBytes)
{
    CArchive out;
    EXPECT_TRUE(Sample().Store(out));
    EXPECT_EQ(out.GetBuffer(), kSampleBytes);

    CArchive in(kSampleBytes);
    CGuid g;
    EXPECT_TRUE(g.Load(in));
    EXPECT_EQ(g, Sample());
    // Load must consume exactly the 16 bytes and leave nothing unread.
    EXPECT_EQ(in.GetRemaining(), 0u);
}

TEST(Guid, SerializeRoundTripsBytesExactly)
{
    const CGuid values[] = {CGuid(), Sample(), Distinctive(), CGuid::New()};
    CArchive out;
    for (CGuid v : values)
        v.Serialize(out);
    // Four values at 16 bytes each, with no count or separator between them.
    ASSERT_EQ(out.GetBuffer().size(), 16u * 4);

    CArchive in(out.GetBuffer());
    CArchive again;
    for (const CGuid& expected : values)
    {
        // Each read starts from Distinctive(), so a read that failed to overwrite the fields would
        // show up for every other entry.
        CGuid g = Distinctive();
        g.Serialize(in);
        EXPECT_EQ(g, expected);
        // Writing each value read back must rebuild the original buffer byte for byte.
        g.Serialize(again);
    }
    EXPECT_EQ(again.GetBuffer(), out.GetBuffer());
}

TEST(Guid, ShortArchiveFailsAndLeavesTheValueUnchanged)
{
    // Every length from 0 to 15 is at least one byte short of a full value.
    for (std::size_t length = 0; length < 16; ++length)
    {
        const std::vector<std::uint8_t> cut(kSampleBytes.begin(), kSampleBytes.begin() + length);

        CArchive forLoad(cut);
        CGuid loaded = Distinctive();
        // Load reports a short archive by returning false, and Serialize throws CArchiveException
        // with endOfFile; both must leave the value unchanged.
        EXPECT_FALSE(loaded.Load(forLoad)) << length;
        EXPECT_EQ(loaded, Distinctive()) << length;

        CArchive forSerialize(cut);
        CGuid serialized = Distinctive();
        try
        {
            serialized.Serialize(forSerialize);
            // Reached only if Serialize returned without throwing.
            ADD_FAILURE() << "no exception at length " << length;
        }
        catch (const CArchiveException& e)
        {
            EXPECT_EQ(e.GetCause(), CArchiveException::endOfFile) << length;
        }
        EXPECT_EQ(serialized, Distinctive()) << length;
    }
}
