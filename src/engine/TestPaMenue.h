// The editor's "test" page: an empty panel; selecting it starts a run.
#pragma once

#include <wx/panel.h>

namespace zov {

class TestPaMenue : public wxPanel {
public:
    explicit TestPaMenue(wxWindow* parent);
};

}  // namespace zov
