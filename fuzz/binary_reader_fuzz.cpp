// The binary data reader on arbitrary bytes, as the runtime reads (never asks) and as the editor reads
// (asked for a password, answering a wrong one and then the stored one). Besides staying inside every
// table (the sanitizers watch that), a file is taken whole or not at all: a read that does not succeed
// leaves the document exactly as it was, and one that succeeds leaves counts the tables can hold.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "document/BinaryDataFile.h"

namespace {

using namespace zov;

void require(bool ok) {
    if (!ok) __builtin_trap();
}

class Answers : public UserPrompt {
public:
    std::optional<wxString> answer;
    std::optional<wxString> ask_password(const wxString&, const wxString&) override { return answer; }
    bool ask(const wxString&, const wxString&, QuestionButtons) override { return false; }
    void show_message(const wxString&, const wxString&, MessageIcon) override {}
};

struct Documents {
    AppData doc;
    std::array<WindowRecord, kWindowSlots> windows_before;
    FontBlock font_before;
    bool dirty = true;
};

void read_once(std::string_view input, Documents& d, UserPrompt* prompts) {
    // A read that did not succeed left the document as it was (checked below), so only a successful
    // one needs clearing away.
    if (d.dirty) {
        d.doc.clear();
        d.doc.version_major = -7;  // no file can leave this: the reader stores the header words only on success
        d.windows_before = d.doc.windows;
        d.font_before = d.doc.font_block;
        d.dirty = false;
    }
    const DataFileResult r = read_binary_data(input, d.doc, nullptr, prompts);
    if (!r.ok()) {
        require(d.doc.version_major == -7);
        require(d.doc.window_count == 0 && d.doc.key_count == 0 && d.doc.command_count == 0);
        require(std::memcmp(&d.doc.windows, &d.windows_before, sizeof d.doc.windows) == 0);
        require(std::memcmp(&d.doc.font_block, &d.font_before, sizeof d.doc.font_block) == 0);
        return;
    }
    d.dirty = true;
    require(d.doc.window_count >= 0 && d.doc.window_count <= kMaxWindows);
    require(d.doc.key_count >= 0 && d.doc.key_count <= kMaxKeys);
    require(d.doc.object_count >= 0 && d.doc.object_count <= kMaxObjects);
    require(d.doc.action_count >= 0 && d.doc.action_count <= kMaxActions);
    require(d.doc.command_count >= 0 && d.doc.command_count <= kMaxCommands);
    require(d.doc.setup_count >= 0 && d.doc.setup_count <= kMaxSetupIndex);
    require(d.doc.last_scale_index >= kScalePresetCount - 1 && d.doc.last_scale_index <= kMaxScaleIndex);
    require(std::memchr(d.doc.font_block.application_font, 0, kFontDescriptionSize) != nullptr);
    for (int i = 1; i <= d.doc.key_count; ++i) require(std::memchr(d.doc.keys[i].text, 0, kTextFieldSize) != nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Documents* docs = new Documents;  // 3 MB: made once, cleared for every input
    static Answers* editor = new Answers;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    read_once(input, *docs, nullptr);
    editor->answer = wxString("wrong");
    read_once(input, *docs, editor);
    editor->answer = std::nullopt;
    read_once(input, *docs, editor);
    // The stored password itself, when the input has one where a version 17 file keeps it.
    if (size > 45 && data[44] > 0 && size >= 45u + data[44]) {
        editor->answer = wxString(reinterpret_cast<const char*>(data + 45), wxConvISO8859_1, data[44]);
        read_once(input, *docs, editor);
    }
    return 0;
}
