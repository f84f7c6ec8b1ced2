// The window page's side of the window detail view: opening and closing it, filling it on every page
// refresh, its buttons on the properties panel's openers and its colour pickers.
#include <wx/utils.h>

#include "document/Documents.h"
#include "editor/ColourWx.h"
#include "editor/EditorObjects.h"
#include "pages/ElementPages.h"
#include "pages/WinDetailView.h"
#include "pages/WindowDetailModel.h"

namespace zov {

namespace {

AppData& doc_A() { return *editor_objects().documents()->A; }

}  // namespace

void WinMenue::show_detail_view() {
    if (detail_view_open_) {
        close_detail_view();
        return;
    }
    detail_view_ = new WinDetailView(this, wxGetMousePosition());
    detail_view_->Show();
    detail_view_open_ = true;

    using B = WinDetailView::Button;
    const std::pair<B, void (WiInfoPanel::*)()> openers[] = {
        {B::Name, &WiInfoPanel::on_set_name},         {B::X, &WiInfoPanel::on_set_x},
        {B::Y, &WiInfoPanel::on_set_y},               {B::Width, &WiInfoPanel::on_set_width},
        {B::Height, &WiInfoPanel::on_set_height},     {B::Group, &WiInfoPanel::on_set_group},
        {B::Layer, &WiInfoPanel::on_set_layer},       {B::TextZoom, &WiInfoPanel::on_set_text_zoom},
        {B::Fifo, &WiInfoPanel::on_set_fifo},
    };
    for (const auto& [b, handler] : openers)
        detail_view_->button(b)->Bind(wxEVT_BUTTON,
                                      [this, h = handler](wxCommandEvent&) { (info_panel()->*h)(); });
    detail_view_->field_colour_picker()->Bind(wxEVT_COLOURPICKER_CHANGED, &WinMenue::on_detail_colour_changed, this);
    detail_view_->text_colour_picker()->Bind(wxEVT_COLOURPICKER_CHANGED, &WinMenue::on_detail_colour_changed, this);
    // Window managers may offer a close although the frame asks for none: it must clear the flag too.
    detail_view_->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { close_detail_view(); });
    refresh_detail_view();
}

void WinMenue::close_detail_view() {
    detail_view_open_ = false;
    if (detail_view_) detail_view_->Destroy();
    detail_view_ = nullptr;
}

void WinMenue::refresh_detail_view() {
    if (!detail_view_open_ || !detail_view_) return;
    detail_view_->show_detail(window_detail(doc_A()));
}

void WinMenue::on_detail_colour_changed(wxColourPickerEvent& event) {
    AppData& a = doc_A();
    const WindowDetail shown = window_detail(a);
    // With no current window the pickers would recolour slot 0, the application area.
    if (!shown.editable || !detail_view_) return refresh_page();
    WindowRecord& w = a.windows[static_cast<std::size_t>(a.current_window)];
    before = w;
    a.pending_change = PendingChange::Modify;
    record_window_undo();
    const std::uint32_t word = colour_word(event.GetColour());
    if (event.GetId() == detail_view_->field_colour_picker()->GetId())
        w.field_colour = word;
    else
        w.text_colour = word;
    refresh_page();
}

}  // namespace zov
