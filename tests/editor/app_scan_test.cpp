// The application file scan over fixture data files, the stored-text reader and the report texts of the
// system page's two views.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "document/AppData.h"
#include "common/TempDir.h"
#include "document/Codes.h"
#include "document/ModeBits.h"
#include "document/Records.h"
#include "document/Text.h"
#include "editor/AppScan.h"

namespace zov {
namespace {

namespace fs = std::filesystem;

// A folder of its own, made the working directory while the test runs.
class AppScanTest : public ::testing::Test {
protected:
    // The old working directory is saved before the assertion on the folder, because GoogleTest
    // calls TearDown even after a fatal failure in SetUp and the path must be valid there.
    void SetUp() override {
        old_ = fs::current_path();
        dir_ = spawn::make_own_folder("app_scan");
        ASSERT_FALSE(dir_.empty());
        fs::current_path(dir_);
    }
    // The working directory goes back first, so that the folder is no longer in use when it is
    // deleted with its contents.
    void TearDown() override {
        fs::current_path(old_);
        fs::remove_all(dir_);
    }
    // Gives the spelling with the folder in front. A bare name reaches the same file through the
    // working directory, so a test can name one file in two ways.
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    // Parent folders are created so that names such as "sub/b.nsub" work. Binary mode keeps the
    // "\r\n" and zero bytes as given, and the temporary stream is closed at the end of the
    // statement, so a scan that follows sees the complete file.
    void write(const std::string& name, const std::string& bytes) const {
        fs::create_directories((dir_ / name).parent_path());
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    fs::path old_, dir_;
};

// Builds a record with all other fields zero and returns its stored line without a line end. Kind,
// trigger bits and command number are combined in the one code word by the caller.
std::string command(std::uint32_t code, const std::string& file, const std::string& name = "cmd") {
    CommandRecord c{};
    set_field_text(c.name, name);
    c.code_word = code;
    set_field_text(c.file, file);
    return AppData::format_command_line(c);
}
// The command number sits in the same word as the kind and the start trigger, so the enum value is
// simply ORed in.
std::string system_command(SystemCommand n, const std::string& file) {
    return command(CommandKind::SYSTEM | CommandTrigger::ON_START | static_cast<std::uint32_t>(n), file);
}
// The fifo number matters to the variable reference test; the image tests leave it at 0.
std::string window(std::uint32_t mode, const std::string& text, std::int32_t fifo = 0) {
    WindowRecord w{};
    set_field_text(w.name, "win");
    w.mode = mode;
    w.fifo_number = fifo;
    set_field_text(w.text, text);
    return AppData::format_window_line(w);
}
// A key has a main and an alternate half, each with its own mode and text. With the defaults the
// alternate half has no mode bits and an empty text.
std::string key(std::uint32_t mode, const std::string& text, std::uint32_t alt_mode = 0, const std::string& alt = "") {
    KeyRecord k{};
    set_field_text(k.name, "key");
    k.mode = mode;
    k.alternate_mode = alt_mode;
    set_field_text(k.text, text);
    set_field_text(k.alternate_text, alt);
    return AppData::format_key_line(k);
}
// The kind and the data index decide which variables an object refers to, while the mode bits
// decide whether its picture counts as an image.
std::string object(std::int32_t kind, std::uint32_t mode, const std::string& picture, std::int32_t data_index = 0) {
    ObjectRecord o{};
    set_field_text(o.name, "obj");
    o.kind = kind;
    o.mode = mode;
    o.data_index = data_index;
    set_field_text(o.picture_file, picture);
    return AppData::format_object_line(o);
}
// Joins record lines to a file body, with the header line first and "\r\n" after each line, the
// last one included. A test that needs a last line without an end has to build its text by hand.
std::string lines(std::initializer_list<std::string> ls) {
    std::string out = "h: zov_kit \r\n";
    for (const std::string& l : ls) out += l + "\r\n";
    return out;
}

TEST(StoredText, EncodingsAndLineEnds) {
    using namespace std::string_literals;
    // The input is a std::string because the wide encodings contain zero bytes; the s suffix keeps
    // them, where a plain literal would stop at the first. The mark and the letter a are separate
    // literals, since a would otherwise be read as another hex digit of \xFE.
    struct Case { std::string bytes; std::string latin1; };
    const Case cases[] = {
        {"abc\xE9", "abc\xE9"},                                  // plain ISO 8859-1
        {"\xC3\xA9t\xC3\xA9", "\xE9t\xE9"},                      // UTF-8
        {"\xC3\xA9 \xE9 \xC3\xA9", "\xE9 \xE9 \xC3\xA9"},        // UTF-8, then ISO 8859-1 from the first fault
        {"\xE2\x82\xAC", "?"},                                   // beyond ISO 8859-1
        {"\xEF\xBB\xBF\xC3\xA9", "\xE9"},                        // UTF-8 mark
        {"\xFF\xFE" "a\0\xE9\0\xAC\x20"s, "a\xE9?"},             // UTF-16 LE
        {"\xFE\xFF\0a\0\xE9"s, "a\xE9"},                         // UTF-16 BE
        {"\xFF\xFE\0\0" "a\0\0\0"s, "a"},                        // UTF-32 LE
    };
    // The UTF-32 LE mark begins with the two bytes of the UTF-16 LE mark, so the longer one has to
    // be recognised first. Read as UTF-16, the last case would give zero characters around the a.
    for (const Case& c : cases) EXPECT_EQ(stored_text_to_latin1(c.bytes), c.latin1) << c.bytes;

    // "\r\n" counts as one line end, and a lone "\r" or "\n" ends a line too.
    EXPECT_EQ(split_stored_lines("a\nb\r\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
    // An empty line in the middle is kept, but the end after b does not open a further empty line.
    EXPECT_EQ(split_stored_lines("a\r\n\r\nb\n"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_TRUE(split_stored_lines("").empty());
}

TEST_F(AppScanTest, SubFilesBreadthFirstWithoutRepeats) {
    // start -> a, b; a <-> b; b -> start by its stored name and by a relative spelling; binary file listed.
    write("start.ndat", lines({system_command(SystemCommand::CallSubmenue, path("a.nsub")),
                               system_command(SystemCommand::ChainToSubmenue, path("b.nsub")),
                               system_command(SystemCommand::ExitSubmenue, "exit.nsub"),
                               command(CommandKind::EXTERNAL, "prog.exe")}));
    write("a.nsub", lines({system_command(SystemCommand::CallSubmenue, path("b.nsub")),
                           system_command(SystemCommand::StartProgramm, "bin.qsub")}));
    write("b.nsub", lines({system_command(SystemCommand::CallSubmenue, path("a.nsub")),
                           system_command(SystemCommand::ChainToProgramm, path("start.ndat")),
                           system_command(SystemCommand::ChainToProgramm, "start.ndat")}));
    // The length is given because the data contains a zero byte, at which a plain literal would be
    // cut to two bytes.
    write("bin.qsub", std::string("\x01\x02\x00\x03", 4));
    FileList app{path("start.ndat")};
    scan_sub_files(app);
    // Both files named by the start file come before bin.qsub, which a.nsub names. Entries are
    // compared as text, so the bare "start.ndat" is a new entry, but the files it names are
    // already listed and the scan ends. The ExitSubmenue file and the external program are not
    // followed.
    EXPECT_EQ(app, (FileList{path("start.ndat"), path("a.nsub"), path("b.nsub"), "bin.qsub", "start.ndat"}));
    FileList programs;
    scan_function_files(app, programs);
    // the start file was read twice (two spellings), its program listed once
    EXPECT_EQ(programs, (FileList{"prog.exe"}));
}

TEST_F(AppScanTest, StartFileAloneEmptyPathAndLastLineWithoutEnd) {
    // The internal command has a file field too, but its kind is not followed, so the list stays
    // at one entry.
    write("alone.ndat", lines({window(0, ""), command(CommandKind::INTERNAL, "x")}));
    FileList app{path("alone.ndat")};
    scan_sub_files(app);
    EXPECT_EQ(app, FileList{path("alone.ndat")});

    // An empty name stays in the list as it is and adds nothing to the other lists.
    FileList empty{""};
    FileList images, programs;
    scan_sub_files(empty);
    scan_image_files(empty, images);
    scan_function_files(empty, programs);
    EXPECT_EQ(empty, FileList{""});
    EXPECT_TRUE(images.empty());
    EXPECT_TRUE(programs.empty());

    // The last "c:" line has no line end and is followed all the same.
    write("last.ndat", "h: zov_kit \r\n" + system_command(SystemCommand::CallSubmenue, "next.nsub"));
    FileList last{path("last.ndat")};
    scan_sub_files(last);
    // The named file was never written, so this also shows that a file is listed because it is
    // referred to, not because it exists.
    EXPECT_EQ(last, (FileList{path("last.ndat"), "next.nsub"}));
}

TEST_F(AppScanTest, BackslashNamesAreFoundWithSlashes) {
    write("sub/b.nsub", lines({command(CommandKind::EXTERNAL, "run.sh")}));
    write("start.ndat", lines({system_command(SystemCommand::CallSubmenue, "sub\\b.nsub")}));
    FileList app{"start.ndat"}, programs;
    scan_sub_files(app);
    scan_function_files(app, programs);
    EXPECT_EQ(app, (FileList{"start.ndat", "sub\\b.nsub"}));  // kept as stored
    // "run.sh" stands only in the file below sub, so finding it proves that the backslash name was
    // opened.
    EXPECT_EQ(programs, FileList{"run.sh"});
}

TEST_F(AppScanTest, ImageFiles) {
    write("start.ndat",
          lines({window(WindowModeBits::kBackgroundImage, "back.xpm"),
                 window(WindowModeBits::kBackgroundMuster, ""),  // empty text: one empty entry
                 window(0, "not_a_picture.xpm"),
                 key(KeyModeBits::kImage, "same.png", KeyModeBits::kBitmapIcon, "same.png"),
                 key(KeyModeBits::kData, "12 %d", KeyModeBits::kPixmapIcon, "alt.xpm"),
                 key(KeyModeBits::kPixmapIcon, "first.xpm", KeyModeBits::kImage, "second.png"),
                 object(1, ObjectModeBits::kBackgroundImage, "bit15.png"),
                 object(1, ObjectModeBits::kBackgroundSpare, "bit3.png"),
                 object(1, ObjectModeBits::kBackgroundMuster, "pics\\a.xbm"),
                 object(1, 0, "none.png"),
                 window(WindowModeBits::kBackgroundBitmap, "back.xpm")}));
    FileList app{path("start.ndat")}, images;
    scan_sub_files(app);
    scan_image_files(app, images);
    // The order is that of the records, with a key's main text before its alternate. "same.png"
    // and "back.xpm" occur twice and are listed once. Texts without an image mode bit, such as "12
    // %d" and "none.png", are missing.
    EXPECT_EQ(images, (FileList{"back.xpm", "", "same.png", "alt.xpm", "first.xpm", "second.png", "bit15.png",
                                "bit3.png", "pics\\a.xbm"}));
}

TEST(AppScanReport, NoBoxGivesOnlyTheFirstLine) {
    // The lists passed below are not empty, so their absence from the result comes from the unset
    // boxes. The heading takes the first application file.
    const FileList app{"/x/start.ndat"};
    EXPECT_EQ(info_report(app, {"p"}, {"f"}, {}), "------- Info about Application    /x/start.ndat------\n\n");
    EXPECT_EQ(shared_data_report(app, {"r"}, UsedVariables{}, {}),
              "------- Info about Application    /x/start.ndat------\n\n");
}

TEST(AppScanReport, ListsAndHeadings) {
    InfoReportBoxes boxes;
    boxes.application_files = boxes.graphic_files = boxes.function_files = true;
    // A ticked box prints its heading even when its list is empty, as for the function files here.
    EXPECT_EQ(info_report({"s.ndat", "a.nsub"}, {"p.xpm"}, {}, boxes),
              "------- Info about Application    s.ndat------\n\n"
              "\n-------    Application files    ------\n\n       s.ndat\n       a.nsub\n"
              "\n-------      Image files        ------\n\n       p.xpm\n"
              "\n-------    Function files       ------\n\n");
    UsedVariables used;
    used.mark_fifo(3);
    used.mark_variable(0);
    // 0 and 999 are the two ends of the variable table, which has 1000 entries.
    used.mark_variable(999);
    SharedDataReportBoxes vars{true, true, true};
    EXPECT_EQ(shared_data_report({"s.ndat"}, {"Obj  '  1'   0"}, used, vars),
              "------- Info about Application    s.ndat------\n\n"
              "\n-------    Application files    ------\n\n       s.ndat\n"
              "\n-------    Application files    ------\n\n       Obj  '  1'   0\n"
              "\n-------    Application files    ------\n\n"
              "\n-------    variable used    ------\n\ntefifo 3\ndata   0\ndata   999\n");
}

TEST_F(AppScanTest, DetailLines) {
    // Longer than the 30-character column, to show that the column pads short names but does not
    // cut long ones.
    const std::string long_name(35, 'n');
    write("d.ndat",
          lines({command(CommandKind::SYSTEM | CommandTrigger::ON_START | CommandTrigger::ON_PRESS |
                             CommandTrigger::ON_RELEASE | 1, "sub.nsub", "go"),
                 command(CommandKind::SYSTEM | 3, long_name, "x"),
                 command(CommandKind::SYSTEM | 2, "never.nsub"),
                 command(CommandKind::EXTERNAL | CommandTrigger::IN_LOOP, "prog", "ext"),
                 window(WindowModeBits::kBackgroundMuster | WindowModeBits::kBackgroundBitmap, ""),
                 window(0, "x"),
                 key(KeyModeBits::kImage | KeyModeBits::kBitmapIcon, "k.png", KeyModeBits::kPixmapIcon, "a.xpm"),
                 object(1, ObjectModeBits::kBackgroundImage, "o.png"),
                 object(1, ObjectModeBits::kBackgroundBitmap | ObjectModeBits::kBackgroundSpare, "b.xbm")}));
    // A name comes back from its record line as its 29-character column; '%30s' puts one blank before it.
    const auto name = [](const std::string& n) { return " " + n + std::string(29 - n.size(), ' '); };
    // The running number counts records, not printed lines: system command 2 prints nothing, yet
    // the next command is number 4. With three triggers set only "key up" is shown, and a key with
    // both the image and the bitmap icon bit is reported as image. The alternate half gets an
    // "Akey" line with the number of its key.
    EXPECT_EQ(file_detail_lines(path("d.ndat")),
              "Com  '  1' '" + name("go") + "' '" + std::string(22, ' ') + "sub.nsub' '       key up' call submenue\n"
              "Com  '  2' '" + name("x") + "' '" + long_name + "' '             ' chain to submenue\n"
              "Com  '  4' '" + name("ext") + "' '" + std::string(26, ' ') + "prog' '      in loop' external programm\n"
              "Win  '  1' '" + name("win") + "' '" + std::string(30, ' ') + "' background bitmap\n"
              "Key  '  1' '" + name("key") + "' '" + std::string(25, ' ') + "k.png' image\n"
              "Akey '  1' '" + name("key") + "' '" + std::string(25, ' ') + "a.xpm' pixmap icon\n"
              "Obj  '  1' '" + name("obj") + "' '" + std::string(25, ' ') + "o.png' background image\n"
              "Obj  '  2' '" + name("obj") + "' '" + std::string(25, ' ') + "b.xbm' background image\n");
    InfoReportBoxes details;
    details.details = true;
    const std::string report = info_report({"missing.ndat"}, {}, {}, details);
    // A file that cannot be found still gets its details heading, with no lines below it.
    EXPECT_EQ(report, "------- Info about Application    missing.ndat------\n\n\n\n-----details    missing.ndat------\n\n");
}

TEST_F(AppScanTest, VariableReferencesAndMarks) {
    ActionRecord a{};
    a.action1 = 1;
    a.variable1 = 5;
    a.rotation = 1;
    a.variable3 = 42;
    CommandRecord damping{};
    // The four parameters hold different numbers, so the marks show which of them count as
    // variables: 7, 8 and 10 are expected, 9 is not.
    damping.code_word = CommandKind::INTERNAL | 18;
    damping.p1 = 7;
    damping.p2 = 8;
    damping.p3 = 9;
    damping.p4 = 10;
    set_field_text(damping.text, "damping");
    CommandRecord hostile{};
    hostile.code_word = CommandKind::INTERNAL | 1;
    // A negative number in the unsigned field. The command is still listed, but no variable may be
    // marked outside the table.
    hostile.p1 = static_cast<std::uint32_t>(-3);
    set_field_text(hostile.text, "setwert");
    write("v.ndat",
          lines({window(WindowModeBits::kActivateTerminal, "", 4), window(WindowModeBits::kActivateTerminal, "", 12),
                 key(KeyModeBits::kData, "12 %d", KeyModeBits::kFloatData, "abc"), key(KeyModeBits::kData, "12"),
                 key(0, "30 %d"),
                 object(7, 0, "", 100), object(13, 0, "", 300), object(9, 0, "", 995), object(1, 0, "", -3),
                 object(0x107, 0, "", 500),  // kind is the low byte: a diagram
                 AppData::format_command_line(damping), AppData::format_command_line(hostile),
                 command(CommandKind::EXTERNAL, "prog", "p"), system_command(SystemCommand::CallSubmenue, "x"),
                 AppData::format_action_line(a)}));
    FileList app{path("v.ndat"), "missing.ndat"};
    std::vector<std::string> refs;
    UsedVariables used;
    list_variable_references(app, refs, used);
    const std::vector<std::string> expected{
        "\n\n--------- file  " + path("v.ndat") + "  ----------\n",
        "Win  '  1' fifo   4", "Win  '  2' fifo  12",
        "Key  '  1' 12 %d", "Akey '  1' abc", "Key  '  2' 12",
        "Obj  '  1' 100", "Obj  '  2' 300", "Obj  '  3' 995", "Obj  '  4'  -3", "Obj  '  5' 500",
        "Com  '  1' internal  damping", "Com  '  2' internal  setwert", "Com  '  3' external  prog ",
        "Act  '  1' action 1    5", "Act  '  1' rotation   42",
        "\n\n--------- file  missing.ndat  ----------\n"};
    // References are listed even when their number is out of range, such as fifo 12 and object
    // index -3. The key without a data mode and the system command leave no line, and the missing
    // file still gets its heading.
    EXPECT_EQ(refs, expected);

    std::array<std::uint8_t, 1000> vars{};
    for (int i : {12, 0, 7, 8, 10, 5, 42}) vars[static_cast<std::size_t>(i)] = 1;
    // Objects of kind 7 and 13 take 20 variables from their index, so 100 gives 100 to 119. Kind
    // 0x107 has the low byte 7 and therefore gives 500 to 519.
    for (int base : {100, 300, 500})
        for (int i = 0; i < 20; ++i) vars[static_cast<std::size_t>(base + i)] = 1;
    // The object at 995 would run past the table, so its marks stop at 999.
    for (int i = 995; i < 1000; ++i) vars[static_cast<std::size_t>(i)] = 1;
    EXPECT_EQ(used.variables, vars);
    std::array<std::uint8_t, 10> fifos{};
    // Fifo 12 is listed above but has no place in the table of ten, so 4 is the only mark.
    fifos[4] = 1;
    EXPECT_EQ(used.fifos, fifos);
    EXPECT_EQ(used.system, (std::array<std::uint8_t, 10>{}));

    // After clearing, the report keeps its heading and has no entries.
    used.clear();
    EXPECT_EQ(used_variables_report(used), "\n-------    variable used    ------\n\n");
}

}  // namespace
}  // namespace zov
