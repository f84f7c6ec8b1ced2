/*
 * Writes a dialog's value, or a text with its mode word, straight into the document record that
 * the current index selects. In both functions the edit context picks the table, current_of turns
 * the current index into a record pointer or null, and the field is written only when there is a
 * record. The returned bool tells the caller whether that happened. Neither function sets
 * pending_change or keeps a before-image, so a write made here leaves no undo step by itself.
 */
#include "editor/PreviewFields.h"

#include <algorithm>

#include "document/Text.h"

namespace zov {

namespace {

// Indexes are 1-based, so slot 0 is never handed out and the array needs at least max + 1 slots.
// The count is held to 0..max before the comparison: with max 10, a count of 12 still refuses
// index 11, and a negative count refuses every index.
template <class Record, std::size_t N>
Record* current_of(std::array<Record, N>& table, std::int32_t index, std::int32_t count, std::int32_t max) {
    if (index < 1 || index > std::clamp(count, 0, max)) return nullptr;
    return &table[static_cast<std::size_t>(index)];
}

WindowRecord* current_window(AppData& a) { return current_of(a.windows, a.current_window, a.window_count, kMaxWindows); }
KeyRecord* current_key(AppData& a) { return current_of(a.keys, a.current_key, a.key_count, kMaxKeys); }
ObjectRecord* current_object(AppData& a) { return current_of(a.objects, a.current_object, a.object_count, kMaxObjects); }

}  // namespace

bool write_preview_value(AppData& a, EditContext context, std::int32_t value) {
    // The conversion keeps all 32 bits, so -1 reaches a colour, mode or zoom field as 0xFFFFFFFF.
    // Positions, sizes and layers take the signed value as it came, with no range check here.
    const auto word = static_cast<std::uint32_t>(value);
    using C = EditContext;
    switch (context) {
        case C::WindowX: case C::WindowY: case C::WindowWidth: case C::WindowHeight: case C::WindowFieldColour:
        case C::WindowTextColour: case C::WindowLayer: case C::WindowMode: case C::WindowTextZoom: {
            WindowRecord* w = current_window(a);
            if (!w) return false;
            switch (context) {
                case C::WindowX: w->x = value; break;
                case C::WindowY: w->y = value; break;
                case C::WindowWidth: w->width = value; break;
                case C::WindowHeight: w->height = value; break;
                case C::WindowFieldColour: w->field_colour = word; break;
                case C::WindowTextColour: w->text_colour = word; break;
                case C::WindowLayer: w->layer = value; break;
                case C::WindowMode: w->mode = word; break;
                // Only WindowTextZoom gets here: the outer labels admit nine contexts and the
                // other eight have their own case. A context added to the outer labels alone would
                // overwrite the zoom.
                default: w->text_zoom = word; break;
            }
            return true;
        }
        case C::KeyX: case C::KeyY: case C::KeyWidth: case C::KeyHeight: case C::KeyFieldColour:
        case C::KeyTextColour: case C::KeyAlternateFieldColour: case C::KeyAlternateTextColour: case C::KeyLayer:
        case C::KeyMode: case C::KeyAlternateMode: case C::KeyTextZoom: {
            KeyRecord* k = current_key(a);
            if (!k) return false;
            switch (context) {
                case C::KeyX: k->x = value; break;
                case C::KeyY: k->y = value; break;
                case C::KeyWidth: k->width = value; break;
                case C::KeyHeight: k->height = value; break;
                case C::KeyFieldColour: k->field_colour = word; break;
                case C::KeyTextColour: k->text_colour = word; break;
                case C::KeyAlternateFieldColour: k->alternate_field_colour = word; break;
                case C::KeyAlternateTextColour: k->alternate_text_colour = word; break;
                case C::KeyLayer: k->layer = value; break;
                case C::KeyMode: k->mode = word; break;
                case C::KeyAlternateMode: k->alternate_mode = word; break;
                // Stands for KeyTextZoom alone, the one admitted key context without a case above;
                // a new key context needs both an outer label and an inner case.
                default: k->text_zoom = word; break;
            }
            return true;
        }
        case C::ObjectX: case C::ObjectY: case C::ObjectWidth: case C::ObjectHeight: case C::ObjectFieldColour:
        case C::ObjectTextColour: case C::ObjectLayer: case C::ObjectMode: case C::ObjectTextZoom: {
            ObjectRecord* o = current_object(a);
            if (!o) return false;
            switch (context) {
                case C::ObjectX: o->x = value; break;
                case C::ObjectY: o->y = value; break;
                case C::ObjectWidth: o->width = value; break;
                case C::ObjectHeight: o->height = value; break;
                // The object record keeps the field colour of the edit context in fill_colour.
                case C::ObjectFieldColour: o->fill_colour = word; break;
                case C::ObjectTextColour: o->text_colour = word; break;
                case C::ObjectLayer: o->layer = value; break;
                case C::ObjectMode: o->mode = word; break;
                default: o->text_zoom = word; break;
            }
            return true;
        }
        default:
            return false;  // no field, a text context, or the object value dialog's own writing
    }
}

// Text and mode change together or not at all: the record is looked up before either is written,
// so a missing element keeps both old values.
bool write_preview_text(AppData& a, EditContext context, const wxString& text, std::uint32_t mode) {
    const std::string ascii = user_text_to_ascii(text);  // set_field_text keeps 199 and the NUL
    switch (context) {
        case EditContext::WindowTextAndMode:
            if (WindowRecord* w = current_window(a)) {
                set_field_text(w->text, ascii);
                w->mode = mode;
                return true;
            }
            return false;
        case EditContext::KeyTextAndMode:
            if (KeyRecord* k = current_key(a)) {
                set_field_text(k->text, ascii);
                k->mode = mode;
                return true;
            }
            return false;
        // Same key record as the case above, but the alternate pair; the key's main text and mode
        // stay untouched.
        case EditContext::KeyAlternateTextAndMode:
            if (KeyRecord* k = current_key(a)) {
                set_field_text(k->alternate_text, ascii);
                k->alternate_mode = mode;
                return true;
            }
            return false;
        case EditContext::ObjectPictureAndMode:
            if (ObjectRecord* o = current_object(a)) {
                // For an object the text passed in is the picture's file name, cut to the field
                // like the others.
                set_field_text(o->picture_file, ascii);
                o->mode = mode;
                return true;
            }
            return false;
        default:
            return false;
    }
}

}  // namespace zov
