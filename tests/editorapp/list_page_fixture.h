// What the command page and the action page tests share: the editor with its drawing window on the
// fixture keys.ndat and the page under test with its button panel, a button press as the toolkit sends
// it, a fake graph (or listing) window that records where the page puts it, and the graph toggle's
// geometry round trip that both pages keep alike.
#pragma once

#include "editorapp/editor_fixture.h"

#include <array>

#include <wx/button.h>

#include "commands/ListPage.h"
#include "editor/harness/ModalAnswerer.h"

namespace zov::test {

template <class Page, class Panel, EditorPage kKind, Page* (ComWin::*kPageOf)() const>
struct ListPageFixture : EditorAppFixture {
    void SetUp() override {
        EditorAppFixture::SetUp();
        make_drawing();
        ASSERT_TRUE(files().load_file(wxString::FromUTF8((fixtures() / "editorapp/fixtures/keys.ndat").string())));
        page = (frame->*kPageOf)();
        buttons = page->command_panel();
        frame->Show();
        drawing->Show();
    }
    void TearDown() override {
        answerer().check_all_answered();
        EditorAppFixture::TearDown();
    }

    void show_page() { frame->notebook()->SetSelection(static_cast<int>(kKind)); }

    static void click(wxButton* b) {
        ASSERT_TRUE(b->IsEnabled()) << b->GetLabel();
        wxCommandEvent e(wxEVT_BUTTON, b->GetId());
        e.SetEventObject(b);
        b->ProcessWindowEvent(e);
    }

    // "graphic" makes a Fake; graph is the last one made, gone whether it was destroyed, title its title.
    template <class Fake>
    void fake_graphs(Fake*& graph, bool& gone, wxString& title) {
        page->set_graph_maker([&graph, &gone, &title](Page&, const wxString& t, bool& open, bool&) {
            open = true;
            title = t;
            gone = false;
            return graph = new Fake(&gone);
        });
    }

    // With the graph at (30, 40), all view 500 x 400, single view 200 x 100: "graphic" opens the single
    // view there, a refresh redraws it, closing stores its place and its size by mode, and the all view
    // opens in its own size.
    template <class Fake>
    void check_graph_toggle(Fake*& graph, const bool& gone, const wxString& title, const char* expected_title) {
        GraphPlace& g = page->graph_geometry();
        g = GraphPlace{30, 40, 500, 400, 200, 100};
        show_page();

        click(buttons->graphic);
        ASSERT_TRUE(page->graph_open());
        EXPECT_EQ(title, expected_title);
        EXPECT_EQ(graph->at, wxPoint(30, 40));
        EXPECT_EQ(graph->size, wxSize(200, 100));  // single view
        EXPECT_TRUE(graph->shown);
        const int updates = graph->updates;
        click(buttons->next);
        EXPECT_EQ(graph->updates, updates + 1);  // every refresh redraws an open graph

        graph->at = wxPoint(70, 80);
        graph->size = wxSize(250, 150);
        click(buttons->graphic);
        EXPECT_TRUE(gone);
        EXPECT_FALSE(page->graph_open());
        EXPECT_EQ((std::array{g.x, g.y, g.single_width, g.single_height, g.all_width, g.all_height}),
                  (std::array{70, 80, 250, 150, 500, 400}));

        page->view_all_flag() = true;
        click(buttons->graphic);
        EXPECT_EQ(graph->at, wxPoint(70, 80));
        EXPECT_EQ(graph->size, wxSize(500, 400));
        graph->size = wxSize(600, 420);
        click(buttons->graphic);
        EXPECT_EQ(g.all_width, 600);
        EXPECT_EQ(graph_rect_of(page->graph_place()).width, 600);  // what the editor stores at quit
    }

    Page* page = nullptr;
    Panel* buttons = nullptr;
};

// A graph or listing window that only records what the page does with it; the page's draw call is the
// test's own override and counts in updates.
template <class Window>
struct FakeFrame : Window {
    wxPoint at;
    wxSize size;
    bool shown = false;
    int updates = 0;
    bool* destroyed;
    explicit FakeFrame(bool* gone) : destroyed(gone) {}
    void move_to(int x, int y) override { at = wxPoint(x, y); }
    void set_frame_size(int w, int h) override { size = wxSize(w, h); }
    wxPoint frame_position() const override { return at; }
    wxSize frame_size() const override { return size; }
    void show() override { shown = true; }
    void destroy() override {
        *destroyed = true;
        delete this;
    }
};

}  // namespace zov::test
