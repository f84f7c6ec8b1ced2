/*
 * Runs the list commands of the window, key and object pages on document A and keeps the two
 * halves of a page, list panel and properties panel, in step. Buttons and popup entries end in the
 * same handlers. A list command builds a short-lived ElementList over the editor's document, undo
 * store and settings, lets it do the work and then calls refresh_page, in several cases only when
 * the command reports success. Undo and redo go straight to the undo store instead.
 */
#include "pages/ElementPage.h"

#include <wx/sizer.h>

#include "document/Documents.h"
#include "editor/EditDrawWin.h"
#include "editor/EditorObjects.h"
#include "editor/ElementClipboard.h"
#include "editor/SystemTextClipboard.h"
#include "pages/KeyInfoPanel.h"
#include "pages/ObjInfoPanel.h"
#include "pages/WiInfoPanel.h"

namespace zov {

namespace {

// Looked up anew at each call, so the page holds no reference to the document itself. The
// documents must exist by then, as neither pointer is tested.
AppData& doc_A() { return *editor_objects().documents()->A; }

// The function-local static is made on first use and then shared by the three page kinds. It
// serves only while a page has no clipboard_ of its own.
TextClipboard& desktop_clipboard() {
    static SystemTextClipboard clipboard;
    return clipboard;
}

}  // namespace

template <class Record, class ListPanel, class InfoPanel>
ElementPage<Record, ListPanel, InfoPanel>::ElementPage(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxTAB_TRAVERSAL, "panel") {
    SetWindowStyle(wxBORDER_SUNKEN | wxTAB_TRAVERSAL);
    // The properties panel is created first although it stands on the right: wxWidgets tabs
    // through children in creation order, while the sizer decides their place. The proportions 1
    // and 2 give it twice the list panel's share of the width.
    info_ = new InfoPanel(this);
    list_ = new ListPanel(this);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(list_, 1, wxEXPAND | wxALL, 2);
    row->AddSpacer(5);
    row->Add(info_, 2, wxEXPAND | wxALL, 2);
    SetSizer(row);

    using Page = ElementPage<Record, ListPanel, InfoPanel>;
    // Only commands with the same event handler on each page are bound here. Delete, New, Insert
    // and the four navigation buttons get no binding in this constructor; their work is in
    // remove_current, add_new, insert_after and the go functions.
    bind(ListButton::MoveDown, &Page::on_move_down);
    bind(ListButton::MoveUp, &Page::on_move_up);
    bind(ListButton::Refresh, &Page::on_refresh);
    bind(ListButton::CopyPrevious, &Page::on_copy_previous);
    bind(ListButton::ToggleSelection, &Page::on_toggle_selection);
    bind(ListButton::Undo, &Page::on_undo);
    bind(ListButton::Redo, &Page::on_redo);
}

template <class Record, class ListPanel, class InfoPanel>
ElementList<Record> ElementPage<Record, ListPanel, InfoPanel>::list() {
    EditorObjects& o = editor_objects();
    // Made afresh for each command, so it cannot outlive a change of the editor's objects. It
    // needs an undo store and settings, and the page's before is handed to it for the undo image.
    return ElementList<Record>(*o.documents()->A, *o.undo(), *o.settings(), before);
}

template <class Record, class ListPanel, class InfoPanel>
void ElementPage<Record, ListPanel, InfoPanel>::refresh_page() {
    // Comes first because both panels read the current index: the buttons are enabled by it and
    // the fields show its record. info_->refresh() must not call the panel's page_refresh, which
    // would lead back here without end.
    list().settle_current();
    list_->update_buttons();
    info_->refresh();
    refresh_more();
}

template <class Record, class ListPanel, class InfoPanel>
void ElementPage<Record, ListPanel, InfoPanel>::record_undo() {
    list().record_undo();
}

template <class Record, class ListPanel, class InfoPanel>
void ElementPage<Record, ListPanel, InfoPanel>::remove_current() {
    // The refresh follows whatever the outcome, here and in insert_after and the go functions,
    // whose results are not tested.
    list().remove();
    refresh_page();
}

template <class Record, class ListPanel, class InfoPanel>
void ElementPage<Record, ListPanel, InfoPanel>::insert_after() {
    list().insert();
    refresh_page();
}

template <class Record, class ListPanel, class InfoPanel>
void ElementPage<Record, ListPanel, InfoPanel>::add_new() {
    // When nothing was added the page is left as it is, and text typed but not yet entered stays
    // in the fields.
    if (list().add_new()) refresh_page();
}

template <class Record, class ListPanel, class InfoPanel>
void ElementPage<Record, ListPanel, InfoPanel>::go_first() {
    list().first();
    refresh_page();
}

template <class Record, class ListPanel, class InfoPanel>
void ElementPage<Record, ListPanel, InfoPanel>::go_last() {
    list().last();
    refresh_page();
}

template <class Record, class ListPanel, class InfoPanel>
void ElementPage<Record, ListPanel, InfoPanel>::go_previous() {
    list().previous();
    refresh_page();
}

template <class Record, class ListPanel, class InfoPanel>
void ElementPage<Record, ListPanel, InfoPanel>::go_next() {
    list().next();
    refresh_page();
}

template <class Record, class ListPanel, class InfoPanel>
void ElementPage<Record, ListPanel, InfoPanel>::on_move_down(wxCommandEvent&) {
    // A move that was not made, reported by false, skips the refresh.
    if (list().move_down()) refresh_page();
}

template <class Record, class ListPanel, class InfoPanel>
void ElementPage<Record, ListPanel, InfoPanel>::on_move_up(wxCommandEvent&) {
    if (list().move_up()) refresh_page();
}

template <class Record, class ListPanel, class InfoPanel>
void ElementPage<Record, ListPanel, InfoPanel>::on_refresh(wxCommandEvent&) {
    refresh_page();
}

template <class Record, class ListPanel, class InfoPanel>
void ElementPage<Record, ListPanel, InfoPanel>::on_copy_previous(wxCommandEvent&) {
    if (list().copy_previous()) refresh_page();
}

template <class Record, class ListPanel, class InfoPanel>
void ElementPage<Record, ListPanel, InfoPanel>::on_toggle_selection(wxCommandEvent&) {
    // Only the drawing depends on this flag, so a redraw replaces the page refresh. While there is
    // no drawing window the flag changes and the redraw is skipped.
    toggle_selection(doc_A(), [] {
        if (EditDrawWin* d = editor_objects().edit_drawing()) d->redraw_all();
    });
}

template <class Record, class ListPanel, class InfoPanel>
void ElementPage<Record, ListPanel, InfoPanel>::on_undo(wxCommandEvent&) {
    UndoStore* undo = editor_objects().undo();
    if (!undo) return;
    undo->undo();
    // step_carried_out tells about the call just made, so it must be asked after undo(). With
    // nothing carried out the page stays untouched.
    if (undo->step_carried_out()) refresh_page();
}

template <class Record, class ListPanel, class InfoPanel>
void ElementPage<Record, ListPanel, InfoPanel>::on_redo(wxCommandEvent&) {
    UndoStore* undo = editor_objects().undo();
    if (!undo) return;
    undo->redo();
    if (undo->step_carried_out()) refresh_page();
}

template <class Record, class ListPanel, class InfoPanel>
void ElementPage<Record, ListPanel, InfoPanel>::on_copy(wxCommandEvent&) {
    ElementList<Record> l = list();
    // clipboard_ wins when set, which lets a caller keep the desktop's clipboard out of it.
    // Copying changes no element, so there is no refresh.
    copy_element(l, clipboard_ ? *clipboard_ : desktop_clipboard());
}

template <class Record, class ListPanel, class InfoPanel>
void ElementPage<Record, ListPanel, InfoPanel>::on_paste(wxCommandEvent&) {
    const AppData& a = doc_A();
    const EditDrawWin* d = editor_objects().edit_drawing();
    ElementList<Record> l = list();
    // The control key state and the last right-click position go along to the paste. Without a
    // drawing window the key counts as not held, because d is tested before it is asked.
    paste_element(l, clipboard_ ? *clipboard_ : desktop_clipboard(), d && d->ctrl_held(), a.right_click_x,
                  a.right_click_y);
    refresh_page();
}

template <class Record, class ListPanel, class InfoPanel>
void ElementPage<Record, ListPanel, InfoPanel>::on_set_reference(wxCommandEvent&) {
    // Only marks the reference for later commands and changes nothing the page shows, so there is
    // no refresh.
    list().set_reference();
}

template <class Record, class ListPanel, class InfoPanel>
void ElementPage<Record, ListPanel, InfoPanel>::reference(ReferenceCommand command) {
    // The one path of all the reference handlers below: each only picks its command, and the page
    // is refreshed only if the list applied it.
    if (list().apply_reference(command)) refresh_page();
}

template <class Record, class ListPanel, class InfoPanel>
void ElementPage<Record, ListPanel, InfoPanel>::on_ref_field_colour(wxCommandEvent&) {
    reference(ReferenceCommand::FieldColour);
}
template <class Record, class ListPanel, class InfoPanel>
void ElementPage<Record, ListPanel, InfoPanel>::on_ref_text_colour(wxCommandEvent&) {
    reference(ReferenceCommand::TextColour);
}
template <class Record, class ListPanel, class InfoPanel>
void ElementPage<Record, ListPanel, InfoPanel>::on_ref_x(wxCommandEvent&) {
    reference(ReferenceCommand::X);
}
template <class Record, class ListPanel, class InfoPanel>
void ElementPage<Record, ListPanel, InfoPanel>::on_ref_y(wxCommandEvent&) {
    reference(ReferenceCommand::Y);
}
template <class Record, class ListPanel, class InfoPanel>
void ElementPage<Record, ListPanel, InfoPanel>::on_ref_width(wxCommandEvent&) {
    reference(ReferenceCommand::Width);
}
template <class Record, class ListPanel, class InfoPanel>
void ElementPage<Record, ListPanel, InfoPanel>::on_ref_height(wxCommandEvent&) {
    reference(ReferenceCommand::Height);
}
template <class Record, class ListPanel, class InfoPanel>
void ElementPage<Record, ListPanel, InfoPanel>::on_ref_mode(wxCommandEvent&) {
    reference(ReferenceCommand::Mode);
}
template <class Record, class ListPanel, class InfoPanel>
void ElementPage<Record, ListPanel, InfoPanel>::on_ref_layer(wxCommandEvent&) {
    reference(ReferenceCommand::Layer);
}

template <class Record, class ListPanel, class InfoPanel>
bool ElementPage<Record, ListPanel, InfoPanel>::run_popup_entry(int id) {
    using Page = ElementPage<Record, ListPanel, InfoPanel>;
    struct Entry {
        int id;
        void (Page::*handler)(wxCommandEvent&);
    };
    // Matched by id, not by position, so the order is free but an id must not occur twice. Id 2050
    // finds on_ref_x, which calls reference with X.
    static constexpr Entry kEntries[] = {
        {2023, &Page::on_copy},          {2025, &Page::on_paste},           {2027, &Page::on_undo},
        {2028, &Page::on_redo},          {2047, &Page::on_set_reference},   {2048, &Page::on_ref_field_colour},
        {2049, &Page::on_ref_text_colour}, {2050, &Page::on_ref_x},         {2051, &Page::on_ref_y},
        {2052, &Page::on_ref_width},     {2053, &Page::on_ref_height},      {2054, &Page::on_ref_mode},
        {2055, &Page::on_ref_layer},
    };
    // Handled apart because remove_current takes no event and so does not fit the table's handler
    // type.
    if (id == 2026) {  // the page's delete handler
        remove_current();
        return true;
    }
    // The handlers take an event by signature but do not read it, so one made on the spot serves
    // them all.
    wxCommandEvent event(wxEVT_MENU, id);
    for (const Entry& e : kEntries)
        if (e.id == id) {
            (this->*e.handler)(event);
            return true;
        }
    // An id such as 2024 that matches nothing changes nothing, and the caller learns from false
    // that the entry was not handled.
    return false;
}

// The member definitions stand here and not in a header, so a page kind links only when its
// record, list panel and properties panel are instantiated together here.
template class ElementPage<WindowRecord, WiComandPanel, WiInfoPanel>;
template class ElementPage<KeyRecord, KeyComandPanel, KeyInfoPanel>;
template class ElementPage<ObjectRecord, ObjComandPanel, ObjInfoPanel>;

}  // namespace zov
