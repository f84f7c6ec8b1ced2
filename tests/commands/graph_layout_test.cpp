// The graph layouts on small documents with a fixed-width measurer (6 pixels a byte): places of boxes,
// lines, texts and miniatures, the boxes a click finds, the canvas sizes, the scroll rules and the
// navigation buttons of both graphs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "commands/GraphLayout.h"
#include "document/AppData.h"
#include "document/Text.h"

namespace zov {
namespace {

// Six pixels a byte lets expected widths be worked out by hand: "SYSTEM" is 6 bytes and so 36
// pixels, with no font involved. It is passed to the command layout as the measurer; the action
// layout takes none.
int fixed_width(std::string_view bytes) { return 6 * static_cast<int>(bytes.size()); }

// The defaulted equality lets a whole vector of places be compared in one EXPECT_EQ, so a missing,
// extra or reordered box fails the test as surely as a shifted one.
struct Place {
    std::int32_t x, y;
    friend bool operator==(const Place&, const Place&) = default;
};

// Keeps the order in which the layout registered its boxes, so element n here belongs to element n
// of box_indices.
std::vector<Place> box_tops(const GraphLayout& l) {
    std::vector<Place> out;
    for (const GraphHit& h : l.hits) out.push_back({h.x, h.y});
    return out;
}
std::vector<std::int32_t> box_indices(const GraphLayout& l) {
    std::vector<std::int32_t> out;
    for (const GraphHit& h : l.hits) out.push_back(h.index);
    return out;
}
// Returns the first text, in drawing order, whose bytes match exactly, or null. The pointer leads
// into l.items, so it holds just as long as that layout is neither destroyed nor reassigned; tests
// that reuse a layout variable have to look texts up again.
const GraphText* find_text(const GraphLayout& l, const std::string& bytes) {
    for (const GraphItem& item : l.items)
        if (const auto* t = std::get_if<GraphText>(&item); t && t->bytes == bytes) return t;
    return nullptr;
}
// Gathers every match where find_text stops at the first, for labels that repeat on several lines.
// The pointers depend on the layout's lifetime in the same way.
std::vector<const GraphText*> texts(const GraphLayout& l, const std::string& bytes) {
    std::vector<const GraphText*> out;
    for (const GraphItem& item : l.items)
        if (const auto* t = std::get_if<GraphText>(&item); t && t->bytes == bytes) out.push_back(t);
    return out;
}
// Picks one alternative out of the item variant and returns copies, so the result may outlive the
// layout and can be looped over directly as a temporary.
template <class T>
std::vector<T> all_of(const GraphLayout& l) {
    std::vector<T> out;
    for (const GraphItem& item : l.items)
        if (const auto* x = std::get_if<T>(&item)) out.push_back(*x);
    return out;
}
// A drawn key resolved to its record, because the drawing item itself holds just an index into the
// layout's key list.
struct Mini {
    KeyRecord key;
    bool alternate;
};
std::vector<Mini> minis(const GraphLayout& l) {
    std::vector<Mini> out;
    // The lookup uses at(), so an item with an index outside l.keys throws and fails the test
    // instead of reading a stray record.
    for (const GraphItem& item : l.items)
        if (const auto* k = std::get_if<GraphKey>(&item)) out.push_back({l.keys.at(k->key), k->alternate});
    return out;
}
// The end points must match in the order they were drawn: a line from (170, 65) to (90, 65) does
// not count as one from (90, 65) to (170, 65).
bool has_line(const GraphLayout& l, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    for (const GraphLine& g : all_of<GraphLine>(l))
        if (g.x1 == x1 && g.y1 == y1 && g.x2 == x2 && g.y2 == y2) return true;
    return false;
}
// The filled rectangle at (x, y), if any.
std::optional<GraphRect> rect_at(const GraphLayout& l, std::int32_t x, std::int32_t y) {
    // If several rectangles share the corner, the first one drawn is returned, as a copy.
    for (const GraphRect& r : all_of<GraphRect>(l))
        if (r.x == x && r.y == y) return r;
    return std::nullopt;
}

// GoogleTest builds a new fixture for each test, so every test starts with its own document. The
// helpers fill records and the layout calls read them afresh, which lets a test change a record
// and lay it out again.
struct GraphDoc : ::testing::Test {
    std::unique_ptr<AppData> doc = std::make_unique<AppData>();
    // Must stay declared after doc: members are initialised in declaration order, and this
    // reference is bound to what doc points to.
    AppData& a = *doc;

    // Resets slot k and fills it. Callers count from 1, leaving slot 0 outside the list. The
    // returned reference stays bound to the slot, so a test can adjust further fields later.
    KeyRecord& key(int k, std::uint32_t code, std::int32_t width, std::int32_t height, bool active = true) {
        KeyRecord& r = a.keys[static_cast<std::size_t>(k)];
        r = KeyRecord{};
        set_name(r.name, "K" + std::to_string(k));
        r.key_code = code;
        // A position far from where the graphs place their miniatures, so a layout that kept the
        // key's own place would fail the checks on x and y.
        r.x = 300;
        r.y = 200;
        r.width = width;
        r.height = height;
        r.mode = active ? KeyModeBits::kActivatePick : 0;
        // The count grows to the highest slot filled and never shrinks here. Filling slots out of
        // order is fine, but a skipped slot still counts as part of the list.
        a.key_count = std::max(a.key_count, k);
        return r;
    }
    // Works like key(): the slot is cleared first, so p1, text and file hold their defaults unless
    // the test sets them through the returned reference.
    CommandRecord& command(int i, std::uint32_t key_code, std::uint32_t code_word) {
        CommandRecord& r = a.commands[static_cast<std::size_t>(i)];
        r = CommandRecord{};
        set_name(r.name, "C" + std::to_string(i));
        r.key_code = key_code;
        r.code_word = code_word;
        a.command_count = std::max(a.command_count, i);
        return r;
    }
    // A nonzero a1, a2 or rotation gives the action's box one row each, so the defaults of 0 make
    // a box of one row when a1 alone is set.
    ActionRecord& action(int i, std::uint32_t key_code, std::uint32_t a1, std::uint32_t a2 = 0,
                         std::uint32_t rotation = 0) {
        ActionRecord& r = a.actions[static_cast<std::size_t>(i)];
        r = ActionRecord{};
        set_name(r.name, "A" + std::to_string(i));
        r.key_code = key_code;
        r.action1 = a1;
        r.action2 = a2;
        r.rotation = rotation;
        a.action_count = std::max(a.action_count, i);
        return r;
    }
    GraphLayout commands(bool all) { return layout_command_graph(a, all, fixed_width); }
    GraphLayout actions(bool all) { return layout_action_graph(a, all); }
};

constexpr std::uint32_t kPress = CommandTrigger::ON_PRESS;
constexpr std::uint32_t kSystem = CommandKind::SYSTEM;

// ---- the miniature ----

TEST(KeyMiniature, ScalesTallKeysTo50AndTruncates) {
    // The first five fields go into the key and the m fields are what its miniature must hold.
    struct Case {
        std::int32_t x, y, width, height;
        std::uint32_t zoom;
        std::int32_t mx, my, mwidth, mheight;
        std::uint32_t mzoom;
    };
    const Case cases[] = {
        // 50/120: 241 -> 100.4, 121 -> 50.4, 61 -> 25.4, zoom 12 -> 5 with bold and italic kept
        {241, 121, 61, 120, 0xC0Cu, 100, 50, 25, 50, 0xC05u},
        {-31, 7, 40, 100, 21u, -15, 3, 20, 50, 10u},  // toward zero, zoom halved
        {10, 20, 30, 50, 0x1FFu, 10, 20, 30, 50, 0x1FFu},  // 50 high or less: its own size
        {10, 20, 30, 12, 7u, 10, 20, 30, 12, 7u},
        {0, 0, 400, 1000, 0x3FFu, 0, 0, 20, 50, 0x219u},  // 511 / 20 = 25, the alternate-font bit stays
    };
    for (const Case& c : cases) {
        KeyRecord k{};
        set_name(k.name, "keep");
        k.x = c.x;
        k.y = c.y;
        k.width = c.width;
        k.height = c.height;
        k.text_zoom = c.zoom;
        k.field_colour = 0x123456;
        k.key_code = 77;
        // Position, size and text zoom scale by the same factor of 50 / height. In the zoom the
        // low nine bits are the part that scales while the bits above them carry over: 0xC0C is
        // 0xC00 plus 12, and 12 * 50 / 120 = 5 gives 0xC05. The checks after this one see that the
        // name, colour and code are copied unchanged.
        const KeyRecord m = make_key_miniature(k);
        EXPECT_EQ((std::vector{m.x, m.y, m.width, m.height}), (std::vector{c.mx, c.my, c.mwidth, c.mheight}))
            << c.height;
        EXPECT_EQ(m.text_zoom, c.mzoom) << c.height;
        EXPECT_EQ(field_text(m.name), "keep");
        EXPECT_EQ(m.field_colour, 0x123456u);
        EXPECT_EQ(m.key_code, 77u);
    }
}

// ---- command graph ----

TEST_F(GraphDoc, NoCommandsGiveAWhiteCanvas) {
    // Both views must agree on the empty canvas. The height of 60 is what their formulas give for
    // no commands: 75 * (0 + 1) - 15 in the full view and 65 * 0 + 60 in the single view.
    for (bool all : {false, true}) {
        const GraphLayout l = commands(all);
        EXPECT_TRUE(l.items.empty()) << all;
        EXPECT_TRUE(l.hits.empty());
        EXPECT_EQ(l.virtual_width, 0);
        EXPECT_EQ(l.virtual_height, 60);
        EXPECT_FALSE(command_scroll_box(l, 0, all));
    }
}

// The label names the kind, with the process number from p1 where the code calls for one. The
// detail line is put together from text and file, and its order depends on the kind: SYSTEM 5
// gives "tx fl", EXTERNAL gives "fl tx". The number is printed as signed, hence -1 for 0xFFFFFFFF.
TEST(CommandBox, LabelsAndDetailLines) {
    struct Case {
        std::uint32_t code_word;
        std::uint32_t p1;
        std::string label, detail;
    };
    const Case cases[] = {
        {kSystem | 5, 3, "SYSTEM process nr. 3", "tx fl"},
        {CommandKind::EXTERNAL, 2, "EXTERNAL  process nr. 2", "fl tx"},
        {kSystem | 9, 0, "SYSTEM", ""},
        {kSystem | 0, 0, "SYSTEM", "tx fl"},
        {kSystem | 3, 0, "SYSTEM", "tx fl"},
        {kSystem | 7, 0, "SYSTEM", "tx"},
        {CommandKind::INTERNAL | 12, 0, "INTERNAL", "tx"},
        {CommandKind::CONDITION | 2, 0, "CONDITION", "tx"},
        {0, 0, " ?? ", ""},
        {kPress, 0, " ?? ", ""},
        // every kind bit on its own: the last label, every detail line
        {kSystem | CommandKind::CONDITION | 2, 0, "CONDITION", "txtx"},
        {CommandKind::EXTERNAL, 0xFFFFFFFFu, "EXTERNAL  process nr. -1", "fl tx"},
    };
    for (const Case& c : cases) {
        CommandRecord r{};
        r.code_word = c.code_word;
        r.p1 = c.p1;
        // Both fields are filled in every case, so an empty or shorter detail comes from the code
        // word and not from missing data.
        set_field_text(r.text, "tx");
        set_field_text(r.file, "fl");
        const CommandBoxTexts t = command_box_texts(r);
        EXPECT_EQ(t.label, c.label) << std::hex << c.code_word;
        EXPECT_EQ(t.detail, c.detail) << std::hex << c.code_word;
    }
}

// When several trigger bits are set, one label has to win: ON_PRESS with ON_RELEASE reads
// ON_RELEASE, and the full key mask reads ON_ACTIVE. Kind bits and bit 31 are no triggers, so on
// their own they leave the line UNUSED.
TEST(CommandLineLabel, LaterTriggerWins) {
    struct Case {
        std::uint32_t code;
        const char* label;
    };
    const Case cases[] = {
        {0, "event: UNUSED"},
        {CommandKind::SYSTEM | 4, "event: UNUSED"},
        {CommandTrigger::ON_PRESS, "event: ON_PRESS"},
        {CommandTrigger::ON_PRESS | CommandTrigger::ON_RELEASE, "event: ON_RELEASE"},
        {CommandTrigger::kKeyMask, "event: ON_ACTIVE"},
        {CommandTrigger::ON_START, "event: ON_START"},
        {CommandTrigger::ON_START | CommandTrigger::ON_END, "event: ON_END"},
        {CommandTrigger::kApplicationMask, "event: IN_LOOP"},
        {0x80000000u, "event: UNUSED"},
    };
    for (const Case& c : cases) EXPECT_EQ(command_line_label(c.code), c.label) << std::hex << c.code;
}

TEST_F(GraphDoc, BoxWidthFollowsTheLongerTextAndSetsTheVirtualWidth) {
    // Without trigger bits or a key this is an untriggered command, whose box starts at x 350 in
    // the single view. The expected places follow from that corner at (350, 45): texts are inset
    // by 15, at 7 and 19 below the top, and the name stands 5 below the 40 high box.
    CommandRecord& c = command(1, 0, kSystem | 5);
    c.p1 = 3;
    set_field_text(c.text, "start");
    set_field_text(c.file, "/a/very/long/file/name");  // detail "start /a/very/long/file/name": 28 bytes
    a.current_command = 1;
    const GraphLayout l = commands(false);
    ASSERT_EQ(l.hits.size(), 1u);
    // The detail's 28 bytes beat the 20 of the label, so the width is 168 plus 30 for the margins
    // of 15 on each side.
    EXPECT_EQ(l.hits[0].width, 28 * 6 + 30);
    EXPECT_EQ(l.hits[0].height, 40);
    // The canvas reaches 21 pixels past the right edge of the box: 350 + 198 + 21 = 569.
    EXPECT_EQ(l.virtual_width, 350 + 198 + 20 + 1);
    ASSERT_TRUE(find_text(l, "SYSTEM process nr. 3"));
    EXPECT_EQ(find_text(l, "SYSTEM process nr. 3")->x, 365);
    EXPECT_EQ(find_text(l, "SYSTEM process nr. 3")->y, 52);
    EXPECT_EQ(find_text(l, "start /a/very/long/file/name")->y, 64);
    EXPECT_EQ(find_text(l, "com 1 : C1")->x, 350);
    EXPECT_EQ(find_text(l, "com 1 : C1")->y, 90);

    set_field_text(c.file, "");
    c.code_word = kSystem | 9;  // label 6 bytes, empty detail: the smallest box, 30 + 36
    EXPECT_EQ(commands(false).hits[0].width, 66);
}

// A key's group holds the commands with exactly its code and a key trigger, in list order. Here
// that leaves 2, 5 and 9: the others differ in key code, have no trigger, or have an application
// trigger.
TEST_F(GraphDoc, SingleViewOfAKeyGroup) {
    key(1, 0x123, 40, 30);
    key(2, 0x124, 40, 30);
    command(1, 0x124, kPress);
    command(2, 0x123, kPress);
    command(3, 0x123, 0);                         // the key's, untriggered
    command(4, 0x124, CommandTrigger::ON_ACTIVE);
    command(5, 0x123, CommandTrigger::ON_RELEASE | kSystem | 4);
    command(6, 0x10000123, kPress);               // run-state bits: not the key's
    command(7, 0x123, CommandTrigger::ON_START);  // a start command of the key
    command(8, 0, 0);
    command(9, 0x123, CommandTrigger::ON_ACTIVE);
    a.current_command = 5;

    const GraphLayout l = commands(false);
    EXPECT_EQ(box_indices(l), (std::vector{2, 5, 9}));
    // The miniature ends at 50 + 40 = 90, the bus stands 80 further at 170 and the boxes 140 after
    // that at 310. Boxes follow each other every 65 pixels from 45, and three of them make the
    // canvas 65 * 3 + 60 = 255 high.
    EXPECT_EQ(box_tops(l), (std::vector<Place>{{310, 45}, {310, 110}, {310, 175}}));
    EXPECT_TRUE(has_line(l, 90, 65, 170, 65));
    EXPECT_TRUE(has_line(l, 170, 65, 170, 195));  // the bus ends at the middle of the last box
    EXPECT_TRUE(has_line(l, 170, 130, 310, 130));
    EXPECT_EQ(l.virtual_height, 255);
    const auto keys = minis(l);
    ASSERT_EQ(keys.size(), 1u);
    // The key's own place of (300, 200) gives way to x 50 and a y that centres it on the first
    // box: the middle is 65 and half the height is 15, so the top is 50.
    EXPECT_EQ((std::vector{keys[0].key.x, keys[0].key.y, keys[0].key.width}), (std::vector{50, 50, 40}));
    EXPECT_FALSE(keys[0].alternate);
    ASSERT_TRUE(find_text(l, "key 1 : K1"));
    EXPECT_EQ((Place{find_text(l, "key 1 : K1")->x, find_text(l, "key 1 : K1")->y}), (Place{50, 85}));
    const GraphText* release = find_text(l, "event: ON_RELEASE");
    ASSERT_TRUE(release);
    EXPECT_EQ((Place{release->x, release->y}), (Place{190, 132}));
    EXPECT_EQ(release->colour, kGraphBlack);
    EXPECT_EQ(rect_at(l, 310, 110)->fill, kCurrentBoxFill);
    EXPECT_EQ(rect_at(l, 310, 45)->fill, kBoxFill);
    // The result is a position in l.hits, not a command index: command 5 is the second box of its
    // group.
    EXPECT_EQ(command_scroll_box(l, 5, false), 1u);

    a.current_command = 7;  // the key's start command shows the application group instead
    EXPECT_EQ(box_indices(commands(false)), (std::vector{7}));
}

// An inactive key replaces the event label with the warning on each of its lines, in both views.
// The 120 x 120 key shrinks to 50 x 50, and x follows the shrunken width: the bus is at 50 + 50 +
// 80 = 180 and the boxes at 320.
TEST_F(GraphDoc, InactiveKeyWarnsInRedOnEveryLine) {
    key(1, 0x55, 120, 120, false);  // drawn 50 x 50
    command(1, 0x55, kPress);
    command(2, 0x55, CommandTrigger::ON_RELEASE);
    a.current_command = 2;
    for (bool all : {false, true}) {
        const GraphLayout l = commands(all);
        const auto warnings = texts(l, "!! KEYPIICK NOT ACTIVE");
        ASSERT_EQ(warnings.size(), 2u) << all;
        for (const GraphText* w : warnings) {
            EXPECT_EQ(w->colour, kGraphRed);
            EXPECT_EQ(w->x, 200);  // w + 150 with the miniature's width
        }
        EXPECT_FALSE(find_text(l, "event: ON_PRESS"));
        EXPECT_EQ(l.hits[0].x, 320);
    }
}

// Application commands are grouped by the trigger they share, so current command 3 brings in 1 and
// 7 but not the ON_START or IN_LOOP ones. The kind bits of command 1 play no part in the grouping.
TEST_F(GraphDoc, SingleViewOfTheApplicationAndTheUntriggered) {
    command(1, 0, CommandTrigger::ON_END | kSystem | 4);
    command(2, 0, CommandTrigger::ON_START);
    command(3, 0, CommandTrigger::ON_END);
    command(4, 0, 0);
    command(5, 0, CommandTrigger::IN_LOOP);
    command(6, 0x77, 0);  // on a key, but untriggered
    command(7, 0, CommandTrigger::ON_END);
    a.current_command = 3;

    GraphLayout l = commands(false);
    EXPECT_EQ(box_indices(l), (std::vector{1, 3, 7}));
    // The application box spans 50 to 130, which puts the bus at 210 and the command boxes at 350,
    // by the same steps of 80 and 140 as for a key.
    EXPECT_EQ(box_tops(l), (std::vector<Place>{{350, 45}, {350, 110}, {350, 175}}));
    ASSERT_TRUE(rect_at(l, 50, 45));
    EXPECT_EQ(rect_at(l, 50, 45)->fill, kApplicationFill);
    EXPECT_EQ(rect_at(l, 50, 45)->width, 80);
    EXPECT_EQ(find_text(l, "Application")->x, 60);
    EXPECT_EQ(texts(l, "event: ON_END").size(), 3u);
    EXPECT_EQ(texts(l, "event: ON_END")[1]->x, 230);
    EXPECT_TRUE(has_line(l, 130, 65, 210, 65));
    EXPECT_TRUE(has_line(l, 210, 65, 210, 195));
    EXPECT_EQ(l.virtual_height, 255);

    // The untriggered group asks for nothing but missing trigger bits, so command 6 belongs to it
    // in spite of its key code.
    a.current_command = 4;
    l = commands(false);
    EXPECT_EQ(box_indices(l), (std::vector{4, 6}));
    EXPECT_EQ(box_tops(l), (std::vector<Place>{{350, 45}, {350, 110}}));
    EXPECT_FALSE(find_text(l, "Application"));
    EXPECT_EQ(texts(l, "event: UNUSED").size(), 2u);
    EXPECT_EQ(texts(l, "event: UNUSED")[0]->x, 220);
    EXPECT_EQ(l.virtual_height, 190);
    // One horizontal line for each of the two boxes; a bus would have added a third.
    EXPECT_EQ(all_of<GraphLine>(l).size(), 2u);  // no vertical line
}

// With no key of code 0x999 the single view draws one row: a red box in place of the miniature,
// then the line and the command's box at (270, 20). All lines run at y 40, the middle of that box,
// and the label starts 10 past the joint at x 160.
TEST_F(GraphDoc, MissingKeyShowsTheTriggerName) {
    key(1, 0x11, 40, 30);
    command(1, 0x999, CommandTrigger::ON_RELEASE);
    a.current_command = 1;
    a.key_drawing.mode = 0;  // whatever key was drawn last does not decide
    const GraphLayout l = commands(false);
    EXPECT_EQ(box_tops(l), (std::vector<Place>{{270, 20}}));
    EXPECT_EQ(l.virtual_height, 1000);
    ASSERT_TRUE(rect_at(l, 50, 20));
    EXPECT_EQ(rect_at(l, 50, 20)->fill, kGraphRed);
    EXPECT_EQ(find_text(l, "Unknown Key")->x, 65);
    EXPECT_EQ(find_text(l, "Unknown Key")->y, 40);
    const GraphText* label = find_text(l, "event: ON_RELEASE");
    ASSERT_TRUE(label);
    EXPECT_EQ((Place{label->x, label->y}), (Place{170, 38}));
    // The mode of 0 set above would count as inactive, so a layout that consulted key_drawing
    // would show the warning here.
    EXPECT_FALSE(find_text(l, "!! KEYPIICK NOT ACTIVE"));
    EXPECT_TRUE(has_line(l, 160, 40, 270, 40));
    EXPECT_TRUE(has_line(l, 150, 40, 160, 40));
    EXPECT_TRUE(minis(l).empty());
}

// In the full view command i has row i with its box top at 75 * i - 30, whether or not a box is
// drawn. An untriggered row takes its x from the last key or application row before it, so the
// order of these commands matters.
TEST_F(GraphDoc, AllViewRows) {
    key(1, 0x21, 60, 40);
    command(1, 0, 0);                          // no row before it: x 140
    command(2, 0x21, kPress);                  // the key 60 wide: box at 330
    command(3, 0, 0);                          // lines up with the key row: 190 + 140
    command(4, 0, CommandTrigger::ON_START);
    command(5, 0, 0);                          // after the application row: 210 + 140
    command(6, 0x10000021, kPress);            // finds the key, is not its: no box
    command(7, 0x333, kPress);                 // missing key, in its row
    command(8, 0, 0);                          // the bus of row 6 still holds
    command(9, 0x21, CommandTrigger::ON_ACTIVE);  // the same key drawn again
    a.current_command = 7;

    const GraphLayout l = commands(true);
    // Command 6 finds key 1 because the lookup drops the run-state bits, but its full code differs
    // from the key's, so its row at 420 shows the key and no box.
    EXPECT_EQ(box_indices(l), (std::vector{1, 2, 3, 4, 5, 7, 8, 9}));
    EXPECT_EQ(box_tops(l), (std::vector<Place>{{140, 45}, {330, 120}, {330, 195}, {350, 270}, {350, 345},
                                               {270, 495}, {330, 570}, {330, 645}}));
    // Nine commands give ten steps of 75 less 15, which is 735; the row without a box counts too.
    EXPECT_EQ(l.virtual_height, 75 * 10 - 15);
    EXPECT_EQ(minis(l).size(), 3u);  // rows 2, 6 and 9
    EXPECT_EQ(minis(l)[0].key.y, 120);  // centred on 140
    EXPECT_TRUE(has_line(l, 0, 65, 140, 65));
    EXPECT_TRUE(has_line(l, 110, 140, 190, 140));
    EXPECT_TRUE(has_line(l, 190, 140, 330, 140));
    EXPECT_TRUE(has_line(l, 210, 365, 350, 365));
    EXPECT_TRUE(rect_at(l, 50, 270));  // "Application" of row 4
    EXPECT_EQ(find_text(l, "Application")->y, 280);
    ASSERT_TRUE(rect_at(l, 50, 495));  // the red box of row 7
    EXPECT_EQ(rect_at(l, 50, 495)->fill, kGraphRed);
    EXPECT_EQ(find_text(l, "Unknown Key")->y, 515);
    EXPECT_EQ(find_text(l, "event: ON_PRESS")->y, 142);

    // The view scrolls to the current command's own box, not to box c - 1 (command 8's here).
    const auto box = command_scroll_box(l, 7, true);
    ASSERT_TRUE(box);
    // Command 7 is the sixth box, as command 6 has none. Searching by the registered index is what
    // keeps the two numberings apart.
    EXPECT_EQ(l.hits[*box].index, 7);
    EXPECT_EQ(l.hits[*box].y, 495);
    EXPECT_FALSE(command_scroll_box(l, 6, true));  // a row without a box: no target
    EXPECT_FALSE(command_scroll_box(l, 0, true));
}

// The lookup compares the command's code without its run-state bits against the key's code as it
// stands. Command 3 therefore finds 0x50, while the key stored as 0x10000060 does not answer to
// 0x60.
TEST_F(GraphDoc, KeyLookupAsTheDocumentFindsKeys) {
    key(1, 0x50, 40, 30);
    key(2, 0x50, 44, 30);          // the same code twice: the later key
    key(3, 0x10000060, 40, 30);    // a key with run-state bits is no key of code 0x60
    command(1, 0x50, kPress);
    command(2, 0x60, kPress);
    command(3, 0x10000050, kPress);  // the command's own run-state bits: the key is found
    for (int c = 1; c <= 3; ++c) {
        a.current_command = c;
        const GraphLayout single = commands(false);
        EXPECT_EQ(find_text(single, "key 2 : K2") != nullptr, c != 2) << c;
        EXPECT_EQ(find_text(single, "Unknown Key") != nullptr, c == 2) << c;
    }
    const GraphLayout all = commands(true);
    // Rows 1 and 3 both draw key 2, the later of the two with code 0x50.
    EXPECT_EQ(texts(all, "key 2 : K2").size(), 2u);
    EXPECT_EQ(box_indices(all), (std::vector{1, 2}));  // row 3 has the key but no box
}

// Enough commands to show that neither the box list nor the row positions stop at a fixed limit.
TEST_F(GraphDoc, EveryBoxOfALongListIsRegistered) {
    for (int i = 1; i <= 1500; ++i) command(i, 0, 0);
    a.current_command = 1400;
    const GraphLayout l = commands(true);
    ASSERT_EQ(l.hits.size(), 1500u);
    // The point lies 5 pixels below the top of row 1400. With no key or application row before it
    // the box starts at 140, so x 150 is inside.
    const auto hit = graph_hit(l.hits, 150, 75 * 1400 - 30 + 5);
    ASSERT_TRUE(hit);
    EXPECT_EQ(l.hits[*hit].index, 1400);
    const auto next = command_scroll_box(l, 1401, true);
    ASSERT_TRUE(next);
    EXPECT_EQ(l.hits[*next].y, 75 * 1401 - 30);
    EXPECT_EQ(l.virtual_height, 75 * 1501 - 15);

    const GraphLayout single = commands(false);  // one untriggered group of 1500
    EXPECT_EQ(single.hits.size(), 1500u);
    EXPECT_EQ(single.hits[1399].y, 45 + 65 * 1399);
}

// The current index may be 0 or lie past the count. Both slots are filled with a press command on
// key 1, so reading either would show that key's group; an empty record has no trigger and leads
// to the untriggered group instead.
TEST_F(GraphDoc, CurrentIndexOutsideTheListReadsAnEmptyRecord) {
    key(1, 0x21, 40, 40);
    command(1, 0, CommandTrigger::ON_START);
    command(2, 0, 0);
    // Written straight into the slot, because command() would raise the count to 3 and make the
    // record part of the list.
    a.commands[3] = a.commands[1];  // what a deleted command left behind
    a.commands[3].code_word = kPress;
    a.commands[3].key_code = 0x21;
    a.commands[0].code_word = kPress;
    a.commands[0].key_code = 0x21;
    for (int current : {0, 3}) {
        a.current_command = current;
        const GraphLayout l = commands(false);
        EXPECT_EQ(box_indices(l), (std::vector{2})) << current;  // the untriggered group
        EXPECT_TRUE(minis(l).empty());
        EXPECT_EQ(command_scroll_box(l, current, false), 0u);  // single view: box 0
    }
}

// A box holds x up to but not including x + width, and the same for y: box 0 covers 10 to 39 and
// 20 to 59, so (39, 59) hits and (40, 20) misses. Where boxes overlap the one registered first
// wins.
TEST(GraphHit, HalfOpenBoxesInRegistrationOrder) {
    const std::vector<GraphHit> hits = {{10, 20, 30, 40, 1}, {20, 30, 30, 40, 2}, {0, 100, 180, 0, 3}};
    struct Case {
        std::int32_t x, y;
        int box;  // -1: none
    };
    const Case cases[] = {
        {10, 20, 0}, {39, 59, 0}, {40, 20, -1}, {10, 60, -1}, {9, 20, -1}, {10, 19, -1},
        {25, 35, 0},              // both hold it: the first
        {45, 65, 1}, {49, 69, 1}, {50, 69, -1},
        {0, 100, -1}, {5, 99, -1},  // a box of height 0 holds nothing
    };
    for (const Case& c : cases) {
        const auto hit = graph_hit(hits, c.x, c.y);
        EXPECT_EQ(hit ? static_cast<int>(*hit) : -1, c.box) << c.x << "," << c.y;
    }
}

// No value means the view stays. A box top above the view scrolls to yb - 65; one at or past ytop
// + height - 64 scrolls to yb - height + 105, as in 1336 - 400 + 105 = 1041. The pairs 999 / 1000
// and 1335 / 1336 pin both limits.
TEST(GraphScroll, CommandRule) {
    struct Case {
        std::int32_t yb, ytop, height;
        std::optional<std::int32_t> to;
    };
    const Case cases[] = {
        {990, 1000, 400, 925},    // above the top: 65 below it
        {999, 1000, 400, 934},
        {1000, 1000, 400, std::nullopt},
        {1335, 1000, 400, std::nullopt},
        {1336, 1000, 400, 1041},  // within 64 of the bottom: 105 above it
        {5000, 1000, 400, 4705},
        {45, 0, 300, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(command_scroll_position(c.yb, c.ytop, c.height), c.to) << c.yb;
}

// The limits differ from the command rule: a top less than 10 below the view's top scrolls to b -
// 80, clamped at 0, and one more than top + height - 80 scrolls to b - height + 120. So 1321 gives
// 1041, while 5 would give -75 and becomes 0.
TEST(GraphScroll, ActionRule) {
    struct Case {
        std::int32_t b, top, height;
        std::optional<std::int32_t> to;
    };
    const Case cases[] = {
        {1005, 1000, 400, 925},   // 5 below the top: 80 below it
        {1009, 1000, 400, 929},
        {1010, 1000, 400, std::nullopt},
        {1320, 1000, 400, std::nullopt},
        {1321, 1000, 400, 1041},  // 120 above the bottom
        {5, 0, 400, 0},           // never negative
        {0, 0, 400, 0},
        {100, 0, 400, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(action_scroll_position(c.b, c.top, c.height), c.to) << c.b;
}

// An empty value for next means the button is left as it is, which differs from switching it off;
// that is why it is optional while the other two are plain booleans.
TEST(GraphButtons, ByIndexAndCount) {
    struct Case {
        std::int32_t current, count;
        std::optional<bool> next;
        bool previous, move_down;
    };
    const Case cases[] = {
        {0, 0, std::nullopt, false, false},  // next and move up keep their state
        {0, 5, std::nullopt, false, false},
        {1, 5, true, false, false},          // first
        {3, 5, true, true, true},
        {5, 5, false, true, true},           // last
        {1, 1, false, false, false},         // only
        {6, 5, false, true, false},          // past the list: nothing to move down
    };
    for (const Case& c : cases) {
        const GraphButtons b = graph_buttons(c.current, c.count);
        EXPECT_EQ(b.next, c.next) << c.current << "/" << c.count;
        EXPECT_EQ(b.previous, c.previous) << c.current << "/" << c.count;
        EXPECT_EQ(b.move_down, c.move_down) << c.current << "/" << c.count;
    }
}

// ---- action graph ----

TEST(ActionCodeLabel, BothActions) {
    struct Case {
        std::uint32_t code;
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {0, "No Action", "No Action"},      {1, "On bit", "On bit"},
        {2, "less value", "less value"},    {4, "equal value", "equal value"},
        {8, "greater value", "greater value"}, {16, "text bright", "text bright"},
        {32, "X position", "X position"},   {64, "X width", "X width"},
        {128, "Y position", "Y position"},  {256, "Y height", "Y height"},
        {512, "field bright", "field bright"}, {2048, "update", " ?? "},
        {16384, " ?? ", "field color"},     {4096, " ?? ", " ?? "},
        {3, " ?? ", " ?? "},                {1024, " ?? ", " ?? "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(action_code_label(c.code, false), c.first) << c.code;
        EXPECT_EQ(action_code_label(c.code, true), c.second) << c.code;
    }
}

// Each used part of the action, here both codes and the rotation, takes one row of 19 in the box,
// and the box is centred on the key's middle. The key is drawn twice, the second time in its
// alternate look 10 pixels to the right of the first: 350 + 20 + 10 = 380.
TEST_F(GraphDoc, ActionRowWithItsKeyTwice) {
    KeyRecord& k = key(1, 0x40, 40, 100);  // a 20 x 50 miniature
    k.text_zoom = 12;
    ActionRecord& r = action(1, 0x40, 2, 16384, 1024);
    r.variable1 = 5;
    r.value1 = -7;
    r.variable2 = 6;
    r.value2 = 8;
    r.variable3 = 9;
    a.current_action = 1;

    const GraphLayout l = actions(false);
    // mid = 30 + 25 = 55; three rows: 57 high, top 55 - 28 = 27
    ASSERT_EQ(l.hits.size(), 1u);
    EXPECT_EQ((std::vector{l.hits[0].x, l.hits[0].y, l.hits[0].width, l.hits[0].height, l.hits[0].index}),
              (std::vector{20, 27, 180, 57, 1}));
    EXPECT_EQ(rect_at(l, 20, 27)->fill, kCurrentBoxFill);
    // The text rows are 17 apart, starting 3 below the box top. The two code labels sit on either
    // side of the connecting line at y 55, and the names hang below the box and the key.
    const std::pair<const char*, Place> expected[] = {
        {"var 1:   5", {35, 30}},   {"value 1: -7", {115, 30}}, {"var 2:   6", {35, 47}},
        {"value 2: 8", {115, 47}},  {"var 3:   9", {35, 64}},   {"rotation", {115, 64}},
        {"act 1 : A1", {20, 86}},   {"less value", {220, 40}},  {"field color", {220, 56}},
        {"key 1 : K1", {350, 83}},
    };
    for (const auto& [bytes, at] : expected) {
        const GraphText* t = find_text(l, bytes);
        ASSERT_TRUE(t) << bytes;
        EXPECT_EQ((Place{t->x, t->y}), at) << bytes;
    }
    EXPECT_TRUE(has_line(l, 200, 55, 350, 55));
    const auto keys = minis(l);
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_FALSE(keys[0].alternate);
    EXPECT_TRUE(keys[1].alternate);
    EXPECT_EQ((std::vector{keys[0].key.x, keys[0].key.y, keys[0].key.width, keys[0].key.height}),
              (std::vector{350, 30, 20, 50}));
    EXPECT_EQ(keys[0].key.text_zoom, 6u);
    EXPECT_EQ(keys[1].key.x, 380);
    EXPECT_EQ(l.virtual_width, 2 * 20 + 380);
    EXPECT_EQ(l.virtual_height, 80);

    // The record is still in the document through r, so the next layout sees the change. One row
    // is left: 19 high, with its top at 55 - 19 / 2 = 46.
    r.action1 = 0;  // action 2 alone takes the upper place
    r.action2 = 2048;
    r.rotation = 0;
    const GraphLayout one = actions(false);
    EXPECT_EQ(find_text(one, " ?? ")->y, 40);
    EXPECT_EQ(one.hits[0].height, 19);
    EXPECT_EQ(one.hits[0].y, 55 - 9);
}

// The width comes from the miniatures, 2 * 40 + 380 = 460, in either view. The single view is 80
// high, the full one 80 * 3 + 45 = 285.
TEST_F(GraphDoc, ActionViewSizes) {
    key(1, 0x40, 40, 50);
    action(1, 0x40, 1);
    action(2, 0x40, 1);
    action(3, 0x40, 1);
    a.current_action = 2;
    GraphLayout l = actions(false);
    EXPECT_EQ((std::vector{l.virtual_width, l.virtual_height}), (std::vector{460, 80}));
    l = actions(true);
    EXPECT_EQ((std::vector{l.virtual_width, l.virtual_height}), (std::vector{460, 285}));
    EXPECT_EQ(box_indices(l), (std::vector{1, 2, 3}));
    EXPECT_EQ(l.hits[1].y, 125 + 25 - 9);  // T = 80 i - 35, centre T + 25
    EXPECT_EQ(rect_at(l, 20, l.hits[1].y)->fill, kCurrentBoxFill);
    EXPECT_EQ(rect_at(l, 20, l.hits[0].y)->fill, kBoxFill);

    // Set directly because action() can only raise the count. With no rows the width falls to 0
    // and the height to the bare 45.
    a.action_count = 0;
    a.current_action = 0;
    l = actions(true);
    EXPECT_EQ((std::vector{l.virtual_width, l.virtual_height}), (std::vector{0, 45}));
    EXPECT_TRUE(l.items.empty());
}

// The full list: the canvas is 80 * 999 + 45 = 79965 high and the last row still has its box,
// whose top is looked up by action index.
TEST_F(GraphDoc, NineHundredNinetyNineActions) {
    key(1, 0x40, 40, 50);
    for (int i = 1; i <= kMaxActions; ++i) action(i, 0x40, 1);
    a.current_action = 999;
    const GraphLayout l = actions(true);
    EXPECT_EQ(l.hits.size(), 999u);
    EXPECT_EQ(l.virtual_height, 79965);
    EXPECT_EQ(action_scroll_box_top(l, 999), 80 * 999 - 35 + 25 - 9);
    EXPECT_FALSE(action_scroll_box_top(l, 1000));  // the copy slot's index: no scrolling
}

// With no codes and no rotation the box has no rows. It is still registered, at the key's middle
// 30 + 20 = 50, but a height of 0 leaves no y that satisfies the half-open test.
TEST_F(GraphDoc, ActionWithoutCodesCannotBeClicked) {
    key(1, 0x40, 40, 40);
    action(1, 0x40, 0);
    a.current_action = 1;
    const GraphLayout l = actions(false);
    ASSERT_EQ(l.hits.size(), 1u);
    EXPECT_EQ(l.hits[0].height, 0);
    EXPECT_EQ(l.hits[0].y, 50);
    EXPECT_EQ(find_text(l, "act 1 : A1")->y, 58);
    for (std::int32_t y : {49, 50, 51}) EXPECT_FALSE(graph_hit(l.hits, 100, y)) << y;
}

// A missing key must not disturb the rows around it: row 2 keeps its top at 80 * 2 - 35 = 125, and
// the red box, the line and the label are all measured from there. The action box is one row high
// because the second code is set, though the label shown is that of the first.
TEST_F(GraphDoc, MissingKeyActionStaysInItsRow) {
    key(1, 0x40, 40, 40);
    action(1, 0x40, 1);
    action(2, 0x999, 0, 2);  // the missing key's label is action 1's, "No Action" too
    action(3, 0x40, 1);
    a.current_action = 3;
    const GraphLayout l = actions(true);
    ASSERT_EQ(box_indices(l), (std::vector{1, 2, 3}));
    const std::int32_t t = 125;
    EXPECT_EQ(l.hits[1].y, t + 20 - 9);
    ASSERT_TRUE(rect_at(l, 350, t + 20));
    EXPECT_EQ(rect_at(l, 350, t + 20)->fill, kGraphRed);
    EXPECT_EQ(find_text(l, "??")->y, t + 38);
    EXPECT_EQ(find_text(l, "No Action")->y, t + 25);
    EXPECT_TRUE(has_line(l, 200, t + 40, 400, t + 40));
    // The box spans 136 to 154 around the middle at 145, so this point is inside and must lead to
    // action 2.
    const auto hit = graph_hit(l.hits, 100, t + 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(l.hits[*hit].index, 2);
    EXPECT_EQ(l.virtual_width, 460);  // the 370 of that row is narrower

    a.current_action = 2;  // single view: the same drawing at T = 30
    const GraphLayout single = actions(false);
    EXPECT_EQ(single.hits[0].y, 50 - 9);
    EXPECT_TRUE(rect_at(single, 350, 50));
    EXPECT_EQ(find_text(single, "??")->y, 68);
    EXPECT_TRUE(has_line(single, 200, 70, 400, 70));
    EXPECT_EQ(single.virtual_width, 370);
}

// Boxes of an earlier drawing must not answer clicks in a later one. At (100, 57) action 1's box
// covers 56 to 74 in the full view and action 5's covers 41 to 59 in the single view, so a
// leftover box would give the wrong index.
TEST_F(GraphDoc, EveryActionDrawingStartsWithoutBoxes) {
    key(1, 0x40, 40, 40);
    for (int i = 1; i <= 5; ++i) action(i, 0x40, 1);
    a.current_action = 5;
    const GraphLayout all = actions(true);
    const GraphLayout single = actions(false);
    // Action 1's box in the all view lies where the single view draws action 5.
    ASSERT_TRUE(graph_hit(all.hits, 100, 57));
    EXPECT_EQ(all.hits[*graph_hit(all.hits, 100, 57)].index, 1);
    const auto hit = graph_hit(single.hits, 100, 57);
    ASSERT_TRUE(hit);
    EXPECT_EQ(single.hits[*hit].index, 5);
    EXPECT_EQ(single.hits.size(), 1u);
}

// Slots 0 and 3 hold a copy of a valid action, so a layout that read them would draw key 1 and
// register a box. The empty record instead finds no key and shows the red box, with nothing to
// click.
TEST_F(GraphDoc, ActionIndexOutsideTheListReadsAnEmptyRecord) {
    key(1, 0x40, 40, 40);
    action(1, 0x40, 1);
    action(2, 0x40, 1);
    a.actions[3] = a.actions[1];  // stale slot past the list
    a.actions[0] = a.actions[1];
    for (int current : {0, 3}) {
        a.current_action = current;
        const GraphLayout l = actions(false);
        EXPECT_TRUE(l.hits.empty()) << current;
        EXPECT_TRUE(minis(l).empty());  // the empty record's key is missing
        EXPECT_TRUE(find_text(l, "??"));
        EXPECT_EQ(l.virtual_width, 370);
        // The result holds the value 0, which asks for the top of the canvas; it is not the empty
        // result that means no scrolling.
        EXPECT_EQ(action_scroll_box_top(actions(true), current), 0);  // to the top
    }
}

}  // namespace
}  // namespace zov
