// export_bench: the application of app_scan_bench (100 text data files calling each other, each with 50
// windows, 50 objects, 500 keys with pictures and 1,000 commands; 2,000 distinct pictures and 200
// programs), with every picture and program a small file, exported into a temporary folder in text mode
// and in binary mode. Prints the milliseconds of each export; the goal is under 2 s for each mode.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "document/AppData.h"
#include "document/Codes.h"
#include "document/ModeBits.h"
#include "document/Records.h"
#include "document/Text.h"
#include "editor/AppExport.h"
#include "editor/AppScan.h"

namespace fs = std::filesystem;
using namespace zov;

namespace {

// Builds a synthetic application on disk, scans it and times two exports of it.
// write_application() writes data files whose records name pictures, programs and each other by
// relative path; main() makes their folder current, grows a file list from f0.nsub with the scans
// and hands the lists to one ApplicationExport, which runs once per mode. The old current folder
// has to come back before the temporary tree is removed. The exit status reflects refusals and
// failures, not the time goal.
void write_application(const fs::path& dir) {
    fs::create_directories(dir / "pics");
    fs::create_directories(dir / "bin");
    const auto file_name = [](int f) {
        std::string name = "f";
        name += std::to_string(f);
        name += ".nsub";
        return name;
    };
    for (int f = 0; f < 100; ++f) {
        std::string text = "h: zov_kit 17 01 0640 0480 " + file_name(f) + "\r\ns:af! Sans 10\r\ns:rt! 200\r\n";
        for (int i = 0; i < 50; ++i) {
            WindowRecord w{};
            set_field_text(w.name, "win");
            w.width = 640;
            w.height = 480;
            w.mode = WindowModeBits::kBackgroundImage;
            // File f draws on a run of pictures that begins at f * 20, so neighbouring files share
            // most of theirs. The modulo wraps the run: window 30 of file 99 gets (1980 + 30) %
            // 2000 = picture 10.
            set_field_text(w.text, "pics/pic" + std::to_string((f * 20 + i) % 2000) + ".xpm");
            text += AppData::format_window_line(w) + "\r\n";
        }
        for (int i = 0; i < 500; ++i) {
            KeyRecord k{};
            set_field_text(k.name, "key");
            k.x = i;
            k.width = 40;
            k.height = 20;
            k.text_zoom = 12;
            k.mode = KeyModeBits::kImage;
            k.alternate_mode = KeyModeBits::kData;
            // The keys follow the same run for 500 steps, so they alone name all 2,000 pictures
            // between them: file 0 takes 0 to 499, file 1 takes 20 to 519.
            set_field_text(k.text, "pics/pic" + std::to_string((f * 20 + i) % 2000) + ".xpm");
            set_field_text(k.alternate_text, std::to_string(i) + " %d");
            text += AppData::format_key_line(k) + "\r\n";
        }
        for (int i = 0; i < 50; ++i) {
            ObjectRecord o{};
            set_field_text(o.name, "obj");
            o.kind = 7;
            o.mode = ObjectModeBits::kBackgroundBitmap;
            o.data_index = i * 20;
            set_field_text(o.picture_file, "pics/pic" + std::to_string((f * 20 + i) % 2000) + ".xpm");
            text += AppData::format_object_line(o) + "\r\n";
        }
        for (int i = 0; i < 1000; ++i) {
            CommandRecord c{};
            set_field_text(c.name, "cmd");
            if (i % 10 == 0) {
                c.code_word = CommandKind::SYSTEM | CommandTrigger::ON_PRESS | 1;
                // i / 10 runs through 0 to 99, so each file calls all 100 data files, itself
                // included at i = 0. The call graph is therefore full of cycles.
                set_field_text(c.file, file_name((f + i / 10) % 100));
            } else if (i % 10 == 1) {
                c.code_word = CommandKind::EXTERNAL | CommandTrigger::ON_PRESS;
                // A file names 100 programs from f * 2 on: file 0 has 0 to 99 and file 50 has 100
                // to 199, which covers all 200.
                set_field_text(c.file, "bin/prog" + std::to_string((f * 2 + i / 10) % 200));
            } else {
                c.code_word = CommandKind::INTERNAL | CommandTrigger::ON_PRESS | 7;
                c.p1 = static_cast<std::uint32_t>(i % 1000);
                c.p2 = static_cast<std::uint32_t>((i + 1) % 1000);
            }
            text += AppData::format_command_line(c) + "\r\n";
        }
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before the scans open it.
        std::ofstream(dir / file_name(f), std::ios::binary) << text;
    }
    const std::string picture = "/* XPM */\nstatic char *p[] = {\"2 2 1 1\", \"a c #ff0000\", \"aa\", \"aa\"};\n";
    for (int p = 0; p < 2000; ++p) std::ofstream(dir / "pics" / ("pic" + std::to_string(p) + ".xpm")) << picture;
    for (int p = 0; p < 200; ++p) std::ofstream(dir / "bin" / ("prog" + std::to_string(p))) << "#!/bin/sh\n";
}

}  // namespace

int main() {
    const fs::path root = fs::temp_directory_path() / ("zov_export_bench_" + std::to_string(::getpid()));
    const fs::path source = root / "app";
    write_application(source);
    const fs::path old = fs::current_path();
    fs::current_path(source);  // the scan reads relative names against the start file's folder

    FileList app{(source / "f0.nsub").string()}, images, programs;
    // Has to run first: until then app holds only the start file, and the other two scans work
    // from the list it has become.
    scan_sub_files(app);
    scan_image_files(app, images);
    scan_function_files(app, programs);
    std::printf("files %zu, pictures %zu, programs %zu\n", app.size(), images.size(), programs.size());
    ApplicationExport application(app, images, programs);

    using Clock = std::chrono::steady_clock;
    int status = 0;
    for (const bool binary : {false, true}) {
        const fs::path d = root / (binary ? "binary" : "text");
        fs::create_directories(d);
        ExportRequest request;
        request.destination = wxString(d.string());
        request.binary = binary;
        request.ask_password = [] { return wxString("bench"); };
        std::string report;
        // Only run() is timed; the folder and the request are ready before the clock starts.
        const auto t0 = Clock::now();
        const bool ran = application.run(request, report);
        const auto t1 = Clock::now();
        const double ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
        std::printf("%-6s export %8.1f ms (goal under 2000 ms), report %zu bytes, failures %d%s\n",
                    binary ? "binary" : "text", ms, report.size(), application.failures(), ran ? "" : ", REFUSED");
        if (!ran || application.failures() != 0) status = 1;
    }
    fs::current_path(old);
    fs::remove_all(root);
    return status;
}
