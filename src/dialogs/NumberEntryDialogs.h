// The position, size and number dialogs: one coordinate, size, group or layer number of the current
// window, key or object, typed or stepped by buttons and previewed at every press. Their decisions
// are the models of NumberEntryModels.h; the dialogs show, enable, preview and end.
//
// Calling order: construct, set_values, ShowModal, and after wxID_OK get_value (the field as typed).
#pragma once

#include <array>
#include <cstdint>

#include <wx/button.h>
#include <wx/textctrl.h>

#include "dialogs/NumberEntryModels.h"
#include "dialogs/PropertyDialog.h"

class zovPositioEntryDialog : public zov::PropertyDialog {
public:
    // axis 0 labels the neighbour buttons for x, any other value for y. The document rounds the value
    // by its edit axis; nullptr: the process's document A.
    zovPositioEntryDialog(wxWindow* parent, const wxString& title, int axis, const zov::AppData* doc = nullptr);
    ~zovPositioEntryDialog() override = default;

    void set_values(std::int32_t value, std::int32_t previous, std::int32_t next, std::int32_t own_size,
                    std::int32_t previous_size, std::int32_t next_size, std::int32_t raster, std::int32_t index,
                    std::int32_t count);
    std::int32_t get_value() const { return model_.value(); }

    wxTextCtrl* field() const { return field_; }
    wxButton* button(zov::PositionButton b) const { return buttons_[static_cast<std::size_t>(b)]; }

private:
    void refresh();
    void accept() override;

    zov::PositionModel model_;
    wxTextCtrl* field_;
    std::array<wxButton*, zov::kPositionButtonCount> buttons_{};
};

class zovSizeEntryDialog : public zov::PropertyDialog {
public:
    zovSizeEntryDialog(wxWindow* parent, const wxString& title, const zov::AppData* doc = nullptr);
    ~zovSizeEntryDialog() override = default;

    void set_values(std::int32_t value, std::int32_t previous, std::int32_t next, std::int32_t raster,
                    std::int32_t index, std::int32_t count);
    std::int32_t get_value() const { return model_.value(); }

    wxTextCtrl* field() const { return field_; }
    wxButton* button(zov::SizeButton b) const { return buttons_[static_cast<std::size_t>(b)]; }

private:
    void refresh();
    void accept() override;

    zov::SizeModel model_;
    wxTextCtrl* field_;
    std::array<wxButton*, zov::kSizeButtonCount> buttons_{};
};

// Group and layer numbers: not rounded. Under a group opener the preview only redraws.
class zovgroupEntryDialog : public zov::PropertyDialog {
public:
    zovgroupEntryDialog(wxWindow* parent, const wxString& title);
    ~zovgroupEntryDialog() override = default;

    void set_values(std::int32_t value, std::int32_t previous, std::int32_t next, std::int32_t index,
                    std::int32_t count);
    std::int32_t get_value() const { return model_.value(); }

    wxTextCtrl* field() const { return field_; }
    wxButton* button(zov::GroupButton b) const { return buttons_[static_cast<std::size_t>(b)]; }

private:
    void refresh();
    void accept() override;

    zov::GroupModel model_;
    wxTextCtrl* field_;
    std::array<wxButton*, zov::kGroupButtonCount> buttons_{};
};
