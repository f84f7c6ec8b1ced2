// An exported application looks as the original: zovrender draws the fixture application with its
// pictures and the exports of it (text in two path modes, binary with a password) from their new
// folders, and the pictures must be the same pixel for pixel; an export at 150 % draws at the new size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <wx/image.h>

#include "ZovClasses/PaintCanvas.h"
#include "common/Spawn.h"
#include "common/TempDir.h"
#include "editor/AppExport.h"
#include "editor/AppScan.h"

namespace zov {
namespace {

namespace fs = std::filesystem;

wxImage render(const fs::path& file, const fs::path& out) {
    spawn::Process p((spawn::bin_dir() / "zovrender").string(), {file.string(), out.string()});
    const int status = p.wait_exit().value_or(-1);
    p.end_group();
    EXPECT_EQ(status, 0) << file << ": " << p.err();
    wxImage image;
    EXPECT_TRUE(image.LoadFile(wxString(out.string()), wxBITMAP_TYPE_PNG)) << out;
    return image;
}

class ExportRender : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path apps = fs::path(std::getenv("ZOV_TEST_DATA")) / "ZovClasses/fixtures/apps";
        fs::copy_file(apps / "windows_keys.ndat", src_.path("windows_keys.ndat"));
        fs::copy(apps / "pics", src_.path("pics"), fs::copy_options::recursive);
        // Relative names are read against the start file's folder, as the editor's working folder is.
        old_ = fs::current_path();
        fs::current_path(src_.path());
        FileList app{src_.path("windows_keys.ndat").string()}, images, programs;
        scan_sub_files(app);
        scan_image_files(app, images);
        scan_function_files(app, programs);
        ASSERT_GE(images.size(), 3u);
        exporter_ = std::make_unique<ApplicationExport>(app, images, programs);
    }
    void TearDown() override { fs::current_path(old_); }

    fs::path export_to(const std::string& folder, PathMode mode, bool binary = false, const char* percent = nullptr) {
        const fs::path d = out_.path(folder);
        fs::create_directory(d);
        ExportRequest r;
        r.destination = wxString(d.string());
        r.path_mode = mode;
        r.binary = binary;
        r.ask_password = [] { return wxString("secret"); };
        if (percent) {
            r.scale.use_scaling = true;
            r.scale.percent = percent;
        }
        std::string report;
        EXPECT_TRUE(exporter_->run(r, report)) << report;
        EXPECT_EQ(exporter_->failures(), 0) << report;
        EXPECT_EQ(report.find("not found"), std::string::npos) << report;
        return d / (binary ? "windows_keys.qdat" : "windows_keys.ndat");
    }

    spawn::TempDir src_{"export_render_src"};
    spawn::TempDir out_{"export_render_out"};
    fs::path old_;
    std::unique_ptr<ApplicationExport> exporter_;
};

TEST_F(ExportRender, ExportsDrawAsTheOriginal) {
    const wxImage original = render(src_.path("windows_keys.ndat"), out_.path("original.png"));
    ASSERT_EQ(original.GetSize(), wxSize(640, 480));
    // The pictures were found: the image window shows its gold face, the bitmap window its red bits.
    ASSERT_GT(test::count_colour(original, {430, 10, 200, 120}, wxColour(0xFF, 0xD7, 0x00)), 400);
    ASSERT_GT(test::count_colour(original, {10, 140, 200, 120}, wxColour(0xC0, 0, 0)), 2000);

    struct Case {
        const char* folder;
        PathMode mode;
        bool binary;
    };
    for (const Case& c : {Case{"plain", PathMode::None, false}, Case{"relative", PathMode::Relative, false},
                          Case{"binary", PathMode::None, true}}) {
        SCOPED_TRACE(c.folder);
        const fs::path file = export_to(c.folder, c.mode, c.binary);
        // The exported file is drawn from a folder the original's pictures are not in.
        fs::rename(src_.path("pics"), src_.path("pics_away"));
        wxImage exported = render(file, out_.path(std::string(c.folder) + ".png"));
        fs::rename(src_.path("pics_away"), src_.path("pics"));
        // The clock key ("Time", %H:%M) turns over with the minute between two renders: left out.
        wxImage expected = original.Copy();
        const wxRect clock(230, 390, 110, 30);
        expected.SetRGB(clock, 0, 0, 0);
        if (exported.GetSize() == expected.GetSize()) exported.SetRGB(clock, 0, 0, 0);
        EXPECT_TRUE(test::same_pixels(expected, exported));
    }
}

TEST_F(ExportRender, AnExportAt150PercentDrawsAtTheNewSize) {
    const wxImage original = render(src_.path("windows_keys.ndat"), out_.path("original.png"));
    const wxImage scaled = render(export_to("scaled", PathMode::None, false, "150"), out_.path("scaled.png"));
    ASSERT_EQ(scaled.GetSize(), wxSize(960, 720));
    // Window 1 fills the application at its new size; the filled window at 110, 70 is now at 165, 105.
    EXPECT_EQ(test::pixel(scaled, 480, 712), test::pixel(original, 320, 475));
    EXPECT_EQ(test::pixel(scaled, 165, 105), wxColour(0x40, 0x80, 0xC0));
    EXPECT_GT(test::count_colour(scaled, {645, 15, 300, 180}, wxColour(0xFF, 0xD7, 0x00)), 400);
}

}  // namespace
}  // namespace zov
