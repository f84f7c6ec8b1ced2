// The widget classes: names, the grey, the tool font and the sizes they give themselves.
#include <gtest/gtest.h>

#include <memory>

#include <wx/frame.h>
#include <wx/sizer.h>

#include "ZovClasses/PaintCanvas.h"
#include "document/EditorSettings.h"
#include "ZovClasses/zovWidgets.h"

namespace zov {
namespace {

const wxColour kGrey(191, 191, 191);

// Gives each test a frame to put widgets in and registered settings to take the tool font from.
// Widgets are made with new and never deleted by the tests, since a wxWidgets window owns its
// children and the frame takes them along.
struct WidgetTest : ::testing::Test {
    wxFrame* frame = nullptr;
    EditorSettings settings{"/tmp"};
    void SetUp() override {
        // Set before the registration and before any widget exists. A bold 13 point serif font is
        // unlike a usual default, so a widget that ignored the settings would show it.
        settings.tool_font = wxFont(wxFontInfo(13).FaceName("DejaVu Serif").Bold());
        ASSERT_TRUE(register_settings(&settings));
        frame = new wxFrame(nullptr, wxID_ANY, "widgets");
    }
    void TearDown() override {
        frame->Destroy();
        register_settings(nullptr);
    }
    const wxFont& tool_font() const { return settings.tool_font; }
};

TEST_F(WidgetTest, PanelIsGreyInTheToolFont) {
    auto* panel = new zovPanel(frame, wxBORDER_SUNKEN | wxTAB_TRAVERSAL);
    EXPECT_EQ(panel->GetName(), "panel");
    EXPECT_EQ(panel->GetBackgroundColour(), kGrey);
    EXPECT_EQ(panel->GetFont(), tool_font());
    EXPECT_TRUE(panel->HasFlag(wxBORDER_SUNKEN));
    EXPECT_TRUE(panel->HasFlag(wxTAB_TRAVERSAL));
}

TEST_F(WidgetTest, ButtonAndTextControlTakeTheirSize) {
    auto* button = new zovButton(frame, "set", 77, 31, 2105);
    EXPECT_EQ(button->GetName(), "button");
    EXPECT_EQ(button->GetMinSize(), wxSize(77, 31));
    // The id reaches the frame's handler for it: the pages find their buttons so.
    int clicked = 0;
    // The handler sits on the frame and listens for id 2105 only. The event is sent to the button
    // and, being a command event, climbs to the parent; had the button lost its id, clicked would
    // stay 0.
    frame->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { ++clicked; }, 2105);
    wxCommandEvent press(wxEVT_BUTTON, button->GetId());
    press.SetEventObject(button);
    button->ProcessWindowEvent(press);
    EXPECT_EQ(clicked, 1);

    auto* text = new zovTextCtrl(frame, 120, 28, 2107, wxTE_READONLY);
    EXPECT_EQ(text->GetName(), "text");
    EXPECT_EQ(frame->FindWindow(2107), text);
    EXPECT_EQ(text->GetValue(), "");
    EXPECT_TRUE(text->HasFlag(wxTE_READONLY));
    EXPECT_EQ(text->GetMinSize(), wxSize(120, 28));
    EXPECT_EQ(text->GetSize(), wxSize(120, 28));
}

TEST_F(WidgetTest, TextPanelsSizeThemselvesByTheirText) {
    auto* text = new zovText(frame, "index", wxBORDER_NONE);
    EXPECT_EQ(text->GetName(), "panel");
    EXPECT_EQ(text->GetBackgroundColour(), kGrey);
    EXPECT_EQ(text->text()->GetName(), "staticText");
    EXPECT_EQ(text->text()->GetLabel(), "index");
    // The upper limit of the panel is the size of the text inside it.
    EXPECT_EQ(text->GetMaxSize(), text->text()->GetSize());
    EXPECT_NE(text->GetFont(), tool_font());  // the font is left alone

    auto* cell = new zovTextCell(frame, "a", 90, 24, wxBORDER_SIMPLE);
    EXPECT_EQ(cell->GetMinSize(), wxSize(90, 24));
    // A cell starts with its given minimum and no upper limit. Only set_label ties the maximum to
    // the text, as the checks after it show.
    EXPECT_EQ(cell->GetMaxSize(), wxDefaultSize);
    cell->set_label("a much longer label than before");
    EXPECT_EQ(cell->text()->GetLabel(), "a much longer label than before");
    EXPECT_EQ(cell->GetMaxSize(), cell->text()->GetSize());
    // The new label is wider than the 90 pixels the cell was given.
    EXPECT_GT(cell->GetMaxSize().x, 90);
}

TEST_F(WidgetTest, LabelHoldsItsTextInAnInnerPanel) {
    auto* label = new zovLabel(frame, "frame width", wxBORDER_NONE);
    EXPECT_EQ(label->GetName(), "panel");
    EXPECT_EQ(label->GetBackgroundColour(), kGrey);
    zovPanel* inner = label->inner();
    EXPECT_EQ(inner->GetParent(), label);
    EXPECT_EQ(label->text()->GetParent(), inner);
    EXPECT_EQ(label->text()->GetName(), "staticText");
    EXPECT_EQ(inner->GetMaxSize(), label->text()->GetSize());
    wxSizer* sizer = label->GetSizer();
    // The sizer and its item are used right after these checks, so a null one has to end the test
    // here.
    ASSERT_NE(sizer, nullptr);
    wxSizerItem* item = sizer->GetItem(inner);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetProportion(), 0);
    EXPECT_EQ(item->GetBorder(), 5);
    // Masked down to the four side flags, so the border of 5 must be on the left and nowhere else;
    // wxALL would fail.
    EXPECT_EQ(item->GetFlag() & (wxLEFT | wxRIGHT | wxTOP | wxBOTTOM), wxLEFT);
    EXPECT_TRUE(item->GetFlag() & wxALIGN_CENTER_VERTICAL);
}

}  // namespace
}  // namespace zov
