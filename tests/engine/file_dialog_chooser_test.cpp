// The toolkit's file dialog behind the file chooser seam, built as a request makes it, on the harness
// (a toolkit assertion fails the test): a start file with a folder reaches it as that folder and a
// bare name.
#include <gtest/gtest.h>

#include <memory>

#include <wx/filedlg.h>
#include <wx/filename.h>

#include "common/TempDir.h"
#include "engine/FileChooser.h"

namespace zov::test {
namespace {

TEST(FileDialogChooserTest, TheStartFileReachesTheDialogAsFolderAndNameApart) {
    spawn::TempDir own{"file_dialog"};
    spawn::TempDir user{"file_dialog_user"};
    const wxString folder = wxString::FromUTF8(own.path().string());
    const wxString user_folder = wxString::FromUTF8(user.path().string());
    const struct {
        const char* what;
        wxString file;
        wxString folder_shown;
        wxString name_shown;
    } rows[] = {
        {"a full path: its folder and its name", wxFileName(folder, "app.ndat").GetFullPath(),
         wxFileName::DirName(folder).GetPath(), "app.ndat"},
        {"a bare name: the request's folder", "app.ndat", wxFileName::DirName(user_folder).GetPath(), "app.ndat"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        FileRequest request;
        request.message = "Save Zov file";
        request.folder = user_folder;
        request.file = r.file;
        request.filter = "Text files | *.ndat| Binary files | *.qdat";
        // A full path given as the name raised a toolkit assertion here, which fails the test.
        const std::unique_ptr<wxFileDialog> dialog = make_file_dialog(request, wxFD_SAVE);
        EXPECT_EQ(wxFileName::DirName(dialog->GetDirectory()).GetPath(), r.folder_shown);
        EXPECT_EQ(dialog->GetFilename(), r.name_shown);
    }
}

}  // namespace
}  // namespace zov::test
