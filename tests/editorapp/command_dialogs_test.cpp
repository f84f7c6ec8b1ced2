// The command entry dialog and the parameter dialog answered in their modal runs: the row choice and
// the composed text, "set parameter" on the old number, the number fields in their formats, the
// window-open-mode boxes, the path buttons with the scripted file dialog, and the texts as stored.
#include "editorapp/editor_fixture.h"

#include <bit>
#include <cstring>

#include <wx/filename.h>
#include <wx/listbox.h>

#include "commands/CommandDialogs.h"
#include "document/Codes.h"
#include "editor/harness/DialogDriver.h"
#include "editor/harness/ModalAnswerer.h"

namespace zov::test {
namespace {

constexpr std::uint32_t kFunction = CommandKind::INTERNAL;
constexpr std::uint32_t kSystem = CommandKind::SYSTEM;
constexpr std::uint32_t kExternal = CommandKind::EXTERNAL;

// Parameters are stored as 32-bit words, and a float parameter keeps its bit pattern there. A
// plain conversion would turn 0.5 into 0.
std::uint32_t bits(float f) { return std::bit_cast<std::uint32_t>(f); }

// The record starts zeroed and at most size - 1 bytes of the file are copied, so the last byte
// stays zero and the string is terminated even when the name is too long. The text field stays
// empty.
CommandRecord record(std::uint32_t code, std::uint32_t p1 = 0, std::uint32_t p2 = 0, std::uint32_t p3 = 0,
                     std::uint32_t p4 = 0, const char* file = "") {
    CommandRecord r{};
    r.code_word = code;
    r.p1 = p1;
    r.p2 = p2;
    r.p3 = p3;
    r.p4 = p4;
    std::strncpy(r.file, file, sizeof r.file - 1);
    return r;
}

// SetSelection sends no event, so the list event follows by hand; without it the dialog would show
// the row as selected but compose no text.
void choose_row(wxListBox* list, int row) {
    list->SetSelection(row);
    wxCommandEvent e(wxEVT_LISTBOX, list->GetId());
    e.SetEventObject(list);
    e.SetInt(row);
    list->ProcessWindowEvent(e);
}

// Each helper queues its script first and then runs the dialog, because ShowModal blocks until the
// script has closed it. An empty result means the dialog ended with something other than OK.
struct CommandDialogsTest : EditorAppFixture {
    void TearDown() override {
        answerer().check_all_answered();
        EditorAppFixture::TearDown();
    }

    // The entry dialog over the function table, run with the script; the record after OK, or nothing.
    std::optional<CommandRecord> entry(const CommandRecord& r, std::uint32_t kind, DialogScript script) {
        AppData& a = A();
        // Any kind other than function or system gets the condition table. The row counts below
        // must fit the tables: 33, 9 and 10.
        const wxString* rows = kind == kFunction ? a.FunctionNames.data()
                               : kind == kSystem ? a.SystemCommandNames.data()
                                                 : a.ConditionNames.data();
        const int count = kind == kFunction ? 33 : kind == kSystem ? 9 : 10;
        zovCommandEntryDialog dialog(frame, "set internal command", rows, count);
        // The kind is handed over apart from the record, so a record of one kind can be opened as
        // another, as the first test does with a condition.
        dialog.set_command(r, kind);
        answerer().expect<zovCommandEntryDialog>(std::move(script));
        if (dialog.ShowModal() != wxID_OK) return std::nullopt;
        return dialog.get_command();
    }
    // The parameter dialog on the record, run with the script; the record after OK, or nothing.
    std::optional<CommandRecord> parameters(const CommandRecord& r, DialogScript script) {
        ComParaEntryDialog dialog(frame, "set parameter", r);
        answerer().expect<ComParaEntryDialog>(std::move(script));
        if (dialog.ShowModal() != wxID_OK) return std::nullopt;
        return dialog.get_command();
    }
    // The cast is to a reference, so a script that meets the wrong dialog throws instead of
    // working on a null pointer.
    static ComParaEntryDialog& para(DialogDriver& d) { return dynamic_cast<ComParaEntryDialog&>(d.dialog()); }
    static zovCommandEntryDialog& ent(DialogDriver& d) { return dynamic_cast<zovCommandEntryDialog&>(d.dialog()); }
};

TEST_F(CommandDialogsTest, ARowChoiceComposesTheText) {
    const std::optional<CommandRecord> out = entry(record(CommandKind::CONDITION | 3, 12, 3), kFunction, [](DialogDriver& d) {
        zovCommandEntryDialog& e = ent(d);
        EXPECT_EQ(e.row_list()->GetName(), "listBox");
        EXPECT_EQ(e.row_list()->GetCount(), 33u);
        EXPECT_EQ(e.row_list()->GetString(2), "setbit(int index, int bit)");
        // Row 3 is condition 3's number carried into the function table, where it names an
        // unrelated function; only the choice of row 2 makes it "setbit".
        EXPECT_EQ(e.row_list()->GetSelection(), 3);  // preselected: the number it came with
        choose_row(e.row_list(), 2);
        // The name before the bracket is kept and the parameter list is replaced by p1 and p2.
        EXPECT_EQ(e.text_field()->GetValue(), "setbit (12,3)");
        d.ok();
    });
    ASSERT_TRUE(out);
    EXPECT_EQ(out->code_word, kFunction | 2);  // a condition made a function
    EXPECT_STREQ(out->text, "setbit (12,3)");
    EXPECT_STREQ(out->file, "setbit (12,3)");
}

TEST_F(CommandDialogsTest, CancelAndANumberAboveTheRows) {
    // Cancel: the caller gets nothing; OK on a number above the last row takes the last row.
    EXPECT_FALSE(entry(record(kFunction | 2, 1, 2), kFunction, [](DialogDriver& d) { d.cancel(); }));
    // The rows run from 0 to 32, so number 40 has none. The dialog selects row 32 but leaves 40 in
    // the record until OK, which then composes the text from the last row. The third parameter is
    // a float word and comes out with six decimals.
    const std::optional<CommandRecord> out = entry(record(kFunction | 40, 1, 2, bits(0.5f)), kFunction, [](DialogDriver& d) {
        EXPECT_EQ(ent(d).row_list()->GetSelection(), 32);
        EXPECT_EQ(ent(d).get_command().code_word & 0x1FFu, 40u);  // no composition before a choice
        d.ok();
    });
    ASSERT_TRUE(out);
    EXPECT_STREQ(out->text, "floattoint (1,2,0.500000)");
}

TEST_F(CommandDialogsTest, SetParameterBuildsItsFieldsFromTheOldNumber) {
    // Function 10 opened with row 2 chosen first would be "setbit"; "set parameter" before any choice
    // shows the hexadecimal field of function 10.
    const std::optional<CommandRecord> out = entry(record(kFunction | 10, 4, 2, 12), kFunction, [](DialogDriver& d) {
        // The inner answer is queued inside the outer script, before the click, since the click
        // opens a second modal dialog and returns only when that one has closed.
        answerer().expect<ComParaEntryDialog>([](DialogDriver& p) {
            ComParaEntryDialog& dlg = para(p);
            EXPECT_EQ(dlg.layout(), ParameterLayout::NumberFields);
            // Function 10 shows p3 in hexadecimal, so 12 appears as "c". The typed "f" is stored
            // as 15, and the composed text prints it in decimal.
            EXPECT_EQ(dlg.parameter_field(2)->GetValue(), "c");
            EXPECT_EQ(dlg.parameter_field(3), nullptr);
            p.type(dlg.parameter_field(2), "f");
            p.ok();
        });
        d.click(ent(d).parameter_button());
        EXPECT_EQ(ent(d).text_field()->GetValue(), "hexinput (4,2,15)");
        d.ok();
    });
    ASSERT_TRUE(out);
    EXPECT_EQ(out->p3, 15u);
    EXPECT_STREQ(out->text, "hexinput (4,2,15)");

    // The parameter dialog cancelled: the numbers stay, the text is composed all the same.
    const std::optional<CommandRecord> kept = entry(record(kSystem | 4, 7), kSystem, [](DialogDriver& d) {
        answerer().expect<ComParaEntryDialog>([](DialogDriver& p) {
            // The 9 is typed so that Cancel has something to drop: p1 must still be 7, in the
            // record and in the composed text.
            p.type(para(p).parameter_field(0), "9");
            p.cancel();
        });
        d.click(ent(d).parameter_button());
        d.ok();
    });
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->p1, 7u);
    EXPECT_STREQ(kept->text, "exit process nr. 7");
}

TEST_F(CommandDialogsTest, NumberFieldsInTheirFormats) {
    // The field index counts from 0 and also picks the stored word, so field 2 is p3.
    struct Case {
        const char* what;
        CommandRecord r;
        int field;
        const char* shown;
        const char* typed;  // nullptr: OK without an edit
        std::uint32_t stored;
    };
    // OK stores what the field shows, not what the record held: 1.2345 is shown as "1.23" and
    // becomes 1.23 without any edit. Reading stops at the first character that does not fit, so
    // "1,5" gives 1.0 and "12abc" gives 12. A leading blank is skipped, and -3 is stored wrapped
    // around as 0xFFFFFFFD. With no number at all, as in "abc", the old value stays.
    const Case cases[] = {
        {"hex unchanged", record(kFunction | 10, 1, 2, 12), 2, "c", nullptr, 12},
        {"hex 10", record(kFunction | 10, 1, 2, 12), 2, "c", "10", 16},
        {"float as shown", record(kFunction | 11, 1, 2, bits(1.2345f)), 2, "1.23", nullptr, bits(1.23f)},
        {"float comma", record(kFunction | 11, 1, 2, bits(2.5f)), 2, "2.50", "1,5", bits(1.0f)},
        {"decimal trailing text", record(kFunction | 7, 1, 2, 3), 0, "1", "12abc", 12},
        {"decimal blank and sign", record(kFunction | 7, 1, 2, 3), 1, "2", " -3", static_cast<std::uint32_t>(-3)},
        {"decimal no number", record(kFunction | 7, 1, 2, 3), 2, "3", "abc", 3},
        {"condition skip", record(CommandKind::CONDITION | 6, 1, 2, 3), 2, "3", "4", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<CommandRecord> out = parameters(c.r, [&](DialogDriver& d) {
            zovTextCtrl* f = para(d).parameter_field(c.field);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->GetValue(), c.shown);
            if (c.typed) d.type(f, c.typed);
            d.ok();
        });
        ASSERT_TRUE(out);
        // In parameter order, so that the case's field index finds its word.
        const std::uint32_t words[] = {out->p1, out->p2, out->p3, out->p4};
        EXPECT_EQ(words[c.field], c.stored);
    }
    // Function 19 has no field for p4, which stays.
    const std::optional<CommandRecord> out = parameters(record(kFunction | 19, 1, 2, 3, 7), [](DialogDriver& d) {
        EXPECT_EQ(para(d).parameter_field(3), nullptr);
        d.ok();
    });
    EXPECT_EQ(out->p4, 7u);
}

TEST_F(CommandDialogsTest, StartProgrammWindowOpenMode) {
    // The second run below starts again from this same record, not from the result of the first.
    const CommandRecord start = record(kSystem | 5, 2, 0x0b, 10, 20, "demo.ndat");
    // 0x0b: no box ticked, "frameless" unticked; OK keeps every bit.
    std::optional<CommandRecord> out = parameters(start, [](DialogDriver& d) {
        ComParaEntryDialog& p = para(d);
        for (int id = 2167; id <= 2170; ++id) {
            ASSERT_NE(p.open_mode_box(id), nullptr) << id;
            EXPECT_FALSE(p.open_mode_box(id)->GetValue()) << id;
            EXPECT_EQ(p.open_mode_box(id)->GetName(), "check");
        }
        EXPECT_EQ(p.path_field()->GetValue(), "demo.ndat");
        EXPECT_EQ(p.parameter_field(0)->GetValue(), "2");
        d.ok();
    });
    ASSERT_TRUE(out);
    // 0x0b is 1011 in binary, and no box stands for that state. OK must not rebuild p2 from the
    // empty boxes, or the bits would be lost.
    EXPECT_EQ(out->p2, 0x0bu);

    out = parameters(start, [](DialogDriver& d) {
        ComParaEntryDialog& p = para(d);
        d.set_check(p.open_mode_box(2168), true);
        // Boxes 2167 to 2169 exclude one another like radio buttons, so a click on the ticked one
        // cannot clear it. Ticking 2168 clears 2167, while 2170 is independent and goes on top.
        d.set_check(p.open_mode_box(2168), false);  // clicking the ticked box leaves it ticked
        EXPECT_TRUE(p.open_mode_box(2168)->GetValue());
        d.set_check(p.open_mode_box(2167), true);
        d.set_check(p.open_mode_box(2168), true);
        EXPECT_FALSE(p.open_mode_box(2167)->GetValue());
        EXPECT_FALSE(p.open_mode_box(2169)->GetValue());
        d.set_check(p.open_mode_box(2170), true);
        d.type(p.parameter_field(2), "-5");
        d.type(p.parameter_field(3), "7");
        d.ok();
    });
    ASSERT_TRUE(out);
    // 1011 becomes 1101: the lower three bits change from 3 to 5, and bit 3, which no box
    // controls, is carried over.
    EXPECT_EQ(out->p2, 0x0du);  // centred, frameless, bit 3 kept
    // Negative numbers are stored wrapped around, so -5 is 0xFFFFFFFB in the unsigned word.
    EXPECT_EQ(out->p3, static_cast<std::uint32_t>(-5));
    EXPECT_EQ(out->p4, 7u);

    // System 6 ("exit all programms()"): an empty panel; OK changes nothing.
    const CommandRecord exit_all = record(kSystem | 6, 1, 2, 3, 4, "f");
    out = parameters(exit_all, [](DialogDriver& d) {
        EXPECT_EQ(para(d).layout(), ParameterLayout::Empty);
        EXPECT_EQ(para(d).path_field(), nullptr);
        d.ok();
    });
    ASSERT_TRUE(out);
    EXPECT_EQ(std::memcmp(&*out, &exit_all, sizeof exit_all), 0);
}

TEST_F(CommandDialogsTest, GetFileAndThePathButtons) {
    // The relative and absolute buttons work against the current folder, so the expected paths are
    // built from it.
    const wxString cwd = wxGetCwd();
    const CommandRecord chain = record(kSystem | 0, 0, 0, 0, 0, "old.ndat");
    // The chooser's answers are used up in this order: the first click is cancelled, the second
    // returns a file.
    chooser.expect_open("Get Zov file", std::nullopt);
    chooser.expect_open("Get Zov file", ChosenFile{cwd + "/sub/new.ndat", 0});
    std::optional<CommandRecord> out = parameters(chain, [&](DialogDriver& d) {
        ComParaEntryDialog& p = para(d);
        d.click(p.get_file_button());
        EXPECT_EQ(p.path_field()->GetValue(), "old.ndat");  // cancelled: unchanged
        d.type(p.path_field(), "typed.ndat");
        d.click(p.get_file_button());
        EXPECT_EQ(p.path_field()->GetValue(), cwd + "/sub/new.ndat");
        d.click(p.relative_button());
        EXPECT_EQ(p.path_field()->GetValue(), "sub/new.ndat");
        d.click(p.absolute_button());
        EXPECT_EQ(p.path_field()->GetValue(), cwd + "/sub/new.ndat");
        // A backslash path is taken as well: making it absolute also turns the separators into
        // slashes.
        d.type(p.path_field(), "dir\\x.nsub");
        d.click(p.absolute_button());
        EXPECT_EQ(p.path_field()->GetValue(), cwd + "/dir/x.nsub");
        d.ok();
    });
    ASSERT_TRUE(out);
    EXPECT_EQ(wxString(out->file), cwd + "/dir/x.nsub");
    ASSERT_EQ(chooser.asked.size(), 2u);
    // Both requests name "old.ndat", although "typed.ndat" stood in the field at the second click.
    for (const auto& asked : chooser.asked) {
        EXPECT_EQ(asked.request.file, "old.ndat");  // the file the record had when the dialog opened
        EXPECT_EQ(asked.request.folder, settings().folder(SettingsFolder::Examples));
        EXPECT_EQ(asked.request.filter_index, 0);
        EXPECT_TRUE(asked.request.filter.StartsWith("All ZOV files (*.ndat;*.qdat;*.nsub;*.qsub)|"));
    }
}

TEST_F(CommandDialogsTest, ExternalCommandFieldsAndTexts) {
    CommandRecord ext = record(kExternal, 3, 0, 0, 0, "/usr/bin/prog");
    // record() fills only the file, so the text has to be set afterwards.
    std::strcpy(ext.text, "setbit (1,2)");  // an earlier composed text shows as the parameter string
    chooser.expect_open("Get external file", std::nullopt);
    const std::optional<CommandRecord> out = parameters(ext, [](DialogDriver& d) {
        ComParaEntryDialog& p = para(d);
        EXPECT_EQ(p.parameter_string_field()->GetValue(), "setbit (1,2)");
        EXPECT_EQ(p.parameter_field(0)->GetValue(), "3");
        // This choice is cancelled, so it only records the request that is checked at the end.
        d.click(p.get_file_button());
        d.type(p.parameter_string_field(), wxString::FromUTF8("-v gr\xc3\xbc\xc3\x9f"));
        d.type(p.path_field(), wxString::FromUTF8("/opt/pr\xc3\xb6g"));
        d.type(p.parameter_field(0), "5");
        d.ok();
    });
    ASSERT_TRUE(out);
    // Each letter outside ASCII becomes one underscore, so the two letters after "gr" give two.
    // Command names in the panel differ: they keep the ISO 8859-1 letters.
    EXPECT_STREQ(out->text, "-v gr__");
    EXPECT_STREQ(out->file, "/opt/pr_g");
    EXPECT_EQ(out->p1, 5u);
    ASSERT_EQ(chooser.asked.size(), 1u);
    EXPECT_EQ(chooser.asked[0].request.filter_index, 1);  // "All files": programs have no extension here
    EXPECT_EQ(chooser.asked[0].request.filter, "Comand file (*.exe)|*.exe|All files(*.*) |*");
    EXPECT_EQ(chooser.asked[0].request.folder, settings().folder(SettingsFolder::Functions));
}

}  // namespace
}  // namespace zov::test
