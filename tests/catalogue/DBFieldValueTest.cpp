/*
 * Checks how a single typed field value reads and converts. It covers NULL defaults, reading any
 * type as a character, number or text, and setters converting input into the column's own type. It
 * also checks that long-data, null-typed and date columns ignore setters that do not fit them. The
 * small helpers create a value of one type and set it through the matching setter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "catalogue/DBFieldValue.h"

namespace
{
CDBFieldValue Long(std::int32_t v)
{
    CDBFieldValue value(DBVT_LONG);
    value.SetLong(v);
    return value;
}

CDBFieldValue Double(double v)
{
    CDBFieldValue value(DBVT_DOUBLE);
    value.SetDouble(v);
    return value;
}

CDBFieldValue Text(const std::string& v)
{
    CDBFieldValue value(DBVT_STRING);
    value.SetString(v);
    return value;
}
}  // namespace

TEST(DBFieldValue, NullValuesReadAsTheNoneResult)
{
    // A value constructed only with a type is NULL, reads as ' ', 0 and 0.0, and is not marked as
    // written.
    for (const DBVariantType type : {DBVT_BOOL, DBVT_UCHAR, DBVT_LONG, DBVT_DOUBLE, DBVT_STRING})
    {
        const CDBFieldValue value(type);
        EXPECT_TRUE(value.IsNull());
        EXPECT_EQ(value.AsChar(), ' ') << int(type);
        EXPECT_EQ(value.AsLong(), 0) << int(type);
        EXPECT_EQ(value.AsDouble(), 0.0) << int(type);
        EXPECT_FALSE(value.IsWritten());
    }
}

TEST(DBFieldValue, CharacterReadsOfEveryType)
{
    CDBFieldValue flag(DBVT_BOOL);
    flag.SetBool(true);
    EXPECT_EQ(flag.AsChar(), 'T');
    flag.SetBool(false);
    EXPECT_EQ(flag.AsChar(), 'F');
    EXPECT_EQ(Text("").AsChar(), ' ');
    EXPECT_EQ(Text("xyz").AsChar(), 'x');
    // Only the low byte is kept: 0x1234 gives 0x34, and 65.9 truncates to 65, which is 'A'.
    EXPECT_EQ(Long(0x1234).AsChar(), 0x34);
    EXPECT_EQ(Double(65.9).AsChar(), 'A');
    EXPECT_EQ(Double(-1.5).AsChar(), 0xFF);  // -1, low byte
}

TEST(DBFieldValue, NumbersFromOtherTypes)
{
    struct Case
    {
        CDBFieldValue value;
        std::int32_t asLong;
        double asDouble;
    };
    CDBFieldValue byte(DBVT_UCHAR);
    byte.SetChar(200);
    CDBFieldValue flag(DBVT_BOOL);
    flag.SetBool(true);
    // Doubles truncate toward zero, so -2.9 reads as -2. Text is read from its leading number
    // after blanks: "-4.5e1x" gives -4 as a long but -45.0 as a double, and "abc" gives 0.
    const Case cases[] = {
        {byte, 200, 200.0},
        {flag, 1, 1.0},
        {Long(-3), -3, -3.0},
        {Double(-2.9), -2, -2.9},
        {Double(1e300), 2147483647, 1e300},  // held to the long range, not undefined
        {Double(std::numeric_limits<double>::quiet_NaN()), 0, std::numeric_limits<double>::quiet_NaN()},
        {Text("  12abc"), 12, 12.0},
        {Text("-4.5e1x"), -4, -45.0},
        {Text("abc"), 0, 0.0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.value.AsLong(), c.asLong) << c.value.AsString();
        if (std::isnan(c.asDouble))
            EXPECT_TRUE(std::isnan(c.value.AsDouble()));
        else
            EXPECT_EQ(c.value.AsDouble(), c.asDouble) << c.value.AsString();
    }
}

TEST(DBFieldValue, TextForms)
{
    CDBFieldValue byte(DBVT_UCHAR);
    byte.SetChar('A');
    CDBFieldValue flag(DBVT_BOOL);
    flag.SetBool(true);
    EXPECT_EQ(byte.AsString(), "A");
    EXPECT_EQ(flag.AsString(), "T");
    EXPECT_EQ(Long(-42).AsString(), "-42");
    EXPECT_EQ(Double(1.5).AsString(), "1.500000");
    CDBFieldValue date(DBVT_DATE);
    // The milliseconds (123) are dropped in both the text form and the timestamp read back.
    date.SetDateTime({2024, 2, 29, 13, 5, 9, 123});
    EXPECT_EQ(date.AsString(), "2024-02-29 13:05:09");
    EXPECT_EQ(date.AsDateTime(), (CDBTimeStamp{2024, 2, 29, 13, 5, 9, 0}));
}

TEST(DBFieldValue, SettersConvertIntoTheColumnType)
{
    CDBFieldValue flag(DBVT_BOOL);
    flag.SetChar(1);  // only 'T' and '1' are true
    EXPECT_FALSE(flag.AsBool());
    flag.SetChar('1');
    EXPECT_TRUE(flag.AsBool());

    CDBFieldValue text(DBVT_STRING);
    text.SetChar(1);
    EXPECT_EQ(text.AsString(), std::string(1, '\x01'));
    // A zero character gives empty text, not one NUL character.
    text.SetChar(0);
    EXPECT_EQ(text.AsString(), "");
    text.SetLong(-17);
    EXPECT_EQ(text.AsString(), "-17");
    text.SetDouble(0.5);
    EXPECT_EQ(text.AsString(), "0.500000");

    CDBFieldValue byte(DBVT_UCHAR);
    byte.SetDouble(300.7);
    // 300.7 truncates to 300, and 300 - 256 = 44.
    EXPECT_EQ(byte.AsChar(), 44);  // truncated, low byte
    byte.SetString("Zed");
    EXPECT_EQ(byte.AsChar(), 'Z');

    CDBFieldValue number(DBVT_LONG);
    number.SetString(" 77 apples");
    EXPECT_EQ(number.AsLong(), 77);
    // The character 200 reads back as 200, not as a negative number.
    number.SetChar(200);
    EXPECT_EQ(number.AsLong(), 200);
    EXPECT_TRUE(number.IsWritten());
    EXPECT_FALSE(number.IsNull());
}

TEST(DBFieldValue, LongDataAndUnknownTypesAreNeverWritten)
{
    // Binary and null-typed values ignore every setter and stay NULL. A date column ignores long
    // and text input.
    for (const DBVariantType type : {DBVT_BINARY, DBVT_NULL})
    {
        CDBFieldValue value(type);
        value.SetString("text");
        value.SetLong(5);
        value.SetDouble(2.5);
        value.SetChar('T');
        EXPECT_FALSE(value.IsWritten()) << int(type);
        EXPECT_TRUE(value.IsNull()) << int(type);
    }
    CDBFieldValue date(DBVT_DATE);
    date.SetLong(5);
    date.SetString("not a date");
    EXPECT_FALSE(date.IsWritten());
}
