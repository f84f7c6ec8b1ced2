// The value pages of the repeating and scrolling diagrams, the logic scope, the oscilloscope and the
// graphic display inside the object value dialog: three buttons "set ini", "edit ini", "del ini" above
// the rows of the grid, line width, channels, display mode and data index of the object.
//
// Every application of the dialog copies the rows into the object and links the object to its set-up
// record (DiagramValueModel), which decides the buttons: "set ini" while the object owns no record
// (greyed when no record may be claimed), "edit ini" and "del ini" while it owns one. The first two
// open the set-up dialogs on that record.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <wx/button.h>
#include <wx/textctrl.h>

#include "ZovClasses/zovWidgets.h"
#include "dialogs/DiagramValueModel.h"
#include "document/AppData.h"

namespace zov {

// What a page needs of the dialog it lives in.
struct DiagramPageHost {
    AppData* doc = nullptr;              // whose current object and value records
    wxWindow* dialog = nullptr;          // the page's buttons are bound here
    zovPanel* outer = nullptr;           // the dialog's outer panel, which the page fills
    wxSizer* outer_sizer = nullptr;      // its sizer
    std::function<void()> apply_values;  // the dialog's whole application (this page's apply, then its tail)
    wxWindow* setup_parent = nullptr;    // parent of the set-up dialogs: the value dialog's parent
};

class DiagramValuePage {
public:
    // Builds the page of the kind on the host and fills it from the current object; nullptr for a kind
    // that has no such page.
    static std::unique_ptr<DiagramValuePage> build(std::int32_t kind, DiagramPageHost host);
    virtual ~DiagramValuePage() = default;

    // The rows into the object, the link to its set-up record, the buttons shown or hidden.
    void apply(ObjectRecord& object);

    const DiagramPageDesc& desc() const { return desc_; }
    wxTextCtrl* field(DiagramRow row) const;  // nullptr when the page lacks the row
    wxButton* set_button() const { return set_; }
    wxButton* edit_button() const { return edit_; }
    wxButton* del_button() const { return del_; }
    const ValueRecordLink& link() const { return link_; }

    // The button handlers; the logic scope's "set ini" and "edit ini" open its own set-up dialog.
    void on_set_ini();
    void on_edit_ini();
    void on_set_logic_ini();
    void on_edit_logic_ini();
    void on_del_ini();

protected:
    DiagramValuePage(const DiagramPageDesc& desc, DiagramPageHost host);

private:
    ObjectRecord* object() const;
    void set_ini(bool logic);
    void edit_ini(bool logic);
    void open_setup(bool logic, bool edit);

    const DiagramPageDesc& desc_;
    DiagramPageHost host_;
    std::vector<wxTextCtrl*> fields_;  // in row order
    zovPanel* button_panel_ = nullptr;
    wxButton* set_ = nullptr;
    wxButton* edit_ = nullptr;
    wxButton* del_ = nullptr;
    ValueRecordLink link_;
};

}  // namespace zov
