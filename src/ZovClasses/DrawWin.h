// The drawing window both programs share: the back buffer every painter draws into, the paint handler
// that only copies it, the full redraw, the single elements the run engine draws, the screen modes
// with the scaling of all elements, the clipboard copies and the crosshair.
//
// The editor and the runtime differ here only in the look of the full redraw: the editor adds its
// marks (selection, group frame, crosshair) and the raster points. Their mouse, key, close and popup
// handling sits in their own builds on top of this class.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include "ZovClasses/DrawWinRules.h"
#include "ZovClasses/DrawnPlaces.h"
#include "document/Documents.h"
#include "ZovClasses/RunDrawSink.h"
#include "ZovClasses/UnchangedElements.h"

namespace zov {

class KeyPick;
struct MovedFlags;
class NxWindow;
class Obj;
struct RuntimeSettings;
struct SharedBlock;

// Which program's full redraw: the runtime draws the application only, the editor adds its marks.
enum class DrawLook { Runtime, Editor };

// Where the clipboard copies go; the system clipboard in the programs, a recorder in tests.
class BitmapClipboard {
public:
    virtual ~BitmapClipboard() = default;
    // Opens the clipboard, gives it the bitmap and closes it; false when it could not be opened.
    virtual bool put_bitmap(const wxBitmap& bitmap) = 0;
};

class SystemClipboard final : public BitmapClipboard {
public:
    bool put_bitmap(const wxBitmap& bitmap) override;
};

// What the two programs hand the drawing window at construction.
struct DrawWinSetup {
    wxString title = "DrawWindow";
    DrawLook look = DrawLook::Runtime;
    DocumentSet* documents = nullptr;        // required
    const RuntimeSettings* settings = nullptr;  // required: the painters' fonts
    SharedBlock* block = nullptr;            // may be null: data keys and objects then show no variables
    wxSize buffer_size{1000, 1000};          // the editor passes the application size of document A
    long style = wxDEFAULT_FRAME_STYLE;      // final from the start: GTK ignores a later style change
};

class DrawWin : public wxFrame, public RunDrawSink {
public:
    // The largest side of a back buffer; a larger application size from a file is drawn cut off
    // rather than asking for gigabytes.
    static constexpr int kMaxBufferSide = 8192;

    // Throws std::invalid_argument when documents or settings are missing.
    explicit DrawWin(const DrawWinSetup& setup);
    ~DrawWin() override;

    // ---- what the run engine draws through ----
    void begin_pass() override;
    void end_pass() override;
    void draw_window(const WindowRecord& window) override;
    void draw_object(const ObjectRecord& object) override;
    void draw_key(const KeyRecord& key, bool rotate, int angle, int dx, int dy) override;
    void terminal_put_char(char c, int terminal) override;
    PixelSize terminal_char_size(int point_size) override;

    // Windows, objects and keys of the current document by pass and layer, then the editor's marks
    // and raster (editor look only), then a repaint.
    void redraw_all() override;
    // Stores the size as document A's application size and draws into a new buffer of that size.
    void resize_buffer(int width, int height) override;
    void set_client_size(int width, int height) override;
    void set_title(const wxString& title) override;
    // The rectangles the single elements covered since the last request are repainted at once; after a
    // full redraw, the whole window.
    void request_repaint() override;

    ScreenMode screen_mode() const override { return screen_mode_; }
    PixelSize display_size() const override;
    void set_scale(float fx, float fy) override;
    void scale_elements(float fx, float fy) override;
    ScreenRect frame_rect() const override;
    ScreenPoint down_point() const override { return down_point_; }
    void close_window(bool force) override;

    // resize_buffer unless document A is on the test page.
    void resize_buffer_when_editing(int width, int height);
    // Two black lines through the point across the whole buffer.
    void draw_crosshair(int x, int y);

    // ---- the main popup's entries ----
    void set_full_screen();
    void set_full_screen_scaled();
    void set_normal_screen();
    // True when a bitmap went to the clipboard.
    bool copy_graphics_to_clipboard();
    bool copy_window_to_clipboard();
    bool copy_object_to_clipboard();
    // The part of the buffer in the rectangle, cut to the buffer; nothing for an empty part.
    bool copy_area_to_clipboard(PixRect area);

    // ---- state ----
    const wxBitmap& back_buffer() const;
    // What the single elements drawn since the last repaint request covered, cut to the buffer, in
    // rectangles joined where little lies between them; empty after a full redraw, which repaints the
    // whole window anyway.
    std::vector<wxRect> drawn_rects() const;
    // What the last redraw_all drew: the whole buffer, the area a drag step changed, or nothing when
    // nothing had moved.
    const wxRect& last_redraw_area() const { return last_redraw_area_; }
    DrawLook look() const { return look_; }
    float scale_x() const { return scale_x_; }
    float scale_y() const { return scale_y_; }
    KeyPick& key_painter() { return *key_painter_; }
    NxWindow& window_painter() { return *window_painter_; }
    Obj& object_painter() { return *object_painter_; }
    DocumentSet& documents() const { return documents_; }

    // The editor's group rubber band (Ctrl held on the group page): only the red group frame is marked.
    void set_group_rubber_band(bool on) { group_rubber_band_ = on; }
    bool group_rubber_band() const { return group_rubber_band_; }

    // The theme's font and colours, looked up once: every paint context takes them from the window,
    // and the theme's answer costs more than the copy the paint handler makes.
    wxVisualAttributes GetDefaultAttributes() const override;

    // Tests give a recorder; nullptr goes back to the system clipboard.
    void set_clipboard(BitmapClipboard* clipboard) { clipboard_ = clipboard ? clipboard : &system_clipboard_; }

protected:
    // The builds' mouse handlers keep the last left press here.
    void set_down_point(ScreenPoint p) { down_point_ = p; }
    // While one lives, redraw_all draws again only where elements moved or were resized and where the
    // editor's marks changed since the last redraw, in the same order and clipped there, so that the
    // buffer comes out as a full redraw's: a drag step changes nothing else. Anything it cannot tell
    // apart (another document, page, selection, size) still gets the full redraw.
    class MovesOnly {
    public:
        explicit MovesOnly(DrawWin& w) : w_(w) { w_.moves_only_ = true; }
        ~MovesOnly() { w_.moves_only_ = false; }
        MovesOnly(const MovesOnly&) = delete;
        MovesOnly& operator=(const MovesOnly&) = delete;

    private:
        DrawWin& w_;
    };

    void on_paint(wxPaintEvent& event);

private:
    AppData& current() const { return *documents_.current; }
    AppData& A() const { return *documents_.A; }

    // The context single elements draw with: the pass's, or one of their own outside a pass.
    wxDC& element_dc();
    // Gives the buffer back before anything else draws into it or shows it.
    void release_element_dc() const;
    // Before an element: its bounding box starts empty.
    void element_start(wxDC& dc);
    // After an element: its place joined with what the painter reached goes to the next repaint. With
    // inputs, it is remembered as unchanged while nothing covers it, when everything it touched lay
    // inside `filled` (painted over opaquely first). Outside a pass the context goes.
    void element_done(wxDC& dc, const wxRect& place, const UnchangedElements::Inputs& inputs = {},
                      const wxRect& filled = {});
    // The inputs that decide a key's or an object's pixels; empty when they cannot be told (pictures
    // from files, no opaque fill of its whole rectangle, a drag, a diagram).
    // A key's go into `to` (emptied when they cannot be told), from the text it shows.
    void key_inputs(const KeyRecord& key, const std::string& shown, UnchangedElements::Inputs& to) const;
    UnchangedElements::Inputs object_inputs(const ObjectRecord& object, std::optional<std::int32_t> value) const;
    void clear_buffer();
    // Every element in order, each one's rectangle and reach kept for the redraw of moves; with an area
    // only those that moved or reached into it.
    void draw_elements(wxDC& dc, const wxRect* area = nullptr, const MovedFlags* moved = nullptr);
    // The editor's marks when shown, with what they reached kept.
    void draw_marks(wxDC& dc);
    // What the drawing depends on besides the elements' rectangles.
    DrawnScene scene() const;
    // Only where something moved (see set_redraw_moves_only); false when a full redraw is due instead.
    bool redraw_moves();
    // The elements that reached into area (or moved), the marks and the raster, clipped to area.
    void draw_area(wxDC& dc, const wxRect& area, const MovedFlags& moved);
    void draw_editor_marks(wxDC& dc);
    void draw_group_marks(wxDC& dc);
    // Points in area only, when one is given.
    void draw_raster(wxDC& dc, const wxRect* area = nullptr);
    void draw_crosshair(wxDC& dc, int x, int y);
    void show_full_screen();

    DocumentSet& documents_;
    const RuntimeSettings& settings_;
    DrawLook look_;

    float scale_x_ = 1.0f;
    float scale_y_ = 1.0f;
    ScreenMode screen_mode_ = ScreenMode::Normal;
    std::unique_ptr<KeyPick> key_painter_;
    std::unique_ptr<NxWindow> window_painter_;
    std::unique_ptr<Obj> object_painter_;
    wxBitmap buffer_;
    mutable std::unique_ptr<wxMemoryDC> element_dc_;
    int passes_ = 0;
    std::vector<PixRect> drawn_;
    UnchangedElements unchanged_;
    UnchangedElements::Inputs key_inputs_;  // kept for its storage
    SharedBlock* block_;
    bool whole_drawn_ = false;  // a full redraw asked for the whole window since the last request
    DrawnPlaces places_;        // where the last redraw drew what, while the buffer shows just that
    bool moves_only_ = false;
    wxRect last_redraw_area_;

    mutable std::optional<wxVisualAttributes> default_attributes_;
    ElementGeometryStore saved_geometry_;
    ScreenPoint down_point_;
    bool group_rubber_band_ = false;
    SystemClipboard system_clipboard_;
    BitmapClipboard* clipboard_ = &system_clipboard_;
};

}  // namespace zov
