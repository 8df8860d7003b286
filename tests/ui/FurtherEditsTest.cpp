/*
 * Tests the further edit controls by placing each one on a shared frame, setting its text, moving
 * the caret, sending keys and then checking the resulting text and the number of warning beeps. A
 * table of EditCase rows drives one parameterized test: each row's maker builds a fresh control,
 * Place creates it on the shared panel, and TearDown destroys it. Separate fixtures cover pasting,
 * the integer value, how the multi-mask edit picks its rule, date checks on focus loss, money
 * formatting and filling a blank date. CCountingBeep replaces the beep hook only while it exists.
 */
#include <cctype>
#include <clocale>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include "KeyInput.h"
#include "UiHarness.h"
#include "controls/FurtherEdits.h"
#include "controls/UiResources.h"
#include "support/ScriptedMessageHook.h"

namespace
{
// Counts warning beeps while it is installed.
class CCountingBeep : public CBeepHook
{
public:
    // Keeps the hook it replaced so the destructor can put it back; nested counters therefore
    // restore in reverse order of creation.
    CCountingBeep() { m_previous = SetBeepHook(this); }
    ~CCountingBeep() override { SetBeepHook(m_previous); }
    void Beep() override { ++count; }
    int count = 0;

private:
    CBeepHook* m_previous = nullptr;
};

using EditMaker = std::function<CValidEdit*()>;

// The rows show '%' refused with a beep, and set text cut to five characters before '%' is
// dropped: "a%bcdefg" becomes "a%bcd", then "abcd".
CValidEdit* Alnum5()
{
    return new CAlnumEdit(5, wxS("%"));
}
CValidEdit* PhoneMask()
{
    return new CMaskEdit(wxS("(###) ###-####"));
}
CValidEdit* ShortMask()
{
    return new CMaskEdit(wxS("##-##"));
}
// Month first with '/', limited to the year 2000; out-of-range text is expected to be held to the
// range, so "13/40/1999" becomes "12/31/2000".
CValidEdit* Date2000()
{
    auto* edit = new CDateEdit;
    edit->GetDateFilter().SetSeparator('/');
    edit->GetDateFilter().SetDayFirst(false);
    edit->GetDateFilter().SetRange(CDay{2000, 1, 1}, CDay{2000, 12, 31});
    return edit;
}
CValidEdit* AnyDate()
{
    auto* edit = new CDateEdit;
    edit->GetDateFilter().SetSeparator('/');
    edit->GetDateFilter().SetDayFirst(false);
    return edit;
}
CValidEdit* DayFirstDate()
{
    auto* edit = new CDateEdit;
    edit->GetDateFilter().SetSeparator('.');
    edit->GetDateFilter().SetDayFirst(true);
    return edit;
}
CValidEdit* Integer3()
{
    return new CIntegerEdit(3, CNumberSeparators{'-', '.', ','});
}
// Returns a maker instead of an edit so each row builds its own control; only the pointer is
// captured, so picture must outlive the lambda, which the string literals in the table do.
EditMaker MultiMask(const char* picture)
{
    return [picture] {
        auto* edit = new CMultiMaskEdit;
        edit->GetDateFilter().SetSeparator('/');
        edit->GetDateFilter().SetDayFirst(false);
        edit->SetMask(wxString::FromUTF8(picture));
        return edit;
    };
}

struct EditCase
{
    const char* name;
    EditMaker make;
    const char* setText;  // set before typing, as a program would
    long caret;           // -1: at the end
    const char* typed;
    const char* expected;
    // Beeps counted over the whole case, including those caused by setText.
    int beeps;
};

// Lets gtest print a row by its name in failure messages instead of dumping its bytes.
void PrintTo(const EditCase& c, std::ostream* out)
{
    *out << c.name;
}

// In typed, '\b' is a backspace, and the case names pair '^' with stepping up and 'v' with
// stepping down. For example, three up steps from "12/30/2000" with the caret on the day are
// expected to stop at "12/31/2000".
const EditCase editCases[] = {
    {"AlnumFullOvertypesAtTheCaret", Alnum5, "abcde", 2, "x", "abxde", 0},
    {"AlnumFullDropsAtTheEnd", Alnum5, "abcde", -1, "y", "abcde", 0},
    {"AlnumRejectedCharacterBeeps", Alnum5, "", -1, "a%b", "ab", 1},
    {"AlnumSetTextIsCutAndCleaned", Alnum5, "a%bcdefg", -1, "", "abcd", 0},
    {"MaskDigitWritesTheLiteralsFirst", PhoneMask, "", 0, "5", "(5", 0},
    {"MaskWholeNumber", PhoneMask, "", 0, "5551234567", "(555) 123-4567", 0},
    {"MaskLetterDropped", PhoneMask, "", 0, "a", "", 0},
    {"MaskBeyondItsLengthDropped", ShortMask, "12-34", -1, "5", "12-34", 0},
    {"MaskSetTextPlacesTheDigits", ShortMask, "123456", -1, "", "12-34", 0},
    {"MaskBackspaceInsideOnlyStepsBack", ShortMask, "12-34", 2, "\b7", "17-34", 0},
    {"DateOutOfRangeIsHeldToIt", Date2000, "13/40/1999", -1, "", "12/31/2000", 0},
    {"DateInRangeStays", Date2000, "02/29/2000", -1, "", "02/29/2000", 0},
    {"DateFebruary29InANonLeapYear", AnyDate, "02/29/2001", -1, "", "02/28/2001", 0},
    {"DateTypedWritesTheSeparators", AnyDate, "", 0, "12312000", "12/31/2000", 0},
    {"DateMonthThirteenRefused", AnyDate, "", 0, "13", "1", 0},
    {"DateThirtiethOfFebruaryRefused", AnyDate, "", 0, "023", "02", 0},
    {"DateDayFirst", DayFirstDate, "", 0, "31122000", "31.12.2000", 0},
    {"DateMonthTensMakesTheUnitsPossible", AnyDate, "09/15/2001", 0, "1", "10/15/2001", 0},
    {"DateYearOutOfRangeRefused", Date2000, "06/15/2000", 6, "1", "06/15/2000", 0},
    {"DateUpStepsTheDay", AnyDate, "12/30/2000", 3, "^^^", "12/31/2000", 0},
    {"DateDownStepsTheMonthAndHoldsTheDay", AnyDate, "03/31/2001", 0, "v", "02/28/2001", 0},
    {"DateUpStepsTheYear", AnyDate, "02/29/2000", 8, "^", "02/28/2001", 0},
    {"DateUpStopsAtTheRange", Date2000, "12/31/2000", 7, "^", "12/31/2000", 0},
    {"IntegerKeepsItsDigits", Integer3, "", -1, "12345", "123", 0},
    {"MultiMaskDate", MultiMask("##/##/####"), "13/40/1999", -1, "", "12/31/1999", 0},
    {"MultiMaskNumber", MultiMask("####"), "", -1, "12a3456", "1234", 0},
    {"MultiMaskFreeText", MultiMask("ABC"), "abcdef", -1, "", "abc", 0},
    {"MultiMaskFreeTextRejects", MultiMask("ABCDE"), "", -1, "a*b", "ab", 1},
    {"MultiMaskPicture", MultiMask("(###) ###"), "123456", -1, "", "(123) 456", 0},
};

class FurtherEditsTest : public ::testing::Test
{
protected:
    // The single frame and panel serve every test in the suite, so creating them once avoids
    // showing a window for each test.
    static void SetUpTestSuite()
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxString::FromUTF8("编辑"), wxPoint(100, 100), wxSize(360, 160));
        panel = new wxPanel(frame);
        frame->Show();
        SettleAfterFirstShow();
    }
    static void TearDownTestSuite() { CloseTestFrame(frame); }
    // Tests that place nothing leave edit null, so nothing is destroyed for them.
    void TearDown() override
    {
        if (edit)
            edit->Destroy();
    }

    // The maker only constructs the control; Create attaches it to the shared panel at a fixed
    // spot. It is stored so TearDown can destroy it.
    CValidEdit* Place(CValidEdit* made)
    {
        edit = made;
        edit->Create(panel, wxID_ANY, wxPoint(20, 20), wxSize(200, -1));
        return edit;
    }

    static inline wxFrame* frame = nullptr;
    static inline wxPanel* panel = nullptr;
    CValidEdit* edit = nullptr;
};

class FurtherEditsTableTest : public FurtherEditsTest, public ::testing::WithParamInterface<EditCase>
{
};

TEST_P(FurtherEditsTableTest, TypingAndSettingGiveTheText)
{
    const EditCase& c = GetParam();
    // Installed before the control is made, so beeps caused by SetText are counted as well.
    CCountingBeep beeps;
    Place(c.make());
    edit->SetText(c.setText);
    // A caret of -1 is mapped to the end of whatever text SetText left.
    edit->SetInsertionPoint(c.caret < 0 ? edit->GetLastPosition() : c.caret);
    SendInput(*edit, c.typed);
    EXPECT_EQ(edit->GetValue().utf8_string(), c.expected);
    EXPECT_EQ(beeps.count, c.beeps);
}

// Each row's name becomes the test's suffix, as in
// Table/FurtherEditsTableTest.TypingAndSettingGiveTheText/MaskWholeNumber, so gtest requires the
// names to be unique identifiers.
INSTANTIATE_TEST_SUITE_P(Table, FurtherEditsTableTest, ::testing::ValuesIn(editCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FurtherEditsTest, AnInvalidPastedDateIsRestoredWithABeep)
{
    CCountingBeep beeps;
    Place(AnyDate());
    edit->SetText("12/31/2000");
    struct Case
    {
        const char* pasted;
        const char* expected;
        int beeps;
    };
    // Beeps accumulate across cases: "hello" beeps once, "02/30/2001" adds a second beep, and the
    // valid "07/04/1999" replaces the text without beeping, so the count stays at 2.
    const Case cases[] = {{"hello", "12/31/2000", 1}, {"02/30/2001", "12/31/2000", 2}, {"07/04/1999", "07/04/1999", 2}};
    for (const Case& c : cases)
    {
        // Selecting everything makes the paste replace the whole text rather than insert into it.
        edit->SetSelection(0, edit->GetLastPosition());
        // The clipboard must be open to take the data and closed again before Paste reads it.
        ASSERT_TRUE(wxTheClipboard->Open());
        wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(c.pasted)));
        wxTheClipboard->Close();
        edit->Paste();
        EXPECT_EQ(edit->GetValue().utf8_string(), c.expected) << c.pasted;
        EXPECT_EQ(beeps.count, c.beeps) << c.pasted;
    }
}

TEST_F(FurtherEditsTest, TheIntegerIsTheTextsLeadingNumber)
{
    auto* integer = new CIntegerEdit(9, CNumberSeparators{'-', '.', ','});
    Place(integer);
    // Empty text gives 0, and nine digits exactly fill the limit of nine.
    const std::pair<const char*, int> cases[] = {{"-42", -42}, {"", 0}, {"7", 7}, {"123456789", 123456789}};
    for (const auto& [text, value] : cases)
    {
        integer->SetText(text);
        EXPECT_EQ(integer->GetInt(), value) << text;
    }
}

// Before any mask is set, the alnum rule is current. All '#' with separators chooses the date
// rule, all '#' chooses the number rule with one whole digit per '#', letters choose the alnum
// rule with one character per letter, and a mixed picture chooses the mask rule.
TEST_F(FurtherEditsTest, TheMultiMaskEditPicksItsRuleFromThePicture)
{
    auto* multi = new CMultiMaskEdit;
    Place(multi);
    EXPECT_EQ(multi->GetCurrentFilter(), &multi->GetAlnumFilter());
    multi->SetMask(wxS("##/##/####"));
    EXPECT_EQ(multi->GetCurrentFilter(), &multi->GetDateFilter());
    multi->SetMask(wxS("####"));
    EXPECT_EQ(multi->GetCurrentFilter(), &multi->GetNumberFilter());
    EXPECT_EQ(multi->GetNumberFilter().GetWholeDigits(), 4);
    EXPECT_EQ(multi->GetNumberFilter().GetDecimalDigits(), 0);
    multi->SetMask(wxS("ABC"));
    EXPECT_EQ(multi->GetCurrentFilter(), &multi->GetAlnumFilter());
    EXPECT_EQ(multi->GetAlnumFilter().GetCharacterLimit(), 3);
    multi->SetMask(wxS("(###) ###"));
    EXPECT_EQ(multi->GetCurrentFilter(), &multi->GetMaskFilter());
    EXPECT_EQ(multi->GetMask(), wxS("(###) ###"));
}

TEST_F(FurtherEditsTest, FocusLossFollowsTheDateFlags)
{
    CCountingBeep beeps;
    CScriptedMessageHook messages;
    auto* date = new CDateEdit;
    Place(date);
    CDateFilter& filter = date->GetDateFilter();
    filter.SetSeparator('/');
    filter.SetDayFirst(false);
    filter.SetRange(CDay{2000, 1, 1}, CDay{2000, 12, 31});

    struct Case
    {
        const char* text;
        std::uint32_t flags;
        const char* expected;
        int beeps;
        std::size_t messages;
    };
    const Case cases[] = {
        {"12/3", CDateFilter::kBeepInvalid, "12/3", 1, 0},
        {"12/3", CDateFilter::kCorrectInvalid, "12/03/2000", 0, 0},
        {"12/3", CDateFilter::kNoFocusCheck | CDateFilter::kBeepInvalid, "12/3", 0, 0},
        {"12/3", CDateFilter::kMessageInvalid | CDateFilter::kKeepFocusInvalid, "12/3", 0, 1},
        {"", CDateFilter::kBeepEmpty, "", 1, 0},
        {"12/31/2000", CDateFilter::kBeepInvalid | CDateFilter::kBeepEmpty, "12/31/2000", 0, 0},
    };
    for (const Case& c : cases)
    {
        // Sets the case's flags and clears every other flag except kDayFirst, so each case runs
        // with only its own flags while the month-first order stays.
        filter.ChangeFlags(c.flags, ~c.flags & ~CDateFilter::kDayFirst);
        date->SetRawText(wxString::FromUTF8(c.text));
        // The message hook keeps every request it receives, so the messages are compared as a
        // difference, while the beep count is simply reset.
        beeps.count = 0;
        const std::size_t before = messages.GetRequests().size();
        filter.CheckOnFocusLoss();
        EXPECT_EQ(date->GetValue().utf8_string(), c.expected) << c.text << " " << c.flags;
        EXPECT_EQ(beeps.count, c.beeps) << c.text << " " << c.flags;
        EXPECT_EQ(messages.GetRequests().size() - before, c.messages) << c.text << " " << c.flags;
    }
    // The last message should state the range in the filter's own month-first '/' format.
    ASSERT_FALSE(messages.GetRequests().empty());
    EXPECT_EQ(messages.GetRequests().back().text, "Please specify a date between 01/01/2000 and 12/31/2000.");
}

TEST_F(FurtherEditsTest, MoneyWithoutLocaleCurrencyIsDollarsInGroupsOfThree)
{
    // The C locale names no currency: the edit keeps its own settings.
    const std::string previous = std::setlocale(LC_MONETARY, nullptr);
    // Only the construction runs under the C locale, so the test shows that the edit reads the
    // currency settings when it is built.
    std::setlocale(LC_MONETARY, "C");
    auto* money = new CMoneyEdit;
    std::setlocale(LC_MONETARY, previous.c_str());
    Place(money);
    // The third decimal is dropped and the digits are grouped in threes: 1234567.891 gives
    // $1,234,567.89.
    SendInput(*money, "1234567.891");
    EXPECT_EQ(money->GetValue().utf8_string(), "$1,234,567.89");
}

TEST_F(FurtherEditsTest, ABlankFillsTodayWithinTheRange)
{
    Place(AnyDate());
    auto& filter = static_cast<CDateEdit*>(edit)->GetDateFilter();
    // A single blank is expected to fill in today's date and count as valid.
    edit->SetText(" ");
    EXPECT_TRUE(filter.IsValid());
    EXPECT_TRUE(filter.GetDate().IsSameDate(wxDateTime::Today()));
    // A range in the past holds today's date to its last month.
    filter.SetRange(CDay{1990, 1, 1}, CDay{1990, 6, 30});
    EXPECT_TRUE(filter.IsValid());
    EXPECT_EQ(filter.GetDate().GetYear(), 1990);
    EXPECT_EQ(filter.GetDate().GetMonth(), wxDateTime::Jun);
}
}  // namespace
