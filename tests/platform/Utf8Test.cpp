// UTF-8 checks of texts read from outside, and where a piece of a longer text may be cut.
#include <string>

#include <gtest/gtest.h>

#include "platform/Utf8.h"

TEST(Utf8, ValidTextsAreThoseThatDecode)
{
    struct Case
    {
        std::string text;
        bool valid;
    };
    const Case cases[] = {
        {"", true},
        {"abc", true},
        {"中文", true},
        {"\xF0\x9F\x98\x80", true},          // U+1F600
        {"\xC0\xAF", false},                 // an overlong "/"
        {"\xED\xA0\x80", false},             // a surrogate
        {"\xF4\x90\x80\x80", false},         // past U+10FFFF
        {"\xE4\xB8", false},                 // cut off
        {"\x80", false},                     // a trail byte alone
        {std::string("a\0b", 3), true},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(IsValidUtf8(c.text), c.valid) << c.text;
        EXPECT_EQ(DecodeUtf8(c.text).has_value(), c.valid) << c.text;
    }
}

TEST(Utf8, ACharacterCutAtTheEndIsLeftOut)
{
    const std::string zhong = "\xE4\xB8\xAD";  // 中
    const std::string smile = "\xF0\x9F\x98\x80";
    struct Case
    {
        std::string text;
        std::size_t complete;
    };
    const Case cases[] = {
        {"", 0},
        {"ab", 2},
        {"a" + zhong, 4},
        {"a" + zhong.substr(0, 1), 1},
        {"a" + zhong.substr(0, 2), 1},
        {"a" + smile.substr(0, 3), 1},
        {"a" + smile, 5},
        {"a\x80", 2},     // no start of a character: left for the check to refuse
        {"a\xFF", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompleteUtf8Length(c.text), c.complete) << c.text.size();
}
