// The value pages of diagrams, scopes and the graphic display inside the object value dialog, driven
// through the harness on the diagram fixture: the rows each kind shows, the link to the set-up record
// with its three buttons ("set ini", "edit ini", "del ini") and the set-up dialogs they open, nested
// and answered; a full table of set-up records; what the drawing shows after OK.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "dialogs/DiagramSetupDialogs.h"
#include "dialogs/DiagramValueModel.h"
#include "dialogs/ObjValueEntryDialog.h"
#include "editor/harness/EditorFixture.h"
#include "editor/harness/Watchdog.h"
#include "pages/ObjInfoPanel.h"
#include "pages/info_panel_fixture.h"

namespace zov::test {
namespace {

// Objects of ZovClasses/fixtures/apps/diagrams.ndat: ids 2 to 6, data indices 100 to 180, each owning
// the set-up record at index id - 1; the set-up count is 5.
constexpr int kRepeat = 1;   // kind 7
constexpr int kScroll = 2;   // kind 8
constexpr int kLogic = 3;    // kind 9
constexpr int kScope = 4;    // kind 10
constexpr int kDisplay = 5;  // kind 13

constexpr int kSetIni = 2081, kEditIni = 2082, kDelIni = 2083;
constexpr int kSetLogicIni = 2084, kEditLogicIni = 2085;

struct DiagramValuePages : EditorFixture {
    void SetUp() override {
        EditorFixture::SetUp();
        ASSERT_TRUE(load_application("ZovClasses/fixtures/apps/diagrams.ndat"));
    }

    ObjectRecord& obj(int i) { return A().objects[static_cast<std::size_t>(i)]; }

    // Makes object i a new one of its kind: an id no record carries, the record table counting `count`
    // with empty slots after it.
    void unlink(int i, std::int32_t id, std::int32_t count) {
        obj(i).object_id = id;
        A().setup_count = count;
        for (int r = count + 1; r <= kMaxSetupIndex; ++r) A().setups[static_cast<std::size_t>(r)] = DiagramSetupRecord{};
    }

    std::unique_ptr<zovObjValueEntryDialog> open(int i) {
        A().current_object = i;
        return std::make_unique<zovObjValueEntryDialog>(page, "set diagram values", &A());
    }
};

// The page's text fields in row order.
std::vector<wxTextCtrl*> fields_of(wxWindow* w) {
    std::vector<wxTextCtrl*> found;
    if (auto* t = dynamic_cast<wxTextCtrl*>(w); t && t->GetId() == 2077) found.push_back(t);
    for (wxWindow* child : w->GetChildren()) {
        const std::vector<wxTextCtrl*> below = fields_of(child);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

std::vector<wxString> labels_of(wxWindow* w) {
    std::vector<wxString> found;
    if (auto* t = dynamic_cast<wxStaticText*>(w)) found.push_back(t->GetLabel());
    for (wxWindow* child : w->GetChildren()) {
        const std::vector<wxString> below = labels_of(child);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

wxButton* button(wxWindow& dialog, int id) { return dynamic_cast<wxButton*>(dialog.FindWindow(id)); }

// Which of "set ini", "edit ini", "del ini" are shown.
std::vector<bool> shown(wxWindow& dialog, bool logic = false) {
    const int first = logic ? kSetLogicIni : kSetIni;
    return {button(dialog, first)->IsShown(), button(dialog, first + 1)->IsShown(), button(dialog, first + 2)->IsShown()};
}

void click(wxWindow& dialog, int id) {
    wxButton* b = button(dialog, id);
    ASSERT_NE(b, nullptr) << id;
    wxCommandEvent e(wxEVT_BUTTON, id);
    e.SetEventObject(b);
    b->GetEventHandler()->ProcessEvent(e);
}

TEST_F(DiagramValuePages, EachKindShowsItsRowsFromTheObject) {
    struct Case {
        int object;
        std::vector<wxString> labels;
    };
    obj(kRepeat).scale_index = 0x21;  // two channels, mode 2
    obj(kRepeat).minimum_value = 1.9f;
    obj(kLogic).scale_index = 0x3F;   // sixteen channels; bits 4-5 are no mode here
    const std::vector<Case> cases = {
        {kRepeat, {"line width", "y interval", "y steps", "x interval", "x steps", "display chanel", "display mode", "ini data index"}},
        {kScroll, {"line width", "y interval", "y steps", "x interval", "x steps", "display channels", "ini data index"}},
        {kLogic, {"y interval", "y steps", "x interval", "x steps", "display channels", "ini data index"}},
        {kScope, {"y interval", "y steps", "x interval", "x steps", "display channels", "display mode", "ini data index"}},
        {kDisplay, {"line width", "y interval", "y steps", "x interval", "x steps", "ini data index"}},
    };
    for (const Case& c : cases) {
        auto d = open(c.object);
        EXPECT_EQ(labels_of(d.get()), c.labels) << c.object;
        EXPECT_EQ(fields_of(d.get()).size(), c.labels.size()) << c.object;
    }
    // Values as the fixture holds them: x steps 10, y steps 4, intervals 100, the data index.
    auto d = open(kRepeat);
    std::vector<wxString> values;
    for (wxTextCtrl* f : fields_of(d.get())) values.push_back(f->GetValue());
    EXPECT_EQ(values, (std::vector<wxString>{"1", "100", "4", "100", "10", "2", "2", "100"}));
    EXPECT_EQ(obj(kRepeat).minimum_value, 1.0f);  // the opening applied the page
    d = open(kLogic);
    EXPECT_EQ(fields_of(d.get())[4]->GetValue(), "16");
}

TEST_F(DiagramValuePages, TypedRowsReachTheObjectAtOkAndTheDisplayWordKeepsItsOtherBits) {
    obj(kRepeat).scale_index = static_cast<std::int32_t>(0xA5000000u);
    dialogs.expect<zovObjValueEntryDialog>([](DialogDriver& d) {
        const std::vector<wxTextCtrl*> f = fields_of(&d.dialog());
        d.type(f[0], "2.7");
        d.type(f[4], "12abc");
        d.type(f[5], "0");  // four channels
        d.type(f[6], "7");  // mode 3
        d.type(f[7], "abc");
        d.ok();
    });
    EXPECT_EQ(open(kRepeat)->ShowModal(), wxID_OK);
    EXPECT_EQ(obj(kRepeat).minimum_value, 2.0f);
    EXPECT_EQ(obj(kRepeat).angle, 12);
    EXPECT_EQ(static_cast<std::uint32_t>(obj(kRepeat).scale_index), 0xA5000033u);
    EXPECT_EQ(obj(kRepeat).data_index, 100);
    EXPECT_EQ(fields_of(open(kRepeat).get())[5]->GetValue(), "4");
}

// Runs of the grid colour along a row of the back buffer within the object's width.
int grid_runs(const wxImage& image, const ObjectRecord& o, int y, const wxColour& grid) {
    int runs = 0;
    bool inside = false;
    for (int x = o.x; x <= o.x + o.width; ++x) {
        const bool on = wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)) == grid;
        if (on && !inside) ++runs;
        inside = on;
    }
    return runs;
}

TEST_F(DiagramValuePages, TheDrawingShowsTheTypedGridAfterOk) {
    const ObjectRecord& o = obj(kRepeat);
    const int y = o.y + o.height / 8;  // between the rows of the four y steps
    const wxColour grid(0, 192, 0);    // the fixture's text colour draws the grid
    drawing->redraw_all();
    const int before = grid_runs(back_buffer(), o, y, grid);
    dialogs.expect<zovObjValueEntryDialog>([](DialogDriver& d) {
        d.type(fields_of(&d.dialog())[4], "4");  // x steps 10 -> 4
        d.ok();
    });
    open(kRepeat)->ShowModal();
    drawing->redraw_all();
    // Eleven lines for ten steps, five for four.
    EXPECT_EQ(before - grid_runs(back_buffer(), o, y, grid), 6) << "before " << before;
}

TEST_F(DiagramValuePages, ANewDiagramShowsOnlySetIniAndAppendsAtEveryApplicationUntilItClaims) {
    unlink(kRepeat, 90, 4);
    dialogs.expect<zovObjValueEntryDialog>([this](DialogDriver& d) {
        EXPECT_EQ(shown(d.dialog()), (std::vector<bool>{true, false, false}));
        EXPECT_TRUE(button(d.dialog(), kSetIni)->IsEnabled());
        EXPECT_EQ(A().setup_count, 5);
        EXPECT_EQ(A().current_setup, 5);
        d.ok();
    });
    open(kRepeat)->ShowModal();
    EXPECT_EQ(A().setup_count, 6);

    // "set ini" right after opening: record 7 is claimed and edited, and OK appends nothing.
    A().setups[7].values[1] = 4321;
    dialogs.expect<zovObjValueEntryDialog>([this](DialogDriver& d) {
        EXPECT_EQ(A().current_setup, 7);
        d.click(kSetIni);
        EXPECT_EQ(shown(d.dialog()), (std::vector<bool>{false, true, true}));
        d.ok();
    });
    dialogs.expect_title("Ini Diagram Entry", [this](DialogDriver& d) {
        EXPECT_EQ(A().setups[7].owner_id, 90);
        EXPECT_EQ(A().setups[7].data_index, 100);
        EXPECT_EQ(dynamic_cast<DiagramSetupDialog&>(d.dialog()).field(1)->GetValue(), "4321");
        d.ok();
    });
    open(kRepeat)->ShowModal();
    EXPECT_EQ(A().setup_count, 7);
    EXPECT_EQ(A().current_setup, 7);
    EXPECT_EQ(A().setups[7].owner_id, 90);
}

TEST_F(DiagramValuePages, DelIniLeavesTheRecordUnownedAndTheNextSetIniClaimsANewIndex) {
    // Object 1 owns record 1 in the fixture; the count is 5.
    const std::int32_t count = A().setup_count;
    const DiagramSetupRecord before = A().setups[1];
    dialogs.expect<zovObjValueEntryDialog>([&](DialogDriver& d) {
        EXPECT_EQ(shown(d.dialog()), (std::vector<bool>{false, true, true}));
        EXPECT_EQ(A().current_setup, 1);
        d.click(kDelIni);
        EXPECT_EQ(A().setups[1].owner_id, 0);
        EXPECT_EQ(std::memcmp(A().setups[1].values, before.values, sizeof before.values), 0);
        EXPECT_EQ(A().current_setup, count + 1);
        EXPECT_EQ(shown(d.dialog()), (std::vector<bool>{true, false, false}));
        d.click(kSetIni);
        d.ok();
    });
    dialogs.expect_title("Ini Diagram Entry", [](DialogDriver& d) { d.cancel(); });
    open(kRepeat)->ShowModal();
    EXPECT_EQ(A().setups[static_cast<std::size_t>(count + 1)].owner_id, 2);
    EXPECT_EQ(A().setups[1].owner_id, 0);
}

TEST_F(DiagramValuePages, OfTwoRecordsWithTheObjectsIdTheLowerIsEdited) {
    A().setups[4].owner_id = 2;  // object 1's id, also on record 1
    A().setups[1].values[2] = 11;
    A().setups[4].values[2] = 44;
    dialogs.expect<zovObjValueEntryDialog>([](DialogDriver& d) {
        d.click(kEditIni);
        d.cancel();
    });
    dialogs.expect_title("Edit Diagram Entry", [](DialogDriver& d) {
        EXPECT_EQ(dynamic_cast<DiagramSetupDialog&>(d.dialog()).field(2)->GetValue(), "11");
        d.ok();
    });
    open(kRepeat)->ShowModal();
}

TEST_F(DiagramValuePages, ATypedDataIndexGoesToTheRecordAtEditIniNotAtSetIni) {
    unlink(kScope, 91, 5);
    dialogs.expect<zovObjValueEntryDialog>([this](DialogDriver& d) {
        const std::vector<wxTextCtrl*> f = fields_of(&d.dialog());
        d.type(f.back(), "300");
        d.click(kSetIni);
        const std::size_t r = static_cast<std::size_t>(A().current_setup);
        EXPECT_EQ(A().setups[r].data_index, 160);  // what the object held before the press
        EXPECT_EQ(obj(kScope).data_index, 300);
        d.click(kEditIni);
        EXPECT_EQ(A().setups[r].data_index, 300);
        d.ok();
    });
    dialogs.expect_title("Ini Diagram Entry", [](DialogDriver& d) { d.ok(); });
    dialogs.expect_title("Edit Diagram Entry", [](DialogDriver& d) {
        // The labels number the variables from the new index.
        EXPECT_EQ(dynamic_cast<DiagramSetupDialog&>(d.dialog()).label(0)->GetLabel(), "300  trigger chanel");
        d.ok();
    });
    open(kScope)->ShowModal();
}

TEST_F(DiagramValuePages, TheLogicScopeOpensItsOwnSetUpDialogs) {
    unlink(kLogic, 92, 5);
    dialogs.expect<zovObjValueEntryDialog>([](DialogDriver& d) {
        EXPECT_EQ(shown(d.dialog(), true), (std::vector<bool>{true, false, false}));
        d.click(kSetLogicIni);
        d.click(kEditLogicIni);
        d.ok();
    });
    dialogs.expect<zovObjIniLoEntryDialog>([](DialogDriver& d) {
        EXPECT_EQ(d.dialog().GetTitle(), "Ini Logic Diagram Entry");
        d.ok();
    });
    dialogs.expect<zovObjIniLoEntryDialog>([](DialogDriver& d) {
        EXPECT_EQ(d.dialog().GetTitle(), "Edit Logic Diagram Entry");
        d.ok();
    });
    open(kLogic)->ShowModal();
}

TEST_F(DiagramValuePages, AFullTableGreysSetIniOrOffersTheLowestUnownedRecord) {
    A().setup_count = kMaxSetupIndex;
    for (int i = 0; i <= kMaxSetupIndex; ++i) A().setups[static_cast<std::size_t>(i)].owner_id = 1000 + i;
    obj(kScroll).object_id = 93;
    {
        auto d = open(kScroll);
        EXPECT_EQ(shown(*d), (std::vector<bool>{true, false, false}));
        EXPECT_FALSE(button(*d, kSetIni)->IsEnabled());
        click(*d, kSetIni);  // even a click that reaches it claims nothing
    }
    for (int i = 0; i <= kMaxSetupIndex; ++i) EXPECT_EQ(A().setups[static_cast<std::size_t>(i)].owner_id, 1000 + i);

    A().setups[300].owner_id = 0;
    dialogs.expect<zovObjValueEntryDialog>([](DialogDriver& d) {
        EXPECT_TRUE(button(d.dialog(), kSetIni)->IsEnabled());
        d.click(kSetIni);
        d.ok();
    });
    dialogs.expect_title("Ini Diagram Entry", [](DialogDriver& d) { d.ok(); });
    open(kScroll)->ShowModal();
    EXPECT_EQ(A().setups[300].owner_id, 93);
    EXPECT_EQ(A().setups[300].data_index, 120);
    EXPECT_EQ(A().setup_count, kMaxSetupIndex);
}

TEST_F(DiagramValuePages, ObjectIdZeroClaimsNoUnownedRecord) {
    A().setups[1].owner_id = 0;
    obj(kDisplay).object_id = 0;
    const std::int32_t count = A().setup_count;
    auto d = open(kDisplay);
    EXPECT_EQ(shown(*d), (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(button(*d, kSetIni)->IsEnabled());
    EXPECT_EQ(A().setup_count, count);
}

TEST_F(DiagramValuePages, ManyOpeningsOfUnlinkedDiagramsKeepTheCountAt999AndEveryOtherRecord) {
    std::vector<DiagramSetupRecord> before(A().setups.begin(), A().setups.begin() + 5);
    // Each opening adds one index at the end; the table starts ten short of full, so that the last
    // free index is taken on the tenth opening and the other twenty find the table full, every kind
    // of diagram among both.
    A().setup_count = kMaxSetupIndex - 10;
    for (int i = 0; i < 30; ++i) {
        const int which = 1 + i % 5;
        obj(which).object_id = 500 + i;  // a new object each time
        auto d = open(which);
        d->apply_values();  // what OK applies before it ends the dialog
        ASSERT_LE(A().setup_count, kMaxSetupIndex) << i;
        ASSERT_LE(A().current_setup, kMaxSetupIndex) << i;
    }
    EXPECT_EQ(A().setup_count, kMaxSetupIndex);
    for (std::size_t r = 0; r < before.size(); ++r)
        EXPECT_EQ(std::memcmp(&A().setups[r], &before[r], sizeof before[r]), 0) << r;
}


// The object panel's "values" around the dialog: the object and the set-up table kept before it is
// built. Chosen on purpose: Cancel gives back the set-up table too, not the object alone.
TEST_F(DiagramValuePages, UnderTheOpenerCancelGivesTheTableBackAndOkIsOneUndoStepWithTheRecord) {
    unlink(kRepeat, 90, 4);
    A().current_setup = 2;
    const auto setups = std::make_unique<decltype(A().setups)>(A().setups);
    const ObjectRecord object = obj(kRepeat);
    auto* panel = new ObjInfoPanel(page, panel_services(A(), *undo, drawing, &files));
    A().current_object = kRepeat;
    panel->refresh();
    const auto run = [&](DialogScript script, DialogScript nested) {
        dialogs.expect<zovObjValueEntryDialog>(std::move(script));
        dialogs.expect_title("Ini Diagram Entry", std::move(nested));
        press_button(panel->button(ObjInfoPanel::Property::Values));
    };
    run([this](DialogDriver& d) {
        EXPECT_EQ(A().setup_count, 5);
        EXPECT_EQ(A().current_setup, 5);
        d.click(kSetIni);
        d.cancel();
    }, [](DialogDriver& d) {
        d.type(dynamic_cast<DiagramSetupDialog&>(d.dialog()).field(1), "250");
        d.ok();
    });
    EXPECT_EQ(A().setup_count, 4);
    EXPECT_EQ(A().current_setup, 2);
    EXPECT_EQ(std::memcmp(A().setups.data(), setups->data(), sizeof *setups), 0);
    EXPECT_EQ(std::memcmp(&obj(kRepeat), &object, sizeof object), 0);

    run([](DialogDriver& d) {
        d.type(fields_of(&d.dialog())[1], "333");  // y interval
        d.click(kSetIni);
        d.ok();
    }, [](DialogDriver& d) {
        d.type(dynamic_cast<DiagramSetupDialog&>(d.dialog()).field(1), "250");
        d.ok();
    });
    EXPECT_EQ(A().setups[5].owner_id, 90);
    EXPECT_EQ(A().setups[5].values[1], 250);
    EXPECT_EQ(obj(kRepeat).interval, 333);
    ASSERT_EQ(undo->undo_steps(), 1);
    undo->undo();
    EXPECT_EQ(obj(kRepeat).interval, object.interval);
    EXPECT_EQ(A().setups[5].owner_id, 0);
    EXPECT_EQ(A().setups[5].values[1], 0);
}

}  // namespace
}  // namespace zov::test
