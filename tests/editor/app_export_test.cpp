// The export of an application: the line rewriter against lines written by hand (path modes, scaling,
// binary names, what stays as it was) and whole exports of a small fixture application into temporary
// folders (the tree and contents of each path mode, binary files with and without a password, the
// refusals that leave everything untouched, and every failure in the report).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/TempDir.h"
#include "document/AppData.h"
#include "document/BinaryDataFile.h"
#include "document/Codes.h"
#include "document/ModeBits.h"
#include "document/Records.h"
#include "document/Text.h"
#include "editor/AppExport.h"
#include "editor/AppScan.h"

namespace zov {
namespace {

namespace fs = std::filesystem;

// ---- lines ----

std::string padded(const std::string& name) { return name + std::string(29 - name.size(), ' ') + " "; }

// Goes through a record and the real formatter, so the line has the columns that the parser
// expects. The code word joins kind, trigger and command number in one value.
std::string system_command(SystemCommand n, const std::string& file, const std::string& name = "call") {
    CommandRecord c{};
    set_field_text(c.name, name);
    c.code_word = CommandKind::SYSTEM | CommandTrigger::ON_PRESS | static_cast<std::uint32_t>(n);
    set_field_text(c.file, file);
    return AppData::format_command_line(c);
}
std::string external_command(const std::string& file) {
    CommandRecord c{};
    set_field_text(c.name, "run");
    c.code_word = CommandKind::EXTERNAL | CommandTrigger::ON_PRESS;
    set_field_text(c.file, file);
    set_field_text(c.text, "-v");
    return AppData::format_command_line(c);
}
// The defaults match the 640 x 480 of the headers used below; tests that look at sizes or names
// pass their own.
std::string window_line(std::uint32_t mode, const std::string& text, std::int32_t w = 640, std::int32_t h = 480,
                        const std::string& name = "bg") {
    WindowRecord r{};
    set_field_text(r.name, name);
    r.width = w;
    r.height = h;
    r.mode = mode;
    set_field_text(r.text, text);
    return AppData::format_window_line(r);
}
// The fixed geometry 10, 20, 100, 40 is what ScaledExportAt150Percent later expects as 15, 30,
// 150, 60, so a change here has to be made there too.
std::string key_line(std::uint32_t mode, const std::string& text, std::uint32_t alt_mode = 0,
                     const std::string& alt = "") {
    KeyRecord k{};
    set_field_text(k.name, "key");
    k.x = 10;
    k.y = 20;
    k.width = 100;
    k.height = 40;
    k.mode = mode;
    k.alternate_mode = alt_mode;
    set_field_text(k.text, text);
    set_field_text(k.alternate_text, alt);
    return AppData::format_key_line(k);
}
std::string object_line(std::uint32_t mode, const std::string& picture) {
    ObjectRecord o{};
    set_field_text(o.name, "gauge");
    o.kind = 1;
    o.width = o.height = 50;
    o.mode = mode;
    set_field_text(o.picture_file, picture);
    return AppData::format_object_line(o);
}

// The as_ helpers read a rewritten line back into a zeroed record, so tests compare single fields
// and need not know the columns or the padding.
WindowRecord as_window(const std::string& l) { WindowRecord r{}; AppData::parse_window_line(r, l); return r; }
KeyRecord as_key(const std::string& l) { KeyRecord r{}; AppData::parse_key_line(r, l); return r; }
ObjectRecord as_object(const std::string& l) { ObjectRecord r{}; AppData::parse_object_line(r, l); return r; }
CommandRecord as_command(const std::string& l) { CommandRecord r{}; AppData::parse_command_line(r, l); return r; }

// Each call builds a new rewriter, so the element numbers in the notes start again at 1. A test
// that needs the second window or key has to keep one rewriter for several lines.
std::string rewrite(const ExportOptions& o, const std::string& dst, const std::string& line,
                    std::string* notes = nullptr) {
    DataFileRewriter r(o, dst);
    std::string n;
    std::string out = r.line(line, n);
    if (notes) *notes = n;
    return out;
}

// ---- the rewriter ----

TEST(ExportNames, LastPartWithEitherSeparatorAndBinaryNames) {
    // References may carry backslashes whatever the platform, so the last separator of either kind
    // ends the folder part.
    EXPECT_EQ(reference_name("C:\\pics\\a.xbm"), "a.xbm");
    EXPECT_EQ(reference_name("/old/app/sub.nsub"), "sub.nsub");
    EXPECT_EQ(reference_name("mixed/dir\\b.png"), "b.png");
    EXPECT_EQ(reference_name("plain"), "plain");
    EXPECT_EQ(path_folder("/out/main.ndat"), "/out");
    // A file directly under the root has an empty folder, so that folder plus a slash and the name
    // gives /main.ndat again and not a double slash.
    EXPECT_EQ(path_folder("/main.ndat"), "");
    // Only the last part changes: a folder called like a data file stays.
    EXPECT_EQ(binary_data_name("/x.ndat/y.nsub/main.ndat"), "/x.ndat/y.nsub/main.qdat");
    // The ending is recognised in capitals too; the stem keeps its case and the new ending is
    // written in small letters.
    EXPECT_EQ(binary_data_name("SUB.NSUB"), "SUB.qsub");
    EXPECT_EQ(binary_data_name("pic.xbm"), "pic.xbm");
}

TEST(ExportRewriter, ReferencesByPathMode) {
    struct Case {
        PathMode mode;
        const char* data;
        const char* picture;
        const char* program;
    };
    // The expected values follow from the destination /out/main.ndat. Without a path mode, data
    // files are named bare while pictures and programs still get the full path. In Destination
    // mode all three are bare, because everything lands in one folder.
    const Case cases[] = {
        {PathMode::None, "sub.nsub", "/out/pictures/a.xbm", "/out/functions/heatcontrol"},
        {PathMode::Relative, "./sub.nsub", "./pictures/a.xbm", "./functions/heatcontrol"},
        {PathMode::Absolute, "/out/sub.nsub", "/out/pictures/a.xbm", "/out/functions/heatcontrol"},
        {PathMode::Destination, "sub.nsub", "a.xbm", "heatcontrol"},
    };
    const std::string dst = "/out/main.ndat";
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        ExportOptions o;
        o.path_mode = c.mode;
        // The old folder /old/app is dropped in every mode; only the last part of a reference
        // survives.
        EXPECT_EQ(field_text(as_command(rewrite(o, dst, system_command(SystemCommand::CallSubmenue, "/old/app/sub.nsub"))).file),
                  c.data);
        // The Windows style path shows that the backslash is taken as a separator while rewriting
        // as well.
        EXPECT_EQ(field_text(as_window(rewrite(o, dst, window_line(WindowModeBits::kBackgroundBitmap, "C:\\pics\\a.xbm"))).text),
                  c.picture);
        std::string notes;
        EXPECT_EQ(field_text(as_command(rewrite(o, dst, external_command("bin/heatcontrol"), &notes)).file), c.program);
        // The note quotes the reference as it was before the change, followed by the file it is
        // written into.
        EXPECT_EQ(notes, " ------------------------ SysReplaceFuncLinks bin/heatcontrol -- /out/main.ndat\n");
        // Key text and alternate text, object picture (bit 15 too)
        const KeyRecord k = as_key(rewrite(o, dst, key_line(KeyModeBits::kImage, "p\\a.xbm", KeyModeBits::kBitmapIcon, "a.xbm")));
        // Text and alternate text are judged by their own mode words, here one as an image and one
        // as a bitmap, and both have to be rewritten.
        EXPECT_EQ(field_text(k.text), c.picture);
        EXPECT_EQ(field_text(k.alternate_text), c.picture);
        EXPECT_EQ(field_text(as_object(rewrite(o, dst, object_line(ObjectModeBits::kBackgroundImage, "x/a.xbm"))).picture_file),
                  c.picture);
    }
}

// The header's path field is replaced by the destination whatever it held. For a header that ends
// after the width, the height is written as 0000.
TEST(ExportRewriter, HeaderNamesTheDestinationAndEveryKindOfCall) {
    ExportOptions o;
    EXPECT_EQ(rewrite(o, "/out/main.ndat", "h: zov_kit 17 01 0640 0480 /home/u/app/main.ndat"),
              "h: zov_kit 17 01 0640 0480 /out/main.ndat");
    // A header cut short is read only as far as it goes.
    EXPECT_EQ(rewrite(o, "/out/main.ndat", "h: zov_kit 17 01 0640"), "h: zov_kit 17 01 0640 0000 /out/main.ndat");
    // These four commands name a data file in their file field. ExitSubmenue does not belong to
    // them, and the next test expects its field unchanged.
    for (SystemCommand n : {SystemCommand::ChainToProgramm, SystemCommand::CallSubmenue, SystemCommand::ChainToSubmenue,
                            SystemCommand::StartProgramm})
        EXPECT_EQ(field_text(as_command(rewrite(o, "/out/m.ndat", system_command(n, "a/b.nsub"))).file), "b.nsub");
}

TEST(ExportRewriter, OtherLinesAndReferencesStayAsTheyWere) {
    ExportOptions o;
    o.path_mode = PathMode::Absolute;
    // Absolute paths and binary names together would alter any line taken for a reference:
    // keep.nsub, for example, would turn into /out/keep.qsub.
    o.binary = true;
    // Lines the export does not read pass byte for byte, odd spacing and all.
    const std::string kept[] = {
        "s:af! Sans 12",
        "s:rt! 200",
        "a:act                           000001 000002 000000 000000 000000 000000 000000 00000003 00000001 00000000 00000000",
        "i:                              00000004 0012 00000000",
        "j:scale definition   whatever",
        "x: unknown line",
        "",
        system_command(SystemCommand::ExitSubmenue, "keep.nsub"),
        "c:cond  " + std::string(80, 'x'),
    };
    // Whole lines are compared, since parsing them first would hide a change in spacing.
    for (const std::string& l : kept) EXPECT_EQ(rewrite(o, "/out/m.ndat", l), l);
    // No picture kind: the text is a label, not a reference; an empty reference stays empty.
    EXPECT_EQ(field_text(as_key(rewrite(o, "/out/m.ndat", key_line(KeyModeBits::kShowText, "a/label.ndat"))).text),
              "a/label.ndat");
    // The mode does announce a picture here, but an empty reference must not become the bare
    // folder /out/pictures/.
    EXPECT_EQ(field_text(as_window(rewrite(o, "/out/m.ndat", window_line(WindowModeBits::kBackgroundImage, ""))).text), "");
    // The field holds a file name, yet the fill mode does not make it a picture, so the mode bits
    // decide and not the content.
    EXPECT_EQ(field_text(as_object(rewrite(o, "/out/m.ndat", object_line(ObjectModeBits::kFillObj, "o/x.png"))).picture_file),
              "o/x.png");
}

TEST(ExportRewriter, BinaryModeNamesTheBinaryFilesOnly) {
    ExportOptions o;
    o.binary = true;
    o.path_mode = PathMode::Absolute;
    // The folder carries the ending of a data file on purpose: a replacement over the whole path
    // would turn it into x.qdat.
    const std::string dst = "/t/x.ndat/main.ndat";
    // The destination is handed over as main.ndat and the header reads main.qdat, so the rewriter
    // derives the binary name itself and callers pass the text name.
    EXPECT_EQ(rewrite(o, dst, "h: zov_kit 17 01 0640 0480 main.ndat"), "h: zov_kit 17 01 0640 0480 /t/x.ndat/main.qdat");
    EXPECT_EQ(field_text(as_command(rewrite(o, dst, system_command(SystemCommand::CallSubmenue, "sub.nsub"))).file),
              "/t/x.ndat/sub.qsub");
    // Three steps meet here: the folder before the backslash goes, the ending in capitals is
    // recognised, and the stem MAIN keeps its case.
    EXPECT_EQ(field_text(as_command(rewrite(o, dst, system_command(SystemCommand::ChainToProgramm, "A\\MAIN.NDAT"))).file),
              "/t/x.ndat/MAIN.qdat");
    // Pictures keep their names; the folder is not renamed.
    EXPECT_EQ(field_text(as_window(rewrite(o, dst, window_line(WindowModeBits::kBackgroundBitmap, "a.xbm"))).text),
              "/t/x.ndat/pictures/a.xbm");
}

TEST(ExportRewriter, ScaledKeyAgainstAHandWrittenLine) {
    // Both lines are typed out by hand, so a mistake shared by the formatter and the parser would
    // show. At 1.5 the columns go from 10, 20, 100, 40 to 15, 30, 150, 60 and the text size from
    // 12 to 18; colours and the other numbers stay.
    const std::string in = "k:" + padded("start") +
                           "000010 000020 000100 000040 00000001 00ff0000 0000ff00 00000000 00ffffff 00000008 "
                           "00000000 0001 0002 0012 Start|";
    const std::string out = "k:" + padded("start") +
                            "000015 000030 000150 000060 00000001 00ff0000 0000ff00 00000000 00ffffff 00000008 "
                            "00000000 0001 0002 0018 Start|";
    ExportOptions o;
    o.scale = {true, 1.5f, 1.5f, 1.5f};
    std::string notes;
    EXPECT_EQ(rewrite(o, "/out/m.ndat", in, &notes), out);
    EXPECT_EQ(notes, "");
    // The header's size fields follow the same factors: 640 x 1.5 = 960 and 480 x 1.5 = 720.
    EXPECT_EQ(rewrite(o, "/out/m.ndat", "h: zov_kit 17 01 0640 0480 m.ndat"), "h: zov_kit 17 01 0960 0720 /out/m.ndat");
}

TEST(ExportRewriter, ScalingEveryElementKeepsTheOtherZoomBits) {
    ExportOptions o;
    // The factors for x, y and text size all differ, so a mixed-up axis cannot pass: 640 x 2 =
    // 1280, but 480 x 0.5 = 240.
    o.scale = {true, 2.0f, 0.5f, 1.5f};
    const WindowRecord w = as_window(rewrite(o, "/o/m.ndat", window_line(0, "", 640, 480)));
    EXPECT_EQ(w.width, 1280);
    EXPECT_EQ(w.height, 240);
    ObjectRecord src{};
    src.x = -7;  // truncated toward zero
    // Odd values show how fractions are cut: 9 x 0.5 = 4.5 becomes 4, and the height 11 x 0.5 =
    // 5.5 becomes 5.
    src.y = 9;
    src.width = 33;
    src.height = 11;
    // Flags and size share one word. The size has to be taken out, scaled from 12 to 18 and put
    // back, because scaling the whole word would destroy the flags.
    src.text_zoom = TextZoomWord::kBold | TextZoomWord::kAlternate | 12;
    src.minimum_value = 3.5f;
    const ObjectRecord obj = as_object(rewrite(o, "/o/m.ndat", AppData::format_object_line(src)));
    EXPECT_EQ(obj.x, -14);
    EXPECT_EQ(obj.y, 4);
    EXPECT_EQ(obj.width, 66);
    EXPECT_EQ(obj.height, 5);
    EXPECT_EQ(obj.text_zoom, TextZoomWord::kBold | TextZoomWord::kAlternate | 18u);
    EXPECT_EQ(obj.minimum_value, 3.5f);  // no other field is scaled
}

TEST(ExportRewriter, ValuesThatOutgrowTheirColumnsAreHeldAndReported) {
    ExportOptions o;
    // Doubling brings each value over its limit: the text size 300 gives 600, where the field ends
    // at 511, and x gives 1200000, where six digits end at 999999.
    o.scale = {true, 2.0f, 2.0f, 2.0f};
    std::string notes;
    // A text size of 300 at 200 %: held at 511, not wrapped to 88.
    KeyRecord k{};
    set_field_text(k.name, "big");
    k.text_zoom = TextZoomWord::kItalic | 300;
    k.x = 600000;  // twice is beyond the six digits of its column
    const KeyRecord out = as_key(rewrite(o, "/o/m.ndat", AppData::format_key_line(k), &notes));
    EXPECT_EQ(out.text_zoom, TextZoomWord::kItalic | 511u);
    EXPECT_EQ(out.x, 999999);
    // One line can yield several notes, the text size first. Each names the element by kind,
    // running number and name, so that the user can find it.
    EXPECT_EQ(notes,
              "       key 1 'big': the scaled text size was held at 511\n"
              "       key 1 'big': a scaled value was held at its column's limit\n");
    notes.clear();
    // The header columns have four digits, so 6000 x 2 = 12000 is held at 9999, while the height
    // 480 x 2 = 960 fits and is scaled as usual.
    EXPECT_EQ(rewrite(o, "/o/m.ndat", "h: zov_kit 17 01 6000 0480 m.ndat", &notes), "h: zov_kit 17 01 9999 0960 /o/m.ndat");
    EXPECT_EQ(notes, "       header: a value was held at its column's limit\n");
}

TEST(ExportRewriter, ANameTooLongForItsFieldKeepsTheOldReference) {
    ExportOptions o;
    o.path_mode = PathMode::Absolute;
    // The folder has 186 characters with its slash, and /pictures/a.xbm adds 15. That makes 201,
    // two more than the 199 the field can hold.
    const std::string folder = "/" + std::string(185, 'd');
    // One rewriter serves both lines, because the note has to call the second one window 2;
    // rewrite() would start counting anew.
    DataFileRewriter r(o, folder + "/m.ndat");
    std::string notes;
    r.line(window_line(0, ""), notes);  // window 1 without a picture
    const WindowRecord w = as_window(r.line(window_line(WindowModeBits::kBackgroundBitmap, "a.xbm", 10, 10, "second"), notes));
    // A reference that does not fit is kept whole, since a path cut at the field's end would name
    // some other file.
    EXPECT_EQ(field_text(w.text), "a.xbm");
    EXPECT_NE(notes.find("window 2 'second': " + folder + "/pictures/a.xbm is longer than 199 characters; the reference stays a.xbm"),
              std::string::npos)
        << notes;
    // 199 characters fit exactly.
    const std::string fits = "/" + std::string(183, 'e');
    // Here the folder has 184 characters, and 184 + 15 = 199 is the longest path that still fits.
    const WindowRecord w2 = as_window(rewrite(o, fits + "/m.ndat", window_line(WindowModeBits::kBackgroundBitmap, "a.xbm")));
    EXPECT_EQ(field_text(w2.text), fits + "/pictures/a.xbm");
    EXPECT_EQ(field_text(w2.text).size(), 199u);
}

TEST(ExportScale, FactorsAndRefusals) {
    std::string why;
    ScaleRequest r;
    // With neither box checked the request is still valid: the result holds a value whose scaling
    // flag is off. An empty result is reserved for refusals.
    EXPECT_FALSE(export_scale(r, why)->scaling);

    r.use_scaling = true;
    // A leading blank and a percent sign are accepted around the number, and 150 becomes the
    // factor 1.5 for both axes and for the text.
    r.percent = " 150%";
    auto s = export_scale(r, why);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->scaling);
    EXPECT_EQ(s->scale_x, 1.5f);
    EXPECT_EQ(s->scale_y, 1.5f);
    EXPECT_EQ(s->zoom_factor, 1.5f);

    // Width / height against window 1 of 640 x 480; "use scaling" wins when both are checked.
    ScaleRequest wh;
    // Each factor is the wanted size divided by that of window 1: 800 / 640 = 1.25 and 600 / 480 =
    // 1.25.
    wh.use_width_height = true;
    wh.width = "800";
    wh.height = "600";
    wh.window1_width = 640;
    wh.window1_height = 480;
    s = export_scale(wh, why);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->scale_x, 1.25f);
    EXPECT_EQ(s->scale_y, 1.25f);
    EXPECT_EQ(s->zoom_factor, 1.25f);
    // Now the factors differ, 800 / 640 = 1.25 against 480 / 480 = 1.0, and the text takes 1.0, so
    // it does not grow while the height stays.
    wh.height = "480";
    s = export_scale(wh, why);
    EXPECT_EQ(s->scale_x, 1.25f);
    EXPECT_EQ(s->scale_y, 1.0f);
    EXPECT_EQ(s->zoom_factor, 1.0f);
    // The width and height are still set and would give 1.0 for y, so the 0.5 shows that the
    // percentage was used.
    wh.use_scaling = true;
    wh.percent = "50";
    EXPECT_EQ(export_scale(wh, why)->scale_y, 0.5f);

    // Pairs a request with a word that the refusal must contain, so that the reason points to the
    // right field.
    struct Refused {
        ScaleRequest request;
        const char* why;
    };
    const auto pct = [](const char* p) { ScaleRequest q; q.use_scaling = true; q.percent = p; return q; };
    const auto size = [](const char* w, const char* h, int ww, int wh1) {
        ScaleRequest q;
        q.use_width_height = true;
        q.width = w;
        q.height = h;
        q.window1_width = ww;
        q.window1_height = wh1;
        return q;
    };
    const Refused refused[] = {
        {pct(""), "percentage"}, {pct("abc"), "percentage"}, {pct("0"), "percentage"}, {pct("-150"), "percentage"},
        {size("x", "600", 640, 480), "width"}, {size("800", "", 640, 480), "height"},
        {size("800", "600", 0, 480), "window 1"}, {size("800", "600", 640, -1), "window 1"},
    };
    for (const Refused& c : refused) {
        // Cleared before each call, so a reason left over from the case before cannot satisfy the
        // search.
        why.clear();
        EXPECT_FALSE(export_scale(c.request, why));
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
}

// ---- whole exports ----

std::string read_file(const fs::path& p) {
    // Binary mode keeps CR LF as stored, which the size checks on exported files rely on.
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The fixture application in a folder of its own, which is the working directory as in the editor:
// main.ndat calls sub.nsub and starts a program, shows two pictures and names one that is missing.
class ExportTest : public ::testing::Test {
protected:
    // The working folder is changed before the scans because the references in main.ndat are
    // relative to it. scan_sub_files has to run first: it adds sub.nsub to the list, and the other
    // two scans look for pictures and programs in the files of that list.
    void SetUp() override {
        old_ = fs::current_path();
        fs::current_path(src_.path());
        // The tests address these lines by index: 0 is the header, 1 to 4 the settings, 5 the
        // window, 6 and 7 the keys, 8 the submenu call and 9 the program. A line added in between
        // shifts them all.
        write("main.ndat", "h: zov_kit 17 01 0640 0480 " + src("main.ndat") + "\r\n"
                           "s:af! app font\r\ns:bf! \r\ns:tf! term font\r\ns:rt! 150\r\n" +
                               window_line(WindowModeBits::kBackgroundBitmap, "pics/a.xbm") + "\r\n" +
                               key_line(KeyModeBits::kImage, "pics\\k.xbm") + "\r\n" +
                               key_line(KeyModeBits::kBitmapIcon, "pics/missing.xbm") + "\r\n" +
                               system_command(SystemCommand::CallSubmenue, "sub.nsub") + "\r\n" +
                               external_command("bin/prog"));  // last line without a line end
        // The submenu names main.ndat by its full path while main names it by a relative one, so
        // the two files refer to each other in a circle and both spellings have to be rewritten.
        write("sub.nsub", "h: zov_kit 17 01 0640 0480 sub.nsub\r\n" + window_line(0, "", 200, 100, "sub") + "\r\n" +
                              system_command(SystemCommand::ChainToProgramm, src("main.ndat")) + "\r\n");
        // The pictures are not valid images; an export copies their bytes, and distinct contents
        // are enough to tell them apart.
        write("pics/a.xbm", "#define a_width 1\n");
        write("pics/k.xbm", "#define k_width 2\n");
        write("bin/prog", "#!/bin/sh\n");
        FileList app{src("main.ndat")}, images, programs;
        scan_sub_files(app);
        scan_image_files(app, images);
        scan_function_files(app, programs);
        exporter_ = std::make_unique<ApplicationExport>(app, images, programs);
    }
    // Runs before the members are destroyed, so the process has left the folder of src_ by the
    // time that goes away.
    void TearDown() override { fs::current_path(old_); }

    std::string src(const std::string& name) const { return src_.path(name).string(); }
    // Creates the folders on the way, so a test can name a file such as other/sub.nsub without
    // further preparation.
    void write(const std::string& name, const std::string& bytes) const {
        fs::create_directories(src_.path(name).parent_path());
        std::ofstream(src_.path(name), std::ios::binary) << bytes;
    }
    bool run(const fs::path& d, PathMode mode, std::string& report, bool binary = false,
             std::optional<wxString> password = std::nullopt) {
        ExportRequest r;
        r.destination = wxString::FromUTF8(d.string());
        r.path_mode = mode;
        r.binary = binary;
        // Counts each prompt and answers with an empty text when the test gives no password. The
        // count lets tests prove that text exports and refused exports do not ask.
        r.ask_password = [this, password] {
            ++passwords_asked_;
            return password.value_or(wxString());
        };
        return exporter_->run(r, report);
    }
    // Every file below a folder, relative, sorted.
    static std::vector<std::string> tree(const fs::path& d) {
        std::vector<std::string> out;
        // Folders are listed as well as files. The result is sorted because the iterator's order
        // is unspecified, so expected lists have to be written in sorted order.
        for (const auto& e : fs::recursive_directory_iterator(d)) out.push_back(fs::relative(e.path(), d).string());
        std::sort(out.begin(), out.end());
        return out;
    }
    // Read before and after a refused export, this shows that no source file was cut short or
    // overwritten.
    std::vector<std::string> source_bytes() const {
        std::vector<std::string> out;
        for (const char* n : {"main.ndat", "sub.nsub", "pics/a.xbm", "pics/k.xbm", "bin/prog"})
            out.push_back(read_file(src_.path(n)));
        return out;
    }

    spawn::TempDir src_{"export_src"};
    spawn::TempDir dst_{"export_dst"};
    fs::path old_;
    std::unique_ptr<ApplicationExport> exporter_;
    int passwords_asked_ = 0;
};

TEST_F(ExportTest, TreeAndContentsOfEachPathMode) {
    struct Case {
        PathMode mode;
        std::vector<std::string> tree;
        const char* sub;      // the call in main
        const char* picture;  // window 1's background
        const char* program;
    };
    const std::string D = dst_.path().string();
    const std::vector<std::string> with_folders = {"functions", "functions/prog", "main.ndat", "pictures",
                                                   "pictures/a.xbm", "pictures/k.xbm", "sub.nsub"};
    const Case cases[] = {
        {PathMode::None, with_folders, "sub.nsub", "/pictures/a.xbm", "/functions/prog"},
        {PathMode::Relative, with_folders, "./sub.nsub", "./pictures/a.xbm", "./functions/prog"},
        {PathMode::Absolute, with_folders, "/sub.nsub", "/pictures/a.xbm", "/functions/prog"},
        {PathMode::Destination, {"a.xbm", "k.xbm", "main.ndat", "prog", "sub.nsub"}, "sub.nsub", "a.xbm", "prog"},
    };
    // An expected value with a leading slash is completed with the temporary destination, which is
    // known only at run time; others are compared as they stand.
    const auto with_d = [&](const char* s) { return s[0] == '/' ? D + s : std::string(s); };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Empties the destination before each mode, because files of the previous one would
        // otherwise turn up in the tree.
        for (const auto& e : fs::directory_iterator(dst_.path())) fs::remove_all(e.path());
        std::string report;
        ASSERT_TRUE(run(dst_.path(), c.mode, report));
        // The missing picture does not count as a failure: it appears in the report as skipped,
        // and the count stays at 0.
        EXPECT_EQ(exporter_->failures(), 0) << report;
        EXPECT_EQ(tree(dst_.path()), c.tree);

        const std::string main = read_file(dst_.path("main.ndat"));
        const std::vector<std::string> lines = split_stored_lines(main);
        ASSERT_EQ(lines.size(), 10u) << main;  // the last line without a line end is copied too
        // Every line ends with CR LF, the last one included.
        EXPECT_EQ(main.size(), [&] { std::size_t n = 0; for (auto& l : lines) n += l.size() + 2; return n; }());
        // The last source line had no line end, so these two bytes were added by the export.
        EXPECT_EQ(main.substr(main.size() - 2), "\r\n");
        EXPECT_EQ(lines[0], "h: zov_kit 17 01 0640 0480 " + D + "/main.ndat");
        EXPECT_EQ(lines[1], "s:af! app font");
        EXPECT_EQ(lines[4], "s:rt! 150");
        EXPECT_EQ(field_text(as_window(lines[5]).text), with_d(c.picture));
        EXPECT_EQ(field_text(as_command(lines[8]).file), with_d(c.sub));
        EXPECT_EQ(field_text(as_command(lines[9]).file), with_d(c.program));
        const std::string sub = read_file(dst_.path("sub.nsub"));
        // The source held the full path of the old main.ndat. A reference left unchanged would
        // still open the original application from the exported copy.
        EXPECT_EQ(field_text(as_command(split_stored_lines(sub)[2]).file),
                  c.mode == PathMode::Relative ? "./main.ndat" : c.mode == PathMode::Absolute ? D + "/main.ndat" : "main.ndat");

        const std::string pictures = c.mode == PathMode::Destination ? D : D + "/pictures";
        EXPECT_EQ(read_file(fs::path(pictures) / "a.xbm"), "#define a_width 1\n");
        // The report quotes sources as they stand in the file list, main.ndat with its full path
        // and sub.nsub as the relative name that the scan found.
        EXPECT_NE(report.find("\n\n\n---- app  " + src("main.ndat") + "  to " + D + "/main.ndat\n\n"), std::string::npos);
        EXPECT_NE(report.find("\n\n\n---- app  sub.nsub  to " + D + "/sub.nsub\n\n"), std::string::npos);
        EXPECT_NE(report.find("pics/missing.xbm not found  copy skipped !!\n"), std::string::npos) << report;
        // The picture is found although its reference uses a backslash; the report keeps that
        // spelling and the copy goes to a path with slashes.
        EXPECT_NE(report.find("copy  pics\\k.xbm  to " + pictures + "/k.xbm\n"), std::string::npos) << report;
        EXPECT_NE(report.find("copy  bin/prog  to "), std::string::npos);
    }
    EXPECT_EQ(passwords_asked_, 0);
}

TEST_F(ExportTest, ReportOfANewFolder) {
    std::string report;
    ASSERT_TRUE(run(dst_.path(), PathMode::None, report));
    const std::string D = dst_.path().string();
    const std::string expected_start =
        "\n-------    build picture and function dir       ------\n\n"
        "\n-------    create  picture dir in  " + D + "------\n\n"
        "\n-------    create  functions dir in  " + D + "------\n\n"
        "\n\n--------------- copy application files to " + D + " --------------\n\n";
    // Only the beginning is compared, as the lines after it depend on the files that are copied.
    EXPECT_EQ(report.substr(0, expected_start.size()), expected_start);
    // The second export finds the folders.
    report.clear();
    ASSERT_TRUE(run(dst_.path(), PathMode::None, report));
    // On this second run the folders exist, so the report has lines about copying into them where
    // the first one had lines about creating them.
    EXPECT_NE(report.find("\n-------    copy  picture to " + D + "/pictures   ------\n\n"), std::string::npos);
    EXPECT_NE(report.find("\n-------    copy  functions to " + D + "/functions   ------\n\n"), std::string::npos);
    EXPECT_NE(report.find("\n\n--------------- copy graphic files to " + D + "/pictures --------------\n\n"),
              std::string::npos);
}

TEST_F(ExportTest, BinaryModeWritesOnlyBinaryFilesWithThePassword) {
    // The first pass answers the prompt with a password, the second with an empty text, and
    // everything but the byte checked below must come out alike.
    for (const std::optional<wxString>& password : {std::optional<wxString>("geheim"), std::optional<wxString>()}) {
        for (const auto& e : fs::directory_iterator(dst_.path())) fs::remove_all(e.path());
        std::string report;
        ASSERT_TRUE(run(dst_.path(), PathMode::None, report, true, password));
        EXPECT_EQ(exporter_->failures(), 0) << report;
        EXPECT_EQ(tree(dst_.path()), (std::vector<std::string>{"functions", "functions/prog", "main.qdat", "pictures",
                                                               "pictures/a.xbm", "pictures/k.xbm", "sub.qsub"}));
        const std::string main = read_file(dst_.path("main.qdat"));
        // Makes sure that index 44 exists before it is read.
        ASSERT_GT(main.size(), 45u);
        // The expected value 6 is the length of geheim; without a password the same byte has to be
        // 0.
        EXPECT_EQ(static_cast<unsigned char>(main[44]), password ? 6u : 0u);
        EXPECT_EQ(report.find("geheim"), std::string::npos);
        EXPECT_NE(report.find("---- app  sub.nsub  to " + dst_.path().string() + "/sub.qsub"), std::string::npos);

        // Declared inside the loop, so nothing read in the first pass can make the second one
        // succeed.
        AppData doc;
        const DataFileResult read = read_binary_data_file(wxString(dst_.path("main.qdat").string()), doc, nullptr, nullptr);
        ASSERT_TRUE(read.ok()) << read.reason;
        EXPECT_EQ(doc.window_count, 1);
        EXPECT_EQ(doc.key_count, 2);
        EXPECT_EQ(doc.command_count, 2);
        // Records are counted from 1, so commands[1] is the submenu call. Its target now has the
        // binary name, as no text file is written that it could open.
        EXPECT_EQ(field_text(doc.commands[1].file), "sub.qsub");
        // The picture reference has the same full path as in a text export of this mode; the
        // binary format changes data file names alone.
        EXPECT_EQ(field_text(doc.windows[1].text), dst_.path().string() + "/pictures/a.xbm");
        EXPECT_EQ(doc.cycle_time, 150);
        // The fonts of each file go with it; sub.nsub has none and gets none of main's.
        EXPECT_EQ(field_text(doc.font_block.application_font), "app font");
        EXPECT_EQ(field_text(doc.font_block.terminal_font), "term font");
        AppData sub;
        ASSERT_TRUE(read_binary_data_file(wxString(dst_.path("sub.qsub").string()), sub, nullptr, nullptr).ok());
        // An empty font here shows that the document was not carried over from main.ndat, which
        // was exported before it.
        EXPECT_EQ(field_text(sub.font_block.application_font), "");
        EXPECT_EQ(sub.window_count, 1);
        EXPECT_EQ(sub.key_count, 0);
        EXPECT_EQ(field_text(sub.commands[1].file), "main.qdat");
    }
    // Two exports of two data files each led to two prompts, so the password is asked once for an
    // export and not once for each file.
    EXPECT_EQ(passwords_asked_, 2);
}

TEST_F(ExportTest, ADestinationHoldingASourceIsRefusedAndNothingWritten) {
    // Contents and file names are both recorded, since a refused export must neither change a file
    // nor leave a new folder behind.
    const std::vector<std::string> before = source_bytes();
    const std::vector<std::string> tree_before = tree(src_.path());
    struct Case {
        fs::path folder;
        PathMode mode;
        bool binary;
    };
    const Case cases[] = {
        {src_.path(), PathMode::None, false},               // main.ndat onto itself
        {src_.path("pics"), PathMode::Destination, false},  // a.xbm onto itself
        {src_.path("bin"), PathMode::Destination, true},    // prog onto itself, in binary mode too
    };
    for (const Case& c : cases) {
        std::string report;
        EXPECT_FALSE(run(c.folder, c.mode, report, c.binary));
        EXPECT_NE(report.find("export refused"), std::string::npos) << report;
        // No data file may be reported as written: the check covers the whole export before the
        // first copy starts.
        EXPECT_EQ(report.find("---- app"), std::string::npos);
        EXPECT_EQ(source_bytes(), before);
        EXPECT_EQ(tree(src_.path()), tree_before);
    }
    // A link to the source folder is the same folder.
    const fs::path link = dst_.path("link");
    // The link has a different path from the source folder, so comparing path strings would miss
    // that main.ndat would be written onto itself.
    fs::create_directory_symlink(src_.path(), link);
    std::string report;
    EXPECT_FALSE(run(link, PathMode::None, report));
    EXPECT_EQ(source_bytes(), before);
    // One of the cases is a binary export, so the refusal also comes before the password prompt.
    EXPECT_EQ(passwords_asked_, 0);
}

TEST_F(ExportTest, UnusableScaleFieldsRefuseBeforeAnythingIsWritten) {
    ExportRequest r;
    r.destination = wxString::FromUTF8(dst_.path().string());
    r.scale.use_scaling = true;
    r.scale.percent = "viel";
    std::string report;
    EXPECT_FALSE(exporter_->run(r, report));
    // The whole report is compared, which shows that no folder was announced or created before the
    // scale fields were checked.
    EXPECT_EQ(report, "\n-------    export refused: the percentage field holds no positive whole number; nothing written    ------\n\n");
    EXPECT_TRUE(fs::is_empty(dst_.path()));
}

TEST_F(ExportTest, ScaledExportAt150Percent) {
    ExportRequest r;
    r.destination = wxString::FromUTF8(dst_.path().string());
    r.scale.use_scaling = true;
    r.scale.percent = "150";
    std::string report;
    ASSERT_TRUE(exporter_->run(r, report));
    const std::vector<std::string> lines = split_stored_lines(read_file(dst_.path("main.ndat")));
    // The first 26 characters reach to the end of the height; the path after them depends on the
    // temporary folder.
    EXPECT_EQ(lines[0].substr(0, 26), "h: zov_kit 17 01 0960 0720");
    const KeyRecord k = as_key(lines[6]);
    EXPECT_EQ(k.x, 15);
    EXPECT_EQ(k.y, 30);
    EXPECT_EQ(k.width, 150);
    EXPECT_EQ(k.height, 60);
}

TEST_F(ExportTest, EveryFailureIsReportedAndNeverAsCopied) {
    const std::string D = dst_.path().string();
    // A folder where main.ndat should go, a file where the pictures folder should be.
    fs::create_directory(dst_.path("main.ndat"));
    std::ofstream(dst_.path("pictures")) << "in the way";
    std::string report;
    // The run itself counts as done even when single files fail; a caller learns of those from
    // failures() and from the report.
    ASSERT_TRUE(run(dst_.path(), PathMode::None, report));
    // The missing picture is again not among them, and the two pictures fail because their folder
    // could not be made.
    EXPECT_EQ(exporter_->failures(), 4) << report;  // the folder, main.ndat, two pictures
    EXPECT_NE(report.find(D + "/pictures  could not be created"), std::string::npos) << report;
    EXPECT_NE(report.find(src("main.ndat") + "  not copied to  " + D + "/main.ndat"), std::string::npos) << report;
    EXPECT_EQ(report.find("---- app  " + src("main.ndat")), std::string::npos);
    EXPECT_NE(report.find("pics/a.xbm  not copied to  " + D + "/pictures/a.xbm"), std::string::npos);
    EXPECT_EQ(report.find("copy  pics/a.xbm"), std::string::npos);
    // What could be written was.
    EXPECT_NE(report.find("---- app  sub.nsub  to " + D + "/sub.nsub"), std::string::npos);
    // The functions folder is independent of the blocked pictures folder, so one failure does not
    // end the export.
    EXPECT_TRUE(fs::is_regular_file(dst_.path("functions/prog")));

    // A binary file that cannot be written, and a password too long to store (never shown).
    fs::create_directory(dst_.path("main.qdat"));
    report.clear();
    ASSERT_TRUE(run(dst_.path(), PathMode::None, report, true, wxString("ok")));
    EXPECT_NE(report.find(src("main.ndat") + "  not copied to  " + D + "/main.qdat"), std::string::npos) << report;
    EXPECT_EQ(report.find("---- app  " + src("main.ndat")), std::string::npos);
    EXPECT_NE(report.find("---- app  sub.nsub  to " + D + "/sub.qsub"), std::string::npos);
    // The run before wrote this file; without removing it, the check at the end could not tell an
    // old file from a new one.
    fs::remove(dst_.path("sub.qsub"));
    report.clear();
    // 300 characters exceed the limit of 255, and the file is refused as a whole instead of being
    // stored with a shortened password.
    ASSERT_TRUE(run(dst_.path(), PathMode::None, report, true, wxString(std::string(300, 'p'))));
    EXPECT_NE(report.find("sub.nsub  not copied to  " + D + "/sub.qsub: a password of more than 255 characters"),
              std::string::npos) << report;
    EXPECT_EQ(report.find("---- app"), std::string::npos);
    // Part of the password would already be too much, so the search is for a short run of its
    // letters.
    EXPECT_EQ(report.find("ppppp"), std::string::npos);
    EXPECT_FALSE(fs::exists(dst_.path("sub.qsub")));
}

TEST_F(ExportTest, SameNamesFromTwoFoldersAndBinaryFilesInTheList) {
    write("other/sub.nsub", "h: zov_kit 17 01 0640 0480 x\r\n" + window_line(0, "", 10, 10, "other") + "\r\n");
    AppData bin;
    bin.window_count = 1;
    // A width that occurs nowhere else in the fixture gives the binary file content of its own.
    bin.windows[1].width = 77;
    ASSERT_TRUE(write_binary_data_file_with_password(wxString(src("b.qsub")), "", bin, nullptr).ok());
    // This list is put together by hand, without a scan. In Destination mode sub.nsub and
    // other/sub.nsub both map to the same target name.
    FileList app{src("main.ndat"), "sub.nsub", "other/sub.nsub", "b.qsub"};
    // The test builds its own exporter with empty picture and program lists, so just the four data
    // files are handled and the fixture's exporter stays unused.
    ApplicationExport e(app, {}, {});
    ExportRequest r;
    r.destination = wxString::FromUTF8(dst_.path().string());
    r.path_mode = PathMode::Destination;
    std::string report;
    ASSERT_TRUE(e.run(r, report));
    const std::string D = dst_.path().string();
    EXPECT_NE(report.find("       other/sub.nsub  replaces  sub.nsub  in  " + D + "/sub.nsub\n"), std::string::npos)
        << report;
    // The width 10 belongs to other/sub.nsub, while the first sub.nsub has 200: the later entry in
    // the list wins, and the report says so.
    EXPECT_EQ(as_window(split_stored_lines(read_file(dst_.path("sub.nsub")))[1]).width, 10);
    // A file that is already binary is copied byte for byte, so its references still have their
    // old form, which the report has to mention.
    EXPECT_EQ(read_file(dst_.path("b.qsub")), read_file(src_.path("b.qsub")));
    EXPECT_NE(report.find("b.qsub is a binary data file: its references were not rewritten"), std::string::npos);
}

}  // namespace
}  // namespace zov
