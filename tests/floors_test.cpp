// The include directions of src/: every project include is written from src/, resolves to a file there,
// and goes only to a floor that src/floors.txt allows; the display-free folders use no toolkit GUI header.
// The README's Layout shows src/floors.txt as it stands.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Turns the rules text into lookup sets, extracts the include lines of a source text and collects
// each breach as a readable message, so one run reports them all. The check takes the file's text
// and an existence test as parameters. That lets the same code judge the real tree, read from
// disk, and small invented sources that exist nowhere. All disk reads start from one root folder,
// taken from the environment or from the current folder.
struct Floors {
    std::map<std::string, std::set<std::string>> allowed;  // folder -> folders it may include
    std::set<std::string> no_gui;                           // folders without toolkit GUI headers
    std::set<std::string> no_gui_except;                    // "folder/Stem" exempt from that rule
};

// A file that cannot be opened gives an empty string, not an error, so callers have to test for
// emptiness. Binary mode keeps line endings as they are, which the word-for-word README comparison
// depends on.
std::string read_all(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// An ordinary line holds a folder, one separator word and the folders it may include; the
// separator is skipped without being checked. A line starting with "no-gui" lists folders and,
// after "except", exempt files.
Floors parse_floors(const std::string& text) {
    Floors floors;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (first == "no-gui") {
            std::string word;
            // Declared inside the line loop, so an "except" reaches to the end of its own line and
            // not into the next "no-gui" line.
            bool except = false;
            while (words >> word) {
                if (word == "except") except = true;
                else if (except) floors.no_gui_except.insert(word);
                else floors.no_gui.insert(word);
            }
            continue;
        }
        std::string arrow;
        words >> arrow;
        // Indexing creates the entry even if no target follows. Such a folder is known but may
        // include nothing outside itself, unlike a folder missing from the map. A second line for
        // the same folder adds to its set.
        auto& set = floors.allowed[first];
        std::string target;
        while (words >> target) set.insert(target);
    }
    return floors;
}

fs::path source_root() {
    const char* data = std::getenv("ZOV_TEST_DATA");  // the tests/ folder
    // "/p/tests" gives "/p", and the fallback "tests" gives an empty path, meaning the current
    // folder. A trailing slash would break this: the parent of "/p/tests/" is "/p/tests".
    return fs::path(data ? data : "tests").parent_path();
}

// A header of the toolkit that needs a display (or GTK, X11, pango, cairo). The base headers of the
// toolkit (strings, files, paths, configuration, dates) are allowed in display-free code.
bool is_gui_header(const std::string& name) {
    // An allow-list: a wx header missing here counts as a GUI header, so a newly used base header
    // must be added before display-free code may include it.
    static const std::set<std::string> base = {
        "wx/string.h", "wx/strconv.h", "wx/filename.h", "wx/file.h", "wx/ffile.h", "wx/filefn.h",
        "wx/wfstream.h", "wx/stream.h", "wx/txtstrm.h", "wx/datetime.h", "wx/arrstr.h", "wx/log.h",
        "wx/utils.h", "wx/dir.h", "wx/fileconf.h", "wx/confbase.h", "wx/config.h", "wx/cmdline.h",
        "wx/stdpaths.h", "wx/defs.h", "wx/buffer.h", "wx/intl.h", "wx/tokenzr.h", "wx/crt.h",
        "wx/wxcrt.h", "wx/regex.h", "wx/mstream.h", "wx/sstream.h", "wx/init.h", "wx/textfile.h",
        "wx/hashmap.h", "wx/longlong.h", "wx/math.h", "wx/platinfo.h", "wx/process.h", "wx/stopwatch.h",
        "wx/thread.h", "wx/time.h", "wx/uri.h", "wx/version.h", "wx/wfstream.h", "wx/zipstrm.h"};
    if (name.rfind("wx/", 0) == 0) return base.count(name) == 0;
    // "cairo" and "glib" have no slash so that they match "cairo.h" and "glib.h" as well as
    // headers in folders of those names.
    for (const char* prefix : {"gtk/", "gdk/", "X11/", "pango/", "cairo", "glib"})
        if (name.rfind(prefix, 0) == 0) return true;
    return false;
}

// The name is kept without its delimiters, and quoted tells project includes from angle-bracket
// ones. Lines count from 1 so that messages match an editor.
struct Include {
    std::string name;
    bool quoted = false;
    int line = 0;
};

// Works line by line without evaluating preprocessor conditions, so an include under a false #if
// is checked too. Blanks before and after the '#' are accepted.
std::vector<Include> includes_of(const std::string& text) {
    std::vector<Include> result;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::size_t at = line.find_first_not_of(" \t");
        if (at == std::string::npos || line[at] != '#') continue;
        at = line.find_first_not_of(" \t", at + 1);
        if (at == std::string::npos || line.compare(at, 7, "include") != 0) continue;
        at = line.find_first_not_of(" \t", at + 7);
        // This also turns away "#include_next", which passes the seven-letter comparison but
        // continues with '_'.
        if (at == std::string::npos || (line[at] != '<' && line[at] != '"')) continue;
        const char close = line[at] == '<' ? '>' : '"';
        const std::size_t end = line.find(close, at + 1);
        if (end == std::string::npos) continue;
        // For #include "a/B.h" the quotes are at 9 and 15, so the name is the 15 - 9 - 1 = 5
        // characters from 10.
        result.push_back({line.substr(at + 1, end - at - 1), close == '"', number});
    }
    return result;
}

// The violations of one file of src/, given as its path relative to src/.
using Exists = std::function<bool(const std::string&)>;

std::vector<std::string> check_file(const Floors& floors, const Exists& exists, const fs::path& relative,
                                    const std::string& text) {
    std::vector<std::string> problems;
    // The first path component decides the rules, so "userprog/x/X.cpp" belongs to "userprog". The
    // path must not be empty, since its first component is dereferenced.
    const std::string folder = relative.begin()->string();
    // Leaving out the extension makes one exemption cover a header and its source file. Folders in
    // between are left out too: "userprog/x/X.cpp" gives "userprog/X".
    const std::string stem = folder + "/" + relative.stem().string();
    const bool gui_free = floors.no_gui.count(folder) && !floors.no_gui_except.count(stem);
    // A folder without an entry is not reported yet; it becomes a problem at its first include of
    // another folder.
    const auto rule = floors.allowed.find(folder);
    for (const Include& inc : includes_of(text)) {
        const std::string where = relative.string() + ":" + std::to_string(inc.line) + " " + inc.name;
        // Angle-bracket includes are held to the GUI rule alone, and the floors apply to quoted
        // ones.
        if (!inc.quoted) {
            if (gui_free && is_gui_header(inc.name)) problems.push_back(where + ": GUI header in display-free code");
            continue;
        }
        const auto slash = inc.name.find('/');
        // The order matters: names without a folder or starting with ".." are rejected before the
        // existence test is asked. The skip afterwards keeps an include to one message, as its
        // target folder would mean nothing.
        if (slash == std::string::npos || inc.name.rfind("..", 0) == 0 || !exists(inc.name)) {
            problems.push_back(where + ": not written from src/");
            continue;
        }
        const std::string target = inc.name.substr(0, slash);
        // A folder may include itself without being listed, but the name must still be written
        // with the folder in front.
        if (target == folder) continue;
        if (rule == floors.allowed.end()) {
            problems.push_back(where + ": folder " + folder + " has no floor in floors.txt");
        } else if (!rule->second.count(target)) {
            problems.push_back(where + ": " + folder + " may not include " + target);
        }
    }
    return problems;
}

Floors project_floors() { return parse_floors(read_all(source_root() / "src" / "floors.txt")); }

}  // namespace

TEST(Floors, EveryIncludeOfSrcGoesDownAndIsWrittenFromSrc) {
    const Floors floors = project_floors();
    // Stops here because with no rules every include between folders would be reported and bury
    // the real cause.
    ASSERT_FALSE(floors.allowed.empty()) << "src/floors.txt not read from " << source_root();
    const fs::path src = source_root() / "src";
    const Exists in_src = [&](const std::string& name) { return fs::exists(src / name); };
    std::vector<std::string> problems;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const auto ext = entry.path().extension();
        if (ext != ".h" && ext != ".cpp") continue;
        ++files;
        // The path is made relative to src/ because check_file reads the folder from its first
        // component.
        auto found = check_file(floors, in_src, fs::relative(entry.path(), src), read_all(entry.path()));
        problems.insert(problems.end(), found.begin(), found.end());
    }
    // Guards against an empty success: if the walk found hardly any files, the list of problems
    // would be empty as well.
    EXPECT_GT(files, 100);
    std::string all;
    for (const auto& p : problems) all += p + "\n";
    EXPECT_TRUE(problems.empty()) << all;
}

// The checker itself, on made-up files: each forbidden direction is found, allowed ones pass.
TEST(Floors, CheckerFindsEachForbiddenDirection) {
    // The real rules are used, so the cases below also pin the content of src/floors.txt; a
    // changed floor can turn one of them over.
    const Floors floors = project_floors();
    // Says yes to every name so that invented headers get as far as the floor check.
    // "SharedBlock.h" and "../sharedblock/SharedBlock.h" still fail, being rejected by their form.
    const Exists any = [](const std::string&) { return true; };
    struct Case {
        const char* file;
        const char* text;
        bool ok;
    };
    const Case cases[] = {
        {"engine/X.cpp", "#include \"ZovClasses/RunDrawSink.h\"\n", true},
        {"ZovClasses/X.cpp", "#include \"engine/RunEngine.h\"\n", false},
        {"ZovClasses/X.cpp", "#include \"runtime/RunApp.h\"\n", false},
        {"engine/X.cpp", "#include \"runtime/StartRules.h\"\n", false},
        {"document/X.cpp", "#include \"ZovClasses/DrawWin.h\"\n", false},
        {"document/X.cpp", "#include <wx/window.h>\n", false},
        {"document/X.cpp", "#include <wx/string.h>\n", true},
        {"document/EditorSettings.cpp", "#include <wx/font.h>\n", true},
        {"userprog/x/X.cpp", "#include <wx/dc.h>\n", false},
        {"userprog/x/X.cpp", "#include <gtk/gtk.h>\n", false},
        {"userprog/x/X.cpp", "#include \"document/AppData.h\"\n", false},
        {"userprog/x/X.cpp", "#include \"sharedblock/SharedBlock.h\"\n", true},
        {"runtime/X.cpp", "#include \"SharedBlock.h\"\n", false},
        {"runtime/X.cpp", "#include \"../sharedblock/SharedBlock.h\"\n", false},
        {"sharedblock/X.cpp", "#include \"document/AppData.h\"\n", false},
        {"dialogs/X.cpp", "#include \"pages/Anything.h\"\n", false},
        {"dialogs/X.cpp", "#include \"commands/Anything.h\"\n", false},
        {"editor/X.cpp", "#include \"runtime/RunApp.h\"\n", false},
    };
    for (const Case& c : cases) {
        auto problems = check_file(floors, any, c.file, c.text);
        EXPECT_EQ(problems.empty(), c.ok) << c.file << " " << c.text;
    }
}

// The README's Layout shows the floors file word for word.
TEST(Floors, ReadmeShowsTheFloorsFile) {
    const std::string readme = read_all(source_root() / "README.md");
    const std::string floors = read_all(source_root() / "src" / "floors.txt");
    // An empty text would reduce the search below to a bare pair of fences and hide that the
    // floors file was not read.
    ASSERT_FALSE(floors.empty());
    // The closing fence follows the text directly, so the file's final newline is part of the
    // match. An opening fence with a language tag would not match.
    EXPECT_NE(readme.find("```\n" + floors + "```"), std::string::npos)
        << "README.md's Layout must show src/floors.txt in a code block, as it stands";
}
