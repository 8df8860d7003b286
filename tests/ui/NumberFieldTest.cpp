/*
 * Checks the shared number readers against a table of texts. For each text it checks either the
 * value read, or the single message raised and where the focus ends up. ReadAndCheck reads a text
 * control as one of four kinds and, when a range is given, passes the value through the integer or
 * the real range check. fieldCases pairs each input with its kind, its range and the outcome
 * expected. The fixture parks the focus on a second control before each read, so a failed read can
 * be seen pulling the focus back to the field.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include "UiHarness.h"
#include "controls/NumberEdit.h"
#include "controls/NumberField.h"
#include "support/ScriptedMessageHook.h"

namespace
{
enum class FieldKind { integer, byte, unsignedInt, real };

// Reads the field as its kind and, when a range is given, checks it as dialogs do: integer
// kinds with the integer range message unless realRange is set.
std::optional<double> ReadAndCheck(wxTextCtrl& field, FieldKind kind, std::optional<std::pair<double, double>> range,
                                   bool realRange)
{
    // Stays empty when the reader refuses the text. The table expects the reader itself to have
    // asked for the message then, so no range check follows.
    std::optional<double> value;
    switch (kind)
    {
    case FieldKind::integer:
        if (const auto v = ReadIntField(field))
            value = *v;
        break;
    case FieldKind::byte:
        if (const auto v = ReadByteField(field))
            value = *v;
        break;
    case FieldKind::unsignedInt:
        if (const auto v = ReadUIntField(field))
            value = *v;
        break;
    case FieldKind::real:
        if (const auto v = ReadRealField(field))
            value = *v;
        break;
    }
    // A failed read has already asked for its message, and with no range there is nothing left to
    // check; the table's rows expect exactly one message either way.
    if (!value || !range)
        return value;
    // realRange chooses which check and message family is used, not the field's kind. A byte field
    // with realRange false gets the integer range message, while the unsigned field in the last
    // row, with realRange true, gets the real one.
    const bool inRange = realRange ? CheckRealRange(field, *value, range->first, range->second)
                                   : CheckIntRange(field, *value, range->first, range->second);
    // An out-of-range value becomes nullopt, the same as unreadable text, so only the message hook
    // tells the two apart.
    return inRange ? value : std::nullopt;
}

// One row of the table: the input, how to read and range-check it, and either the expected value
// or the expected message id and text.
struct FieldCase
{
    const char* text;
    FieldKind kind;
    // Absent in rows that test only a reader's own limits, such as 300 for a byte or 4294967296
    // for an unsigned field.
    std::optional<std::pair<double, double>> range;
    bool realRange;
    std::optional<double> value;  // or the message:
    // Zero marks a row that must succeed; the test then expects no message request and no move of
    // the focus.
    int messageId;
    const char* messageText;
};

// "1e3" reads as 1000 for a real, and " 1" with a leading space reads as 1 for an integer.
// "-2147483648" is accepted, while "99999999999" gets the not-an-integer message rather than a
// range message. "0" fails against a lower bound of 0.000001.
const FieldCase fieldCases[] = {
    {"abc", FieldKind::real, std::nullopt, false, std::nullopt, 61713, "请键入一个数。"},
    {"", FieldKind::real, std::nullopt, false, std::nullopt, 61713, "请键入一个数。"},
    {"-", FieldKind::real, std::nullopt, false, std::nullopt, 61713, "请键入一个数。"},
    {".", FieldKind::real, std::nullopt, false, std::nullopt, 61713, "请键入一个数。"},
    {"1e3", FieldKind::real, std::nullopt, false, 1000.0, 0, ""},
    {"12.5", FieldKind::real, std::pair{0.000001, 10000000.0}, true, 12.5, 0, ""},
    {"0", FieldKind::real, std::pair{0.000001, 10000000.0}, true, std::nullopt, 61715,
     "“请填入一个在0.000001和10000000之间的数字。”"},
    // Bounds are written as a user writes numbers, never in exponent form.
    {"20000000", FieldKind::real, std::pair{0.0001, 10000.0}, true, std::nullopt, 61715,
     "“请填入一个在0.0001和10000之间的数字。”"},
    {"0", FieldKind::real, std::pair{0.0000001, 1e15}, true, std::nullopt, 61715,
     "“请填入一个在0.0000001和1000000000000000之间的数字。”"},
    {"300", FieldKind::byte, std::nullopt, false, std::nullopt, 61718, "“请填入一个在0和255之间的整数。”"},
    {"-1", FieldKind::byte, std::nullopt, false, std::nullopt, 61718, "“请填入一个在0和255之间的整数。”"},
    {"255", FieldKind::byte, std::nullopt, false, 255.0, 0, ""},
    {"0", FieldKind::byte, std::pair{1.0, 99.0}, false, std::nullopt, 61714, "“请填入一个在1和99之间的整数。”"},
    {"42", FieldKind::byte, std::pair{1.0, 99.0}, false, 42.0, 0, ""},
    {"1.0", FieldKind::integer, std::nullopt, false, std::nullopt, 61712, "请键入一个整数。"},
    {"99999999999", FieldKind::integer, std::nullopt, false, std::nullopt, 61712, "请键入一个整数。"},
    {"-2147483648", FieldKind::integer, std::nullopt, false, -2147483648.0, 0, ""},
    {" 1", FieldKind::integer, std::nullopt, false, 1.0, 0, ""},
    {"\xef\xbc\x91", FieldKind::integer, std::nullopt, false, std::nullopt, 61712, "请键入一个整数。"},
    {"-5", FieldKind::unsignedInt, std::nullopt, false, std::nullopt, 61719, "“请填入一个正整数。”"},
    {"4294967295", FieldKind::unsignedInt, std::nullopt, false, 4294967295.0, 0, ""},
    {"4294967296", FieldKind::unsignedInt, std::nullopt, false, std::nullopt, 61719, "“请填入一个正整数。”"},
    {"0", FieldKind::unsignedInt, std::pair{1.0, 100000.0}, true, std::nullopt, 61715,
     "“请填入一个在1和100000之间的数字。”"},
};

// Each test gets a shown frame holding two text controls. field is the one read, and other is
// where the focus is parked, so that a move back to field can be seen.
class NumberFieldTest : public testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxString::FromUTF8("字段"), wxPoint(100, 100), wxSize(360, 160));
        panel = new wxPanel(frame);
        field = new wxTextCtrl(panel, wxID_ANY, wxString(), wxPoint(20, 20), wxSize(150, -1));
        other = new wxTextCtrl(panel, wxID_ANY, wxString(), wxPoint(20, 60), wxSize(150, -1));
        frame->Show();
        SettleAfterFirstShow();
    }

    void TearDown() override
    {
        CloseTestFrame(frame);
    }

    wxFrame* frame = nullptr;
    wxPanel* panel = nullptr;
    wxTextCtrl* field = nullptr;
    wxTextCtrl* other = nullptr;
};

// For each row the text is replaced, the focus is moved away and confirmed there, and only then is
// the hook created. This way the hook records only what the read itself asks for.
TEST_F(NumberFieldTest, TableOfTextsGivesValueOrMessageAndFocus)
{
    for (const FieldCase& c : fieldCases)
    {
        SCOPED_TRACE(c.text);
        // ChangeValue sets the text without sending a text-changed event, so nothing reacts to the
        // text before the read.
        field->ChangeValue(wxString::FromUTF8(c.text));
        other->SetFocus();
        ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == other; }));
        CScriptedMessageHook hook;

        const std::optional<double> value = ReadAndCheck(*field, c.kind, c.range, c.realRange);

        EXPECT_EQ(value, c.value);
        // A good read must ask for no message and must not move the focus. The short settle gives
        // any queued focus change time to happen before the focus is checked.
        if (c.messageId == 0)
        {
            EXPECT_TRUE(hook.GetRequests().empty());
            Settle(20);
            EXPECT_EQ(wxWindow::FindFocus(), other) << "a good field leaves the focus alone";
            continue;
        }
        // A bad read asks for exactly one message, with the row's id and text, and hands the focus
        // back to the field.
        ASSERT_EQ(hook.GetRequests().size(), 1u);
        EXPECT_EQ(hook.GetRequests()[0].stringId, c.messageId);
        EXPECT_EQ(hook.GetRequests()[0].text, c.messageText);
        EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == field; }));
    }
}

// The edit displays "-1.234,5", yet the real reader returns -1234.5, so it reads the exchanged
// form and not the shown text. The integer reader refuses that same value and asks for one
// message.
TEST_F(NumberFieldTest, NumericEditIsReadInItsExchangedForm)
{
    auto* edit = new CNumberEdit(panel, wxID_ANY, 9, 2, wxPoint(200, 20), wxSize(120, -1), 0,
                                 CNumberSeparators{'-', ',', '.'});
    // A group size of 3 is what puts a separator between the 1 and the 234 in the displayed text.
    edit->GetNumberFilter().SetGroupSize(3);
    edit->SetText("-1234.5");
    ASSERT_EQ(edit->GetValue().utf8_string(), "-1.234,5");
    CScriptedMessageHook hook;
    EXPECT_EQ(ReadRealField(*edit), -1234.5);
    EXPECT_EQ(ReadIntField(*edit), std::nullopt);
    EXPECT_EQ(hook.GetRequests().size(), 1u);
}
}  // namespace
