/*
 * Tests the number edit control and its filter by setting text, a selection and some input, then
 * checking the resulting text, selection and text events. A single frame and panel serve every
 * suite derived from NumberEditTest, while each test's edits are made through MakeEdit and
 * destroyed in TearDown. Most tests are tables of cases run as gtest value-parameterised suites,
 * named from each case's description. The typing, setting, pasting and keyboard paths are each
 * checked against the same formatting rules: digit limits, sign, separators, grouping and prefix.
 * The last three tests need no window and check grouped text, masks and locale separators.
 */
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/uiaction.h>

#include "KeyInput.h"
#include "UiHarness.h"
#include "controls/NumberEdit.h"

namespace
{
// Minus sign, decimal separator and group separator, in the same field order as
// commaAndNarrowSpace, where the comma then shows as the decimal separator.
const CNumberSeparators pointAndComma{'-', '.', ','};

// Test names from the cases' descriptions.
template <class Case>
std::string CaseName(const testing::TestParamInfo<Case>& info)
{
    // gtest accepts only letters, digits and underscores in parameter names, so every other
    // character becomes '_', e.g. "sign at the start adds it" gives "sign_at_the_start_adds_it".
    std::string name;
    // The cast to unsigned char keeps std::isalnum defined for bytes of UTF-8 text, which are
    // negative as plain char.
    for (const char* p = info.param.name; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

class NumberEditTest : public testing::Test
{
protected:
    // One frame for all the edit tests; each test's edit goes with the test.
    static void SetUpTestSuite()
    {
        // Returns early while a frame exists, so the setup of a further derived suite does not
        // open a second window.
        if (frame)
            return;
        frame = new wxFrame(nullptr, wxID_ANY, wxString::FromUTF8("数字"), wxPoint(100, 100), wxSize(360, 160));
        panel = new wxPanel(frame);
        frame->Show();
        SettleAfterFirstShow();
    }

    static void TearDownTestSuite()
    {
        CloseTestFrame(frame);
        // The panel is a child of the frame, so only the pointer is cleared here.
        panel = nullptr;
    }

    void TearDown() override
    {
        // Removes only the edits made by this test, so the next test starts with an empty panel in
        // the same frame.
        for (wxWindow* edit : edits)
            edit->Destroy();
    }

    // A negative whole count forbids the sign; NegativeWholeDigitsStripTheSignAtOnce shows -9
    // giving nine whole digits with negatives not allowed.
    CNumberEdit* MakeEdit(int whole, int decimals, const CNumberSeparators& separators = pointAndComma)
    {
        auto* edit = new CNumberEdit(panel, wxID_ANY, whole, decimals, wxPoint(20, 20), wxSize(200, -1), 0,
                                     separators);
        edits.push_back(edit);
        // Records the string of every text event the edit sends, in order; Skip lets any other
        // handler see the event too.
        edit->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
            textEvents.push_back(event.GetString().utf8_string());
            event.Skip();
        });
        return edit;
    }

    static inline wxFrame* frame = nullptr;
    static inline wxPanel* panel = nullptr;
    std::vector<wxWindow*> edits;
    std::vector<std::string> textEvents;
};

// Positions are character indices into the displayed text, prefix and group separators included;
// input is sent character by character, with "\b" for backspace and "\x7f" for delete as the case
// names show.
struct TypingCase
{
    const char* name;
    int whole;
    int decimals;
    int groupSize;
    const char* prefix;
    const char* text;
    long selectionStart;
    long selectionEnd;
    const char* input;
    const char* expectedText;
    long expectedStart;
    long expectedEnd;
};

// Example from the whole-digit row: with three whole digits, typing "12345.6" gives "123", then
// the 4 and 5 at the end of the full whole part are ignored, the point and 6 follow, ending at
// "123.6" with the caret at 5.
const TypingCase typingCases[] = {
    {"digit at the end of a full whole part is ignored", 3, 2, 0, "", "123", 3, 3, "4", "123", 3, 3},
    {"digit inside a full whole part overtypes", 3, 2, 0, "", "123", 1, 1, "9", "193", 2, 2},
    {"digit before the separator of a full whole part is ignored", 3, 2, 0, "", "123.4", 3, 3, "5", "123.4", 3, 3},
    {"digit into a whole part with room is inserted", 3, 2, 0, "", "13", 1, 1, "2", "123", 2, 2},
    {"second separator moves the caret behind the first", 3, 2, 0, "", "12.5", 0, 0, ".", "12.5", 3, 3},
    {"sign inside the number is added and the selection shifts", 3, 2, 0, "", "12.5", 1, 2, "-", "-12.5", 2, 3},
    {"sign inside the number is removed and the selection shifts", 3, 2, 0, "", "-12.5", 2, 3, "-", "12.5", 1, 2},
    {"sign at the start adds it", 3, 2, 0, "", "12", 0, 0, "-", "-12", 1, 1},
    {"sign at the start steps over an existing one", 3, 2, 0, "", "-12", 0, 0, "-", "-12", 1, 1},
    {"sign is ignored when negatives are forbidden", -3, 2, 0, "", "12", 2, 2, "-", "12", 2, 2},
    {"digit in full decimals overtypes", 3, 2, 0, "", "1.25", 2, 2, "7", "1.75", 3, 3},
    {"digit after full decimals is ignored", 3, 2, 0, "", "1.25", 4, 4, "7", "1.25", 4, 4},
    {"separator is ignored without decimal places", 3, 0, 0, "", "12", 2, 2, ".", "12", 2, 2},
    {"letters and a second sign are ignored", 3, 2, 0, "", "-12", 2, 2, "a x+", "-12", 2, 2},
    {"typed number keeps only the allowed decimals", 9, 2, 0, "", "", 0, 0, "12.345", "12.34", 5, 5},
    {"typed number keeps only the allowed whole digits", 3, 2, 0, "", "", 0, 0, "12345.6", "123.6", 5, 5},
    {"separator typed into digits cuts the decimals to the limit", 9, 2, 0, "", "12345", 2, 2, ".", "12.34", 3, 3},
    {"backspace over the separator drops digits beyond the limit", 2, 2, 0, "", "12.5", 3, 3, "\b", "12", 2, 2},
    {"backspace deletes a selection", 9, 2, 0, "", "1234", 1, 3, "\b", "14", 1, 1},
    {"delete over the separator drops digits beyond the limit", 2, 2, 0, "", "1.25", 1, 1, "\x7f", "12", 1, 1},
    {"delete of a selection to the end leaves the caret at its start", 9, 2, 0, "", "123", 1, 3, "\x7f", "1", 1, 1},
    {"delete at the end changes nothing", 9, 2, 0, "", "12", 2, 2, "\x7f", "12", 2, 2},
    {"digit before the sign of a full whole part overtypes after the sign", 3, 2, 0, "", "-123", 0, 0, "5", "-523", 2, 2},
    {"typed digits are grouped", 9, 2, 3, "", "", 0, 0, "1234567", "1,234,567", 9, 9},
    {"grouped digits keep the caret when a separator goes", 9, 2, 3, "", "1,234", 5, 5, "\b", "123", 3, 3},
    {"digit in a full grouped whole part steps over the separator", 4, 2, 3, "", "1,234", 1, 1, "9", "1,934", 3, 3},
    {"digit over a selection replaces it", 3, 2, 0, "", "123", 0, 3, "4", "4", 1, 1},
    {"digit over a selection in the decimals replaces it", 3, 2, 0, "", "1.25", 2, 4, "9", "1.9", 3, 3},
    {"digits over a selection replace it, then overtype", 3, 2, 0, "", "123", 1, 2, "45", "145", 3, 3},
    {"digit in the prefix restores it and goes after it", 9, 2, 0, "$", "$12", 0, 0, "5", "$512", 2, 2},
    {"prefix character typed over itself", 9, 2, 0, "$", "$12", 0, 0, "$", "$12", 1, 1},
    {"backspace of the last digit keeps the prefix before the caret", 9, 2, 0, "$", "$5", 2, 2, "\b", "$", 1, 1},
};

// gtest finds this overload by argument-dependent lookup and prints only the case name in failure
// messages instead of the raw struct bytes.
void PrintTo(const TypingCase& c, std::ostream* os)
{
    *os << c.name;
}

class NumberEditTypingTest : public NumberEditTest, public testing::WithParamInterface<TypingCase>
{
};

TEST_P(NumberEditTypingTest, InputGivesTextAndSelection)
{
    const TypingCase& c = GetParam();
    CNumberEdit* edit = MakeEdit(c.whole, c.decimals);
    // Group size and prefix are set before the starting text so that text is laid out under the
    // same rules as the input.
    edit->GetNumberFilter().SetGroupSize(c.groupSize);
    edit->GetNumberFilter().SetPrefix(wxString::FromUTF8(c.prefix));
    edit->ChangeValue(wxString::FromUTF8(c.text));
    // Stops the case if the filter rewrote the starting text, since the selection and expectations
    // would then index different characters.
    ASSERT_EQ(edit->GetValue().utf8_string(), c.text) << "the starting text must be valid";
    // Set after the text, so the indices refer to the final starting characters.
    edit->SetSelection(c.selectionStart, c.selectionEnd);

    SendInput(*edit, c.input);

    long start = 0;
    long end = 0;
    edit->GetSelection(&start, &end);
    EXPECT_EQ(edit->GetValue().utf8_string(), c.expectedText);
    EXPECT_EQ(start, c.expectedStart);
    EXPECT_EQ(end, c.expectedEnd);
}

// CaseName turns each row's description into the instance name.
INSTANTIATE_TEST_SUITE_P(Table, NumberEditTypingTest, testing::ValuesIn(typingCases),
                         CaseName<TypingCase>);

struct SetCase
{
    const char* name;
    int whole;
    int decimals;
    const char* value;
    const char* expectedText;
};

// In the second-separator row, "-1.2.3-4" keeps the leading sign, 1, the first point and 2; the
// second point and the inner sign are dropped, 3 fills the second decimal and 4 would be a third,
// giving "-1.23".
const SetCase setCases[] = {
    {"extra decimals are dropped, not rounded", 9, 2, "0012.3456", "0012.34"},
    {"text without a number becomes empty", 9, 2, "abc", ""},
    {"no decimal places drops the fraction", 9, 0, "2.5", "2"},
    {"a sign is dropped when negatives are forbidden", -9, 2, "-5", "5"},
    {"excess whole digits are dropped", 3, 2, "123456.7", "123.7"},
    {"a second separator and sign are dropped", 9, 2, "-1.2.3-4", "-1.23"},
    {"a lone sign stays", 9, 2, "-", "-"},
    {"a lone separator stays", 9, 2, ".", "."},
    {"full-width digits are not digits", 9, 2, "\xef\xbc\x91\xef\xbc\x92", ""},
};

void PrintTo(const SetCase& c, std::ostream* os)
{
    *os << c.name;
}

class NumberEditSetTest : public NumberEditTest, public testing::WithParamInterface<SetCase>
{
};

// Both setters must give the same reformatted text; only SetValue is expected to raise a text
// event.
TEST_P(NumberEditSetTest, SetValueAndChangeValueAreReformatted)
{
    const SetCase& c = GetParam();
    CNumberEdit* edit = MakeEdit(c.whole, c.decimals);
    edit->SetValue(wxString::FromUTF8(c.value));
    EXPECT_EQ(edit->GetValue().utf8_string(), c.expectedText);
    // Asserted first so back() below is never called on an empty vector.
    ASSERT_FALSE(textEvents.empty());
    EXPECT_EQ(textEvents.back(), c.expectedText) << "the owner is told the reformatted text";

    // Moves the text to "7" first, so the following call starts from a text different from its
    // result in every row, including the lone sign and lone separator.
    edit->ChangeValue(wxString::FromUTF8("7"));
    edit->ChangeValue(wxString::FromUTF8(c.value));
    EXPECT_EQ(edit->GetValue().utf8_string(), c.expectedText);
}

INSTANTIATE_TEST_SUITE_P(Table, NumberEditSetTest, testing::ValuesIn(setCases),
                         CaseName<SetCase>);

// Making the whole count negative strips an existing sign at once, and a typed sign is refused
// afterwards.
TEST_F(NumberEditTest, NegativeWholeDigitsStripTheSignAtOnce)
{
    CNumberEdit* edit = MakeEdit(9, 2);
    edit->SetText("-12.5");
    ASSERT_EQ(edit->GetValue().utf8_string(), "-12.5");
    edit->SetWholeDigits(-9);
    EXPECT_EQ(edit->GetValue().utf8_string(), "12.5");
    EXPECT_FALSE(edit->GetNumberFilter().GetNegativeAllowed());
    EXPECT_EQ(edit->GetNumberFilter().GetWholeDigits(), 9);
    SendInput(*edit, "-");
    EXPECT_EQ(edit->GetValue().utf8_string(), "12.5");
}

// Lowering the decimal places truncates rather than rounds: 3.1415 becomes 3.14 and then 3.
TEST_F(NumberEditTest, FewerDecimalPlacesCutTheText)
{
    CNumberEdit* edit = MakeEdit(9, 4);
    edit->SetText("3.1415");
    edit->SetDecimalDigits(2);
    EXPECT_EQ(edit->GetValue().utf8_string(), "3.14");
    edit->SetDecimalDigits(0);
    EXPECT_EQ(edit->GetValue().utf8_string(), "3");
}

// Eight characters are typed but seven events arrive: the 7 would be a third decimal and is
// refused, so it raises none, and the fourth digit raises one event already grouped as "1,234".
TEST_F(NumberEditTest, OwnerHearsEachAcceptedChangeOnceWithItsFinalText)
{
    CNumberEdit* edit = MakeEdit(9, 2);
    edit->GetNumberFilter().SetGroupSize(3);
    SendInput(*edit, "1234.567");
    const std::vector<std::string> expected = {"1", "12", "123", "1,234", "1,234.", "1,234.5", "1,234.56"};
    EXPECT_EQ(textEvents, expected);
}

TEST_F(NumberEditTest, TextWrittenAroundTheFilterIsPutRight)
{
    // Input methods and the control's own editing change the text without character events.
    CNumberEdit* edit = MakeEdit(3, 1);
    // With three whole digits and one decimal, the x, the 4 and 5 and the second decimal 7 are
    // removed, leaving "123.6"; WaitFor polls because the correction may come after WriteText
    // returns.
    edit->WriteText(wxString::FromUTF8("1x2345.67"));
    EXPECT_TRUE(WaitFor([&] { return edit->GetValue().utf8_string() == "123.6"; })) << edit->GetValue().utf8_string();
}

// Goes through the real clipboard and the control's Paste, unlike NumberEditPasteTest, which calls
// the filter directly.
TEST_F(NumberEditTest, PasteKeepsTheAdmissibleCharacters)
{
    CNumberEdit* edit = MakeEdit(9, 4);
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8("12a.5x6")));
    wxTheClipboard->Close();
    edit->SetFocus();
    edit->Paste();
    EXPECT_TRUE(WaitFor([&] { return edit->GetValue().utf8_string() == "12.56"; })) << edit->GetValue().utf8_string();
}

struct PasteCase
{
    const char* name;
    int whole;
    int decimals;
    const char* text;
    long selectionStart;
    long selectionEnd;
    const char* pasted;
    const char* expectedText;
    long expectedStart;
    long expectedEnd;
};

// When the rule alters the pasted text the caret returns to where it was (1 in "12" stays 1 after
// "x9"); a paste kept whole leaves the caret after it, e.g. "23" at 1 in "15" gives caret 3.
const PasteCase pasteCases[] = {
    {"junk around digits into an empty edit", 9, 4, "", 0, 0, "12a.5x6", "12.56", 0, 0},
    {"a paste the rule changes puts the caret back", 2, 2, "12", 1, 1, "x9", "19", 1, 1},
    {"a clean paste leaves the caret after it", 9, 2, "15", 1, 1, "23", "1235", 3, 3},
    {"pasting over a selection", 9, 2, "1.25", 0, 1, "-7", "-7.25", 2, 2},
    {"a paste without digits leaves the valid rest", 9, 2, "", 0, 0, "abc", "", 0, 0},
};

void PrintTo(const PasteCase& c, std::ostream* os)
{
    *os << c.name;
}

class NumberEditPasteTest : public NumberEditTest, public testing::WithParamInterface<PasteCase>
{
};

TEST_P(NumberEditPasteTest, PasteGivesTextAndSelection)
{
    const PasteCase& c = GetParam();
    CNumberEdit* edit = MakeEdit(c.whole, c.decimals);
    edit->ChangeValue(wxString::FromUTF8(c.text));
    edit->SetSelection(c.selectionStart, c.selectionEnd);
    // Calls the filter's paste handling directly with the text, so no clipboard or focus is
    // involved.
    edit->GetNumberFilter().OnPaste(wxString::FromUTF8(c.pasted));
    long start = 0;
    long end = 0;
    edit->GetSelection(&start, &end);
    EXPECT_EQ(edit->GetValue().utf8_string(), c.expectedText);
    EXPECT_EQ(start, c.expectedStart);
    EXPECT_EQ(end, c.expectedEnd);
}

INSTANTIATE_TEST_SUITE_P(Table, NumberEditPasteTest, testing::ValuesIn(pasteCases),
                         CaseName<PasteCase>);

TEST_F(NumberEditTest, CutOfAnEmptySelectionChangesNothing)
{
    CNumberEdit* edit = MakeEdit(9, 2);
    edit->SetText("12.5");
    edit->SetInsertionPoint(2);
    // A cut with an empty selection is expected to leave the text alone; Settle gives any late
    // change time to appear before the check.
    edit->Cut();
    Settle(50);
    EXPECT_EQ(edit->GetValue().utf8_string(), "12.5");
    edit->SetSelection(0, 2);
    edit->Cut();
    // Cutting "12" from "12.5" leaves ".5", since a lone leading separator is kept.
    EXPECT_TRUE(WaitFor([&] { return edit->GetValue().utf8_string() == ".5"; })) << edit->GetValue().utf8_string();
}

TEST_F(NumberEditTest, KeysTypedOnTheKeyboardGoThroughTheRule)
{
    CNumberEdit* edit = MakeEdit(9, 4);
    edit->SetFocus();
    wxUIActionSimulator sim;
    const wxRect rect = edit->GetScreenRect();
    // The mouse is moved over the edit and the frame raised so that simulated keys reach this
    // edit; the assertion waits until it has the focus.
    sim.MouseMove(rect.GetLeft() + rect.width / 2, rect.GetTop() + rect.height / 2);
    frame->Raise();
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == edit; }));
    for (char c : std::string("12a.5x6"))
        sim.Char(c);
    EXPECT_TRUE(WaitFor([&] { return edit->GetValue().utf8_string() == "12.56"; })) << edit->GetValue().utf8_string();
    sim.Char(WXK_HOME);
    sim.Char(WXK_RIGHT);
    // With the caret after the first digit, the sign goes in front of the number and the caret
    // moves with it to 2.
    sim.Char('-');
    EXPECT_TRUE(WaitFor([&] { return edit->GetValue().utf8_string() == "-12.56"; })) << edit->GetValue().utf8_string();
    EXPECT_EQ(edit->GetInsertionPoint(), 2);
    sim.Char(WXK_END);
    sim.Char(WXK_BACK);
    EXPECT_TRUE(WaitFor([&] { return edit->GetValue().utf8_string() == "-12.5"; })) << edit->GetValue().utf8_string();
    sim.Char(WXK_HOME);
    sim.Char(WXK_DELETE);
    EXPECT_TRUE(WaitFor([&] { return edit->GetValue().utf8_string() == "12.5"; })) << edit->GetValue().utf8_string();
    // The screenshot is taken once the text holds its final value, "12.5".
    SaveWindowPng(*frame, ShotPath() + "number-edit.png");
}

// One key typed over a selection: the keyboard path must give what the character gives.
struct TypedOverSelectionCase
{
    const char* name;
    const char* text;
    long selectionStart;
    long selectionEnd;
    char key;
    const char* expectedText;
    long expectedStart;
    long expectedEnd;
};

// Every row uses three whole digits and two decimals; e.g. 9 over "2." in "12.34" gives "1934",
// and the three-digit whole limit leaves "193" with the caret at 2.
const TypedOverSelectionCase typedOverSelectionCases[] = {
    {"letter over the whole text is ignored", "50.00", 0, 5, 'a', "50.00", 0, 5},
    {"letter over part of the text is ignored", "123.45", 1, 4, 'x', "123.45", 1, 4},
    {"digit over the whole text replaces it", "50.00", 0, 5, '7', "7", 1, 1},
    {"digit over digits and the separator applies the limits", "12.34", 1, 3, '9', "193", 2, 2},
    {"sign over a selection inside the number toggles it", "12.5", 1, 2, '-', "-12.5", 2, 3},
    {"separator over a selection jumps behind the existing one", "12.5", 0, 2, '.', "12.5", 3, 3},
    {"separator over digits without one replaces them", "123", 1, 2, '.', "1.3", 2, 2},
};

void PrintTo(const TypedOverSelectionCase& c, std::ostream* os)
{
    *os << c.name;
}

class NumberEditTypedOverSelectionTest : public NumberEditTest,
                                          public testing::WithParamInterface<TypedOverSelectionCase>
{
protected:
    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros can only be used in functions
    // returning void.
    CNumberEdit* MakeEditWithSelection()
    {
        const TypedOverSelectionCase& c = GetParam();
        CNumberEdit* edit = MakeEdit(3, 2);
        edit->ChangeValue(wxString::FromUTF8(c.text));
        EXPECT_EQ(edit->GetValue().utf8_string(), c.text) << "the starting text must be valid";
        return edit;
    }

    void ExpectResult(const CNumberEdit& edit)
    {
        const TypedOverSelectionCase& c = GetParam();
        long start = 0;
        long end = 0;
        edit.GetSelection(&start, &end);
        EXPECT_EQ(edit.GetValue().utf8_string(), c.expectedText);
        EXPECT_EQ(start, c.expectedStart);
        EXPECT_EQ(end, c.expectedEnd);
    }
};

TEST_P(NumberEditTypedOverSelectionTest, SentCharacter)
{
    const TypedOverSelectionCase& c = GetParam();
    CNumberEdit* edit = MakeEditWithSelection();
    edit->SetSelection(c.selectionStart, c.selectionEnd);
    SendChar(*edit, c.key);
    ExpectResult(*edit);
}

TEST_P(NumberEditTypedOverSelectionTest, KeyTypedOnTheKeyboard)
{
    const TypedOverSelectionCase& c = GetParam();
    CNumberEdit* edit = MakeEditWithSelection();
    int keysUp = 0;
    // Counts key-up events so the test can tell when the simulated key has been fully handled.
    edit->Bind(wxEVT_KEY_UP, [&](wxKeyEvent& event) {
        ++keysUp;
        event.Skip();
    });
    edit->SetFocus();
    frame->Raise();
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == edit; }));
    // Taking the focus may select the text: the case's selection is set once the edit has it.
    edit->SetSelection(c.selectionStart, c.selectionEnd);
    wxUIActionSimulator sim;
    sim.Char(c.key);
    // The key comes up after the control has dealt with its press.
    ASSERT_TRUE(WaitFor([&] { return keysUp > 0; }));
    ExpectResult(*edit);
}

INSTANTIATE_TEST_SUITE_P(Table, NumberEditTypedOverSelectionTest, testing::ValuesIn(typedOverSelectionCases),
                         CaseName<TypedOverSelectionCase>);

// The edit shows the locale separators, while GetText and GetDouble work with a point and no group
// separators.
TEST_F(NumberEditTest, LocaleSeparatorsShowButTheExchangedTextUsesPoint)
{
    const CNumberSeparators commaAndNarrowSpace{'-', ',', wxUniChar(0x202F)};
    CNumberEdit* edit = MakeEdit(9, 2, commaAndNarrowSpace);
    edit->SetText("12.50");
    EXPECT_EQ(edit->GetValue().utf8_string(), "12,50");
    EXPECT_EQ(edit->GetText(), "12.50");
    EXPECT_DOUBLE_EQ(edit->GetDouble(), 12.5);

    edit->GetNumberFilter().SetGroupSize(3);
    edit->SetText("-1234567.5");
    EXPECT_EQ(edit->GetValue().utf8_string(), "-1\u202f234\u202f567,5");
    EXPECT_EQ(edit->GetText(), "-1234567.5");
    EXPECT_DOUBLE_EQ(edit->GetDouble(), -1234567.5);

    // A typed point is no separator here; the comma is.
    edit->SetText("");
    // Here the point is not a separator and is dropped, the comma is, so "3.7,25" shows as "37,25"
    // and reads back as "37.25".
    SendInput(*edit, "3.7,25");
    EXPECT_EQ(edit->GetValue().utf8_string(), "37,25");
    EXPECT_EQ(edit->GetText(), "37.25");
}

// The filter's text forms without a window: an edit that is never created.
struct GroupCase
{
    int groupSize;
    const char* prefix;
    const char* text;
    const char* expected;
};

// Grouping ignores separators already in the text ("1,2,3,4" becomes "1,234"), leaves decimals
// ungrouped, keeps the prefix ahead of the sign, and gives an empty result for empty or digitless
// text even with a prefix.
TEST(NumberFilterText, GroupedText)
{
    const GroupCase cases[] = {
        {3, "", "-1234567", "-1,234,567"}, {3, "", "-123", "-123"},       {3, "", "1234.5678", "1,234.5678"},
        {3, "", "1,2,3,4", "1,234"},       {2, "", "123456", "12,34,56"}, {0, "", "1234567", "1234567"},
        {3, "", "abc", ""},                {3, "", ".", "."},             {3, "$", "12", "$12"},
        {3, "$", "", ""},                  {3, "$", "$-1000.5", "$-1,000.5"},
    };
    for (const GroupCase& c : cases)
    {
        // Made with no parent window, so only the filter's text forms are used.
        CNumberEdit edit(9, 4, pointAndComma);
        edit.GetNumberFilter().SetGroupSize(c.groupSize);
        edit.GetNumberFilter().SetPrefix(wxString::FromUTF8(c.prefix));
        EXPECT_EQ(edit.GetNumberFilter().GetGroupedText(wxString::FromUTF8(c.text)).utf8_string(), c.expected) << c.text;
    }
}

struct MaskCase
{
    const char* mask;
    int whole;
    int decimals;
    int groupSize;
    const char* prefix;
    const char* maskBack;
};

TEST(NumberFilterText, MaskSetsTheRulesAndReadsBack)
{
    // The hashes before the point give the whole digits and those after it the decimals, the
    // hashes after the last comma the group size, and leading other text the prefix: "$#,###.##"
    // gives 4, 2, 3 and "$".
    const MaskCase cases[] = {
        {"$#,###.##", 4, 2, 3, "$", "$#,###.##"},
        {"###", 3, 0, 0, "", "###"},
        {"#,###,###", 7, 0, 3, "", "#,###,###"},
        {"##.#", 2, 1, 0, "", "##.#"},
        {"No.##", 0, 2, 0, "No", "No.##"},
        {"", 0, 0, 0, "", ""},
    };
    for (const MaskCase& c : cases)
    {
        // Built with -5 so negatives start forbidden; every row expects SetMask to allow them
        // again.
        CNumberEdit edit(-5, 1, pointAndComma);
        CNumberFilter& filter = edit.GetNumberFilter();
        filter.SetMask(wxString::FromUTF8(c.mask));
        EXPECT_EQ(filter.GetWholeDigits(), c.whole) << c.mask;
        EXPECT_EQ(filter.GetDecimalDigits(), c.decimals) << c.mask;
        EXPECT_EQ(filter.GetGroupSize(), c.groupSize) << c.mask;
        EXPECT_EQ(filter.GetPrefix().utf8_string(), c.prefix) << c.mask;
        EXPECT_TRUE(filter.GetNegativeAllowed()) << c.mask;
        EXPECT_EQ(filter.GetMask().utf8_string(), c.maskBack) << c.mask;
    }
}
TEST(NumberFilterText, SeparatorsFromTheLocaleTexts)
{
    // Each row gives the locale decimal and group texts and the separators expected from them.
    const struct
    {
        const char* decimal;
        const char* group;
        wxUniChar expectedDecimal;
        wxUniChar expectedGroup;
    } cases[] = {
        {".", ",", '.', ','},
        {",", "\u202f", ',', wxUniChar(0x202F)},
        {",", "\u00a0", ',', wxUniChar(0x00A0)},
        {"\u066b", "\u066c", wxUniChar(0x066B), wxUniChar(0x066C)},
        {"", "", '.', ','},
        {",", "", ',', '.'},
        {",", ",", ',', '.'},
        {".", ".", '.', ','},
    };
    // An empty decimal text falls back to a point; when the group text is empty or equals the
    // decimal separator, the group becomes the other of point and comma, e.g. comma with comma
    // gives a point group.
    for (const auto& c : cases)
    {
        const CNumberSeparators separators =
            CNumberSeparators::FromLocaleTexts(wxString::FromUTF8(c.decimal), wxString::FromUTF8(c.group));
        EXPECT_EQ(separators.decimalSeparator, c.expectedDecimal) << c.decimal << "|" << c.group;
        EXPECT_EQ(separators.groupSeparator, c.expectedGroup) << c.decimal << "|" << c.group;
        EXPECT_EQ(separators.negativeSign, '-');
    }
}
}  // namespace
