// The fonts a text data file stores and sets, and the process-wide read and write: needs the toolkit's
// GUI (run under Xvfb).
#include <cstdlib>
#include <memory>
#include <string>

#include <wx/app.h>
#include <wx/font.h>

#include <gtest/gtest.h>

#include "document/DataFileFixtures.h"
#include "document/Documents.h"
#include "document/FontDescription.h"
#include "document/TextDataFile.h"
#include "common/PrivateDisplay.h"

namespace zov {
namespace {

using testing::file_text;
using testing::TempDir;

// Without ZOV_TEST_DATA the path starts at "tests", relative to the working directory, so the
// program must then be started from the folder that contains it.
wxString fixture(const std::string& name) {
    const char* dir = std::getenv("ZOV_TEST_DATA");
    return wxString::FromUTF8(std::string(dir ? dir : "tests") + "/document/fixtures/" + name);
}

// The file is checked twice: as text against the descriptions of the editor's fonts, then by
// reading it into a runtime record and comparing sizes and weight.
TEST(TextDataFileFontsTest, WriterStoresTheSettingsFontsAndReaderSetsThem) {
    TempDir dir;
    EditorSettings editor("/data");
    editor.application_font = wxFont(wxFontInfo(12).FaceName("DejaVu Sans"));
    editor.alternate_font = wxFont(wxFontInfo(14).Bold());
    editor.terminal_font = wxFont(wxFontInfo(9).Family(wxFONTFAMILY_TELETYPE));
    auto A = std::make_unique<AppData>();
    auto C = std::make_unique<AppData>();
    A->cycle_time = 120;
    ASSERT_TRUE(write_text_data_file(dir.wx("f.ndat"), *A, *C, &editor).ok());

    const std::string text = file_text(dir.path("f.ndat"));
    // The CR LF on both sides makes the match cover a whole line, so "s:rt! 120" would not be
    // found inside "s:rt! 1200". The header comes first in the file, so even the first font line
    // has a line end before it.
    const auto expect_line = [&text](const std::string& line) {
        EXPECT_NE(text.find("\r\n" + line + "\r\n"), std::string::npos) << line << " in\n" << text;
    };
    expect_line("s:af! " + editor.application_font.GetNativeFontInfoDesc().ToStdString());
    expect_line("s:bf! " + editor.alternate_font.GetNativeFontInfoDesc().ToStdString());
    expect_line("s:tf! " + editor.terminal_font.GetNativeFontInfoDesc().ToStdString());
    expect_line("s:rt! 120");

    // The runtime shows the fonts stored in the file, whatever it had before.
    RuntimeSettings runtime("/data");
    // 30 points differs from the 12 stored in the file, so a reader that left the old font in
    // place would fail the size check below.
    runtime.application_font = wxFont(wxFontInfo(30));
    auto r = std::make_unique<AppData>();
    const TextFileResult rr = read_text_data_file(dir.wx("f.ndat"), *r, &runtime);
    ASSERT_TRUE(rr.ok());
    EXPECT_TRUE(rr.notes().empty());
    EXPECT_EQ(runtime.application_font.GetPointSize(), 12);
    EXPECT_EQ(runtime.alternate_font.GetPointSize(), 14);
    EXPECT_EQ(runtime.alternate_font.GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(runtime.terminal_font.GetPointSize(), 9);
    EXPECT_EQ(r->cycle_time, 120);

    // A file without font lines leaves the fonts as they are.
    ASSERT_TRUE(read_text_data_file(fixture("header_only.ndat"), *r, &runtime).ok());
    EXPECT_EQ(runtime.application_font.GetPointSize(), 12);
}

// A description the toolkit here cannot use is replaced by a valid font of the size it names; if
// it names none, the size is kFallbackFontPointSize.
TEST(TextDataFileFontsTest, DescriptionsOfAnotherPlatformGiveValidFontsOfTheirSize) {
    RuntimeSettings runtime("/data");
    auto doc = std::make_unique<AppData>();
    const TextFileResult r = read_text_data_file(fixture("foreign_fonts.ndat"), *doc, &runtime);
    ASSERT_TRUE(r.ok()) << r.reason;
    ASSERT_TRUE(runtime.application_font.IsOk());
    EXPECT_EQ(runtime.application_font.GetPointSize(), 16);
    ASSERT_TRUE(runtime.alternate_font.IsOk());
    EXPECT_EQ(runtime.alternate_font.GetPointSize(), 14);
    ASSERT_TRUE(runtime.terminal_font.IsOk());  // an empty description
    EXPECT_EQ(runtime.terminal_font.GetPointSize(), kFallbackFontPointSize);
    // Only the two foreign descriptions are listed as replaced. The empty one also ends in the
    // fallback size but is not reported.
    ASSERT_EQ(r.replaced_fonts.size(), 2u);
    EXPECT_EQ(r.replaced_fonts[0], "0;-21;0;0;0;400;0;0;0;0;3;2;1;34;Arial");
    EXPECT_NE(r.notes().find("Segoe UI"), wxString::npos);

    // A result of its own keeps the count apart from the file's. "1;0;0;0" names no size, so it
    // gives the fallback and one entry; "Sans 13" is understood as it stands and adds none.
    TextFileResult alone;
    EXPECT_EQ(text_file_font("1;0;0;0", alone).GetPointSize(), kFallbackFontPointSize);
    EXPECT_EQ(text_file_font("Sans 13", alone).GetPointSize(), 13);
    EXPECT_EQ(alone.replaced_fonts.size(), 1u);
}

// With a null settings pointer no font object takes part: the reader leaves the descriptions as
// text in the document's font_block, and the writer takes them from there.
TEST(TextDataFileFontsTest, WithoutSettingsTheDescriptionsTravelInTheFontBlock) {
    TempDir dir;
    auto A = std::make_unique<AppData>();
    auto C = std::make_unique<AppData>();
    ASSERT_TRUE(read_text_data_file(fixture("plant.ndat"), *A, nullptr).ok());
    EXPECT_EQ(field_text(A->font_block.application_font), "Sans 10");
    EXPECT_EQ(field_text(A->font_block.alternate_font), "Sans Bold 12");
    EXPECT_EQ(field_text(A->font_block.terminal_font), "Monospace 9");
    ASSERT_TRUE(write_text_data_file(dir.wx("p.ndat"), *A, *C, nullptr).ok());
    const std::string text = file_text(dir.path("p.ndat"));
    // Searching for the four lines as one string also fixes their order: the three fonts, then the
    // cycle time.
    EXPECT_NE(text.find("\r\ns:af! Sans 10\r\ns:bf! Sans Bold 12\r\ns:tf! Monospace 9\r\ns:rt! 150\r\n"),
              std::string::npos);
}

TEST(TextDataFileFontsTest, ProcessDocumentsAndSettings) {
    TempDir dir;
    DocumentSet docs;
    EditorSettings editor("/data");
    ASSERT_TRUE(register_documents(&docs));
    ASSERT_TRUE(register_settings(&editor));
    // Reading fills over a document without emptying it, so the document is cleared first.
    docs.A->clear();
    ASSERT_TRUE(read_text_data_file(fixture("plant.ndat")).ok());
    EXPECT_EQ(docs.A->key_count, 3);
    EXPECT_EQ(settings().alternate_font.GetPointSize(), 12);

    // The read without a document argument goes to the selected document. After this switch B
    // receives the width 1024 while A keeps the 800 read before.
    docs.use_B();
    docs.B->clear();
    ASSERT_TRUE(read_text_data_file(fixture("header_only.ndat")).ok());
    EXPECT_EQ(docs.B->application_width, 1024);
    EXPECT_EQ(docs.A->application_width, 800);
    docs.use_A();

    // The store writes document A and leaves its old state in C.
    docs.A->keys[1].key_code = 0x55;
    ASSERT_TRUE(write_text_data_file(dir.wx("store.ndat")).ok());
    // Key 1 had code 0x55; the store renumbers it to its table position, 1, in A, and the old code
    // remains only in C.
    EXPECT_EQ(docs.A->keys[1].key_code, 1u);
    EXPECT_EQ(docs.C->keys[1].key_code, 0x55u);
    EXPECT_NE(file_text(dir.path("store.ndat")).find("s:bf! Sans Bold 12\r\n"), std::string::npos);
    // Both registrations point at locals of this test, so they are withdrawn before docs and
    // editor are destroyed.
    register_settings(nullptr);
    register_documents(nullptr);
}

}  // namespace
}  // namespace zov

// On a display of the test's own; a toolkit that cannot start says why instead of ending silently.
int main(int argc, char** argv) { return run_on_private_display(argc, argv, "text data file fonts"); }
