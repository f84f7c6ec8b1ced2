#include "pages/ElementPages.h"

#include <wx/sizer.h>

#include "document/Documents.h"
#include "editor/EditDrawWin.h"
#include "editor/EditorObjects.h"
#include "pages/WiInfoPanel.h"

namespace zov {

namespace {

const wxColour kPanelGrey(191, 191, 191);

AppData& doc_A() { return *editor_objects().documents()->A; }

void redraw() {
    if (EditDrawWin* d = editor_objects().edit_drawing()) d->redraw_all();
}

}  // namespace

int page_current_index(int current, int count, int capacity) {
    if (count <= 0) return current < 0 ? 0 : current;
    if (current < 1 || current > count || current > capacity) return 1;
    return current;
}

WinMenue::WinMenue(wxWindow* parent) : wxPanel(parent, wxID_ANY) {
    SetBackgroundColour(kPanelGrey);
    info_ = new WiInfoPanel(this);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(info_, 1, wxEXPAND | wxALL, 2);
    SetSizer(row);
}

void WinMenue::refresh_page() {
    AppData& a = doc_A();
    a.current_window = page_current_index(a.current_window, a.window_count, kMaxWindows);
    info_->refresh();  // ends with the redraw
}

KeyMenue::KeyMenue(wxWindow* parent) : wxPanel(parent, wxID_ANY) { SetBackgroundColour(kPanelGrey); }

void KeyMenue::refresh_page() {
    AppData& a = doc_A();
    a.current_key = page_current_index(a.current_key, a.key_count, kMaxKeys);
    redraw();
}

ObjMenue::ObjMenue(wxWindow* parent) : wxPanel(parent, wxID_ANY) { SetBackgroundColour(kPanelGrey); }

void ObjMenue::refresh_page() {
    AppData& a = doc_A();
    a.current_object = page_current_index(a.current_object, a.object_count, kMaxObjects);
    redraw();
}

GroupMenue::GroupMenue(wxWindow* parent) : wxPanel(parent, wxID_ANY) { SetBackgroundColour(kPanelGrey); }

void GroupMenue::refresh_page() { redraw(); }

}  // namespace zov
