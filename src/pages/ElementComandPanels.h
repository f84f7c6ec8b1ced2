// The list panels of the window, key and object pages: the caption, "Commands" and the fourteen
// buttons of the list commands, enabled by the list's current index and count and by the undo store's
// depths. The handlers belong to the page, which binds the buttons by their identifiers.
#pragma once

#include <array>

#include <wx/panel.h>

#include "document/Codes.h"

class wxStaticText;
class zovButton;

namespace zov {

// The buttons in the panel's order.
enum class ListButton {
    MoveDown,
    MoveUp,
    Refresh,
    Delete,
    New,
    CopyPrevious,
    Insert,
    ToggleSelection,
    First,
    Last,
    Previous,
    Next,
    Undo,
    Redo,
};
inline constexpr int kListButtonCount = 14;

// What differs between the three panels' texts.
struct ListPanelTexts {
    const char* caption;     // "Window index", ...
    const char* new_label;   // "new window", ...
    const char* insert_label;
    const char* minus_label;  // "win -", ...
    const char* plus_label;
};

class ElementComandPanel : public wxPanel {
public:
    zovButton* button(ListButton b) const { return buttons_[static_cast<std::size_t>(b)]; }
    EditorPage kind() const { return kind_; }

    // Enables the buttons for document A's list of the panel's kind and the undo store's depths.
    void update_buttons();

protected:
    ElementComandPanel(wxWindow* parent, EditorPage kind, const ListPanelTexts& texts);

private:
    EditorPage kind_;
    std::array<zovButton*, kListButtonCount> buttons_{};
};

class WiComandPanel : public ElementComandPanel {
public:
    explicit WiComandPanel(wxWindow* parent);
};

class KeyComandPanel : public ElementComandPanel {
public:
    explicit KeyComandPanel(wxWindow* parent);
};

class ObjComandPanel : public ElementComandPanel {
public:
    explicit ObjComandPanel(wxWindow* parent);
};

}  // namespace zov
