// The main page of the editor's notebook: where the application comes from (folder, file, versions,
// size), the raster and snap settings the mouse editing keeps to, and the project commands (preview,
// read, store, new project, configuration, about, quit). MaComandPanel::load_file is the editor's one
// way of opening an application file.
#pragma once

#include <wx/checkbox.h>
#include <wx/filename.h>
#include <wx/panel.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include "document/FileOpenStore.h"
#include "engine/RunHost.h"

class wxBoxSizer;

namespace zov {

class FontChooser;
class FolderChooser;

// Fixed control ids of the main page.
namespace MainId {
inline constexpr int kRasterSpin = 2112;
inline constexpr int kAlignCheck = 2113;
inline constexpr int kNoAlign = 2114;
inline constexpr int kLogo = 5105;
}  // namespace MainId

inline constexpr const char* kProgramVersion = "17.1 build 100071";
inline constexpr const char* kInitialFileName = "--------";
inline constexpr const char* kPlaceholderFolder = "/home/zov/projects";
inline constexpr const char* kPlaceholderHome = "/home/zov";

class MaInfoPanel : public wxPanel, public FileLabels {
public:
    explicit MaInfoPanel(wxWindow* parent);

    void show_file_name(const wxString& name) override { file_name_->SetLabel(name); }
    void show_folder(const wxString& folder) override { dir_->SetLabel(folder); }
    void show_application_outline(const wxString& outline) override { outline_->SetLabel(outline); }
    void show_file_version(const wxString& version) { file_version_->SetLabel(version); }

    wxString folder_text() const { return dir_->GetLabel(); }
    wxString file_name_text() const { return file_name_->GetLabel(); }
    wxString file_version_text() const { return file_version_->GetLabel(); }
    wxString program_version_text() const { return program_version_->GetLabel(); }
    wxString outline_text() const { return outline_->GetLabel(); }
    wxString home_text() const { return home_->GetLabel(); }

private:
    wxStaticText* dir_;
    wxStaticText* file_name_;
    wxStaticText* file_version_;
    wxStaticText* program_version_;
    wxStaticText* outline_;
    wxStaticText* home_;
    wxBoxSizer* names_sizer_;
};

class MaRasterPanel : public wxPanel {
public:
    explicit MaRasterPanel(wxWindow* parent);

    // Snap mask, raster size and raster visibility of document A in line with the controls.
    void update_align_mask();

    void on_align_check(wxCommandEvent& event);
    void on_no_align(wxCommandEvent& event);
    void on_raster_size(wxSpinEvent& event);
    void on_about(wxCommandEvent& event);

    wxCheckBox* no_align() const { return no_align_; }
    wxCheckBox* xp_align() const { return xp_align_; }
    wxCheckBox* yp_align() const { return yp_align_; }
    wxCheckBox* xd_align() const { return xd_align_; }
    wxCheckBox* yd_align() const { return yd_align_; }
    wxCheckBox* raster() const { return raster_; }
    wxSpinCtrl* raster_spin() const { return spin_; }

private:
    wxCheckBox* no_align_;
    wxCheckBox* xp_align_;
    wxCheckBox* yp_align_;
    wxCheckBox* xd_align_;
    wxCheckBox* yd_align_;
    wxCheckBox* raster_;
    wxSpinCtrl* spin_;
};

class MaComandPanel : public wxPanel, public AppFileReader {
public:
    explicit MaComandPanel(wxWindow* parent, MaInfoPanel* labels);

    // Opens an application file by its extension into the current document and shows it. A file that
    // is missing or cannot be read is reported and leaves the document, its path and the undo history
    // as they were; nothing is shown as loaded that was not. Any other extension only changes the
    // working folder. False when nothing was loaded.
    bool load_file(const wxString& path);

    // The run engine's reads (chains, sub-menus): by extension, no clearing, sizing or labels.
    void read_file_by_extension(const wxString& path) override;
    void load_program(const wxString& path) override;

    void on_read_file(wxCommandEvent& event);
    void on_store_file(wxCommandEvent& event);
    void on_new_project(wxCommandEvent& event);
    void on_file_preview(wxCommandEvent& event);
    void on_configuration(wxCommandEvent& event);

    // The configuration dialog's font and folder choosers; nullptr: the toolkit's dialogs.
    void set_choosers(FontChooser* fonts, FolderChooser* folders) {
        font_chooser_ = fonts;
        folder_chooser_ = folders;
    }
    // The client size the next preview opens with (-1: its fitted size).
    wxSize preview_size() const { return {preview_width_, preview_height_}; }

    const wxString& current_path() const { return current_path_; }
    const wxFileName& store_file_name() const { return store_file_name_; }

private:
    FileReadContext context() const;

    MaInfoPanel* labels_;
    wxString current_path_;
    wxFileName store_file_name_;
    int preview_width_ = -1;
    int preview_height_ = -1;
    FontChooser* font_chooser_ = nullptr;
    FolderChooser* folder_chooser_ = nullptr;
};

class MainMenue : public wxPanel {
public:
    explicit MainMenue(wxWindow* parent);

    MaInfoPanel* info_panel() const { return info_; }
    MaRasterPanel* raster_panel() const { return raster_; }
    MaComandPanel* command_panel() const { return command_; }

private:
    MaInfoPanel* info_;
    MaRasterPanel* raster_;
    MaComandPanel* command_;
};

// "%d x %d" of the application size.
wxString outline_text(int width, int height);

}  // namespace zov
