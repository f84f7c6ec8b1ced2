/*
 * Keeps the box and reach of each element's last drawing and compares them with the document's
 * present records. A redraw calls begin, which sizes the tables and makes the record unknown, then
 * set and set_marks, and finally end, without which same_scene stays false. From this, moved lists
 * the elements whose box changed, and uncut widens a repaint area around objects and keys.
 */
#include "ZovClasses/DrawnPlaces.h"

#include <algorithm>

#include "ZovClasses/PaintConventions.h"

namespace zov {

namespace {

// The rectangle an element is drawn in, as the painters hold its record.
wxRect drawn_rect(const DrawnBox& b) { return to_wx(sane_rect({b.x, b.y, b.width, b.height})); }

}  // namespace

void DrawnPlaces::begin(const DrawnScene& scene) {
    known_ = false;
    scene_ = scene;
    // One slot more than the count, since indices start at 1: 3 windows need slots 0 to 3.
    windows_.assign(static_cast<std::size_t>(scene.windows) + 1, {});
    objects_.assign(static_cast<std::size_t>(scene.objects) + 1, {});
    keys_.assign(static_cast<std::size_t>(scene.keys) + 1, {});
    marks_reach_ = {};
    frame_ = {};
}

std::vector<DrawnPlaces::Place>& DrawnPlaces::table(ElementTable t) {
    return t == ElementTable::Window ? windows_ : t == ElementTable::Object ? objects_ : keys_;
}

const std::vector<DrawnPlaces::Place>& DrawnPlaces::table(ElementTable t) const {
    return t == ElementTable::Window ? windows_ : t == ElementTable::Object ? objects_ : keys_;
}

void DrawnPlaces::set(ElementTable t, int index, const DrawnBox& box, const wxRect& reach) {
    std::vector<Place>& places = table(t);
    if (index < 1 || static_cast<std::size_t>(index) >= places.size()) return;
    places[static_cast<std::size_t>(index)] = {box, reach};
}

const wxRect& DrawnPlaces::reach(ElementTable t, int index) const {
    // Static, because the function returns a reference that must outlive the call.
    static const wxRect kNone;
    const std::vector<Place>& places = table(t);
    if (index < 1 || static_cast<std::size_t>(index) >= places.size()) return kNone;
    return places[static_cast<std::size_t>(index)].reach;
}

void DrawnPlaces::set_marks(const wxRect& reach, const DrawnBox& frame) {
    marks_reach_ = reach;
    frame_ = frame;
}

std::optional<wxRect> DrawnPlaces::uncut(wxRect area, int rounds) const {
    for (int round = 0; round < rounds; ++round) {
        // Tests use area while unions go into grown, so the order of elements does not matter;
        // what only the grown area meets is found in the next round.
        wxRect grown = area;
        for (const std::vector<Place>* places : {&objects_, &keys_})
            for (std::size_t i = 1; i < places->size(); ++i) {
                const wxRect rect = drawn_rect((*places)[i].box);
                if (rect.Intersects(area)) grown.Union(rect);
            }
        if (grown == area) return area;
        area = grown;
    }
    return std::nullopt;
}

std::vector<MovedElement> DrawnPlaces::moved(const AppData& document) const {
    std::vector<MovedElement> moved;
    auto scan = [&](ElementTable t, const auto& records) {
        const std::vector<Place>& places = table(t);
        // Bounded by the table, not by records, so the document must have at least as many slots
        // as the scene given to begin.
        for (std::size_t i = 1; i < places.size(); ++i) {
            const DrawnBox now = drawn_box(records[i]);
            const Place& was = places[i];
            if (now == was.box) continue;
            // The margins the old drawing reached past its rectangle, around the new one.
            const wxRect old_rect = drawn_rect(was.box), new_rect = drawn_rect(now);
            wxRect guess = new_rect;
            if (!was.reach.IsEmpty()) {
                // Old left 10 with reach from 7 is a margin of 3, so a new left of 50 gives 47.
                // SetLeft and SetTop keep the size, and SetRight and SetBottom work it out from
                // the position, so they must come last.
                guess.SetLeft(new_rect.GetLeft() - std::max(0, old_rect.GetLeft() - was.reach.GetLeft()));
                guess.SetTop(new_rect.GetTop() - std::max(0, old_rect.GetTop() - was.reach.GetTop()));
                guess.SetRight(new_rect.GetRight() + std::max(0, was.reach.GetRight() - old_rect.GetRight()));
                guess.SetBottom(new_rect.GetBottom() + std::max(0, was.reach.GetBottom() - old_rect.GetBottom()));
            }
            moved.push_back({t, static_cast<int>(i), was.reach, guess});
        }
    };
    scan(ElementTable::Window, document.windows);
    scan(ElementTable::Object, document.objects);
    scan(ElementTable::Key, document.keys);
    return moved;
}

}  // namespace zov
