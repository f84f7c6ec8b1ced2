#include "dialogs/ObjValueDialogMaker.h"

#include <wx/sizer.h>

#include "ZovClasses/zovWidgets.h"
#include "document/AppData.h"

namespace zov {

namespace {

// The value dialog's frame with no page: what a kind without values shows.
class EmptyValuesDialog : public wxDialog {
public:
    EmptyValuesDialog(wxWindow* parent, const wxString& title)
        : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER,
                   "dialog") {
        SetBackgroundColour(panel_grey());
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        auto* outer = new zovPanel(this, wxTAB_TRAVERSAL);
        auto* outer_sizer = new wxBoxSizer(wxVERTICAL);
        outer_sizer->Add(new zovPanel(outer, wxTAB_TRAVERSAL), 1, wxEXPAND | wxALL, 5);
        outer->SetSizer(outer_sizer);
        sizer->Add(outer, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
        sizer->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxRIGHT | wxTOP | wxBOTTOM, 5);
        SetSizerAndFit(sizer);
        CentreOnParent(wxHORIZONTAL);
    }
};

}  // namespace

std::unique_ptr<wxDialog> make_obj_value_dialog(wxWindow* parent, const wxString& title, AppData&) {
    return std::make_unique<EmptyValuesDialog>(parent, title);
}

}  // namespace zov
