// What a property dialog previews through while it is open: the editor's drawing window writes the
// value or text into the field that the document's edit context names and redraws; tests record.
#pragma once

#include <cstdint>

#include <wx/string.h>

namespace zov {

class EditPreview {
public:
    virtual ~EditPreview() = default;
    // The value into the edited 32-bit field, then a full redraw; only the redraw when no field is named.
    virtual void preview_value(std::int32_t value) = 0;
    // The text and mode word into the edited element, then a full redraw.
    virtual void preview_text(const wxString& text, std::uint32_t mode) = 0;
};

// The process's preview, which start-up sets once the drawing window exists; nullptr before and
// after. Dialogs preview through it unless they were given another.
void install_edit_preview(EditPreview* preview);
EditPreview* edit_preview();

}  // namespace zov
