// The edit step on every element kind of a document, without a display: accept records one undo step
// whose undo gives back the record byte for byte, cancel restores it and records nothing, end clears
// the edit context and keeps the axis, a full undo store leaves the change unrecorded, and an index
// outside its table touches nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "document/Text.h"
#include "editor/EditStep.h"

namespace zov {
namespace {

template <class Record>
bool same_bytes(const Record& a, const Record& b) {
    return std::memcmp(&a, &b, sizeof(Record)) == 0;
}

struct EditStepTest : ::testing::Test {
    std::unique_ptr<AppData> doc = std::make_unique<AppData>();
    std::unique_ptr<UndoStore> undo;

    void SetUp() override {
        AppData& d = *doc;
        // Three of each kind, each with a name and a distinct value.
        for (int i = 1; i <= 3; ++i) {
            set_name(d.windows[i].name, "w" + std::to_string(i));
            d.windows[i].x = 10 * i;
            set_name(d.keys[i].name, "k" + std::to_string(i));
            d.keys[i].x = 20 * i;
            set_name(d.objects[i].name, "o" + std::to_string(i));
            d.objects[i].x = 30 * i;
            set_name(d.commands[i].name, "c" + std::to_string(i));
            d.commands[i].p1 = 40u * static_cast<std::uint32_t>(i);
            set_name(d.actions[i].name, "a" + std::to_string(i));
            d.actions[i].value1 = 50 * i;
        }
        d.window_count = d.key_count = d.object_count = d.command_count = d.action_count = 3;
        undo = std::make_unique<UndoStore>(d);
    }
};

// One kind through accept, undo, redo, and through cancel.
template <class Record, class Field>
void check_kind(AppData& doc, UndoStore& undo, Record* table, Field field) {
    Record before_image{};
    const Record original = table[2];
    const std::int32_t depth = undo.undo_steps();
    {
        RecordEdit<Record> edit(doc, undo, 2, before_image);
        ASSERT_TRUE(edit.valid());
        edit.begin();
        table[2].*field = 999;  // as a preview would
        edit.cancel();
        edit.end({});
        EXPECT_TRUE(same_bytes(table[2], original));
        EXPECT_EQ(undo.undo_steps(), depth);
    }
    {
        RecordEdit<Record> edit(doc, undo, 2, before_image);
        edit.begin();
        table[2].*field = 999;
        edit.accept([&](Record& r) { r.*field = 7; });
        int refreshed = 0;
        edit.end([&] { ++refreshed; });
        EXPECT_EQ(refreshed, 1);
        EXPECT_EQ(table[2].*field, 7);
        EXPECT_EQ(undo.undo_steps(), depth + 1);
        EXPECT_EQ(doc.pending_change, PendingChange::None);  // the store took it
    }
    const Record edited = table[2];
    undo.undo();
    EXPECT_TRUE(same_bytes(table[2], original));
    EXPECT_EQ(undo.undo_steps(), depth);
    undo.redo();
    EXPECT_TRUE(same_bytes(table[2], edited));
    EXPECT_EQ(undo.undo_steps(), depth + 1);
}

TEST_F(EditStepTest, EveryKindAcceptedUndoneRedoneAndCancelled) {
    AppData& d = *doc;
    {
        SCOPED_TRACE("window");
        check_kind(d, *undo, d.windows.data(), &WindowRecord::x);
    }
    {
        SCOPED_TRACE("key");
        check_kind(d, *undo, d.keys.data(), &KeyRecord::x);
    }
    {
        SCOPED_TRACE("object");
        check_kind(d, *undo, d.objects.data(), &ObjectRecord::x);
    }
    {
        SCOPED_TRACE("command");
        check_kind(d, *undo, d.commands.data(), &CommandRecord::p1);
    }
    {
        SCOPED_TRACE("action");
        check_kind(d, *undo, d.actions.data(), &ActionRecord::value1);
    }
}

TEST_F(EditStepTest, ShowSetsTheContextAndAxisAndEndKeepsTheAxis) {
    KeyRecord before_image{};
    KeyEdit edit(*doc, *undo, 1, before_image);
    edit.begin();
    EditContext during = EditContext::None;
    EditAxis axis_during = EditAxis::None;
    const bool ok = edit.show(EditContext::KeyX, EditAxis::X, [&] {
        during = doc->edit_context;
        axis_during = doc->edit_axis;
        return false;
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(during, EditContext::KeyX);
    EXPECT_EQ(axis_during, EditAxis::X);
    edit.cancel();
    edit.end({});
    EXPECT_EQ(doc->edit_context, EditContext::None);
    EXPECT_EQ(doc->edit_axis, EditAxis::X);
    // A dialog without an axis leaves it alone.
    edit.show(EditContext::KeyLayer, std::nullopt, [] { return true; });
    EXPECT_EQ(doc->edit_axis, EditAxis::X);
    // A size opener names its axis before the dialog's set operation rounds by it.
    edit.set_axis(EditAxis::Height);
    EXPECT_EQ(doc->edit_axis, EditAxis::Height);
    EXPECT_EQ(doc->edit_context, EditContext::KeyLayer);
}

TEST_F(EditStepTest, AFullUndoStoreLeavesTheChangeUnrecorded) {
    for (int i = 0; i < 9999; ++i) {
        doc->pending_change = PendingChange::Modify;
        doc->key_before = doc->keys[1];
        undo->push_undo(EditorPage::Key, 1, 0);
    }
    ASSERT_EQ(undo->undo_steps(), 9999);
    KeyRecord before_image{};
    KeyEdit edit(*doc, *undo, 3, before_image);
    edit.begin();
    edit.accept([](KeyRecord& k) { k.x = 4242; });
    edit.end({});
    EXPECT_EQ(doc->keys[3].x, 4242);
    EXPECT_EQ(undo->undo_steps(), 9999);
}

TEST_F(EditStepTest, AnIndexOutsideItsTableTouchesNothing) {
    doc->key_count = 5000;  // as a damaged file might claim
    const auto keys = std::make_unique<std::array<KeyRecord, kKeySlots>>(doc->keys);
    for (const std::int32_t index : {0, -1, 4096, 5000, 1 << 30}) {
        SCOPED_TRACE(index);
        KeyRecord before_image{};
        std::memset(&before_image, 0x5A, sizeof before_image);
        KeyEdit edit(*doc, *undo, index, before_image);
        EXPECT_FALSE(edit.valid());
        edit.begin();
        edit.set_axis(EditAxis::Width);
        EXPECT_FALSE(edit.show(EditContext::KeyX, EditAxis::X, [] { return true; }));
        EXPECT_EQ(doc->edit_axis, EditAxis::None);
        EXPECT_EQ(doc->edit_context, EditContext::None);
        edit.accept([](KeyRecord& k) { k.x = 1; });
        edit.cancel();
        EXPECT_EQ(undo->undo_steps(), 0);
        EXPECT_EQ(std::memcmp(keys->data(), doc->keys.data(), sizeof(*keys)), 0);
    }
    // Within the count and the table.
    KeyRecord before_image{};
    EXPECT_TRUE(KeyEdit(*doc, *undo, 4095, before_image).valid());
    doc->window_count = 3;
    WindowRecord window_image{};
    EXPECT_FALSE(WindowEdit(*doc, *undo, 4, window_image).valid());
}

}  // namespace
}  // namespace zov
