/*
 * Computes the command and action graphs as lists of rectangles, lines, texts, key miniatures and
 * hit boxes with a virtual size, without drawing them. Each layout function makes an empty
 * GraphLayout and hands it to a graph class, which walks the records and appends through Builder.
 * Box fills are appended before the texts that lie on them, so the order of the items matters to a
 * painter that follows it. Keys are found through a map built once per drawing, so the document
 * must not change meanwhile. The scroll, button and hit functions work on a finished layout or on
 * plain numbers.
 */
#include "commands/GraphLayout.h"

#include <algorithm>
#include <unordered_map>

#include "document/AppData.h"
#include "document/Codes.h"
#include "document/ModeBits.h"
#include "document/Text.h"

namespace zov {

namespace {

std::string decimal(std::int32_t value) { return std::to_string(value); }

std::string bytes_of(std::string_view text) { return std::string(text); }

// Holds only a reference to the layout it fills, so that layout must outlive it.
class Builder {
public:
    explicit Builder(GraphLayout& out) : out_(out) {}

    void rect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, GraphColour fill) {
        out_.items.emplace_back(GraphRect{x, y, w, h, fill});
    }
    void line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
        out_.items.emplace_back(GraphLine{x1, y1, x2, y2});
    }
    void text(std::int32_t x, std::int32_t y, std::string bytes, GraphColour colour = kGraphBlack) {
        out_.items.emplace_back(GraphText{x, y, std::move(bytes), colour});
    }
    // The item refers to the key by index and not by address, because the vector may move its
    // elements as it grows. The key must be pushed first, as the index is taken from the new size.
    void key(const KeyRecord& key, bool alternate = false) {
        out_.keys.push_back(key);
        out_.items.emplace_back(GraphKey{out_.keys.size() - 1, alternate});
    }
    void hit(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::int32_t index) {
        out_.hits.push_back(GraphHit{x, y, w, h, index});
    }
    GraphLayout& out() { return out_; }

private:
    GraphLayout& out_;
};

// find_key_by_code for a whole drawing: one pass over the keys instead of one per row.
class KeyLookup {
public:
    // A later key with the same code overwrites an earlier one, which makes the last key win. The
    // count is clamped so that a damaged one cannot lead outside the array, and slot 0 is left
    // out. Codes are entered whole while find masks its argument, so a key with bits outside the
    // mask is never found.
    explicit KeyLookup(const AppData& a) {
        const int last = std::clamp(a.key_count, 0, kMaxKeys);
        for (int i = 1; i <= last; ++i) last_of_[a.keys[static_cast<std::size_t>(i)].key_code] = i;
    }
    // The last key whose whole code word is code & 0x0FFFFFFF, or -1.
    std::int32_t find(std::uint32_t code) const {
        const auto it = last_of_.find(code & KeyCode::kIdentityMask);
        return it == last_of_.end() ? -1 : it->second;
    }

private:
    std::unordered_map<std::uint32_t, std::int32_t> last_of_;
};

bool activate_pick(const KeyRecord& key) { return (key.mode & KeyModeBits::kActivatePick) != 0; }

// ---- command graph ----

class CommandGraph {
public:
    // The clamped count bounds all the loops below, so they can index the commands directly.
    CommandGraph(const AppData& a, const TextMeasure& measure, GraphLayout& out)
        : a_(a), keys_(a), measure_(measure), b_(out), count_(std::clamp(a.command_count, 0, kMaxCommands)) {}

    void single();
    void all();

private:
    // A slot outside 1..count reads as an empty record.
    CommandRecord record(std::int32_t i) const {
        if (i < 1 || i > count_) return CommandRecord{};
        return a_.commands[static_cast<std::size_t>(i)];
    }
    std::int32_t box(std::int32_t x, std::int32_t y, std::int32_t i, const CommandRecord& c);
    // The miniature centred on m at x 50 with its caption; returns its width.
    std::int32_t miniature(std::int32_t k, std::int32_t m);
    void missing_key(std::int32_t i, const CommandRecord& c, std::int32_t t);
    // Text and colour depend on the same test: a key without the pick bit gets a red warning in
    // place of the trigger's name.
    std::string key_line_label(const KeyRecord& key, std::uint32_t code_word) const {
        return activate_pick(key) ? command_line_label(code_word) : std::string("!! KEYPIICK NOT ACTIVE");
    }
    GraphColour key_line_colour(const KeyRecord& key) const {
        return activate_pick(key) ? kGraphBlack : kGraphRed;
    }

    const AppData& a_;
    KeyLookup keys_;
    const TextMeasure& measure_;
    Builder b_;
    std::int32_t count_;
};

// Draws the command's box with its caption and hit area and returns the x where the box ends plus
// a margin of 20. It also widens the virtual width, so callers need not track it.
std::int32_t CommandGraph::box(std::int32_t x, std::int32_t y, std::int32_t i, const CommandRecord& c) {
    const CommandBoxTexts texts = command_box_texts(c);
    // The wider of the two texts decides; the 30 are a margin of 15 on each side.
    const std::int32_t w = std::max(measure_(texts.label), measure_(texts.detail)) + 30;
    b_.rect(x, y, w, 40, i == a_.current_command ? kCurrentBoxFill : kBoxFill);
    b_.hit(x, y, w, 40, i);
    b_.text(x + 15, y + 7, texts.label);
    b_.text(x + 15, y + 19, texts.detail);
    b_.text(x, y + 45, "com " + decimal(i) + " : " + bytes_of(field_text(c.name)));
    const std::int32_t right = x + w + 20;
    GraphLayout& out = b_.out();
    // Only ever grows. A box at x 350 with a text 120 wide is 150 wide and ends at 520 with its
    // margin, so the width becomes at least 521.
    if (right > out.virtual_width) out.virtual_width = right + 1;
    return right;
}

// k must be the index of an existing key; callers test that first.
std::int32_t CommandGraph::miniature(std::int32_t k, std::int32_t m) {
    const KeyRecord& key = a_.keys[static_cast<std::size_t>(k)];
    KeyRecord mini = make_key_miniature(key);
    // The scaled position from make_key_miniature is replaced, only the size is kept. A miniature
    // 50 high centred on 65 starts at y 40.
    mini.x = 50;
    mini.y = m - mini.height / 2;
    b_.key(mini);
    b_.text(50, mini.y + mini.height + 5, "key " + decimal(k) + " : " + bytes_of(field_text(key.name)));
    return mini.width;
}

// The command whose key code names no key, its row's top at t: the trigger name on its line, as no key
// can say whether it is active.
void CommandGraph::missing_key(std::int32_t i, const CommandRecord& c, std::int32_t t) {
    // The box is 40 high, so 20 below its top is its middle, where the lines meet it. Its x is
    // fixed, as there is no key width to add.
    const std::int32_t m = t + 20;
    box(270, t, i, c);
    b_.line(160, m, 270, m);
    b_.text(170, t + 18, command_line_label(c.code_word));
    b_.rect(50, t, 100, 40, kGraphRed);
    b_.text(65, m, "Unknown Key");
    b_.line(150, m, 160, m);
}

// Draws the current command together with those that share its trigger source: the same key, the
// same application event, or no trigger at all. Key triggers are tested first, so a word with both
// sorts is shown under its key. Rows are 65 apart from y 45.
void CommandGraph::single() {
    const std::int32_t c = a_.current_command;
    const CommandRecord current = record(c);
    const std::uint32_t code = current.code_word;
    GraphLayout& out = b_.out();
    std::int32_t y = 45;
    if (code & CommandTrigger::kKeyMask) {
        const std::int32_t k = keys_.find(current.key_code);
        // find gives -1 for an unknown code and otherwise an index from 1 up.
        if (k < 1) {
            // The drawing of the all view's rows at the place the single view always used.
            missing_key(c, current, 20);
            out.virtual_height = 1000;
            return;
        }
        const KeyRecord& key = a_.keys[static_cast<std::size_t>(k)];
        const std::int32_t w = miniature(k, 65);
        // The vertical line stands 80 to the right of the miniature, which ends at w + 50.
        const std::int32_t bus = w + 130;
        b_.line(w + 50, 65, bus, 65);
        const std::uint32_t identity = key.key_code & KeyCode::kIdentityMask;
        for (std::int32_t i = 1; i <= count_; ++i) {
            const CommandRecord& r = a_.commands[static_cast<std::size_t>(i)];
            // The record's whole key code is compared, so a command whose code carries further
            // bits is not listed, even when it is the current one and led to this key.
            // Command_scroll_box falls back to the first box for that case.
            if (r.key_code != identity || !(r.code_word & CommandTrigger::kKeyMask)) continue;
            box(w + 270, y, i, r);
            b_.line(bus, y + 20, w + 270, y + 20);
            b_.text(w + 150, y + 22, key_line_label(key, r.code_word), key_line_colour(key));
            y += 65;
        }
        // y is already one step past the last row, whose middle is y - 65 + 20. With two rows y
        // ends at 175 and the line at 130.
        b_.line(bus, 65, bus, y - 45);
    } else if (code & CommandTrigger::kApplicationMask) {
        b_.rect(50, 45, 80, 40, kApplicationFill);
        b_.text(60, 55, "Application");
        b_.line(130, 65, 210, 65);
        const std::uint32_t kind = code & CommandTrigger::kApplicationMask;
        for (std::int32_t i = 1; i <= count_; ++i) {
            const CommandRecord& r = a_.commands[static_cast<std::size_t>(i)];
            // The application bits must be equal as a set: a command with start and end bits is
            // not listed under start alone.
            if ((r.code_word & CommandTrigger::kApplicationMask) != kind) continue;
            box(350, y, i, r);
            b_.line(210, y + 20, 350, y + 20);
            b_.text(230, y + 22, command_line_label(r.code_word));
            y += 65;
        }
        b_.line(210, 65, 210, y - 45);
    } else {
        for (std::int32_t i = 1; i <= count_; ++i) {
            const CommandRecord& r = a_.commands[static_cast<std::size_t>(i)];
            // These rows have no common source, so they get no vertical line.
            if (r.code_word & CommandTrigger::kMask) continue;
            box(350, y, i, r);
            b_.line(210, y + 20, 350, y + 20);
            b_.text(220, y + 22, command_line_label(r.code_word));
            y += 65;
        }
    }
    out.virtual_height = y + 15;
}

// Draws each command in a row of its own in list order, 75 apart, and repeats the key's miniature
// in each row that names it.
void CommandGraph::all() {
    GraphLayout& out = b_.out();
    // A row adds at most nine items, so ten per command avoids moving the vector. The reserve is
    // for speed only.
    out.items.reserve(static_cast<std::size_t>(count_) * 10);
    out.keys.reserve(static_cast<std::size_t>(count_));
    out.hits.reserve(static_cast<std::size_t>(count_));
    // The x where the last drawn key or application row ended its source line; rows without a
    // trigger start there. Until such a row has come it is 0, and they start at the left edge.
    std::int32_t bus = 0;
    for (std::int32_t i = 1; i <= count_; ++i) {
        const CommandRecord& r = a_.commands[static_cast<std::size_t>(i)];
        // Row 1 has its top at 45 and its middle at 65, row 2 at 120 and 140.
        const std::int32_t t = 75 * i - 30;
        const std::int32_t m = t + 20;
        if (r.code_word & CommandTrigger::kKeyMask) {
            const std::int32_t k = keys_.find(r.key_code);
            if (k < 1) {
                missing_key(i, r, t);
                // bus is not touched here, so a following row without a trigger still joins the
                // source before this one.
                continue;
            }
            const KeyRecord& key = a_.keys[static_cast<std::size_t>(k)];
            const std::int32_t w = miniature(k, m);
            b_.line(w + 50, m, w + 130, m);
            // Set before the next test, so that a key drawn without a box also becomes the source
            // for the rows below it.
            bus = w + 130;
            // A key code with run-state bits finds its key but is not the key's: the key without a box.
            if (r.key_code != (key.key_code & KeyCode::kIdentityMask)) continue;
            box(w + 270, t, i, r);
            b_.line(bus, m, w + 270, m);
            b_.text(w + 150, t + 22, key_line_label(key, r.code_word), key_line_colour(key));
        } else if (r.code_word & CommandTrigger::kApplicationMask) {
            b_.rect(50, t, 80, 40, kApplicationFill);
            b_.text(60, t + 10, "Application");
            b_.line(130, m, 210, m);
            box(350, t, i, r);
            b_.line(210, m, 350, m);
            b_.text(220, t + 22, command_line_label(r.code_word));
            bus = 210;
        } else {
            // After an application row bus is 210, which puts this box at 350, in the same column
            // as the application's boxes.
            box(bus + 140, t, i, r);
            b_.line(bus, m, bus + 140, m);
            b_.text(bus + 10, t + 22, command_line_label(r.code_word));
        }
    }
    // The last row's top is at 75 * count - 30, so 90 remain below it for the box and its
    // captions.
    out.virtual_height = 75 * (count_ + 1) - 15;
}

// ---- action graph ----

class ActionGraph {
public:
    ActionGraph(const AppData& a, GraphLayout& out)
        : a_(a), keys_(a), b_(out), count_(std::clamp(a.action_count, 0, kMaxActions)) {}

    void single();
    void all();

private:
    // A slot outside 1..count reads as an empty record.
    ActionRecord record(std::int32_t i) const {
        if (i < 1 || i > count_) return ActionRecord{};
        return a_.actions[static_cast<std::size_t>(i)];
    }
    void box(std::int32_t x, std::int32_t centre, std::int32_t i, const ActionRecord& r);
    // One key row with its top at t; returns the row's width.
    std::int32_t row(std::int32_t t, std::int32_t i, const ActionRecord& r);

    const AppData& a_;
    KeyLookup keys_;
    Builder b_;
    std::int32_t count_;
};

// Draws the action's box centred on the given y, with a line of text for each of its used parts
// and a caption below.
void ActionGraph::box(std::int32_t x, std::int32_t centre, std::int32_t i, const ActionRecord& r) {
    // Each comparison counts as 0 or 1. With none in use the box has no height, and graph_hit can
    // never find it.
    const std::int32_t n = (r.action1 != 0) + (r.action2 != 0) + (r.rotation != 0);
    const std::int32_t h = 19 * n;
    const std::int32_t top = centre - h / 2;
    b_.rect(x, top, 180, h, i == a_.current_action ? kCurrentBoxFill : kBoxFill);
    if (i >= 1 && i <= count_) b_.hit(x, top, 180, h, i);  // an empty slot is drawn but never selected
    // y moves on only after a part that is present, so unused parts leave no gap. With two parts
    // and centre 70 the box is 38 high, starts at 51 and has its lines at 54 and 71.
    std::int32_t y = top + 3;
    if (r.action1 != 0) {
        b_.text(x + 15, y, "var 1:   " + decimal(r.variable1));
        b_.text(x + 95, y, "value 1: " + decimal(r.value1));
        y += 17;
    }
    if (r.action2 != 0) {
        b_.text(x + 15, y, "var 2:   " + decimal(r.variable2));
        b_.text(x + 95, y, "value 2: " + decimal(r.value2));
        y += 17;
    }
    if (r.rotation != 0) {
        b_.text(x + 15, y, "var 3:   " + decimal(r.variable3));
        b_.text(x + 95, y, "rotation");
    }
    b_.text(x, top + 8 + 17 * n, "act " + decimal(i) + " : " + bytes_of(field_text(r.name)));
}

// The width is returned and not written into the layout, so that the all view can take the widest
// row.
std::int32_t ActionGraph::row(std::int32_t t, std::int32_t i, const ActionRecord& r) {
    const std::int32_t k = keys_.find(r.key_code);
    if (k < 1) {
        // Kept inside its own row, so that rows without a key do not pile up at the top.
        box(20, t + 20, i, r);
        b_.line(200, t + 40, 400, t + 40);
        b_.text(220, t + 25, bytes_of(action_code_label(r.action1, false)));
        b_.rect(350, t + 20, 50, 40, kGraphRed);
        b_.text(360, t + 38, "??");
        return 370;
    }
    // A usable key is certain from here on, because the missing one has returned.
    const KeyRecord& key = a_.keys[static_cast<std::size_t>(k)];
    KeyRecord mini = make_key_miniature(key);
    mini.x = 350;
    mini.y = t;
    const std::int32_t mid = t + mini.height / 2;
    box(20, mid, i, r);
    b_.line(200, mid, 350, mid);
    // The first label stands above the connecting line and the second below it. A second action
    // without a first moves up, and a row with only a rotation has no label.
    if (r.action1 != 0) {
        b_.text(220, mid - 15, bytes_of(action_code_label(r.action1, false)));
        if (r.action2 != 0) b_.text(220, mid + 1, bytes_of(action_code_label(r.action2, true)));
    } else if (r.action2 != 0) {
        b_.text(220, mid - 15, bytes_of(action_code_label(r.action2, true)));
    }
    b_.text(350, t + mini.height + 3, "key " + decimal(k) + " : " + bytes_of(field_text(key.name)));
    b_.key(mini);
    // The builder has stored a copy, so moving mini does not shift the first miniature. The second
    // one is added 10 to its right with the alternate flag.
    mini.x += mini.width + 10;
    b_.key(mini, true);
    // mini.x is now that of the second miniature: with a width of 80 it stands at 440 and the row
    // is 540 wide.
    return mini.x + mini.width + 20;
}

// The current index goes on even when it names no action; the record is empty then and the box
// gets no hit area.
void ActionGraph::single() {
    const std::int32_t c = a_.current_action;
    GraphLayout& out = b_.out();
    out.virtual_width = row(30, c, record(c));
    out.virtual_height = 80;
}

void ActionGraph::all() {
    GraphLayout& out = b_.out();
    out.items.reserve(static_cast<std::size_t>(count_) * 12);
    out.keys.reserve(static_cast<std::size_t>(count_) * 2);
    out.hits.reserve(static_cast<std::size_t>(count_));
    // Rows are 80 apart with tops at 45, 125 and so on.
    for (std::int32_t i = 1; i <= count_; ++i)
        out.virtual_width = std::max(out.virtual_width, row(80 * i - 35, i, a_.actions[static_cast<std::size_t>(i)]));
    // Leaves 80 below the top of the last row, which is at 80 * count - 35.
    out.virtual_height = 80 * count_ + 45;
}

}  // namespace

// Shrinks a key to a height of 50 and scales position, width and text zoom by the same ratio: 240
// by 120 becomes 100 by 50. Takes a copy, so the document's key stays as it is.
KeyRecord make_key_miniature(KeyRecord key) {
    // Smaller keys are not enlarged. This also takes out zero and negative heights, so the
    // division below never divides by zero.
    if (key.height <= 50) return key;
    // v * (50 / height) truncated toward zero, in exact integers so that a 120 high key comes out 50
    const std::int64_t h = key.height;
    // The product is formed in 64 bits and so cannot overflow. As h is above 50, the result is no
    // larger than v and fits 32 bits again.
    const auto scale = [h](std::int64_t v) { return static_cast<std::int32_t>(v * 50 / h); };
    key.x = scale(key.x);
    key.y = scale(key.y);
    key.width = scale(key.width);
    key.height = 50;
    const std::uint32_t zoom = key.text_zoom & TextZoomWord::kZoomMask;
    const auto scaled_zoom = static_cast<std::uint32_t>(scale(zoom)) & TextZoomWord::kZoomMask;
    // The zoom shares its word with other bits, which are put back unchanged.
    key.text_zoom = (key.text_zoom & ~TextZoomWord::kZoomMask) | scaled_zoom;
    return key;
}

// When several key triggers are set the first test wins, so one name is given: active before
// release before press.
std::string_view key_trigger_name(std::uint32_t code_word) {
    if (code_word & CommandTrigger::ON_ACTIVE) return "ON_ACTIVE";
    if (code_word & CommandTrigger::ON_RELEASE) return "ON_RELEASE";
    if (code_word & CommandTrigger::ON_PRESS) return "ON_PRESS";
    return "";
}

std::string_view application_trigger_name(std::uint32_t code_word) {
    if (code_word & CommandTrigger::IN_LOOP) return "IN_LOOP";
    if (code_word & CommandTrigger::ON_END) return "ON_END";
    if (code_word & CommandTrigger::ON_START) return "ON_START";
    return "";
}

// Key triggers come before application triggers, the same precedence that the graphs use to choose
// a row's form.
std::string command_line_label(std::uint32_t code_word) {
    std::string_view name = key_trigger_name(code_word);
    if (name.empty()) name = application_trigger_name(code_word);
    if (name.empty()) name = "UNUSED";
    return "event: " + std::string(name);
}

CommandBoxTexts command_box_texts(const CommandRecord& c) {
    CommandBoxTexts out{" ?? ", ""};
    const std::string text = bytes_of(field_text(c.text));
    const std::string file = bytes_of(field_text(c.file));
    const std::string p1 = decimal(static_cast<std::int32_t>(c.p1));
    if (c.code_word & CommandKind::SYSTEM) {
        out.label = "SYSTEM";
        // A number above 8 keeps the label "SYSTEM" and leaves the detail empty.
        switch (c.code_word & 0xFFu) {
            case 0: case 1: case 3: out.detail += text + " " + file; break;
            case 5:
                out.detail += text + " " + file;
                out.label += " process nr. " + p1;
                break;
            case 2: case 4: case 6: case 7: case 8: out.detail += text; break;
            default: break;
        }
    }
    if (c.code_word & CommandKind::INTERNAL) {
        out.label = "INTERNAL";
        out.detail += text;
    }
    if (c.code_word & CommandKind::EXTERNAL) {
        out.label = "EXTERNAL  process nr. " + p1;
        // The program comes before its parameter string here, while system commands show their
        // text first and then the file.
        out.detail += file + " " + text;
    }
    if (c.code_word & CommandKind::CONDITION) {
        out.label = "CONDITION";
        out.detail += text;
    }
    return out;
}

GraphLayout layout_command_graph(const AppData& a, bool all_view, const TextMeasure& measure) {
    GraphLayout out;
    // The graph writes straight into out, which is complete once single or all has returned.
    CommandGraph graph(a, measure, out);
    if (all_view) graph.all();
    else graph.single();
    return out;
}

// The result is a position in layout.hits, not a command number. The single view falls back to its
// first box when the current command has none; the all view gives nothing.
std::optional<std::size_t> command_scroll_box(const GraphLayout& layout, std::int32_t current, bool all_view) {
    for (std::size_t i = 0; i < layout.hits.size(); ++i)
        if (layout.hits[i].index == current) return i;
    if (!all_view && !layout.hits.empty()) return 0;
    return std::nullopt;
}

// yb is the box's top and ytop the top of the visible part. A box above it is placed 65 below the
// upper edge; one too low is placed 105 above the lower edge. With ytop 0 and height 400, yb 336
// gives 41. The result may be negative: yb 45 with ytop 100 gives -20.
std::optional<std::int32_t> command_scroll_position(std::int32_t yb, std::int32_t ytop, std::int32_t height) {
    if (yb < ytop) return yb - 65;
    if (yb >= ytop + height - 64) return yb - (height - 105);
    return std::nullopt;
}

std::string_view action_code_label(std::uint32_t code, bool second_action) {
    switch (code) {
        case ActionCode::kNone: return "No Action";
        case ActionCode::kOnBit: return "On bit";
        case ActionCode::kLessValue: return "less value";
        case ActionCode::kEqualValue: return "equal value";
        case ActionCode::kGreaterValue: return "greater value";
        case ActionCode::kTextBright: return "text bright";
        case ActionCode::kXPosition: return "X position";
        case ActionCode::kXWidth: return "X width";
        case ActionCode::kYPosition: return "Y position";
        case ActionCode::kYHeight: return "Y height";
        case ActionCode::kFieldBright: return "field bright";
        case ActionCode::kUpdate: return second_action ? " ?? " : "update";
        case ActionCode::kFieldColour: return second_action ? "field color" : " ?? ";
        default: return " ?? ";
    }
}

GraphLayout layout_action_graph(const AppData& a, bool all_view) {
    GraphLayout out;
    ActionGraph graph(a, out);
    if (all_view) graph.all();
    else graph.single();
    return out;
}

std::optional<std::int32_t> action_scroll_box_top(const GraphLayout& layout, std::int32_t current) {
    for (const GraphHit& h : layout.hits)
        if (h.index == current) return h.y;
    // An index outside the table gives nothing, so the view need not move; one inside the table
    // without a box gives the top of the drawing.
    if (current < 0 || current > kMaxActions) return std::nullopt;
    return 0;
}

// With top 200 and height 400, b 205 is too near the upper edge and gives 125, while b 560 is at
// or past 521 and gives 280. A box in between needs no scrolling.
std::optional<std::int32_t> action_scroll_position(std::int32_t b, std::int32_t top, std::int32_t height) {
    std::optional<std::int32_t> to;
    if (b - 9 <= top) to = b - 80;
    else if (b >= top + height - 79) to = b - (height - 120);
    // A box near the start of the drawing would give a position before it: b 45 gives -35, which
    // becomes 0.
    if (to && *to < 0) to = 0;
    return to;
}

// With three entries, current 1 allows only next, 3 allows previous and move down, and 4, one past
// the list, only previous.
GraphButtons graph_buttons(std::int32_t current, std::int32_t count) {
    GraphButtons b;
    if (current < 1) return b;
    b.next = current < count;
    b.previous = current > 1;
    b.move_down = current > 1 && current <= count;  // past the list there is nothing to move
    return b;
}

// The first box in drawing order wins where boxes overlap. Right and lower edges are outside: a
// box at x 350 with width 150 takes 350 to 499, so boxes that touch never share a point.
std::optional<std::size_t> graph_hit(const std::vector<GraphHit>& hits, std::int32_t px, std::int32_t py) {
    for (std::size_t i = 0; i < hits.size(); ++i) {
        const GraphHit& h = hits[i];
        // 64-bit sums: a rectangle from a damaged record must not wrap
        if (h.x <= px && px < std::int64_t{h.x} + h.width && h.y <= py && py < std::int64_t{h.y} + h.height) return i;
    }
    return std::nullopt;
}

}  // namespace zov
