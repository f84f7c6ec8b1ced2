// The object's plain text zoom dialog: the window's zoom dialog under the object's name, with the same
// controls, ids, ranges and handlers. The object page edits an object's text zoom word with the key's
// zoom dialog (style bits and all); this one stays available beside it.
//
// Calling order: construct, set_zoom, ShowModal, and after wxID_OK get_zoom.
#pragma once

#include "dialogs/WinZoomDialog.h"

class zovObjZoomDialog : public zovWinZoomDialog {
public:
    zovObjZoomDialog(wxWindow* parent, const wxString& title) : zovWinZoomDialog(parent, title) {}
    ~zovObjZoomDialog() override = default;
};
