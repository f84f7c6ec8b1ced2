// The fixture the window, key and object properties panel tests share: the editor fixture's document,
// drawing window and undo store, the drawing window's preview as the editor has it, one panel built on
// them with the page's refresh (an element made current, then the panel), the ways a user reaches the
// panel's controls (Enter in a field, a button press, a box ticked) and the table of typed number
// fields every panel has.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

#include <wx/checkbox.h>

#include "editor/PreviewFields.h"
#include "editor/harness/EditorFixture.h"
#include "pages/ElementPages.h"

namespace zov::test {

template <class T>
bool same_bytes(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The drawing window's preview: the field the edit context names written into the current element
// (write_preview_value and write_preview_text, the editor's rule), then a redraw of the shared core.
struct DocumentPreview : EditPreview {
    AppData& doc;
    DrawWin& drawing;
    DocumentPreview(AppData& d, DrawWin& w) : doc(d), drawing(w) {}
    void preview_value(std::int32_t v) override {
        write_preview_value(doc, doc.edit_context, v);
        drawing.redraw_all();
    }
    void preview_text(const wxString& text, std::uint32_t mode) override {
        write_preview_text(doc, doc.edit_context, text, mode);
        drawing.redraw_all();
    }
};

template <class Panel>
struct InfoPanelFixture : EditorFixture {
    using Record = std::remove_reference_t<decltype(std::declval<Panel&>().before_image())>;
    using Traits = ElementTraits<Record>;
    using Property = typename Panel::Property;

    std::unique_ptr<DocumentPreview> preview;
    Panel* panel = nullptr;
    int page_refreshes = 0;

    // Once the test has loaded its application and chosen the current element: the preview, then the
    // panel on the fixture's document, undo store, drawing window and file chooser.
    void make_panel() {
        preview = std::make_unique<DocumentPreview>(A(), *drawing);
        install_edit_preview(preview.get());
        PanelServices s;
        s.doc = &A();
        s.undo = undo.get();
        s.redraw = [this] { drawing->redraw_all(); };
        s.chooser = &files;
        s.prompt = &prompts;
        panel = new Panel(page, std::move(s));
        // The page's refresh: an element made current, then the panel.
        panel->set_page_refresh([this] {
            ++page_refreshes;
            std::int32_t& current = Traits::current(A());
            current = page_current_index(current, Traits::count(A()), Traits::limit);
            panel->refresh();
        });
        page->Layout();
    }
    void TearDown() override {
        install_edit_preview(nullptr);
        EditorFixture::TearDown();
    }

    Record& element(int i) { return Traits::rows(A())[static_cast<std::size_t>(i)]; }

    void enter(wxTextCtrl* field, const wxString& text) {
        field->ChangeValue(text);
        wxCommandEvent e(wxEVT_TEXT_ENTER, field->GetId());
        e.SetEventObject(field);
        e.SetString(text);
        field->GetEventHandler()->ProcessEvent(e);
    }
    void press(Property p) {
        wxButton* b = panel->button(p);
        wxCommandEvent e(wxEVT_BUTTON, b->GetId());
        e.SetEventObject(b);
        b->GetEventHandler()->ProcessEvent(e);
    }
    void tick(wxCheckBox* box, bool on) {
        box->SetValue(on);
        wxCommandEvent e(wxEVT_CHECKBOX, box->GetId());
        e.SetEventObject(box);
        e.SetInt(on);
        box->GetEventHandler()->ProcessEvent(e);
    }

    // A number typed into a field at raster 5 with the row's snap mask, and what element i then holds.
    struct TypedRow {
        const char* what;
        wxTextCtrl* (Panel::*field)() const;
        std::int32_t snap_mask;
        const char* typed;
        std::int32_t Record::*target;
        std::int32_t expected;
    };
    // Each row: the value stored, one undo step, the field showing the stored number; its undo gives
    // back every byte of the element.
    template <std::size_t N>
    void expect_typed_rows(const TypedRow (&rows)[N], int i) {
        for (const TypedRow& r : rows) {
            SCOPED_TRACE(r.what);
            A().raster_size = 5;
            A().snap_mask = r.snap_mask;
            const Record before = element(i);
            const std::int32_t depth = undo->undo_steps();
            enter((panel->*r.field)(), r.typed);
            EXPECT_EQ(element(i).*r.target, r.expected);
            EXPECT_EQ(undo->undo_steps(), depth + 1);
            EXPECT_EQ((panel->*r.field)()->GetValue(), wxString::Format("%d", r.expected));
            undo->undo();
            EXPECT_TRUE(same_bytes(element(i), before));
        }
    }
};

}  // namespace zov::test
