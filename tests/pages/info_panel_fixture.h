// The fixture the window, key and object properties panel tests share: the editor fixture's document
// and undo store, the editor's own drawing window previewing the dialogs, one panel built on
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

#include <wx/button.h>
#include <wx/checkbox.h>

#include "document/EditorSettings.h"
#include "editor/EditDrawWin.h"
#include "editor/harness/EditorFixture.h"
#include "engine/link/ComMem.h"
#include "engine/shm_name.h"
#include "pages/ElementPages.h"

namespace zov::test {

template <class T>
bool same_bytes(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The editor's own drawing window in place of the fixture's, installed as the process's preview as
// the start-up installs it, so that dialogs preview through the editor's rule. Its link is a block of
// the test's own; block (may be null) is what data keys and objects show.
struct EditorDrawing {
    ShmName shm{"panel"};
    std::unique_ptr<ComMem> link;
    EditDrawWin* window = nullptr;

    EditDrawWin& replace(DrawWin*& drawing, DocumentSet& docs, SharedBlock* block = nullptr) {
        link = std::make_unique<ComMem>(shm.str());
        delete drawing;
        DrawWinSetup setup;
        setup.documents = &docs;
        setup.settings = &settings();
        setup.block = block;
        window = new EditDrawWin(setup, *link, settings());
        drawing = window;
        window->redraw_all();
        install_edit_preview(window);
        return *window;
    }
};

// Counts the previews that reach the editor's drawing window, which does the work.
struct CountingPreview : EditPreview {
    EditPreview& editor;
    int redraws = 0;
    explicit CountingPreview(EditPreview& e) : editor(e) {}
    void preview_value(std::int32_t v) override {
        ++redraws;
        editor.preview_value(v);
    }
    void preview_text(const wxString& text, std::uint32_t mode) override {
        ++redraws;
        editor.preview_text(text, mode);
    }
};

// A panel's services on a test's document, undo store, drawing window (taken at each redraw, so that a
// replaced window is the one drawn) and file chooser.
inline PanelServices panel_services(AppData& doc, UndoStore& undo, DrawWin*& drawing, FileChooser* chooser) {
    PanelServices s;
    s.doc = &doc;
    s.undo = &undo;
    s.redraw = [&drawing] { drawing->redraw_all(); };
    s.chooser = chooser;
    return s;
}

// A press of a button as the toolkit delivers it.
inline void press_button(wxButton* b) {
    wxCommandEvent e(wxEVT_BUTTON, b->GetId());
    e.SetEventObject(b);
    b->GetEventHandler()->ProcessEvent(e);
}

template <class Panel>
struct InfoPanelFixture : EditorFixture {
    using Record = std::remove_reference_t<decltype(std::declval<Panel&>().before_image())>;
    using Traits = ElementTraits<Record>;
    using Property = typename Panel::Property;

    EditorDrawing editor_drawing;
    Panel* panel = nullptr;
    int page_refreshes = 0;

    // Once the test has loaded its application and chosen the current element: the editor's drawing
    // window, then the panel on the fixture's document, undo store, drawing window and file chooser.
    void make_panel() {
        editor_drawing.replace(drawing, docs);
        PanelServices s = panel_services(A(), *undo, drawing, &files);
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
    void press(Property p) { press_button(panel->button(p)); }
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
