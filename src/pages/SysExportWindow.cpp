// The system page's export window: the page's two export buttons build it here, and the page sizes,
// places and shows it.
#include "pages/SysAppDataCopy.h"
#include "pages/SysMenue.h"

namespace zov {

wxFrame* make_export_window(wxWindow* parent, const wxString& title, bool binary) {
    return build_export_window(parent, title, binary);
}

}  // namespace zov
