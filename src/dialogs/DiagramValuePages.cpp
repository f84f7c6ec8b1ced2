/*
 * Builds the value page of a diagram kind inside a host dialog and runs its three buttons. The
 * constructor creates one field per row of the page's table and binds the buttons; from then on
 * apply moves the texts into the object and refreshes link_, which decides the buttons shown. The
 * handlers combine a change to the record table with the host's apply_values, and their order
 * differs for each button. The object is looked up afresh from current_object at each press
 * instead of being kept.
 */
#include "dialogs/DiagramValuePages.h"

#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "dialogs/DiagramSetupDialogs.h"

namespace zov {

namespace {

// All fields share this id, so a row is found by its position in fields_, not by id.
constexpr int kFieldId = 2077;

}  // namespace

// Plain new is used because the constructor is protected and std::make_unique could not reach it.
// The handlers call host.apply_values without testing it, so the host must have set it.
std::unique_ptr<DiagramValuePage> DiagramValuePage::build(std::int32_t kind, DiagramPageHost host) {
    const DiagramPageDesc* desc = diagram_page_desc(kind);
    if (!desc || !host.doc || !host.dialog || !host.outer || !host.outer_sizer) return nullptr;
    return std::unique_ptr<DiagramValuePage>(new DiagramValuePage(*desc, std::move(host)));
}

DiagramValuePage::DiagramValuePage(const DiagramPageDesc& desc, DiagramPageHost host)
    : desc_(desc), host_(std::move(host)) {
    button_panel_ = new zovPanel(host_.outer, wxBORDER_NONE);
    auto* field_panel = new zovPanel(host_.outer, wxBORDER_NONE);

    set_ = new zovButton(button_panel_, wxGetTranslation("set ini"), 50, 20, desc_.set_id);
    edit_ = new zovButton(button_panel_, wxGetTranslation("edit ini"), 50, 20, desc_.edit_id);
    del_ = new zovButton(button_panel_, wxGetTranslation("del ini"), 50, 20, desc_.del_id);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    for (wxButton* b : {set_, edit_, del_}) buttons->Add(b, 1, wxEXPAND | wxALL, 5);
    button_panel_->SetSizer(buttons);

    for (std::size_t r = 0; r < desc_.rows.size(); ++r)
        fields_.push_back(new zovTextCtrl(field_panel, 60, 20, kFieldId, wxTE_CENTRE));
    auto* grid = new wxFlexGridSizer(2, 8, 10);
    for (std::size_t r = 0; r < desc_.rows.size(); ++r) {
        auto* label = new wxStaticText(field_panel, wxID_ANY, wxGetTranslation(desc_.labels[r]), wxDefaultPosition,
                                       wxDefaultSize, 0, "staticText");
        // The border of 5 below takes effect just where wxLEFT is set: on all rows of kind 7 and
        // the first row of kind 13.
        const bool left_border = desc_.kind == 7 || (desc_.kind == 13 && r == 0);
        grid->Add(label, 1, wxALIGN_CENTER_VERTICAL);
        grid->Add(fields_[r], 1, wxEXPAND | wxALIGN_CENTER_VERTICAL | (left_border ? wxLEFT : 0), 5);
    }
    field_panel->SetSizer(grid);

    host_.outer_sizer->Add(button_panel_, 1, wxEXPAND | wxALL, 5);
    host_.outer_sizer->Add(field_panel, 6, wxEXPAND | wxALL, 5);

    if (const ObjectRecord* o = object()) {
        const DiagramTexts texts = diagram_page_texts(*o, desc_);
        // ChangeValue raises no text event, so filling the page does not look like typing. The
        // buttons get their state from the first apply, not here.
        for (std::size_t r = 0; r < desc_.rows.size(); ++r) fields_[r]->ChangeValue(row_text(texts, desc_.rows[r]));
    }

    // Button events travel up to the dialog, where they are caught. The handlers capture this, so
    // the page must live as long as the dialog can deliver them.
    const auto bind = [this](int id, void (DiagramValuePage::*handler)()) {
        host_.dialog->Bind(wxEVT_BUTTON, [this, handler](wxCommandEvent&) { (this->*handler)(); }, id);
    };
    if (desc_.logic) {
        bind(desc_.set_id, &DiagramValuePage::on_set_logic_ini);
        bind(desc_.edit_id, &DiagramValuePage::on_edit_logic_ini);
    } else {
        bind(desc_.set_id, &DiagramValuePage::on_set_ini);
        bind(desc_.edit_id, &DiagramValuePage::on_edit_ini);
    }
    bind(desc_.del_id, &DiagramValuePage::on_del_ini);
}

wxTextCtrl* DiagramValuePage::field(DiagramRow row) const {
    for (std::size_t r = 0; r < desc_.rows.size(); ++r)
        if (desc_.rows[r] == row) return fields_[r];
    return nullptr;
}

// Object numbers start at 1, so 0 means no object here. The test against kMaxObjects holds even if
// object_count is too large.
ObjectRecord* DiagramValuePage::object() const {
    AppData& doc = *host_.doc;
    const std::int32_t i = doc.current_object;
    if (i < 1 || i > doc.object_count || i > kMaxObjects) return nullptr;
    return &doc.objects[static_cast<std::size_t>(i)];
}

void DiagramValuePage::apply(ObjectRecord& o) {
    DiagramTexts texts;
    for (std::size_t r = 0; r < desc_.rows.size(); ++r) row_text(texts, desc_.rows[r]) = fields_[r]->GetValue();
    apply_diagram_texts(o, desc_, texts);
    link_ = link_value_record(*host_.doc, o.object_id);
    set_->Show(!link_.owned);
    set_->Enable(link_.claimable);
    edit_->Show(link_.owned);
    del_->Show(link_.owned);
    // Show does not move the neighbours; the sizer has to lay the row out again.
    button_panel_->Layout();
}

void DiagramValuePage::set_ini(bool logic) {
    const ObjectRecord* o = object();
    if (!o || link_.owned) return;
    // The data index the object holds now; a number typed since the last application comes in below.
    if (!claim_value_record(*host_.doc, o->object_id, o->data_index)) return;
    host_.apply_values();
    open_setup(logic, false);
}

void DiagramValuePage::edit_ini(bool logic) {
    // Applied first, so that a data index just typed is in the object before it is copied to the
    // record.
    host_.apply_values();
    const ObjectRecord* o = object();
    if (!o || !copy_data_index(*host_.doc, o->object_id, o->data_index)) return;
    open_setup(logic, true);
}

void DiagramValuePage::on_set_ini() { set_ini(false); }
void DiagramValuePage::on_edit_ini() { edit_ini(false); }
void DiagramValuePage::on_set_logic_ini() { set_ini(true); }
void DiagramValuePage::on_edit_logic_ini() { edit_ini(true); }

void DiagramValuePage::on_del_ini() {
    // The first application makes the object's own record current, so that the release finds it;
    // the second links again and brings "set ini" back.
    host_.apply_values();
    const ObjectRecord* o = object();
    if (!o || !release_value_record(*host_.doc, o->object_id)) return;
    host_.apply_values();
}

// The edit flag changes nothing but the title.
void DiagramValuePage::open_setup(bool logic, bool edit) {
    if (logic) {
        zovObjIniLoEntryDialog dialog(host_.setup_parent,
                                      wxGetTranslation(edit ? "Edit Logic Diagram Entry" : "Ini Logic Diagram Entry"),
                                      host_.doc);
        dialog.ShowModal();
    } else {
        zovObjIniEntryDialog dialog(host_.setup_parent, wxGetTranslation(edit ? "Edit Diagram Entry" : "Ini Diagram Entry"),
                                    host_.doc);
        dialog.ShowModal();
    }
}

}  // namespace zov
