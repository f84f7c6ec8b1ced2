// Writes an application with every table full to a text data file and reads it back, several times,
// and prints bytes, milliseconds and MB/s of the best and the median run.
//
//   text_file_bench [runs]
//
// The write is the store as the editor runs it (normaliser included). The store keeps only the user
// scales an instrument uses, so the file read back is written without normalising, with all 1008.
// Goal on a desktop machine of today: read under 15 ms, write under 25 ms (Release build); the binary
// form of the same application read and written under 5 ms each.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "document/BinaryDataFile.h"
#include "full_app.h"
#include "document/TextData.h"
#include "document/Text.h"

namespace {

using namespace zov;
using zov::bench::fill_full;
using Clock = std::chrono::steady_clock;

struct Figures {
    double best_ms = 0;
    double median_ms = 0;
};

Figures figures(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return {ms.front(), ms[ms.size() / 2]};
}

void print(const char* what, std::size_t bytes, const Figures& f) {
    const double mb = static_cast<double>(bytes) / 1e6;
    std::printf("%-6s %9zu bytes  best %7.2f ms (%7.1f MB/s)  median %7.2f ms (%7.1f MB/s)\n", what, bytes,
                f.best_ms, mb / (f.best_ms / 1e3), f.median_ms, mb / (f.median_ms / 1e3));
}

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    std::string pattern = (std::filesystem::temp_directory_path() / "zov_bench_XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("zov_bench");
        return 1;
    }
    const std::filesystem::path dir = pattern;
    const wxString stored = wxString::FromUTF8((dir / "stored.ndat").string());
    const wxString full = wxString::FromUTF8((dir / "full.ndat").string());

    auto A = std::make_unique<AppData>();
    auto C = std::make_unique<AppData>();
    TextFontLines fonts;
    fonts.application = "Sans 10";
    fonts.alternate = "Sans Bold 10";
    fonts.terminal = "Monospace 9";

    std::vector<double> write_ms;
    for (int r = 0; r < runs; ++r) {
        fill_full(*A);
        const auto start = Clock::now();
        const TextFileResult w = write_text_data_file(stored, *A, *C, fonts);
        write_ms.push_back(ms_since(start));
        if (!w.ok()) {
            std::fprintf(stderr, "zov_bench: %s\n", static_cast<const char*>(w.reason.utf8_str()));
            return 1;
        }
    }
    const std::size_t stored_bytes = std::filesystem::file_size(dir / "stored.ndat");

    // Every table full, the 1008 user scales included.
    fill_full(*A);
    {
        const std::string text = text_data(*A, full, fonts);
        std::ofstream(dir / "full.ndat", std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    const std::size_t full_bytes = std::filesystem::file_size(dir / "full.ndat");
    std::vector<double> read_ms;
    for (int r = 0; r < runs; ++r) {
        A->clear();
        TextFontLines back;
        const auto start = Clock::now();
        const TextFileResult rr = read_text_data_file(full, *A, back);
        read_ms.push_back(ms_since(start));
        if (!rr.ok() || A->key_count != kMaxKeys || A->last_scale_index != kMaxScaleIndex) {
            std::fprintf(stderr, "zov_bench: the file did not read back whole\n");
            return 1;
        }
    }

    // The same application as a binary data file, with a password (read as the runtime reads it).
    const wxString binary = wxString::FromUTF8((dir / "full.qdat").string());
    std::vector<double> binary_write_ms;
    for (int r = 0; r < runs; ++r) {
        fill_full(*A);
        const auto start = Clock::now();
        const DataFileResult w = write_binary_data_file_with_password(binary, "bench", *A, nullptr);
        binary_write_ms.push_back(ms_since(start));
        if (!w.ok()) {
            std::fprintf(stderr, "zov_bench: %s\n", static_cast<const char*>(w.reason.utf8_str()));
            return 1;
        }
    }
    const std::size_t binary_bytes = std::filesystem::file_size(dir / "full.qdat");
    std::vector<double> binary_read_ms;
    for (int r = 0; r < runs; ++r) {
        A->clear();
        const auto start = Clock::now();
        const DataFileResult rr = read_binary_data_file(binary, *A, nullptr, nullptr);
        binary_read_ms.push_back(ms_since(start));
        if (!rr.ok() || A->key_count != kMaxKeys || A->last_scale_index != kMaxScaleIndex) {
            std::fprintf(stderr, "zov_bench: the binary file did not read back whole\n");
            return 1;
        }
    }

    std::printf("text data file, every table full, %d runs (goal: write < 25 ms, read < 15 ms)\n", runs);
    print("write", stored_bytes, figures(write_ms));
    print("read", full_bytes, figures(read_ms));
    std::printf("binary data file, every table full, %d runs (goal: write < 5 ms, read < 5 ms)\n", runs);
    print("write", binary_bytes, figures(binary_write_ms));
    print("read", binary_bytes, figures(binary_read_ms));
    std::filesystem::remove_all(dir);
    return 0;
}
