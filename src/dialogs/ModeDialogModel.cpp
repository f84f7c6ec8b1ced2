/*
 * Holds the mode word of a window, key or object together with the check boxes that show its bits.
 * A constant description per kind supplies the boxes, their grid and the ids, and the model is
 * bound to one of them at construction. set_mode loads the word and derives the boxes from it;
 * click goes the other way, changing one box and letting rebuild write the boxes into the word.
 * Some boxes exclude each other, so a click can change a second box too, and callers should read
 * the boxes again afterwards.
 */
#include "dialogs/ModeDialogModel.h"

#include <array>

#include "document/ModeBits.h"

namespace zov {

namespace {

namespace W = WindowModeBits;
namespace K = KeyModeBits;
namespace O = ObjectModeBits;

constexpr std::array<ModeBoxDesc, 11> kWindowBoxes = {{
    {"fill window", W::kFillWindow},
    {"outer frame", W::kOuterFrame},
    {"inner frame", W::kInnerFrame},
    {"button like", W::kButtonLike},
    {"invert button like", W::kInvertButtonLike},
    {"round corner", W::kRoundCorner},
    {"framecolour black", W::kFramecolourBlack},
    {"refresh window", W::kRefreshWindow},
    {"text x adjust", W::kTextXAdjust},
    {"text y adjust", W::kTextYAdjust},
    {"activate terminal", W::kActivateTerminal},
}};
// Cells hold positions in the box table above, and -1 names no box. Inserting or reordering boxes
// means renumbering the grid: cell 1 holds 7, which is "refresh window".
constexpr std::array<ModeGridCell, 12> kWindowGrid = {{{0}, {7}, {1}, {2}, {3}, {4}, {5}, {6}, {8}, {9}, {10}, {-1}}};

constexpr std::array<ModeBoxDesc, 15> kKeyBoxes = {{
    {"activate pick", K::kActivatePick},
    {"fill pick", K::kFillPick},
    {"show text", K::kShowText},
    {"outer frame", K::kOuterFrame},
    {"text x adjust", K::kTextXAdjust},
    {"text y adjust", K::kTextYAdjust},
    {"refresh mode", K::kRefreshMode},
    {"inner frame", K::kInnerFrame},
    {"shadow", K::kShadow},
    {"invert button like", K::kInvertButtonLike},
    {"button like", K::kButtonLike},
    {"round corner", K::kRoundCorner},
    {"framecolour black", K::kFramecolourBlack},
    {"button click", K::kButtonClick},
    {"button switch", K::kButtonSwitch},
}};
constexpr std::array<ModeGridCell, 18> kKeyGrid = {{{1}, {8}, {10}, {9}, {3}, {7}, {11}, {12}, {2}, {-1},
                                                    {4}, {5}, {-1}, {-1}, {0}, {6}, {13}, {14}}};

constexpr std::array<ModeBoxDesc, 13> kObjectBoxes = {{
    {"activate obj", O::kActivateObj},
    {"fill obj", O::kFillObj},
    {"fill form", O::kFillForm},
    {"outer frame", O::kOuterFrame},
    {"icon x adjust", O::kIconXAdjust},
    {"icon y adjust", O::kIconYAdjust},
    {"refresh mode", O::kRefreshMode},
    {"zeiger only", O::kZeigerOnly},
    {"invert button like", O::kInvertButtonLike},
    {"button like", O::kButtonLike},
    {"round corner", O::kRoundCorner},
    {"framecolour black", O::kFramecolourBlack},
    {"inner frame", O::kInnerFrame},
}};
constexpr std::array<ModeGridCell, 18> kObjectGrid = {{{1}, {2}, {9}, {8}, {3}, {12}, {10}, {11}, {4}, {5},
                                                       {-1}, {-1}, {0}, {6}, {-1}, {7}, {-1}, {-1}}};

const ModeDialogDesc kWindowDesc{ModeDialogKind::Window, kWindowBoxes, kWindowGrid, kWindowFrameWidthLabel, 2016, 2017};
const ModeDialogDesc kKeyDesc{ModeDialogKind::Key, kKeyBoxes, kKeyGrid, kKeyFrameWidthLabel, 2056, 2057};
const ModeDialogDesc kObjectDesc{ModeDialogKind::Object, kObjectBoxes, kObjectGrid, kObjectFrameWidthLabel, 2069, 2070};

// The arrays are static because the returned span only points at them; ordinary locals would be
// gone when the caller iterates.
std::span<const ExclusivePair> pairs_of(ModeDialogKind kind) {
    static constexpr std::array<ExclusivePair, 1> window = {kWindowButtonPair};
    static constexpr std::array<ExclusivePair, 2> key = {kKeyButtonPair, kKeyClickPair};
    static constexpr std::array<ExclusivePair, 1> object = {kObjectButtonPair};
    switch (kind) {
        case ModeDialogKind::Window: return window;
        case ModeDialogKind::Key: return key;
        case ModeDialogKind::Object: return object;
    }
    return {};
}

}  // namespace

const ModeDialogDesc& mode_dialog_desc(ModeDialogKind kind) {
    switch (kind) {
        case ModeDialogKind::Window: return kWindowDesc;
        case ModeDialogKind::Key: return kKeyDesc;
        case ModeDialogKind::Object: break;
    }
    return kObjectDesc;
}

// The sizes of boxes_ and enabled_ are taken from desc_, so desc_ has to be declared before both
// in the class.
ModeDialogModel::ModeDialogModel(ModeDialogKind kind)
    : desc_(mode_dialog_desc(kind)), boxes_(desc_.boxes.size(), false), enabled_(desc_.boxes.size(), true) {}

int ModeDialogModel::find(std::string_view label) const {
    for (std::size_t i = 0; i < desc_.boxes.size(); ++i)
        if (desc_.boxes[i].label == label) return static_cast<int>(i);
    return -1;
}

int ModeDialogModel::frame_width() const { return frame_width_field(word_); }

void ModeDialogModel::set_mode(std::uint32_t word, std::int32_t object_kind) {
    word_ = desc_.kind == ModeDialogKind::Window ? window_mode_as_loaded(word) : word;
    // The boxes show the word as adjusted above, not the one passed in. A box that is disabled
    // below still shows its bit.
    for (std::size_t i = 0; i < desc_.boxes.size(); ++i) boxes_[i] = (word_ & desc_.boxes[i].mask) != 0;
    if (desc_.kind == ModeDialogKind::Object) {
        const ObjectKindInfo info = zov::object_kind(object_kind);
        // Boxes and the width spin are only ever switched off here, never on again. Calling
        // set_mode a second time with another object kind keeps what the first kind disabled.
        for (std::size_t i = 0; i < desc_.boxes.size(); ++i)
            if ((desc_.boxes[i].mask & info.mode_bits) == 0) enabled_[i] = false;
        if (!info.frame_width) spin_enabled_ = false;
    }
}

std::uint32_t ModeDialogModel::click(int index, bool on) {
    // A bad index or a disabled box leaves everything as it was and returns the current word, so
    // the result can be used without a check.
    if (index < 0 || index >= box_count() || !enabled_[static_cast<std::size_t>(index)]) return word_;
    boxes_[static_cast<std::size_t>(index)] = on;
    rebuild();
    return word_;
}

std::uint32_t ModeDialogModel::set_frame_width(int value) {
    // The width goes straight into its field of the word; no box depends on it, so rebuild is not
    // needed.
    if (spin_enabled_) word_ = with_frame_width_field(word_, value);
    return word_;
}

// Writes the boxes into word_ in table order. Disabled boxes are written too, with the value they
// were loaded with, and bits that belong to no box pass through from the old word.
void ModeDialogModel::rebuild() {
    const std::span<const ExclusivePair> pairs = pairs_of(desc_.kind);
    bool terminal = false;
    bool has_terminal = false;
    for (std::size_t i = 0; i < desc_.boxes.size(); ++i) {
        const std::uint32_t mask = desc_.boxes[i].mask;
        if (desc_.kind == ModeDialogKind::Window && mask == WindowModeBits::kActivateTerminal) {
            has_terminal = true;
            terminal = boxes_[i];  // read after all other boxes
            continue;
        }
        bool paired = false;
        for (const ExclusivePair& p : pairs) {
            // The second box of a pair is skipped wherever it stands in the table. Writing it
            // alone with with_bit would bypass the exclusion.
            if (mask == p.second) paired = true;  // settled with its first box
            if (mask != p.first) continue;
            paired = true;
            // Both masks of a pair need a box in the same table, because the position found here
            // indexes boxes_ directly.
            const int second = [&] {
                for (std::size_t j = 0; j < desc_.boxes.size(); ++j)
                    if (desc_.boxes[j].mask == p.second) return static_cast<int>(j);
                return -1;
            }();
            // The boxes already carry the click while word_ still has the pair's earlier bits, and
            // the helper receives both. Its answer replaces the word and both boxes, which is how
            // the partner of a clicked box can change.
            const PairRebuild r = rebuild_exclusive_pair(word_, p, boxes_[i], boxes_[static_cast<std::size_t>(second)]);
            word_ = r.word;
            boxes_[i] = r.first_box;
            boxes_[static_cast<std::size_t>(second)] = r.second_box;
        }
        if (!paired) word_ = with_bit(word_, mask, boxes_[i]);
    }
    // Applied last, so it works on a word in which the other boxes are settled, wherever the
    // terminal box stands in the table.
    if (has_terminal) word_ = with_activate_terminal(word_, terminal);
}

}  // namespace zov
