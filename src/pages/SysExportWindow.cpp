// The system page's export window. The page's two export buttons come here; until the export window
// exists nothing opens.
#include "pages/SysMenue.h"

namespace zov {

wxFrame* make_export_window(wxWindow* /*parent*/, const wxString& /*title*/, bool /*binary*/) { return nullptr; }

}  // namespace zov
