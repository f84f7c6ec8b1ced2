// The fonts a binary data file stores and sets: needs the toolkit's GUI (run under Xvfb).
#include <memory>
#include <string>

#include <wx/app.h>
#include <wx/font.h>

#include <gtest/gtest.h>

#include "document/DataFileFixtures.h"
#include "document/BinaryDataFile.h"
#include "document/FontDescription.h"
#include "common/PrivateDisplay.h"

namespace zov {
namespace {

using testing::file_bytes;
using testing::TempDir;

// Follows fonts from the settings into the FontBlock of a binary data file and back into the
// settings of a runtime. The writer stores each font as its native description text, and the
// reader builds a font from that text again. The tests look at the stored bytes, at descriptions
// too long for their field, at texts that do not yield a usable size, and at descriptions made on
// another platform. They create real wxFont objects, so they run through main(), which brings up a
// display first.
TEST(BinaryDataFileFontsTest, WriterStoresTheSettingsFontsAndReaderSetsThem) {
    TempDir dir;
    EditorSettings editor("/data");
    editor.application_font = wxFont(wxFontInfo(12).FaceName("DejaVu Sans"));
    editor.alternate_font = wxFont(wxFontInfo(14).Bold());
    editor.terminal_font = wxFont(wxFontInfo(9).Family(wxFONTFAMILY_TELETYPE));
    auto doc = std::make_unique<AppData>();
    doc->cycle_time = 120;
    ASSERT_TRUE(write_binary_data_file_with_password(dir.wx("f.qdat"), "", *doc, &editor).ok());

    const auto b = file_bytes(dir.path("f.qdat"));
    // The FontBlock starts at 45: eleven header words make 44 bytes, and one byte with password
    // length 0 follows. Inside the block the three texts lie 100 bytes apart and the cycle time
    // comes at 300.
    const auto field = [&](std::size_t at) { return std::string(reinterpret_cast<const char*>(&b[45 + at])); };
    EXPECT_EQ(wxString(field(0)), editor.application_font.GetNativeFontInfoDesc());
    EXPECT_EQ(wxString(field(100)), editor.alternate_font.GetNativeFontInfoDesc());
    EXPECT_EQ(wxString(field(200)), editor.terminal_font.GetNativeFontInfoDesc());
    EXPECT_EQ(b[45 + 300], 120);

    // The runtime shows the fonts stored in the file, whatever it had before.
    RuntimeSettings runtime("/data");
    // 30 differs from the stored 12, so the check below passes only if the reader replaces a font
    // that was already set.
    runtime.application_font = wxFont(wxFontInfo(30));
    auto r = std::make_unique<AppData>();
    ASSERT_TRUE(read_binary_data_file(dir.wx("f.qdat"), *r, &runtime, nullptr).ok());
    EXPECT_EQ(runtime.application_font.GetPointSize(), 12);
    EXPECT_EQ(runtime.alternate_font.GetPointSize(), 14);
    EXPECT_EQ(runtime.alternate_font.GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(runtime.terminal_font.GetPointSize(), 9);
    EXPECT_EQ(r->cycle_time, 120);
}

TEST(BinaryDataFileFontsTest, LongDescriptionIsCutAndStaysTerminated) {
    EditorSettings editor("/data");
    editor.application_font = wxFont(wxFontInfo(10).FaceName(std::string(140, 'F')));
    ASSERT_GT(editor.application_font.GetNativeFontInfoDesc().length(), 99u);
    FontBlock block{};
    // Filled with 'x' so that a missing NUL shows, and so that the unset alternate font has to be
    // written as an empty text.
    std::memset(&block, 'x', sizeof block);
    store_font_descriptions(editor, block);
    EXPECT_EQ(block.application_font[99], '\0');
    EXPECT_EQ(field_text(block.application_font).size(), 99u);
    EXPECT_EQ(field_text(block.alternate_font), "");  // a font not set yet stores no description
}

TEST(BinaryDataFileFontsTest, UnusableDescriptionGivesAValidFont) {
    // No text, size zero and a negative size: each must still give a font that can be drawn with.
    for (const char* d : {"", "Sans 0", "Sans -4"}) {
        SCOPED_TRACE(d);
        const wxFont f = font_from_description(d);
        EXPECT_TRUE(f.IsOk());
        EXPECT_GT(f.GetPointSize(), 0);
    }
    EXPECT_EQ(font_from_description("Sans Bold 13").GetPointSize(), 13);
}

TEST(BinaryDataFileFontsTest, AnotherPlatformsDescriptionKeepsItsPointSize) {
    TempDir dir;
    auto doc = std::make_unique<AppData>();
    // The size is in pixels here: at 96 dots per inch, 21 px are 21 * 72 / 96 = 15.75 points,
    // which rounds to the 16 expected below.
    set_field_text(doc->font_block.application_font, "0;-21;0;0;0;400;0;0;0;0;3;2;1;34;Arial");  // 21 px
    set_field_text(doc->font_block.alternate_font, "1;14;-19;0;0;0;700;0;0;0;0;3;2;1;34;Segoe UI");
    set_field_text(doc->font_block.terminal_font, "Monospace 11");
    ASSERT_TRUE(write_binary_data_file_with_password(dir.wx("w.qdat"), "", *doc, nullptr).ok());

    RuntimeSettings runtime("/data");
    auto r = std::make_unique<AppData>();
    ASSERT_TRUE(read_binary_data_file(dir.wx("w.qdat"), *r, &runtime, nullptr).ok());
    EXPECT_EQ(runtime.application_font.GetPointSize(), 16);
    EXPECT_EQ(runtime.alternate_font.GetPointSize(), 14);
    EXPECT_EQ(runtime.terminal_font.GetPointSize(), 11);
    EXPECT_TRUE(runtime.application_font.IsOk() && runtime.alternate_font.IsOk());
}

}  // namespace
}  // namespace zov

// On a display of the test's own; a toolkit that cannot start says why instead of ending silently.
int main(int argc, char** argv) { return run_on_private_display(argc, argv, "binary data file fonts"); }
