// Reading and writing monochrome X bitmaps (XBM, the C-source picture format) through wxImage.
#pragma once

#include <wx/image.h>

// The toolkit's image machinery finds this handler by its bitmap type (wxBITMAP_TYPE_XBM), its
// extension "xbm" and by its class name, so the name follows the toolkit's handler naming.
class wxXBMHandler : public wxImageHandler {
public:
    wxXBMHandler();

    // Succeeds only with a complete picture; on failure the image is left as it was.
    bool LoadFile(wxImage* image, wxInputStream& stream, bool verbose = true, int index = -1) override;
    // Pixels darker than mid-grey become set (black) bits; false when the stream took less than offered.
    bool SaveFile(wxImage* image, wxOutputStream& stream, bool verbose = true) override;

protected:
    bool DoCanRead(wxInputStream& stream) override;

private:
    wxDECLARE_DYNAMIC_CLASS(wxXBMHandler);
};

namespace zov {

// Registers the toolkit's standard image handlers and the XBM handler; safe to call more than once.
// Both programs call it at start-up, before any picture is loaded.
void register_image_handlers();

}  // namespace zov
