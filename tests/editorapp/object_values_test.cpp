// The object panel's "values" in the editor built in the test process, tried as a new user would on
// a fixture with one round instrument: the maximum typed, "set scale", "new", the long ticks unticked
// (the drawing loses them at once), OK, OK, then stored through the main page; `zovfile dump` of the
// stored file shows the instrument's new maximum and a user scale without the long-tick flag. The
// same edits cancelled at the value dialog leave the stored instrument line as it was.
#include "editorapp/editor_fixture.h"

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "common/Spawn.h"
#include "dialogs/ObjScaleEntryDialog.h"
#include "dialogs/ObjValueEntryDialog.h"
#include "editor/EditPreview.h"
#include "editor/harness/DialogDriver.h"
#include "editor/harness/ModalAnswerer.h"
#include "pages/ElementPages.h"
#include "pages/ObjInfoPanel.h"

namespace zov::test {
namespace {

namespace fs = std::filesystem;

// The object and scale lines of a stored file as `zovfile dump` lists them.
struct Dumped {
    std::vector<std::string> objects;
    std::vector<std::string> scales;
};

Dumped dump(const fs::path& file) {
    Dumped d;
    const spawn::Result r = spawn::run((spawn::bin_dir() / "zovfile").string(), {"dump", file.string()});
    EXPECT_EQ(r.exit, 0) << r.err;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("o:", 0) == 0) d.objects.push_back(line);
        if (line.rfind("j:", 0) == 0) d.scales.push_back(line);
    }
    return d;
}

struct ObjectValuesTest : EditorAppFixture {
    ModalAnswerer answerer;
    spawn::TempDir temp{"objval"};

    void SetUp() override {
        EditorAppFixture::SetUp();
        fs::copy_file(fixtures() / "editorapp/fixtures/round_instrument.ndat", temp.path() / "round.ndat");
        ASSERT_TRUE(files().load_file(wxString::FromUTF8((temp.path() / "round.ndat").string())));
        make_drawing();
        drawing->Show();
        install_edit_preview(drawing);
        A().current_object = 1;
        frame->notebook()->SetSelection(static_cast<int>(EditorPage::Obj));
        frame->object_page()->refresh_page();
    }
    void TearDown() override {
        install_edit_preview(nullptr);
        answerer.check_all_answered();
        EditorAppFixture::TearDown();
    }

    wxImage instrument_pixels() const {
        const ObjectRecord& o = home->documents()->A->objects[1];
        return drawing->back_buffer().ConvertToImage().GetSubImage(wxRect(o.x, o.y, o.width, o.height));
    }
    static bool same(const wxImage& a, const wxImage& b) {
        return std::memcmp(a.GetData(), b.GetData(), static_cast<std::size_t>(a.GetWidth()) * a.GetHeight() * 3) == 0;
    }

    // "values", max 50, "set scale", "new", "long" unticked, OK; then the value dialog ends by `end`.
    void edit_values(const std::function<void(DialogDriver&)>& end) {
        answerer.expect_title("set round inst values", [&](DialogDriver& d) {
            auto& values = dynamic_cast<zovObjValueEntryDialog&>(d.dialog());
            d.type(values.maximum_text(), "50");
            answerer.expect_title("Scale Diag Entry", [&](DialogDriver& s) {
                auto& scale = dynamic_cast<zovObjScaleEntryDialog&>(s.dialog());
                s.click(scale.new_button());
                const wxImage with_long = instrument_pixels();
                ASSERT_TRUE(scale.flag_box(1)->IsEnabled());
                s.set_check(scale.flag_box(1), false);
                EXPECT_FALSE(same(instrument_pixels(), with_long)) << "the long ticks are still drawn";
                s.ok();
            });
            d.click(values.set_scale_button());
            end(d);
        });
        // The object panel's "values", pressed as the user does.
        wxButton* values = frame->object_page()->info_panel()->button(ObjInfoPanel::Property::Values);
        ASSERT_TRUE(values->IsEnabled());
        wxCommandEvent press(wxEVT_BUTTON, values->GetId());
        press.SetEventObject(values);
        values->GetEventHandler()->ProcessEvent(press);
    }

    fs::path store(const char* name) {
        const fs::path stored = temp.path() / name;
        chooser.expect_save("Save Zov file", ChosenFile{wxString::FromUTF8(stored.string()), 0});
        wxCommandEvent e;
        files().on_store_file(e);
        EXPECT_TRUE(fs::exists(stored));
        return stored;
    }
};

TEST_F(ObjectValuesTest, MaximumAndANewScaleWithoutLongTicksAreStored) {
    edit_values([](DialogDriver& d) { d.ok(); });
    const Dumped stored = dump(store("edited.ndat"));
    ASSERT_EQ(stored.objects.size(), 1u);
    EXPECT_NE(stored.objects[0].find("00050.00"), std::string::npos) << stored.objects[0];
    ObjectRecord o{};
    ASSERT_TRUE(AppData::parse_object_line(o, stored.objects[0]));
    EXPECT_EQ(o.maximum_value, 50.0f);
    ASSERT_GE(o.scale_index, kScalePresetCount);
    const std::size_t j = static_cast<std::size_t>(o.scale_index - kScalePresetCount);
    ASSERT_LT(j, stored.scales.size());
    ScaleDefinition s{};
    ASSERT_TRUE(AppData::parse_scale_line(s, stored.scales[j]));
    EXPECT_EQ(s.flags & ScaleFlags::kLongTicks, 0u);
    EXPECT_NE(s.flags & ScaleFlags::kPointer, 0u);  // the copy of the built-in definition keeps the rest
}

TEST_F(ObjectValuesTest, TheSameEditsCancelledLeaveTheStoredInstrumentAsItWas) {
    // The fixture holds the object id a store gives the only object, so its line is what a store writes.
    const Dumped original = dump(temp.path() / "round.ndat");
    ASSERT_EQ(original.objects.size(), 1u);
    edit_values([](DialogDriver& d) { d.cancel(); });
    const Dumped stored = dump(store("cancelled.ndat"));
    ASSERT_EQ(stored.objects.size(), 1u);
    EXPECT_EQ(stored.objects[0], original.objects[0]);
}

}  // namespace
}  // namespace zov::test
