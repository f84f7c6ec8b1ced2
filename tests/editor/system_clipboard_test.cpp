// The desktop's CLIPBOARD selection behind the text clipboard port: a record line with a Latin-1
// character copied and pasted back byte for byte, text from the primary selection never pasted, and what
// was copied handed to the desktop's clipboard keeper at exit.
#include <gtest/gtest.h>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include "document/AppData.h"
#include "document/Text.h"
#include "editor/SystemTextClipboard.h"
#include "editor/harness/EditorFixture.h"
#include "editor/ClipboardKeeper.h"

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

TEST_F(SystemClipboard, TheExitHandsTheCopiedTextToTheClipboardKeeper) {
    ClipboardKeeper keeper;
    ASSERT_TRUE(keeper.started());
    SystemTextClipboard clipboard;
    const std::string line = "k: kept after the end";
    ASSERT_TRUE(put_record_text(clipboard, line));
    EXPECT_FALSE(keeper.kept());
    flush_clipboard_at_exit();  // waits until the keeper has the text
    ASSERT_TRUE(keeper.kept());
    EXPECT_EQ(*keeper.kept(), line);
}

}  // namespace
}  // namespace zov::test
