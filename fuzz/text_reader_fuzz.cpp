// The text data reader on arbitrary bytes. Besides staying inside every table (the sanitizers watch
// that), what it read must store as a fixed point: once a store has normalised the document and
// clamped what does not fit, reading that text and storing again gives the same text, so no column
// ever drifts and nothing read is lost on the second round.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "document/TextData.h"

namespace {

using namespace zov;

void require(bool ok) {
    if (!ok) __builtin_trap();
}

struct Documents {
    AppData first;
    AppData second;
    AppData third;
    AppData scratch;
};

// Reads `text` into the cleared `doc` and stores it as the editor would, without a file.
std::string read_and_store(std::string_view text, AppData& doc, AppData& scratch) {
    doc.clear();
    TextFontLines fonts;
    read_text_data(text, doc, fonts);
    require(doc.window_count >= 0 && doc.window_count <= kMaxWindows);
    require(doc.key_count >= 0 && doc.key_count <= kMaxKeys);
    require(doc.object_count >= 0 && doc.object_count <= kMaxObjects);
    require(doc.action_count >= 0 && doc.action_count <= kMaxActions);
    require(doc.command_count >= 0 && doc.command_count <= kMaxCommands);
    require(doc.setup_count >= 0 && doc.setup_count <= kMaxSetupIndex);
    require(doc.last_scale_index >= kScalePresetCount - 1 && doc.last_scale_index <= kMaxScaleIndex);
    normalize_for_store(doc, scratch);
    return text_data(doc, "fuzz.ndat", fonts);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Documents* docs = new Documents;  // 12 MB: made once, cleared for every input
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string once = read_and_store(input, docs->first, docs->scratch);
    const std::string twice = read_and_store(once, docs->second, docs->scratch);
    const std::string thrice = read_and_store(twice, docs->third, docs->scratch);
    require(twice == thrice);
    return 0;
}
