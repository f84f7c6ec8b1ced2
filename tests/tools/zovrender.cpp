// zovrender: draws an application file as the runtime shows it and saves the picture, for tests and
// by hand. Needs a display (Xvfb will do).
//
//   zovrender FILE OUT.png [--var i=v ...] [--fvar i=f ...] [--text t=s ...] [--page N]
//
// FILE is loaded through the runtime's file loader into a fresh document, with a shared block of its
// own that is removed at the end; the variables and texts given are set in that block; one full redraw
// in the runtime's look (or the editor's on notebook page N, with its marks and raster) goes to OUT as
// PNG. Exit status: 0 done, 1 the file could not be loaded or the picture not written, 2 wrong use.
#include <charconv>
#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/init.h>

#include "engine/AssertReport.h"
#include "engine/link/ComMem.h"
#include "ZovClasses/DrawWin.h"
#include "sharedblock/SharedBlock.h"
#include "document/Documents.h"
#include "document/EditorSettings.h"
#include "document/Text.h"
#include "runtime/FileLoader.h"
#include "ZovClasses/zov_xbm_image.h"

namespace {

using namespace zov;

constexpr const char* kUsage =
    "usage: zovrender FILE OUT.png [--var i=v ...] [--fvar i=f ...] [--text t=s ...] [--page N]\n";

struct IntSetting {
    int index;
    std::int32_t value;
};
struct FloatSetting {
    int index;
    float value;
};
struct TextSetting {
    int index;
    std::string latin1;
};

struct Options {
    wxString file;
    wxString out;
    std::vector<IntSetting> vars;
    std::vector<FloatSetting> fvars;
    std::vector<TextSetting> texts;
    std::optional<EditorPage> page;
};

template <typename T>
bool parse_number(std::string_view s, T& value) {
    if (s.empty()) return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc() && end == s.data() + s.size();
}

// "i=rest": the index before the first '=' and what follows it.
bool split_assignment(std::string_view arg, int& index, std::string_view& rest) {
    const std::size_t eq = arg.find('=');
    if (eq == std::string_view::npos) return false;
    rest = arg.substr(eq + 1);
    return parse_number(arg.substr(0, eq), index);
}

int usage_error(const std::string& why) {
    std::fprintf(stderr, "zovrender: %s\n%s", why.c_str(), kUsage);
    return 2;
}

// Fills options; 0 when they are usable, else the exit status.
int parse_options(int argc, char** argv, Options& o) {
    std::vector<std::string_view> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool takes_value = arg == "--var" || arg == "--fvar" || arg == "--text" || arg == "--page";
        if (!takes_value) {
            if (arg.starts_with("--")) return usage_error("unknown option " + std::string(arg));
            positional.push_back(arg);
            continue;
        }
        if (i + 1 >= argc) return usage_error(std::string(arg) + " needs a value");
        const std::string_view value = argv[++i];
        int index = 0;
        std::string_view rest;
        if (arg == "--page") {
            if (!parse_number(value, index) || index < 0 || index > static_cast<int>(EditorPage::Sys))
                return usage_error("--page takes a page number 0..8, not " + std::string(value));
            o.page = static_cast<EditorPage>(index);
        } else if (!split_assignment(value, index, rest)) {
            return usage_error(std::string(arg) + " takes index=value, not " + std::string(value));
        } else if (arg == "--text") {
            if (!valid_text(index)) return usage_error("no shared text " + std::to_string(index) + " (0..19)");
            const std::optional<std::string> latin1 = wx_to_latin1(wxString::FromUTF8(rest.data(), rest.size()));
            if (!latin1) return usage_error("text " + std::string(rest) + " has characters outside ISO 8859-1");
            o.texts.push_back({index, *latin1});
        } else {
            if (!valid_var(index)) return usage_error("no shared variable " + std::to_string(index) + " (0..999)");
            if (arg == "--var") {
                std::int32_t v = 0;
                if (!parse_number(rest, v)) return usage_error("--var wants a 32-bit integer, not " + std::string(rest));
                o.vars.push_back({index, v});
            } else {
                float f = 0;
                if (!parse_number(rest, f)) return usage_error("--fvar wants a number, not " + std::string(rest));
                o.fvars.push_back({index, f});
            }
        }
    }
    if (positional.size() != 2) return usage_error("FILE and OUT.png are needed");
    o.file = wxString::FromUTF8(positional[0].data(), positional[0].size());
    o.out = wxString::FromUTF8(positional[1].data(), positional[1].size());
    return 0;
}

// The system's name of the private block, for the signal handler (which may not allocate).
char block_path[64] = {};

// A signal ends the tool as it would end otherwise, but without its block left behind.
void remove_block_and_end(int signal) {
    if (block_path[0] != '\0') ::shm_unlink(block_path);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// A block nobody else uses, gone when the tool ends, also by a signal.
class PrivateBlock {
public:
    PrivateBlock() : holder_("zovrender_" + std::to_string(::getpid()), SharedMemoryHolder::Mode::CreateOnly) {
        std::snprintf(block_path, sizeof block_path, "/%s", holder_.name().c_str());
        for (int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, remove_block_and_end);
    }
    ~PrivateBlock() {
        for (int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, SIG_DFL);
        holder_.remove();
        block_path[0] = '\0';
    }
    SharedBlock* block() const { return holder_.base(); }

private:
    SharedMemoryHolder holder_;
};

int render(const Options& o) {
    register_image_handlers();
    // The loader makes the file's folder the working folder: the output keeps the place it was given.
    wxFileName out(o.out);
    out.MakeAbsolute();

    PrivateBlock shared;
    DocumentSet documents;
    RuntimeSettings settings(wxFileName::GetTempDir());

    DrawWinSetup setup;
    setup.title = "zovrender";
    setup.look = o.page ? DrawLook::Editor : DrawLook::Runtime;
    setup.documents = &documents;
    setup.settings = &settings;
    setup.block = shared.block();
    DrawWin* drawing = new DrawWin(setup);

    FileLoader loader(documents, &settings);
    loader.attach_drawing(drawing);
    const FileReadResult loaded = loader.load_file(o.file);
    int status = 0;
    if (!loaded.ok()) {
        const wxString why = loaded.status == DataFileStatus::NotDataFile ? wxString("not a data file") : loaded.reason;
        std::fprintf(stderr, "zovrender: %s: %s\n", static_cast<const char*>(o.file.utf8_str()),
                     static_cast<const char*>(why.utf8_str()));
        status = 1;
    } else {
        if (!loaded.notes.empty())
            std::fprintf(stderr, "zovrender: %s\n", static_cast<const char*>(loaded.notes.utf8_str()));
        for (const IntSetting& v : o.vars) set_var(shared.block(), v.index, v.value);
        for (const FloatSetting& v : o.fvars) set_fvar(shared.block(), v.index, v.value);
        for (const TextSetting& t : o.texts) set_text(shared.block(), t.index, t.latin1);
        // The runtime shows its application on the test page once start-up is done.
        documents.A->editor_page = o.page.value_or(EditorPage::Test);
        drawing->redraw_all();
        if (!drawing->back_buffer().ConvertToImage().SaveFile(out.GetFullPath(), wxBITMAP_TYPE_PNG)) {
            std::fprintf(stderr, "zovrender: %s could not be written\n",
                         static_cast<const char*>(out.GetFullPath().utf8_str()));
            status = 1;
        }
    }
    drawing->Destroy();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (const int status = parse_options(argc, argv, options)) return status;

    // The toolkit sees only the program name: the options are ours.
    int wx_argc = 1;
    char* wx_argv[] = {argv[0], nullptr};
    report_assertions_on_stderr("zovrender");  // a dialog would wait for a user that a tool has not
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(wx_argc, wx_argv)) {
        std::fputs("zovrender: the toolkit could not start (no display?)\n", stderr);
        return 1;
    }
    wxTheApp->CallOnInit();
    int status = 1;
    try {
        status = render(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zovrender: %s\n", e.what());
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    return status;
}
