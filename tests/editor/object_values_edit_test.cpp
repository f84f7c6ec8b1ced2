// The edit around an object's values dialog, without a display. The stand-in "dialog" below writes the
// object and the set-up table while it is being made, as the real one does; the edit must have kept
// both before that. Cancel gives back the object and the whole set-up table byte for byte; OK records
// one undo step whose undo gives back the object and, when the object owns one, its set-up record.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

#include "document/Text.h"
#include "editor/ObjectValuesEdit.h"

namespace zov {
namespace {

template <class T>
bool same_bytes(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

struct ObjectValuesEditTest : ::testing::Test {
    std::unique_ptr<AppData> doc = std::make_unique<AppData>();
    std::unique_ptr<UndoStore> undo;
    ObjectRecord before_image{};

    void SetUp() override { reset(Link::None); }

    // What the values dialog does while it is built for object 2: its fields applied once, and the
    // link to a set-up record (an appended one, claimed or not, or one the object already owns).
    enum class Link { None, Append, AppendAndClaim, Owned };

    void reset(Link link) {
        undo.reset();
        doc = std::make_unique<AppData>();
        AppData& d = *doc;
        for (int i = 1; i <= 3; ++i) {
            set_name(d.objects[i].name, "o" + std::to_string(i));
            d.objects[i].object_id = 10 + i;
        }
        d.object_count = 3;
        d.objects[2].kind = 5;           // a slider
        d.objects[2].scale_index = 2;    // its form word: the dialog holds it to 0 or 1
        d.objects[2].minimum_value = 2.5f;
        // Records 1 and 2 owned by objects 1 and 3; the table ends at 2.
        d.setups[1].owner_id = 11;
        d.setups[1].values[0] = 7;
        d.setups[2].owner_id = 13;
        d.setups[3].values[0] = 99;  // stale slot past the count
        d.setup_count = 2;
        d.current_setup = 1;
        if (link == Link::Owned) d.setups[1].owner_id = 12;  // object 2's own record
        undo = std::make_unique<UndoStore>(d);
    }

    void construct_dialog(Link link) {
        AppData& d = *doc;
        ObjectRecord& o = d.objects[2];
        o.scale_index = 0;
        o.minimum_value = 2.0f;
        switch (link) {
            case Link::None: break;
            case Link::Append:
                d.current_setup = ++d.setup_count;
                break;
            case Link::AppendAndClaim:
                d.current_setup = ++d.setup_count;
                d.setups[3].owner_id = o.object_id;
                d.setups[3].values[0] = 5;
                break;
            case Link::Owned:
                d.current_setup = 1;
                d.setups[1].values[1] = 42;
                break;
        }
    }
};

TEST_F(ObjectValuesEditTest, CancelGivesBackTheObjectAndTheWholeSetupTable) {
    for (Link link : {Link::None, Link::Append, Link::AppendAndClaim, Link::Owned}) {
        SCOPED_TRACE(static_cast<int>(link));
        reset(link);
        const ObjectRecord object = doc->objects[2];
        const auto setups = doc->setups;
        ObjectValuesEdit edit(*doc, *undo, 2, before_image);
        ASSERT_TRUE(edit.valid());
        edit.begin();
        construct_dialog(link);
        EXPECT_FALSE(edit.show([this] {
            EXPECT_EQ(doc->edit_context, EditContext::ObjectValues);
            return false;
        }));
        edit.cancel();
        edit.end({});
        EXPECT_TRUE(same_bytes(doc->objects[2], object));
        EXPECT_TRUE(same_bytes(doc->setups, setups));
        EXPECT_EQ(doc->setup_count, 2);
        EXPECT_EQ(doc->current_setup, 1);
        EXPECT_EQ(doc->edit_context, EditContext::None);
        EXPECT_EQ(undo->undo_steps(), 0);
    }
}

TEST_F(ObjectValuesEditTest, OkIsOneStepWhoseUndoGivesBackObjectAndItsSetupRecord) {
    struct Row {
        const char* what;
        Link link;
        std::int32_t record;  // the set-up record the step holds; -1: the object alone
    };
    const Row rows[] = {
        {"no set-up record", Link::None, -1},
        {"appended, owned by nobody", Link::Append, -1},
        {"appended and claimed", Link::AppendAndClaim, 3},
        {"owned before", Link::Owned, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        reset(r.link);
        const ObjectRecord object = doc->objects[2];
        const auto setups = doc->setups;
        ObjectValuesEdit edit(*doc, *undo, 2, before_image);
        edit.begin();
        construct_dialog(r.link);
        const ObjectRecord edited = doc->objects[2];
        EXPECT_TRUE(edit.show([] { return true; }));
        edit.accept();
        edit.end({});
        // Nothing is read back: the dialog's writes stand.
        EXPECT_TRUE(same_bytes(doc->objects[2], edited));
        ASSERT_EQ(undo->undo_steps(), 1);
        const auto after = doc->setups;

        undo->undo();
        EXPECT_TRUE(same_bytes(doc->objects[2], object));
        if (r.record >= 0) {
            const auto i = static_cast<std::size_t>(r.record);
            EXPECT_TRUE(same_bytes(doc->setups[i], setups[i]));
            undo->redo();
            EXPECT_TRUE(same_bytes(doc->setups[i], after[i]));
            EXPECT_TRUE(same_bytes(doc->objects[2], edited));
        }
        // The other records are never touched by the step.
        for (std::size_t i = 0; i < setups.size(); ++i) {
            if (static_cast<std::int32_t>(i) == r.record) continue;
            EXPECT_TRUE(same_bytes(doc->setups[i], after[i])) << i;
        }
    }
}

TEST_F(ObjectValuesEditTest, AnIndexOutsideTheListTouchesNothing) {
    for (std::int32_t index : {0, 4, -1, 100}) {
        SCOPED_TRACE(index);
        ObjectValuesEdit edit(*doc, *undo, index, before_image);
        EXPECT_FALSE(edit.valid());
        edit.begin();
        doc->setup_count = 9;  // a dialog would never have run; nothing may be put back either
        edit.cancel();
        edit.accept();
        EXPECT_EQ(doc->setup_count, 9);
        EXPECT_EQ(undo->undo_steps(), 0);
        doc->setup_count = 2;
    }
}

TEST(OwnedSetupIndex, TheLowestRecordWithTheIdUpToTheCount) {
    auto doc = std::make_unique<AppData>();
    ObjectRecord o{};
    o.object_id = 7;
    doc->setups[0].owner_id = 0;
    doc->setups[4].owner_id = 7;
    doc->setups[6].owner_id = 7;
    const struct {
        std::int32_t id;
        std::int32_t count;
        std::int32_t expected;
    } rows[] = {{7, 6, 4}, {7, 3, -1}, {7, 4, 4}, {0, 6, -1}, {8, 6, -1}, {7, 5000, 4}, {7, -3, -1}};
    for (const auto& r : rows) {
        o.object_id = r.id;
        doc->setup_count = r.count;
        EXPECT_EQ(owned_setup_index(*doc, o), r.expected) << r.id << " " << r.count;
    }
}

}  // namespace
}  // namespace zov
