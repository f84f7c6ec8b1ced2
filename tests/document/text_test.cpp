// Record texts: bounded fields, names cut to 29 characters, explicit ISO 8859-1 and ASCII conversions.
#include <clocale>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "document/Records.h"
#include "document/Text.h"

namespace zov {
namespace {

// The three literals below hold exactly the bytes the field takes, so stale bytes behind a NUL and
// a field without a NUL are both covered.
TEST(TextTest, FieldTextStopsAtNulOrFieldEnd) {
    char field[8];
    // Eight bytes are copied: a, b, c, NUL, x, y, z and !. The literal's own terminator stays out,
    // so the text has to end at the inner NUL and leave xyz! behind.
    std::memcpy(field, "abc\0xyz!", 8);
    EXPECT_EQ(field_text(field), "abc");
    std::memcpy(field, "abcdefgh", 8);  // no NUL at all, as a damaged file may deliver
    EXPECT_EQ(field_text(field), "abcdefgh");
}

TEST(TextTest, NamesKeepAtMost29Characters) {
    WindowRecord w{};
    // With the field full of x, the NUL that ends the 29 characters must come from set_name and
    // not from the zeroed record.
    std::memset(w.name, 'x', sizeof w.name);
    const std::string n29(29, 'a');
    set_name(w.name, n29);
    EXPECT_EQ(field_text(w.name), n29);

    // The 35 characters lose their last six, and bytes 29 to 31 must all be zero, not just the one
    // that ends the text.
    set_name(w.name, std::string(29, 'b') + "cdefgh");
    EXPECT_EQ(field_text(w.name), std::string(29, 'b'));
    EXPECT_EQ(w.name[29], '\0');
    EXPECT_EQ(w.name[30], '\0');
    EXPECT_EQ(w.name[31], '\0');
    EXPECT_EQ(cut_name("short"), "short");
}

TEST(TextTest, SetFieldTextCutsAndTerminates) {
    CommandRecord c{};
    // The record starts zeroed, so a single q written beyond the text field would show up in p1.
    set_field_text(c.text, std::string(100, 'q'));
    EXPECT_EQ(field_text(c.text), std::string(kCommandTextSize - 1, 'q'));
    EXPECT_EQ(c.text[kCommandTextSize - 1], '\0');
    EXPECT_EQ(c.p1, 0u) << "nothing written past the field";

    set_field_text(c.file, "program");
    set_field_text(c.file, field_text(c.file).substr(3));  // the source may be the field itself
    EXPECT_EQ(field_text(c.file), "gram");
}

TEST(TextTest, Latin1ConversionIgnoresTheLocale) {
    const char* saved = std::setlocale(LC_ALL, nullptr);
    // Copied at once, because a later setlocale call may overwrite the string the query returned.
    const std::string previous = saved ? saved : "C";
    for (const char* locale : {"C", "C.UTF-8"}) {
        // A system without this locale skips the pass instead of failing.
        if (!std::setlocale(LC_ALL, locale)) continue;
        std::string all;
        // Starts at 1 because a NUL is refused on the way back. Byte b therefore sits at index b -
        // 1, which is why 0xE4 is looked up at 0xE4 - 1.
        for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
        const wxString wide = latin1_to_wx(all);
        ASSERT_EQ(wide.length(), 255u) << locale;
        EXPECT_EQ(wide[0xE4 - 1], wxUniChar(0xE4)) << "ä stays U+00E4 under " << locale;
        const auto back = wx_to_latin1(wide);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, all) << locale;
    }
    std::setlocale(LC_ALL, previous.c_str());

    EXPECT_FALSE(wx_to_latin1(wxString::FromUTF8("5 \xE2\x82\xAC")).has_value()) << "euro sign has no Latin-1 form";
    // The literals are split before the e because a hex escape would otherwise take that letter as
    // another digit.
    EXPECT_EQ(*wx_to_latin1(wxString::FromUTF8("Gr\xC3\xBC\xC3\x9F" "e")), "Gr\xFC\xDF" "e");
    wxString with_nul("ab");
    // The NUL is appended as a character, since a plain C string would end there.
    with_nul += wxUniChar(0);
    EXPECT_FALSE(wx_to_latin1(with_nul).has_value());
}

TEST(TextTest, UserTextBecomesAsciiWithUnderscores) {
    struct Case {
        const char* utf8;
        const char* ascii;
    };
    const Case cases[] = {
        {"plain text 123", "plain text 123"},
        {"Gr\xC3\xBC\xC3\x9F" "e", "Gr__e"},
        {"5 \xE2\x82\xAC", "5 _"},
        {"\xF0\x9F\x98\x80!", "_!"},  // one character outside the basic plane is one "_"
        {"", ""},
    };
    // Underscores count characters, not UTF-8 bytes: ü and ß take two bytes each, yet Gr..e
    // becomes Gr__e with two.
    for (const Case& c : cases) EXPECT_EQ(user_text_to_ascii(wxString::FromUTF8(c.utf8)), c.ascii) << c.ascii;
    wxString with_nul("a");
    with_nul += wxUniChar(0);
    with_nul += "b";
    EXPECT_EQ(user_text_to_ascii(with_nul), "a_b");
}

TEST(TextTest, StoredLatin1HasUnderscoresForWhatItCannotHold) {
    struct Case {
        const char* utf8;
        std::string latin1;
    };
    const Case cases[] = {
        {"Sans Bold 12", "Sans Bold 12"},
        {"Gr\xC3\xBC\xC3\x9F" "e \xC3\xBF", "Gr\xFC\xDF" "e \xFF"},  // every Latin-1 character kept
        {"5 \xE2\x82\xAC", "5 _"},
        {"\xF0\x9F\x98\x80!", "_!"},
        {"a\r\nb", "a\r\nb"},  // line ends are the caller's concern
        {"", ""},
    };
    // Unlike wx_to_latin1, which returns no value for the euro sign or a NUL, this conversion
    // yields a text for every case and puts one underscore in the place of such a character.
    for (const Case& c : cases) EXPECT_EQ(wx_to_latin1_lossy(wxString::FromUTF8(c.utf8)), c.latin1) << c.utf8;
    wxString with_nul("a");
    with_nul += wxUniChar(0);
    with_nul += "b";
    EXPECT_EQ(wx_to_latin1_lossy(with_nul), "a_b");
}

}  // namespace
}  // namespace zov
