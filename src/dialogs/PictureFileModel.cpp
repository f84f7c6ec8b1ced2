/*
 * Keeps a mode word and derives from it the state of the boxes, the visibility of the file buttons
 * and the preparation of the open-file dialog. Constant tables describe the boxes, so the window
 * and object dialogs run through the same code. set_text_mode and click change the word and end in
 * update_kind, which recomputes the rest and never alters the word. Two free functions convert
 * file names against a folder.
 */
#include "dialogs/PictureFileModel.h"

#include <array>

#include <wx/filename.h>

#include "document/ModeBits.h"

namespace zov {

namespace {

constexpr std::string_view kAllFiles = "|All files(*.*) |*.*";

// The wildcards as the dialogs store them, piece by piece.
constexpr std::string_view kBitmapWildcard =
    "Bitmap files (*.xbm;*.bmp;*.icon)|*.xbm;*.bmp;*.icon"
    "|All graphic files (*.xbm;*.xpm;*.png;*.jpg;*.gif;*.bmp)"
    "|*.xbm;*.xpm;*.png;*.jpg;*.gif;*.bmp"
    "|All files(*.*) |*.*";
constexpr std::string_view kImageWildcard =
    "Image files (*.xbm;*.xpm;*.png;*.jpg;*.gif;*.bmp)"
    "|*.xbm;*.xpm;*.png;*.jpg;*.gif;*.bmp"
    "|All files(*.*) |*.*";
constexpr std::string_view kMusterWildcard =
    "Muster files (*.xbm;*.xpm;*.png;*.jpg;*.gif;*.bmp)"
    "|*.xbm;*.xpm;*.png;*.jpg;*.gif;*.bmp"
    "|All files(*.*) |*.*";
constexpr std::string_view kPlottWildcard =
    "Plott files (*.plt)|*.plt"
    "|All files(*.*) |*.*";
static_assert(kPlottWildcard.ends_with(kAllFiles));

// The position in the table is the index that find returns and that box and click take, so
// reordering the entries also changes what a fixed index means.
const std::array<PictureBoxDesc, 5> kWindowBoxes = {{
    {"no background", 2063, 0, PictureBoxRole::NoKind, std::nullopt},
    {"background bitmap", 2064, WindowModeBits::kBackgroundBitmap, PictureBoxRole::Kind,
     FilePreparation{"Get Bitmap file", SettingsFolder::Bitmaps, kBitmapWildcard}},
    {"background image", 2065, WindowModeBits::kBackgroundImage, PictureBoxRole::Kind,
     FilePreparation{"Get Image file", SettingsFolder::Images, kImageWildcard}},
    {"background muster", 2066, WindowModeBits::kBackgroundMuster, PictureBoxRole::Kind,
     FilePreparation{"Get Muster file", SettingsFolder::Patterns, kMusterWildcard}},
    {"background plottfile", 2067, WindowModeBits::kBackgroundPlottfile, PictureBoxRole::Kind,
     FilePreparation{"Get Plott file", SettingsFolder::PlotFiles, kPlottWildcard}},
}};

const PictureDialogDesc kWindowDesc{kWindowBoxes, WindowModeBits::kBackgroundMask, 2068};

const std::array<PictureBoxDesc, 5> kObjectBoxes = {{
    {"no background", 2071, 0, PictureBoxRole::NoKind, std::nullopt},
    {"background bitmap", 2072, ObjectModeBits::kBackgroundBitmap, PictureBoxRole::Kind,
     FilePreparation{"Get Bitmap file", SettingsFolder::Bitmaps, kBitmapWildcard}},
    {"background image", 2073, ObjectModeBits::kBackgroundImage, PictureBoxRole::Kind,
     FilePreparation{"Get Image file", SettingsFolder::Images, kImageWildcard}},
    {"background muster", 2074, ObjectModeBits::kBackgroundMuster, PictureBoxRole::Kind,
     FilePreparation{"Get Muster file", SettingsFolder::Patterns, kMusterWildcard}},
    // Last, so that its preparation wins over a checked kind.
    {"zeiger image", 2075, ObjectModeBits::kZeigerImage, PictureBoxRole::Independent,
     FilePreparation{"Get zeiger file", SettingsFolder::Images, kImageWildcard}},
}};

const PictureDialogDesc kObjectDesc{kObjectBoxes, ObjectModeBits::kBackgroundMask, 2076};

wxString from_ascii(std::string_view s) { return wxString::FromAscii(s.data(), s.size()); }

}  // namespace

const PictureDialogDesc& window_picture_desc() { return kWindowDesc; }
const PictureDialogDesc& object_picture_desc() { return kObjectDesc; }

// Only a reference to desc is kept, so the table must outlive the model. The boxes stay off until
// the first update_kind.
PictureFileModel::PictureFileModel(const PictureDialogDesc& desc) : desc_(desc), boxes_(desc.boxes.size(), false) {}

// Compares with the untranslated label of the table, exact in case; -1 when none matches.
int PictureFileModel::find(std::string_view label) const {
    for (std::size_t i = 0; i < desc_.boxes.size(); ++i)
        if (desc_.boxes[i].label == label) return static_cast<int>(i);
    return -1;
}

void PictureFileModel::set_text_mode(const wxString& text, std::uint32_t mode) {
    mode_ = mode;
    update_kind(text);
}

void PictureFileModel::click(int index, bool checked, const wxString& field_text) {
    // An index outside the table, find's -1 included, changes nothing, not even the last text.
    if (index < 0 || index >= box_count()) return;
    const PictureBoxDesc& b = desc_.boxes[static_cast<std::size_t>(index)];
    if (b.role == PictureBoxRole::Independent) {
        mode_ = with_bit(mode_, b.bit, checked);
    } else {
        // Clearing the whole mask first leaves at most one kind. Checking the image box while the
        // bitmap bit is set drops the bitmap bit, then adds the image bit. Unchecking a kind, or
        // clicking "no background" either way, adds nothing, so the no-kind box comes on. Bits
        // outside the mask survive.
        mode_ &= ~desc_.kind_mask;
        if (checked && b.role == PictureBoxRole::Kind) mode_ |= b.bit;
    }
    update_kind(field_text);
}

void PictureFileModel::update_kind(const wxString& field_text) {
    buttons_shown_ = true;
    for (std::size_t i = 0; i < desc_.boxes.size(); ++i) {
        const PictureBoxDesc& b = desc_.boxes[i];
        // The no-kind box tests the whole mask, not its own bit, which is 0. A mask bit without a
        // box therefore turns it off although no kind box is on, and the file buttons show.
        boxes_[i] = b.role == PictureBoxRole::NoKind ? (mode_ & desc_.kind_mask) == 0 : (mode_ & b.bit) != 0;
        if (b.role == PictureBoxRole::NoKind && boxes_[i]) buttons_shown_ = false;
    }
    // In table order: a later checked box wins.
    for (std::size_t i = 0; i < desc_.boxes.size(); ++i) {
        const PictureBoxDesc& b = desc_.boxes[i];
        // With the image and zeiger bits both set, "Get Image file" is stored first and then
        // replaced by "Get zeiger file". If no checked box has a preparation, the previous title,
        // folder and wildcard remain.
        if (!boxes_[i] || !b.file) continue;
        file_title_ = from_ascii(b.file->title);
        file_folder_ = b.file->folder;
        file_wildcard_ = from_ascii(b.file->wildcard);
    }
    last_text_ = field_text;
}

// With the folder /data/work, "../a.png" becomes /data/a.png. Environment variables in the name
// are not expanded, as that flag is not passed.
wxString absolute_file_path(const wxString& name, const wxString& folder) {
    wxFileName f(name);
    f.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_TILDE | wxPATH_NORM_ABSOLUTE, folder);
    return f.GetFullPath();
}

// With the folder /data/work, /data/pics/a.png becomes ../pics/a.png. A name on another volume
// than the folder cannot be made relative and comes back unchanged.
wxString relative_file_path(const wxString& name, const wxString& folder) {
    wxFileName f(name);
    f.MakeRelativeTo(folder);
    return f.GetFullPath();
}

}  // namespace zov
