// zovfile: look into data files and convert between them, for tests and by hand.
//
//   zovfile dump FILE       reads FILE by its extension into a cleared document and prints one summary
//                           line, then every element as its record line in the order the text writer uses
//   zovfile convert IN OUT  reads IN by its extension into a cleared document and writes OUT by its own
//
// Files are read as the runtime reads them: a stored edit password is never asked for, and fonts stay
// the descriptions the file holds (no display needed). Binary files are written without a password.
// Exit status: 0 done (what a read skipped or a write clamped is said on stderr), 1 a file could not be
// read or written, 2 wrong use or an extension that is not a data file's.
#include <clocale>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include <wx/string.h>

#include "document/AppData.h"
#include "document/BinaryDataFile.h"
#include "document/FileOpenStore.h"
#include "document/TextData.h"
#include "document/TextDataFile.h"

namespace {

using namespace zov;

struct Written {
    DataFileResult result;
    wxString notes;  // what the write had to change without failing
};

Written write_text(const wxString& path, AppData& A, AppData& C) {
    const TextFileResult r = write_text_data_file(path, A, C, nullptr);
    return {r, r.notes()};
}

Written write_binary(const wxString& path, AppData& A, AppData&) {
    return {write_binary_data_file_with_password(path, wxString(), A, nullptr), {}};
}

// The writer of each format; which format a path names is decided where the programs decide it
// (data_file_format), and reading goes through the programs' read_file_by_extension.
Written (*writer_of(DataFileFormat format))(const wxString&, AppData&, AppData&) {
    switch (format) {
        case DataFileFormat::Text: return write_text;
        case DataFileFormat::Binary: return write_binary;
        case DataFileFormat::None: break;
    }
    return nullptr;
}

void say(const wxString& path, const wxString& text) {
    wxString rest = text;
    do {
        wxString after;
        const wxString line = rest.BeforeFirst('\n', &after);
        std::fprintf(stderr, "zovfile: %s: %s\n", static_cast<const char*>(path.utf8_str()),
                     static_cast<const char*>(line.utf8_str()));
        rest = after;
    } while (!rest.empty());
}

int usage() {
    std::fputs("usage: zovfile dump FILE\n"
               "       zovfile convert IN OUT\n"
               "FILE, IN, OUT: .ndat, .nsub (text) or .qdat, .qsub (binary)\n",
               stderr);
    return 2;
}

int not_a_data_file(const wxString& path) {
    say(path, "not a data file (.ndat, .nsub, .qdat, .qsub)");
    return 2;
}

// Reads `path` into the cleared `doc`; false (after saying why) when the document does not hold the file.
bool read(const wxString& path, AppData& doc) {
    const FileReadResult r = read_file_by_extension(path, FileReadContext{doc});
    if (!r.notes.empty()) say(path, r.notes);
    if (r.ok()) return true;
    say(path, r.reason.empty() ? wxString("cannot be read") : r.reason);
    return false;
}

int dump(const wxString& path) {
    if (data_file_format(path) == DataFileFormat::None) return not_a_data_file(path);
    auto doc = std::make_unique<AppData>();
    if (!read(path, *doc)) return 1;
    std::printf("size %d x %d cycle %d windows %d keys %d objects %d actions %d commands %d setups %d "
                "last_scale %d\n",
                doc->application_width, doc->application_height, doc->cycle_time, doc->window_count, doc->key_count,
                doc->object_count, doc->action_count, doc->command_count, doc->setup_count, doc->last_scale_index);
    const std::string lines = text_record_lines(*doc, "\n");
    std::fwrite(lines.data(), 1, lines.size(), stdout);  // ISO 8859-1 bytes as they are
    return std::fflush(stdout) == 0 ? 0 : 1;
}

int convert(const wxString& in, const wxString& out) {
    if (data_file_format(in) == DataFileFormat::None) return not_a_data_file(in);
    const auto write = writer_of(data_file_format(out));
    if (!write) return not_a_data_file(out);
    auto A = std::make_unique<AppData>();
    auto C = std::make_unique<AppData>();
    if (!read(in, *A)) return 1;
    const Written w = write(out, *A, *C);
    if (!w.notes.empty()) say(out, w.notes);
    if (w.result.ok()) return 0;
    say(out, w.result.reason);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_CTYPE, "");  // file names as the system spells them; numbers never follow a locale
    const std::string_view command = argc > 1 ? argv[1] : "";
    const auto arg = [&](int i) { return wxString(argv[i], *wxConvFileName); };
    if (command == "dump" && argc == 3) return dump(arg(2));
    if (command == "convert" && argc == 4) return convert(arg(2), arg(3));
    return usage();
}
