// The layouts of the command graph and the action graph without a display: from the document, the view
// mode and a text-measuring function they build what a painter draws (rectangles, lines, texts, key
// miniatures), the boxes a click can select and the canvas size. The click test and the two scroll rules
// are plain functions here too, so the views only paint, ask the toolkit for sizes and move scroll bars.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "document/Records.h"

namespace zov {

struct AppData;

struct GraphColour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(GraphColour, GraphColour) = default;
};

inline constexpr GraphColour kGraphBlack{0, 0, 0};
inline constexpr GraphColour kGraphRed{255, 0, 0};
inline constexpr GraphColour kCurrentBoxFill{237, 141, 141};
inline constexpr GraphColour kBoxFill{224, 213, 143};
inline constexpr GraphColour kApplicationFill{158, 254, 254};

// A filled rectangle outlined in black.
struct GraphRect {
    std::int32_t x, y, width, height;
    GraphColour fill;
};
// A black line.
struct GraphLine {
    std::int32_t x1, y1, x2, y2;
};
// ISO 8859-1 bytes with their top left corner at (x, y).
struct GraphText {
    std::int32_t x, y;
    std::string bytes;
    GraphColour colour;
};
// A key already scaled and placed (an entry of GraphLayout::keys); alternate: painted in its alternate look.
struct GraphKey {
    std::size_t key;
    bool alternate;
};
using GraphItem = std::variant<GraphRect, GraphLine, GraphText, GraphKey>;

// A box a click selects: its rectangle and the 1-based command or action index.
struct GraphHit {
    std::int32_t x, y, width, height;
    std::int32_t index;
};

// One drawing: the items in painting order, the boxes in registration order, the canvas size.
struct GraphLayout {
    std::vector<GraphItem> items;
    std::vector<KeyRecord> keys;  // the records are large: kept apart from the items
    std::vector<GraphHit> hits;
    std::int32_t virtual_width = 0;
    std::int32_t virtual_height = 0;
};

// Width in pixels of ISO 8859-1 bytes in the font the painter uses.
using TextMeasure = std::function<int(std::string_view bytes)>;

// The key at most 50 pixels high: x, y, width, height and the text zoom scaled by 50 / height and
// truncated; every other field unchanged.
KeyRecord make_key_miniature(KeyRecord key);

// ---- command graph ----

// "ON_PRESS", ... of the key triggers (the later bit wins), "" without one.
std::string_view key_trigger_name(std::uint32_t code_word);
// "ON_START", "ON_END", "IN_LOOP" (the later bit wins), "" without one.
std::string_view application_trigger_name(std::uint32_t code_word);
// "event: " and the trigger name, or "event: UNUSED".
std::string command_line_label(std::uint32_t code_word);

struct CommandBoxTexts {
    std::string label;
    std::string detail;
};
// The kind label and detail line printed in a command's box.
CommandBoxTexts command_box_texts(const CommandRecord& command);

// The current command's group (single) or one row per command (all).
GraphLayout layout_command_graph(const AppData& a, bool all_view, const TextMeasure& measure);

// The box the view scrolls to: the box of the current command; in the single view box 0 when the
// current command has none. Nothing without boxes.
std::optional<std::size_t> command_scroll_box(const GraphLayout& layout, std::int32_t current, bool all_view);

// The new vertical scroll position that brings a box top yb into a canvas of height H whose visible top is
// at ytop; nothing when it is in view.
std::optional<std::int32_t> command_scroll_position(std::int32_t yb, std::int32_t ytop, std::int32_t height);

// ---- action graph ----

// The label of an action code value for action 1 or action 2.
std::string_view action_code_label(std::uint32_t code, bool second_action);

// The current action's row (single) or one row per action (all).
GraphLayout layout_action_graph(const AppData& a, bool all_view);

// The top of the current action's box in the all view: its box when drawn, 0 for an index without one
// (the top of the canvas), nothing for an index past the table.
std::optional<std::int32_t> action_scroll_box_top(const GraphLayout& layout, std::int32_t current);

// As command_scroll_position with the action graph's figures; never negative.
std::optional<std::int32_t> action_scroll_position(std::int32_t b, std::int32_t top, std::int32_t height);

// ---- both ----

// The graph's navigation buttons for the current index c and the count: next ("com +"/"act +") with
// "move up" (nothing: keep their state, at index 0), previous ("com -"/"act -") and "move down".
struct GraphButtons {
    std::optional<bool> next;
    bool previous = false;
    bool move_down = false;
};
GraphButtons graph_buttons(std::int32_t current, std::int32_t count);

// The first box (registration order) holding the point; left and top edges in, right and bottom out.
std::optional<std::size_t> graph_hit(const std::vector<GraphHit>& hits, std::int32_t px, std::int32_t py);

}  // namespace zov
