// Where the drawing window's last redraw put every element and what its drawing reached, so that a drag
// step can draw again only where something moved: the places a moved element left and takes, and what
// the editor's marks covered before and after. Kept only while the buffer shows exactly that redraw.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <wx/gdicmn.h>

#include "document/AppData.h"

namespace zov {

enum class ElementTable : std::uint8_t { Window, Object, Key };

// An element whose rectangle differs from the one it was last drawn at.
struct MovedElement {
    ElementTable table = ElementTable::Window;
    int index = 0;
    wxRect left;   // what its last drawing reached
    wxRect guess;  // its new rectangle with the margins its last drawing reached past the old one
};

// What decides the drawing besides the elements' rectangles and the group frame; a redraw of moves
// needs it unchanged.
struct DrawnScene {
    const AppData* document = nullptr;
    int windows = 0, objects = 0, keys = 0;
    int buffer_width = 0, buffer_height = 0;
    EditorPage page = EditorPage::Main;          // of document A: the marks
    EditorPage document_page = EditorPage::Main;  // of the drawn document: the raster
    bool show_selection = false, show_alternate = false, raster_visible = false;
    std::int32_t raster_size = 0, application_width = 0, application_height = 0;
    std::int32_t current_window = 0, current_key = 0, current_object = 0, current_action = 0, current_group = 0;
    bool action_crosshair = false, group_not_empty = false, rubber_band = false;
    bool operator==(const DrawnScene&) const = default;
};

// An element's rectangle as its record holds it.
struct DrawnBox {
    std::int32_t x = 0, y = 0, width = 0, height = 0;
    bool operator==(const DrawnBox&) const = default;
};

class DrawnPlaces {
public:
    // Nothing known any more: something else drew into the buffer.
    void forget() { known_ = false; }
    // A full redraw of the scene begins; end() once every element and the marks are set.
    void begin(const DrawnScene& scene);
    void end() { known_ = true; }
    bool same_scene(const DrawnScene& scene) const { return known_ && scene == scene_; }

    // The element drawn at box (its record's) reached `reach` (its drawn rectangle included).
    void set(ElementTable table, int index, const DrawnBox& box, const wxRect& reach);
    const wxRect& reach(ElementTable table, int index) const;
    // The marks reached `reach` (empty: none drawn) with the group frame at frame.
    void set_marks(const wxRect& reach, const DrawnBox& frame);
    const wxRect& marks_reach() const { return marks_reach_; }
    bool same_frame(const DrawnBox& frame) const { return frame == frame_; }

    // The area grown until it holds the whole rectangle of every object and key whose rectangle meets
    // it, so that no clip cuts through their bodies (whose edges are smoothed or copied in whole pieces);
    // nothing when it has not settled after `rounds` rounds.
    std::optional<wxRect> uncut(wxRect area, int rounds = 16) const;

    // The elements of the document (whose counts are the scene's) not at the rectangles drawn.
    std::vector<MovedElement> moved(const AppData& document) const;

private:
    struct Place {
        DrawnBox box;
        wxRect reach;
    };
    std::vector<Place>& table(ElementTable t);
    const std::vector<Place>& table(ElementTable t) const;

    bool known_ = false;
    DrawnScene scene_;
    std::vector<Place> windows_, objects_, keys_;  // by index; slot 0 unused
    wxRect marks_reach_;
    DrawnBox frame_;
};

template <class Record>
DrawnBox drawn_box(const Record& r) {
    return {r.x, r.y, r.width, r.height};
}

}  // namespace zov
