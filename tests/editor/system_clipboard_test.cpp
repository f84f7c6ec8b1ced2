// The desktop's CLIPBOARD selection behind the text clipboard port: a record line with a Latin-1
// character copied and pasted back byte for byte, text from the primary selection never pasted.
#include <gtest/gtest.h>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include "document/AppData.h"
#include "document/Text.h"
#include "editor/SystemTextClipboard.h"
#include "editor/harness/EditorFixture.h"

namespace zov::test {
namespace {

using SystemClipboard = EditorFixture;

TEST_F(SystemClipboard, ARecordLineCrossesTheClipboardByteForByte) {
    SystemTextClipboard clipboard;
    KeyRecord key{};
    set_name(key.name, "K\xFChlung \xB0" "C");
    const std::string line = AppData::format_key_line(key);
    ASSERT_TRUE(put_record_text(clipboard, line));
    EXPECT_EQ(take_record_text(clipboard), line);

    // What another program finds there is the same text.
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTextDataObject data;
    EXPECT_TRUE(wxTheClipboard->GetData(data));
    wxTheClipboard->Close();
    EXPECT_NE(data.GetText().Find(wxString::FromUTF8("K\xC3\xBChlung \xC2\xB0" "C")), wxNOT_FOUND);
}

TEST_F(SystemClipboard, ThePrimarySelectionIsNotTheClipboard) {
    SystemTextClipboard clipboard;
    ASSERT_TRUE(put_record_text(clipboard, "k: clipboard"));
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->UsePrimarySelection(true);
    wxTheClipboard->SetData(new wxTextDataObject("k: selected with the mouse"));
    wxTheClipboard->UsePrimarySelection(false);
    wxTheClipboard->Close();
    EXPECT_EQ(take_record_text(clipboard), "k: clipboard");
}

}  // namespace
}  // namespace zov::test
