// The display-free editing core: both integer readers, decimal fractions, typed texts stored into
// record fields, colour words and record lines through the clipboard port.
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <limits>
#include <string>

#include "document/AppData.h"
#include "document/Text.h"
#include "editor/ClipboardPort.h"
#include "editor/ColourWord.h"
#include "editor/NumberReaders.h"
#include "editor/RecordText.h"
#include "editor/harness/FakeTextClipboard.h"

namespace zov {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

struct IntCase {
    const char* text;
    std::int32_t panel;                  // no number: 0; too large: the limit
    std::optional<std::int32_t> dialog;  // no number or too large: nothing
};

const IntCase kIntCases[] = {
    {"12abc", 12, 12},
    {"abc", 0, std::nullopt},
    {" -7", -7, -7},
    {"3.9", 3, 3},
    {"0x10", 0, 0},
    {"+5", 5, 5},
    {"0012", 12, 12},
    {"99999999999", kMax, std::nullopt},
    {"-99999999999", kMin, std::nullopt},
    {"2147483647", kMax, kMax},
    {"2147483648", kMax, std::nullopt},
    {"-2147483648", kMin, kMin},
    {"-2147483649", kMin, std::nullopt},
    {"99999999999999999999999999999999", kMax, std::nullopt},  // far beyond 64 bits too
    {"", 0, std::nullopt},
    {"  \t\n", 0, std::nullopt},
    {"-", 0, std::nullopt},
    {"+-5", 0, std::nullopt},
    {"- 5", 0, std::nullopt},
    {"\t 42 ", 42, 42},
    {"-0", 0, 0},
};

TEST(NumberReaders, PanelAndDialogReadersByTable) {
    for (const IntCase& c : kIntCases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        EXPECT_EQ(read_panel_number(std::string_view(c.text)), c.panel);
        EXPECT_EQ(read_dialog_number(std::string_view(c.text)), c.dialog);
        EXPECT_EQ(read_panel_number(wxString::FromAscii(c.text)), c.panel);
        EXPECT_EQ(read_dialog_number(wxString::FromAscii(c.text)), c.dialog);
    }
}

TEST(NumberReaders, CharactersBeyondAsciiEndTheNumber) {
    // A full-width digit is no digit; an umlaut after the digits ends the number.
    EXPECT_EQ(read_dialog_number(wxString::FromUTF8("\xEF\xBC\x91")), std::nullopt);
    EXPECT_EQ(read_panel_number(wxString::FromUTF8("42\xC3\xA4")), 42);
}

struct DecimalCase {
    const char* text;
    std::optional<float> value;
};

TEST(DecimalText, ReadByTable) {
    const DecimalCase cases[] = {
        {"1.5", 1.5f},
        {" -2.25xyz", -2.25f},
        {"+.5", 0.5f},
        {"7.", 7.0f},
        {"3", 3.0f},
        {"1e3", 1000.0f},
        {"1.5e", 1.5f},
        {"2E-2", 0.02f},
        {"1,5", 1.0f},  // "," is no decimal separator here, whatever the locale
        {".", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"inf", std::nullopt},
        {"-infinity", std::nullopt},
        {"nan", std::nullopt},
        {"0x1p3", 0.0f},  // the "0" before the "x" is the number; no hexadecimal float
        {"x1p3", std::nullopt},
        {"1e39", std::nullopt},   // beyond single precision
        {"-1e39", std::nullopt},
        {"1e-50", std::nullopt},  // would become 0
        {"3.4e38", 3.4e38f},
        {"0.0", 0.0f},
        {"1e400", std::nullopt},  // beyond double precision as well
    };
    for (const DecimalCase& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        EXPECT_EQ(read_decimal(std::string_view(c.text)), c.value);
    }
}

TEST(DecimalText, WrittenAsCFormatF) {
    EXPECT_EQ(write_decimal(1.5), "1.500000");
    EXPECT_EQ(write_decimal(-0.25f), "-0.250000");
    EXPECT_EQ(write_decimal(100.0), "100.000000");
    EXPECT_EQ(write_decimal(0.1f), "0.100000");
    EXPECT_EQ(write_decimal(2.0000005), "2.000001");
}

TEST(DecimalText, SameUnderADecimalCommaLocale) {
    // Where a German locale exists, "," would be its separator; nothing here may follow it.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    const bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    EXPECT_EQ(write_decimal(1.5), "1.500000");
    EXPECT_EQ(read_decimal(std::string_view("1.5")), 1.5f);
    EXPECT_EQ(read_decimal(std::string_view("1,5")), 1.0f);
    std::setlocale(LC_ALL, before.c_str());
    if (!german) GTEST_LOG_(INFO) << "no German locale here; checked under the C locale only";
}

TEST(RecordText, NamesTextsAndCommandTextsAreCutToTheirFields) {
    WindowRecord w{};
    std::memset(&w, 'x', sizeof w);
    store_name(w.name, wxString('a', 40));
    EXPECT_EQ(field_text(w.name), std::string(29, 'a'));
    for (std::size_t i = 29; i < sizeof w.name; ++i) EXPECT_EQ(w.name[i], '\0') << i;

    store_text(w.text, wxString('b', 250));
    EXPECT_EQ(field_text(w.text), std::string(199, 'b'));
    EXPECT_EQ(w.text[199], '\0');

    CommandRecord c{};
    store_command_text(c.text, wxString('c', 100));
    EXPECT_EQ(field_text(c.text), std::string(79, 'c'));
    EXPECT_EQ(c.text[79], '\0');

    store_name(w.name, wxString());
    for (const char byte : w.name) EXPECT_EQ(byte, '\0');
}

TEST(RecordText, CharactersWithoutIso88591FormBecomeUnderscoresAndTheRestStays) {
    KeyRecord k{};
    store_name(k.name, wxString::FromUTF8("\xE2\x82\xAC" "uro"));  // euro sign
    EXPECT_EQ(field_text(k.name), "_uro");
    // Umlauts and the degree sign are ISO 8859-1 and are stored as their bytes.
    store_text(k.text, wxString::FromUTF8("Temp \xC2\xB0" "C f\xC3\xBCr \xE2\x82\xAC"));
    EXPECT_EQ(field_text(k.text), "Temp \xB0" "C f\xFCr _");
    EXPECT_EQ(field_to_wx(k.text), wxString::FromUTF8("Temp \xC2\xB0" "C f\xC3\xBCr _"));
    // A character beyond the basic plane is one character and one "_".
    EXPECT_EQ(user_text_to_latin1(wxString::FromUTF8("a\xF0\x9F\x98\x80" "b")), "a_b");
    wxString with_nul("ab");
    with_nul += wxUniChar(0);
    with_nul += "c";
    EXPECT_EQ(user_text_to_latin1(with_nul), "ab_c");
}

TEST(ColourWord, WordsAndChannels) {
    static_assert(colour_word(0x12, 0x34, 0x56) == 0x00563412);
    static_assert(colour_channels(0x00563412) == ColourChannels{0x12, 0x34, 0x56});
    static_assert(colour_channels(0xFF563412) == ColourChannels{0x12, 0x34, 0x56});
    EXPECT_EQ(colour_word(255, 0, 0), 0x0000FFu);
    EXPECT_EQ(colour_word(0, 255, 0), 0x00FF00u);
    EXPECT_EQ(colour_word(0, 0, 255), 0xFF0000u);
    EXPECT_EQ(colour_word(ColourChannels{1, 2, 3}), 1u + 2u * 256u + 3u * 65536u);
}

TEST(ClipboardPort, RecordLinesCrossAsIso88591) {
    test::FakeTextClipboard clipboard;
    WindowRecord w{};
    store_name(w.name, wxString::FromUTF8("K\xC3\xBChlung"));  // the umlaut is one byte in the line
    const std::string line = AppData::format_window_line(w);
    ASSERT_TRUE(put_record_text(clipboard, line));
    ASSERT_TRUE(clipboard.content);
    EXPECT_NE(clipboard.content->Find(wxString::FromUTF8("K\xC3\xBChlung")), wxNOT_FOUND);
    EXPECT_FALSE(clipboard.is_open);

    const std::optional<std::string> back = take_record_text(clipboard);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, line);
    WindowRecord read{};
    AppData::parse_window_line(read, *back);
    EXPECT_TRUE(field_text(read.name).starts_with("K\xFChlung")) << field_text(read.name);  // the column keeps its blanks
    EXPECT_FALSE(clipboard.is_open);
}

TEST(ClipboardPort, TextFromOtherProgramsAndRefusals) {
    test::FakeTextClipboard clipboard;
    clipboard.content = wxString::FromUTF8("w: \xE2\x82\xAC");
    EXPECT_EQ(take_record_text(clipboard), "w: _");

    clipboard.content.reset();
    EXPECT_EQ(take_record_text(clipboard), std::nullopt);  // nothing to paste
    EXPECT_FALSE(clipboard.is_open);

    clipboard.refuses_open = true;
    EXPECT_FALSE(put_record_text(clipboard, "k: 1"));
    EXPECT_EQ(take_record_text(clipboard), std::nullopt);
    EXPECT_FALSE(clipboard.content);
}

}  // namespace
}  // namespace zov
