// The sort dialog of the group page: the x gap, the y gap and the number of members per line with which
// the group's members are lined up. The title chooses the wording of the third field: "rows" for
// "sort vertical", "columns" otherwise. No live preview; the page applies the numbers after OK.
//
// Calling order: construct, set_values, ShowModal, and after wxID_OK get_x_offset, get_y_offset,
// get_count. A field without a number (or one beyond 32 bits) gives the number set_values showed.
#pragma once

#include <cstdint>

#include <wx/string.h>

#include "dialogs/PropertyDialog.h"
#include "ZovClasses/zovWidgets.h"

class SortEntryDialog : public zov::PropertyDialog {
public:
    SortEntryDialog(wxWindow* parent, const wxString& title);
    ~SortEntryDialog() override = default;

    void set_values(std::int32_t x_offset, std::int32_t y_offset, std::int32_t count);
    std::int32_t get_x_offset();
    std::int32_t get_y_offset();
    std::int32_t get_count();

    bool vertical() const { return vertical_; }
    wxTextCtrl* x_field() const { return x_field_; }
    wxTextCtrl* y_field() const { return y_field_; }
    wxTextCtrl* count_field() const { return count_field_; }
    zovLabel* count_label() const { return labels_[2]; }

private:
    void build_layout();

    std::int32_t x_offset_ = 0;
    std::int32_t y_offset_ = 0;
    std::int32_t count_ = 0;
    wxString display_;
    bool vertical_ = false;
    zovLabel* labels_[3] = {};
    wxTextCtrl* x_field_ = nullptr;
    wxTextCtrl* y_field_ = nullptr;
    wxTextCtrl* count_field_ = nullptr;
};
