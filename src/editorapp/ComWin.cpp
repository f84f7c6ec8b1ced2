/*
 * Builds the editor's main frame, passes requests from the drawing window and the undo store on to
 * the notebook's pages, and brings the editor down. The constructor works in a fixed order,
 * because the engine and some pages take pointers to what was made before them. A page change, by
 * click or through show_page, arrives in on_page_changed, which records the page in document A
 * before it refreshes the page or starts the run. Quitting and closing both meet in end_editor,
 * where ending_ lets the teardown happen once. What the frame lends to the shared EditorObjects
 * home is taken back in the destructor.
 */
#include "editorapp/ComWin.h"

#include <wx/intl.h>
#include <wx/sizer.h>

#include "commands/ActMenue.h"
#include "commands/CommandPages.h"
#include "commands/GraphViews.h"
#include "commands/ListComWin.h"
#include "dialogs/ObjScaleEntryDialog.h"
#include "document/Documents.h"
#include "document/EditorSettings.h"
#include "editor/EditorObjects.h"
#include "editorapp/MainMenue.h"
#include "engine/ModalEnd.h"
#include "engine/StartRules.h"
#include "engine/TestMenue.h"
#include "engine/TestPaMenue.h"
#include "engine/link/ComMem.h"
#include "pages/ElementPages.h"
#include "pages/GroupMenue.h"
#include "pages/SysMenue.h"
#include "ZovClasses/zovWidgets.h"

namespace zov {

ComWin::ComWin(const wxString& title)
    : wxFrame(nullptr, wxID_ANY, title, wxDefaultPosition, wxSize(250, 150), wxDEFAULT_FRAME_STYLE, "frame") {
    EditorObjects& o = editor_objects();
    // Set before the children are made, since a wxWidgets child takes over its parent's font at
    // creation.
    if (o.settings() && o.settings()->tool_font.IsOk()) SetFont(o.settings()->tool_font);

    auto* panel = new zovPanel(this, wxTAB_TRAVERSAL);
    notebook_ = new wxNotebook(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "notebook");
    // Has to exist before create_engine, which gets a reference to it. The frame owns it, so it
    // goes with the frame although the engine does not.
    host_ = std::make_unique<EditorRunHost>(this, notebook_, this);

    main_page_ = new MainMenue(notebook_);
    o.files = main_page_->command_panel();
    o.labels = main_page_->info_panel();
    // The drawing window does not exist yet: the engine gets it when the start-up makes it.
    engine_ = &o.create_engine(*host_, *main_page_->command_panel());
    test_page_ = new TestPaMenue(notebook_);
    window_page_ = new WinMenue(notebook_);
    key_page_ = new KeyMenue(notebook_);
    object_page_ = new ObjMenue(notebook_);
    group_page_ = new GroupMenue(notebook_);
    // The group page works with the three element pages, so they must have been created by now.
    group_page_->set_element_pages(window_page_, key_page_, object_page_);
    const EditorSettings* settings = o.editor_settings();
    const SettingsRect none;
    command_page_ = new ComMenue(notebook_, settings ? settings->command_graph_rect : none);
    action_page_ = new ActMenue(notebook_, settings ? settings->action_graph_rect : none);
    action_page_->set_graph_maker(make_action_graph);
    command_page_->set_graph_maker(make_command_graph);
    command_page_->set_listing_maker(make_command_listing);
    system_page_ = new SysMenue(notebook_);

    // The position in this array is the page's number. It has to agree with the values of
    // EditorPage and with kEditorPageLabels, because show_page and on_page_changed cast between
    // the two: index 0 is the main page, index 1 the test page.
    wxWindow* pages[] = {main_page_,   test_page_,    window_page_, key_page_,   object_page_,
                         group_page_,  command_page_, action_page_, system_page_};
    for (std::size_t i = 0; i < std::size(pages); ++i)
        notebook_->AddPage(pages[i], wxString(kEditorPageLabels[i].data(), kEditorPageLabels[i].size()), false);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(notebook_, 1, wxEXPAND | wxALL, 5);
    panel->SetSizer(sizer);

    // The button sits deep inside the main page. Its event climbs through the parent windows up to
    // this frame, so the identifier is the only link between the two.
    Bind(wxEVT_BUTTON, &ComWin::on_quit, this, wxID_EXIT);
    // Bound after the pages were added, so that a selection made while the notebook fills does not
    // run on_page_changed on a half-built frame.
    notebook_->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &ComWin::on_page_changed, this, notebook_->GetId());
    Bind(wxEVT_CLOSE_WINDOW, &ComWin::on_close, this);
    if (UndoStore* undo = o.undo()) undo->set_page_selection(this);
}

ComWin::~ComWin() {
    // The engine stays with the home; what it reached through this frame goes.
    EditorObjects& o = editor_objects();
    // The engine was created on host_, which is destroyed right after this body, so no cycle may
    // run by then. end_editor stops the timer too; this covers a frame that goes without it.
    engine_->stop_cycle_timer();
    o.files = nullptr;
    o.labels = nullptr;
    if (UndoStore* undo = o.undo()) undo->set_page_selection(nullptr);
}

void ComWin::show_page(EditorPage page) {
    const int n = static_cast<int>(page);
    // A number outside the notebook or the page already shown is ignored; with nine pages, 0 to 8
    // pass. SetSelection is used and not ChangeSelection, which would send no event.
    if (n >= 0 && static_cast<std::size_t>(n) < notebook_->GetPageCount() && notebook_->GetSelection() != n)
        notebook_->SetSelection(n);  // runs on_page_changed
}

void ComWin::refresh_page(EditorPage page) {
    // The command and action pages get false here and true when on_page_changed has just brought
    // them up. Pages not listed have nothing to refresh.
    switch (page) {
        case EditorPage::Win: window_page_->refresh_page(); break;
        case EditorPage::Key: key_page_->refresh_page(); break;
        case EditorPage::Obj: object_page_->refresh_page(); break;
        case EditorPage::Grp: group_page_->refresh_page(); break;
        case EditorPage::Com: command_page_->refresh_page(false); break;
        case EditorPage::Act: action_page_->refresh_page(false); break;
        default: break;
    }
}

void ComWin::select_command_of_key() { command_page_->select_command_of_key(); }

void ComWin::select_action_of_key() { action_page_->select_action_of_key(); }

// Undo and redo as every page's buttons run them; the pages' other popup handlers (copy, paste, delete,
// references, the detail view and the group operations) are connected here as the pages provide them.
// The popup entry's identifier of an element page's operation; 0 for one those pages do not serve.
static int element_popup_id(PageOperation operation) {
    // The numbers go to run_popup_entry and must stay equal to the identifiers the element pages
    // use. An operation without a case gives 0, passes over those pages in run_page_operation and
    // ends without effect.
    switch (operation) {
        case PageOperation::Copy: return 2023;
        case PageOperation::Paste: return 2025;
        case PageOperation::Delete: return 2026;
        case PageOperation::Undo: return 2027;
        case PageOperation::Redo: return 2028;
        case PageOperation::SetReference: return 2047;
        case PageOperation::RefFieldColour: return 2048;
        case PageOperation::RefTextColour: return 2049;
        case PageOperation::RefX: return 2050;
        case PageOperation::RefY: return 2051;
        case PageOperation::RefWidth: return 2052;
        case PageOperation::RefHeight: return 2053;
        case PageOperation::RefMode: return 2054;
        case PageOperation::RefLayer: return 2055;
        default: return 0;
    }
}

void ComWin::run_page_operation(EditorPage page, PageOperation operation) {
    // The pages' handlers want an event; an empty one lets them be called directly, as if a button
    // had been pressed.
    wxCommandEvent unused;
    // Served by the window page whatever page was passed in, hence tested before the page is
    // looked at.
    if (operation == PageOperation::DetailView) {
        if (window_page_) window_page_->show_detail_view();
        return;
    }
    // Both pages are finished inside this block: an operation they do not serve is dropped and
    // never reaches the undo store below.
    if (page == EditorPage::Com || page == EditorPage::Act) {
        const bool com = page == EditorPage::Com;
        if (operation == PageOperation::Undo) com ? command_page_->on_undo(unused) : action_page_->on_undo(unused);
        if (operation == PageOperation::Redo) com ? command_page_->on_redo(unused) : action_page_->on_redo(unused);
        if (com && operation == PageOperation::Copy) command_page_->on_copy(unused);
        if (com && operation == PageOperation::Paste) command_page_->on_paste(unused);
        if (com && operation == PageOperation::Delete) command_page_->on_delete_command(unused);
        if (!com && operation == PageOperation::Copy) action_page_->on_copy(unused);
        if (!com && operation == PageOperation::Paste) action_page_->on_paste(unused);
        if (!com && operation == PageOperation::Delete) action_page_->on_delete_action(unused);
        return;
    }
    // Copy on the key page, for example, becomes 2023 and runs as that page's popup entry. Undo
    // and redo of the element pages go the same way, as 2027 and 2028.
    const int id = element_popup_id(operation);
    if (id != 0 && page == EditorPage::Win && window_page_) {
        window_page_->run_popup_entry(id);
        return;
    }
    if (id != 0 && page == EditorPage::Key && key_page_) {
        key_page_->run_popup_entry(id);
        return;
    }
    if (id != 0 && page == EditorPage::Obj && object_page_) {
        object_page_->run_popup_entry(id);
        return;
    }
    // Operations the group page does not list, such as Copy, leave the switch and are dropped by
    // the last one below.
    if (page == EditorPage::Grp && group_page_) {
        switch (operation) {
            case PageOperation::CopyGroup: group_page_->on_copy_group(unused); return;
            case PageOperation::PasteGroupHere: group_page_->on_paste_group_here(unused); return;
            case PageOperation::DeleteGroup: group_page_->on_delete_group(unused); return;
            case PageOperation::Undo: group_page_->on_undo(unused); return;
            case PageOperation::Redo: group_page_->on_redo(unused); return;
            default: break;
        }
    }
    // Undo and redo for a page without handlers of its own, such as the main page. The page is
    // refreshed only if the store really carried out a step.
    UndoStore* undo = editor_objects().undo();
    if (!undo) return;
    switch (operation) {
        case PageOperation::Undo: undo->undo(); break;
        case PageOperation::Redo: undo->redo(); break;
        default: return;
    }
    if (undo->step_carried_out()) refresh_page(page);
}

void ComWin::on_page_changed(wxBookCtrlEvent& event) {
    EditorObjects& o = editor_objects();
    AppData& a = *o.documents()->A;
    // The old selection is -1 (wxNOT_FOUND) when no page was selected before, and is stored like
    // that. All page state is set before redraw_all, so that the drawing is made for the new page.
    a.previous_page = static_cast<EditorPage>(event.GetOldSelection());
    a.fix_selection = false;
    a.show_alternate = false;
    a.editor_page = static_cast<EditorPage>(event.GetSelection());
    EditDrawWin* drawing = o.edit_drawing();
    if (drawing) drawing->redraw_all();
    const int page = static_cast<int>(a.editor_page);
    // The system page comes after Act, so it stops here: it keeps the cursor as it was and gets no
    // refresh.
    if (page < 0 || page > static_cast<int>(EditorPage::Act)) return;
    if (drawing) drawing->set_stock_cursor(page == 1 ? wxCURSOR_HAND : wxCURSOR_CROSS);
    switch (a.editor_page) {
        case EditorPage::Main: main_page_->raster_panel()->update_align_mask(); break;
        case EditorPage::Test:
            // Any selection of the test page starts the run. MyApp::OnInit relies on this for a
            // test start and only selects page 1.
            engine_->start_run();
            // Escape must reach the drawing window: on GTK a frame gets no keys without the focus, and
            // the frame that had it is hidden now.
            if (drawing) drawing->SetFocus();
            break;
        case EditorPage::Win: window_page_->refresh_page(); break;
        case EditorPage::Key: key_page_->refresh_page(); break;
        case EditorPage::Obj:
            object_page_->refresh_page();
            // The scale dialog is opened only from this page's instruments: built once the page shows,
            // its first opening costs what a later one does.
            CallAfter([this] {
                // This runs later, from the event loop. Between Destroy and the real deletion the
                // frame can still receive it, and then no dialog may be prepared.
                if (!ending_) zovObjScaleEntryDialog::prepare(object_page_, editor_objects().documents()->A.get());
            });
            break;
        case EditorPage::Grp: group_page_->refresh_page(); break;
        case EditorPage::Com:
            a.show_selection = true;
            command_page_->refresh_page(true);
            break;
        case EditorPage::Act:
            a.show_selection = true;
            action_page_->refresh_page(true);
            break;
        default: break;
    }
}

SettingsRect ComWin::system_text_rect() const { return settings_rect_of(system_page_->view_rect); }

void ComWin::on_quit(wxCommandEvent& /*event*/) {
    // Keeps a second press from writing the configuration again. It is written before end_editor
    // because the writer reads the geometry of both frames.
    if (ending_) return;
    if (write_configuration_) write_configuration_();
    end_editor();
}

// The event is not skipped, so the toolkit's own handler cannot destroy the frame while end_editor
// still waits for a dialog.
void ComWin::on_close(wxCloseEvent& /*event*/) { end_editor(); }

void ComWin::end_editor() {
    if (ending_) return;
    // The frames go only with no modal dialog left on the stack: its parent must not vanish under it.
    if (modal_dialog_open()) {
        // ending_ is still false here, so the postponed call gets past the first test and does the
        // work. Should several be waiting, the first one ends the editor and the others return at
        // once.
        end_after_modal_dialogs([this] { end_editor(); });
        return;
    }
    // Set before the teardown, so that a call coming back from one of the steps below returns at
    // once.
    ending_ = true;
    EditorObjects& o = editor_objects();
    engine_->stop_cycle_timer();
    // The engine outlives both frames and must let go of the drawing window before that is
    // destroyed.
    engine_->attach_drawing(nullptr);
    if (ComMem* link = o.link()) {
        // The bit is given back before detach, while the block is still attached, and atomically,
        // since other processes change their own bits in the same mask.
        const std::int32_t n = o.documents()->A->process_number;
        // Only the number this editor claimed; 0 is nobody's to give back.
        if (n > 0 && !link->detached()) atomic_clear_bits(link->block()->processMask, process_bit(n));
        link->detach();  // once; the owner removes the block
    }
    if (EditDrawWin* drawing = o.edit_drawing()) {
        // Cut first, so that the drawing window cannot call end_editor on this frame while it
        // goes.
        drawing->set_end(nullptr);
        drawing->Destroy();
    }
    // For a top-level window wxWidgets delays the deletion, so the handler that led here still
    // returns into a living frame.
    Destroy();
}

}  // namespace zov
