// app_scan_bench: an application of 100 text data files calling each other (each 50 windows, 50 objects,
// 500 keys with pictures and 1,000 commands), naming 2,000 distinct pictures and 200 programs. Prints the
// milliseconds of the three scans and of the variable references; the goal is under 500 ms in all.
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
#include "editor/AppScan.h"

namespace fs = std::filesystem;
using namespace zov;

// Writes a synthetic application into a temporary folder of its own, then times four library calls
// over it back to back. The record types are filled in and turned into text lines by AppData's
// format functions, so the scans read real files from disk. The calls share one file list, which
// starts with file 0 alone and is handed to scan_sub_files first; the later calls work on the list
// it leaves. The time goal is only printed: the exit code is 0 however long the scans take.
int main() {
    // The process id keeps two runs at the same time out of each other's files.
    const fs::path dir = fs::temp_directory_path() / ("zov_app_scan_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Commands and the writing below both take the path from here, so a call names its target
    // exactly as it is stored.
    const auto file_name = [&](int f) {
        std::string name = "f";
        name += std::to_string(f);
        name += ".nsub";
        return (dir / name).string();
    };
    for (int f = 0; f < 100; ++f) {
        std::string text = "h: zov_kit \r\n";
        for (int i = 0; i < 50; ++i) {
            WindowRecord w{};
            set_field_text(w.name, "win");
            w.mode = WindowModeBits::kBackgroundImage;
            // Each file starts 20 pictures after the one before and wraps at 2000: file 99 begins
            // at pic1980, and its i = 20 gives pic0. Windows, keys and objects use the same
            // formula, so names repeat within a file and between files.
            set_field_text(w.text, "pic" + std::to_string((f * 20 + i) % 2000) + ".xpm");
            text += AppData::format_window_line(w) + "\r\n";
        }
        for (int i = 0; i < 500; ++i) {
            KeyRecord k{};
            set_field_text(k.name, "key");
            k.mode = KeyModeBits::kImage;
            k.alternate_mode = KeyModeBits::kData;
            set_field_text(k.text, "pic" + std::to_string((f * 20 + i) % 2000) + ".xpm");
            set_field_text(k.alternate_text, std::to_string(i) + " %d");
            text += AppData::format_key_line(k) + "\r\n";
        }
        for (int i = 0; i < 50; ++i) {
            ObjectRecord o{};
            set_field_text(o.name, "obj");
            o.kind = 7;
            o.mode = ObjectModeBits::kBackgroundBitmap;
            o.data_index = i * 20;
            set_field_text(o.picture_file, "pic" + std::to_string((f * 20 + i) % 2000) + ".xpm");
            text += AppData::format_object_line(o) + "\r\n";
        }
        for (int i = 0; i < 1000; ++i) {
            CommandRecord c{};
            set_field_text(c.name, "cmd");
            if (i % 10 == 0) {
                c.code_word = CommandKind::SYSTEM | CommandTrigger::ON_PRESS | 1;
                // i / 10 runs from 0 to 99, so every file calls all 100 files, itself included (i
                // = 0), and the call graph is full of cycles.
                set_field_text(c.file, file_name((f + i / 10) % 100));
            } else if (i % 10 == 1) {
                c.code_word = CommandKind::EXTERNAL | CommandTrigger::ON_PRESS;
                // File f names 100 programs from 2f on: file 0 has prog0 to prog99, file 50 has
                // prog100 to prog199.
                set_field_text(c.file, "prog" + std::to_string((f * 2 + i / 10) % 200));
            } else {
                c.code_word = CommandKind::INTERNAL | CommandTrigger::ON_PRESS | 7;
                c.p1 = static_cast<std::uint32_t>(i % 1000);
                c.p2 = static_cast<std::uint32_t>((i + 1) % 1000);
            }
            text += AppData::format_command_line(c) + "\r\n";
        }
        // The temporary stream is closed at the end of this statement, before any scan starts.
        std::ofstream(file_name(f), std::ios::binary) << text;
    }

    using Clock = std::chrono::steady_clock;
    const auto ms = [](Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double, std::milli>(b - a).count();
    };
    FileList app{file_name(0)}, images, programs;
    std::vector<std::string> refs;
    UsedVariables used;
    const auto t0 = Clock::now();
    scan_sub_files(app);
    const auto t1 = Clock::now();
    scan_image_files(app, images);
    const auto t2 = Clock::now();
    scan_function_files(app, programs);
    const auto t3 = Clock::now();
    list_variable_references(app, refs, used);
    const auto t4 = Clock::now();
    std::printf("files %zu, pictures %zu, programs %zu, reference lines %zu\n", app.size(), images.size(),
                programs.size(), refs.size());
    std::printf("scan_sub_files        %8.1f ms\n", ms(t0, t1));
    std::printf("scan_image_files      %8.1f ms\n", ms(t1, t2));
    std::printf("scan_function_files   %8.1f ms\n", ms(t2, t3));
    std::printf("variable references   %8.1f ms\n", ms(t3, t4));
    // Neighbouring spans share a time stamp, so this total is the sum of the four above.
    std::printf("all                   %8.1f ms (goal under 500 ms)\n", ms(t0, t4));
    fs::remove_all(dir);
    return 0;
}
