/*
 * Constructs an empty panel, which its parent window owns and deletes.
 */
#include "engine/TestPaMenue.h"

namespace zov {

TestPaMenue::TestPaMenue(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel") {}

}  // namespace zov
