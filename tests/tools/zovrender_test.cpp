// zovrender as a separate process on the fixture applications: the pictures look at computed places for
// what each element kind draws, variables and texts reach the keys that show them, the editor's look
// differs where it should, and wrong use or a missing file writes no picture.
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>


#include <gtest/gtest.h>

#include <wx/image.h>

#include "ZovClasses/PaintCanvas.h"
#include "common/Spawn.h"
#include "document/DataFileFixtures.h"  // tests/document

namespace zov {
namespace {

namespace fs = std::filesystem;
using test::count_colour;
using test::pixel;
using testing::TempDir;

struct ToolRun {
    int status = -1;
    pid_t pid = -1;
    std::string err;
};

ToolRun zovrender(const TempDir&, const std::vector<std::string>& args) {
    spawn::Process p((spawn::bin_dir() / "zovrender").string(), args);
    ToolRun r;
    r.pid = p.pid();
    r.status = p.wait_exit().value_or(-1);
    p.end_group();
    r.err = p.err();
    return r;
}

std::string fixture(const std::string& name) {
    return (fs::path(std::getenv("ZOV_TEST_DATA")) / "ZovClasses/fixtures/apps" / name).string();
}

struct Area {
    int x, y, w, h;
    wxRect rect() const { return {x, y, w, h}; }
};

struct ZovRenderTest : ::testing::Test {
    TempDir dir;

    wxImage render(const std::string& app, std::vector<std::string> options = {}, const std::string& out = "out.png") {
        std::vector<std::string> args{fixture(app), dir.path(out).string()};
        args.insert(args.end(), options.begin(), options.end());
        const ToolRun r = zovrender(dir, args);
        EXPECT_EQ(r.status, 0) << r.err;
        // The private block is gone with the tool.
        EXPECT_FALSE(fs::exists("/dev/shm/zovrender_" + std::to_string(r.pid)));
        wxImage image;
        EXPECT_TRUE(image.LoadFile(dir.wx(out), wxBITMAP_TYPE_PNG));
        return image;
    }
};

int ink(const wxImage& im, Area a, const wxColour& c) { return count_colour(im, a.rect(), c); }

TEST_F(ZovRenderTest, WindowsAndKeysAsDesigned) {
    const wxImage im =
        render("windows_keys.ndat", {"--var", "5=42", "--fvar", "6=21.5", "--text", "3=Hallo Welt"});
    ASSERT_EQ(im.GetSize(), wxSize(640, 480));
    EXPECT_EQ(pixel(im, 320, 475), wxColour(0xD8, 0xD8, 0xD8));  // window 1 fills the application
    EXPECT_EQ(pixel(im, 110, 70), wxColour(0x40, 0x80, 0xC0));    // filled window with a raised bevel
    EXPECT_EQ(pixel(im, 320, 70), wxColour(0x40, 0xA0, 0x40));    // sunken, rounded
    EXPECT_EQ(pixel(im, 221, 11), wxColour(0xD8, 0xD8, 0xD8));    // its corner left out
    EXPECT_GT(ink(im, {430, 10, 200, 120}, wxColour(0xFF, 0xD7, 0x00)), 400);  // the image at 4 times its size
    EXPECT_GT(ink(im, {10, 140, 200, 120}, wxColour(0xC0, 0, 0)), 2000);       // the bitmap in the text colour
    EXPECT_GT(ink(im, {220, 140, 200, 120}, wxColour(0x30, 0x60, 0xC0)), 8000); // the pattern tiled
    EXPECT_GT(ink(im, {436, 146, 188, 108}, wxColour(0, 0, 0x80)), 300);       // the plot file's curve
    EXPECT_EQ(ink(im, {12, 272, 196, 96}, wxColour(0, 0xFF, 0)), 0);           // no terminal caption in a run
    EXPECT_EQ(pixel(im, 236, 286), wxColour(0, 0xA0, 0));                      // the Start key
    EXPECT_GT(ink(im, {10, 390, 200, 70}, wxColour(0xFF, 0, 0)), 500);          // seven-segment digits
    EXPECT_GT(ink(im, {490, 280, 60, 40}, wxColour(0xFF, 0xD7, 0x00)), 50);     // the pixmap icon
    EXPECT_GT(ink(im, {570, 280, 60, 40}, wxColour(0, 0, 0xC0)), 50);           // the bitmap icon
}

TEST_F(ZovRenderTest, VariablesAndTextsReachTheKeysThatShowThem) {
    const wxImage a = render("windows_keys.ndat", {"--var", "5=42", "--fvar", "6=21.5", "--text", "3=Hallo"}, "a.png");
    const wxImage b = render("windows_keys.ndat", {"--var", "5=7", "--fvar", "6=-3.25", "--text", "3=Welt!!"}, "b.png");
    const wxImage none = render("windows_keys.ndat", {}, "none.png");
    const wxColour black(0, 0, 0);
    const Area int_key{232, 342, 106, 26}, float_key{362, 342, 106, 26}, text_key{492, 342, 136, 26};
    for (const Area& k : {int_key, float_key, text_key}) {
        EXPECT_FALSE(test::same_pixels(a.GetSubImage(k.rect()), b.GetSubImage(k.rect()))) << k.x;
        EXPECT_GT(ink(a, k, black), 0) << k.x;
    }
    EXPECT_EQ(ink(none, text_key, black), 0);  // an empty shared text shows nothing
    // Everything else is the same picture.
    EXPECT_TRUE(test::same_pixels(a.GetSubImage({0, 0, 640, 270}), b.GetSubImage({0, 0, 640, 270})));
}

TEST_F(ZovRenderTest, TheEditorsLookOnAPage) {
    const wxImage run = render("windows_keys.ndat", {}, "run.png");
    const wxImage page = render("windows_keys.ndat", {"--page", "2"}, "page.png");
    EXPECT_GT(ink(page, {12, 272, 196, 96}, wxColour(0, 0xFF, 0)), 20);  // "Terminal 2"
    EXPECT_TRUE(test::same_pixels(run.GetSubImage({0, 0, 640, 265}), page.GetSubImage({0, 0, 640, 265})));
}

TEST_F(ZovRenderTest, InstrumentsSlidersAndBars) {
    const wxImage im = render("instruments.ndat", {"--var", "10=50", "--var", "11=75", "--var", "12=30", "--var",
                                                   "13=60", "--var", "14=25", "--var", "15=80", "--var", "16=40",
                                                   "--var", "17=70"});
    const wxColour black(0, 0, 0);
    // Round instrument 1 at 50 of 0..100 over 270 degrees: the pointer points straight up.
    EXPECT_GT(ink(im, {108, 60, 4, 50}, black), 20);
    EXPECT_GT(ink(im, {12, 12, 196, 196}, black), 300);   // scale, labels
    EXPECT_GT(ink(im, {222, 12, 196, 196}, black), 300);
    EXPECT_GT(ink(im, {432, 12, 196, 86}, black), 200);   // horizontal instrument
    EXPECT_GT(ink(im, {432, 112, 86, 196}, black), 200);  // vertical instrument
    // The horizontal bar at 40 of 100 fills about two fifths of its inside, the rest stays.
    const wxColour left = pixel(im, 60, 305), right = pixel(im, 250, 305);
    EXPECT_NE(left, right);
    EXPECT_EQ(pixel(im, 100, 305), left);
    // The plain object: its picture centred at three times its size.
    EXPECT_GT(ink(im, {330, 330, 300, 140}, wxColour(0xFF, 0xD7, 0x00)), 800);
}

TEST_F(ZovRenderTest, DiagramsScopesAndGraphicDisplay) {
    const wxImage im = render("diagrams.ndat");
    const wxColour grid(0, 0xC0, 0);
    for (const Area& a : {Area{10, 10, 300, 140}, Area{330, 10, 300, 140}, Area{10, 170, 300, 140},
                          Area{330, 170, 300, 140}, Area{10, 330, 620, 140}})
        EXPECT_GT(ink(im, a, grid), 300) << a.x << "," << a.y;
}

bool catches_sigterm(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("SigCgt:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) >> (SIGTERM - 1)) & 1u;
    return false;
}

TEST_F(ZovRenderTest, ASignalEndsItWithoutLeavingItsBlock) {
    // Caught between making its block and removing it, the tool is stopped, told to end and let go.
    bool caught = false;
    for (int attempt = 0; attempt < 5 && !caught; ++attempt) {
        spawn::Process p((spawn::bin_dir() / "zovrender").string(),
                         {fixture("instruments.ndat"), dir.path("sig.png").string()});
        const std::string block = "/dev/shm/zovrender_" + std::to_string(p.pid());
        while (p.running()) {
            if (fs::exists(block) && catches_sigterm(p.pid())) {
                p.signal(SIGSTOP);
                caught = fs::exists(block);
                p.signal(SIGTERM);
                p.signal(SIGCONT);
                break;
            }
        }
        const std::optional<int> exit = p.wait_exit();
        if (!caught) continue;
        EXPECT_FALSE(exit.has_value());
        EXPECT_EQ(p.end_signal(), SIGTERM);
        EXPECT_FALSE(fs::exists(block));
    }
    EXPECT_TRUE(caught) << "the tool was never found with its block";
}

TEST_F(ZovRenderTest, WrongUseAndMissingFilesWriteNoPicture) {
    const struct {
        std::vector<std::string> args;
        int status;
    } cases[] = {
        {{}, 2},
        {{fixture("windows_keys.ndat")}, 2},
        {{fixture("windows_keys.ndat"), "x.png", "--var", "1000=1"}, 2},
        {{fixture("windows_keys.ndat"), "x.png", "--var", "-1=1"}, 2},
        {{fixture("windows_keys.ndat"), "x.png", "--var", "5=abc"}, 2},
        {{fixture("windows_keys.ndat"), "x.png", "--var", "5"}, 2},
        {{fixture("windows_keys.ndat"), "x.png", "--fvar", "5=1.5.5"}, 2},
        {{fixture("windows_keys.ndat"), "x.png", "--text", "20=x"}, 2},
        {{fixture("windows_keys.ndat"), "x.png", "--page", "9"}, 2},
        {{fixture("windows_keys.ndat"), "x.png", "--page"}, 2},
        {{fixture("windows_keys.ndat"), "x.png", "--colour", "red"}, 2},
        {{fixture("missing.ndat"), "x.png"}, 1},
        {{fixture("pics/face.xpm"), "x.png"}, 1},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        if (args.size() >= 2) args[1] = dir.path(args[1]).string();
        const ToolRun r = zovrender(dir, args);
        EXPECT_EQ(r.status, c.status) << (args.empty() ? "" : args.back());
        EXPECT_FALSE(r.err.empty());
        EXPECT_FALSE(fs::exists(dir.path("x.png")));
    }
}

}  // namespace
}  // namespace zov
