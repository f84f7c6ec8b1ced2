/*
 * Finds the key under a point or behind an action code and works out how an action changes a key's
 * drawn copy. action_look copies the stored key, then lets apply_action_code edit that copy for
 * the first and the second action in turn; brightness codes go through change_lightness and blend,
 * sizes and positions through saturate. The document and the stored key are only read and no state
 * is kept between calls. Key indexes start at 1, which leaves 0 free to mean no key.
 */
#include "engine/KeyRules.h"

#include <algorithm>
#include <limits>

#include "engine/RunRules.h"

namespace zov {

namespace {

// Geometry from a file and values from other processes may be anything: the sums are formed wide
// and held to the field's range instead of overflowing.
std::int32_t saturate(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// alpha is the share of fg that stays: 1 gives fg, 0 gives bg. The cast drops the fraction, so
// 177.5 becomes 177.
unsigned char blend(unsigned char fg, unsigned char bg, double alpha) {
    const double result = std::clamp(bg + alpha * (fg - bg), 0.0, 255.0);
    return static_cast<unsigned char>(result);
}

}  // namespace

int key_at(const AppData& document, std::int32_t x, std::int32_t y) {
    const int keys = bounded_count(document.key_count, kMaxKeys);
    for (int i = 1; i <= keys; ++i) {
        const KeyRecord& key = document.keys[i];
        // Widened to 64 bits so that adding a width or height cannot overflow. Both edges are
        // excluded: a key at x 10 with width 5 answers to 11 through 14, and one with width 0 or 1
        // to no point at all.
        const std::int64_t kx = key.x, ky = key.y;
        if (kx < x && x < kx + key.width && ky < y && y < ky + key.height) return i;
    }
    return 0;
}

int action_key(const AppData& document, std::uint32_t action_code) {
    const std::uint32_t code = action_code & KeyCode::kIdentityMask;
    const int keys = bounded_count(document.key_count, kMaxKeys);
    int found = 0;
    // The loop runs on after a match, so among keys with equal codes the highest index wins, the
    // opposite of key_at.
    for (int i = 1; i <= keys; ++i)
        if ((document.keys[i].key_code & KeyCode::kIdentityMask) == code) found = i;
    return found;
}

// The same blend towards black or white as the toolkit's colour lightness change, kept here because
// the engine needs no display library.
std::uint32_t change_lightness(std::uint32_t colour, std::int64_t lightness) {
    if (lightness == 100) return colour & 0x00FFFFFFu;
    const int l = static_cast<int>(std::clamp<std::int64_t>(lightness, 0, 200));
    // Turned below into the share of the old colour that is kept. Lightness 150 gives 0.5 against
    // white, so a channel of 100 becomes 177; lightness 50 gives 0.5 against black, so it becomes
    // 50. At 0 and 200 the share is 0 and only black or white is left.
    double alpha = (l - 100.0) / 100.0;
    unsigned char bg = 0;
    if (l > 100) {
        bg = 255;
        alpha = 1.0 - alpha;
    } else {
        alpha = 1.0 + alpha;
    }
    const auto r = blend(static_cast<unsigned char>(colour & 0xFF), bg, alpha);
    const auto g = blend(static_cast<unsigned char>((colour >> 8) & 0xFF), bg, alpha);
    const auto b = blend(static_cast<unsigned char>((colour >> 16) & 0xFF), bg, alpha);
    return static_cast<std::uint32_t>(r) | (static_cast<std::uint32_t>(g) << 8) | (static_cast<std::uint32_t>(b) << 16);
}

void apply_action_code(KeyRecord& copy, const KeyRecord& stored, std::uint32_t code, std::int32_t v, std::int32_t c,
                       bool second_action) {
    // For the codes that add an amount, c caps v: v 30 with c 20 moves or brightens by 20. There
    // is no lower cap, so a negative v works in the other direction. The 64-bit type keeps the
    // sums below from overflowing before they are clamped.
    const std::int64_t least = std::min(v, c);
    switch (code) {
        case ActionCode::kOnBit:
            // c is a bit number taken modulo 32, because a shift by 32 or more is undefined; c 33
            // tests bit 1.
            if ((static_cast<std::uint32_t>(v) >> (static_cast<std::uint32_t>(c) & 31u)) & 1u) copy = alternate_look(copy);
            break;
        case ActionCode::kLessValue:
            if (v < c) copy = alternate_look(copy);
            break;
        case ActionCode::kEqualValue:
            if (v == c) copy = alternate_look(copy);
            break;
        case ActionCode::kGreaterValue:
            if (v > c) copy = alternate_look(copy);
            break;
        case ActionCode::kTextBright:
            copy.text_colour = change_lightness(copy.text_colour, least + 100);
            copy.alternate_text_colour = copy.text_colour;
            break;
        case ActionCode::kXPosition:
            copy.x = saturate(copy.x + least);
            break;
        case ActionCode::kXWidth:
            copy.width = saturate(copy.width + least);
            break;
        case ActionCode::kYPosition:
            copy.y = saturate(copy.y - least);
            break;
        case ActionCode::kYHeight:  // grows upward
            // y grows downward, so moving the top up by the amount added to the height holds the
            // bottom: y 100 and height 50 with an amount of 20 become 80 and 70.
            copy.y = saturate(copy.y - least);
            copy.height = saturate(copy.height + least);
            break;
        case ActionCode::kFieldBright:
            copy.field_colour = change_lightness(copy.field_colour, least + 100);
            copy.alternate_field_colour = copy.field_colour;
            break;
        case ActionCode::kWidthPercent:
            // Here c is a limit, not a cap: with c 100, v 50 halves the width, while v 120 leaves
            // it as it was.
            if (v <= c) copy.width = saturate(std::int64_t{v} * copy.width / 100);
            break;
        case ActionCode::kHeightPercent:
            if (v <= c) {  // the bottom edge stays where the stored key has it
                const std::int32_t height = saturate(std::int64_t{v} * copy.height / 100);
                copy.y = saturate(std::int64_t{copy.y} + stored.height - height);
                copy.height = height;
            }
            break;
        case ActionCode::kFieldColour:
            if (second_action) copy.field_colour = static_cast<std::uint32_t>(v);
            break;
        default:  // "No Action", "update" and codes no editor writes
            break;
    }
}

ActionLook action_look(const KeyRecord& stored, const ActionRecord& action, const SharedBlock& block) {
    ActionLook look;
    look.key = stored;
    if (valid_var(action.variable1))
        apply_action_code(look.key, stored, action.action1, get_var(&block, action.variable1), action.value1, false);
    // Works on what the first action left, so two position codes add up: 10 and then 5 move the
    // key by 15.
    if (valid_var(action.variable2))
        apply_action_code(look.key, stored, action.action2, get_var(&block, action.variable2), action.value2, true);
    if (action.rotation == kActionRotate && valid_var(action.variable3)) {
        look.rotate = true;
        look.angle = get_var(&block, action.variable3);
        look.dx = action.rotation_x;
        look.dy = action.rotation_y;
    }
    return look;
}

}  // namespace zov
