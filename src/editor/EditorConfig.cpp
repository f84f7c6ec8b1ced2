#include "editor/EditorConfig.h"

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string_view>

#include <wx/convauto.h>
#include <wx/mstream.h>

#include "document/FileReplace.h"

namespace zov {

namespace {

constexpr const char* kFolderKeys[kSettingsFolderCount] = {"PixMapDir",   "BitMapDir",   "ImageDir", "MusterDir",
                                                           "PlottDir",    "FunctionDir", "UserDir"};

// Walks the keys in the store's order; the reader and the writer share it so the order cannot drift.
template <class Visitor>
void visit_keys(Visitor& v, EditorSettings& s, wxString& tool_font, wxString& last_file) {
    v.text("ToolFont", tool_font);
    v.text("LastFile", last_file);
    for (int i = 0; i < kSettingsFolderCount; ++i) v.text(kFolderKeys[i], s.folders[static_cast<std::size_t>(i)]);
    v.number("default_key_dx", s.new_key.width);
    v.number("default_key_dy", s.new_key.height);
    v.number("default_key_mode", s.new_key.mode);
    v.number("default_key_fcolor", s.new_key.field_colour);
    v.number("default_key_tcolor", s.new_key.text_colour);
    v.number("default_key_amode", s.new_key.alternate_mode);
    v.number("default_key_afcolor", s.new_key.alternate_field_colour);
    v.number("default_key_atcolor", s.new_key.alternate_text_colour);
    v.number("default_win_dx", s.new_window.width);
    v.number("default_win_dy", s.new_window.height);
    v.number("default_win_fcolor", s.new_window.field_colour);
    v.number("default_win_tcolor", s.new_window.text_colour);
    v.number("default_win_mode", s.new_window.mode);
    v.number("default_obj_dx", s.new_object.width);
    v.number("default_obj_dy", s.new_object.height);
    v.number("default_obj_fcolor", s.new_object.field_colour);
    v.number("default_obj_tcolor", s.new_object.text_colour);
    v.number("default_obj_mode", s.new_object.mode);
    v.flag("ZovStartmode", s.start_mode);
    const auto rect = [&v](const char* prefix, SettingsRect& r) {
        const wxString p = wxString::FromAscii(prefix);
        v.number(p + "_xposition", r.x);
        v.number(p + "_yposition", r.y);
        v.number(p + "_width", r.width);
        v.number(p + "_height", r.height);
    };
    rect("comwin", s.main_frame_rect);
    rect("drawwin", s.draw_window_rect);
    rect("comgra", s.command_graph_rect);
    rect("actgra", s.action_graph_rect);
    rect("systxt", s.system_text_rect);
}

struct Reader {
    wxConfigBase& config;
    bool complete = true;

    void text(const wxString& key, wxString& field) {
        wxString value;
        if (config.Read(key, &value))
            field = value;
        else
            complete = false;
    }
    // A number that fits 32 bits, signed or as the unsigned bits of a mode or colour word.
    bool read_word(const wxString& key, std::int64_t& out) {
        long value = 0;
        if (!config.Read(key, &value)) return false;
        out = value;
        return out >= std::numeric_limits<std::int32_t>::min() && out <= std::numeric_limits<std::uint32_t>::max();
    }
    void number(const wxString& key, std::int32_t& field) {
        std::int64_t v = 0;
        if (read_word(key, v))
            field = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
        else
            complete = false;
    }
    void number(const wxString& key, std::uint32_t& field) {
        std::int64_t v = 0;
        if (read_word(key, v))
            field = static_cast<std::uint32_t>(v);
        else
            complete = false;
    }
    void flag(const wxString& key, bool& field) {
        bool value = false;
        field = config.Read(key, &value, false) && value;
    }
};

struct Writer {
    wxConfigBase& config;
    bool ok = true;

    void text(const wxString& key, wxString& field) { ok = config.Write(key, field) && ok; }
    void number(const wxString& key, std::int32_t& field) { ok = config.Write(key, static_cast<long>(field)) && ok; }
    void number(const wxString& key, std::uint32_t& field) {
        ok = config.Write(key, static_cast<long>(static_cast<std::int32_t>(field))) && ok;
    }
    void flag(const wxString& key, bool& field) { ok = config.Write(key, field) && ok; }
};

// Takes the keys out so that they go back in the table's order, whatever order a file had them in.
struct Remover {
    wxConfigBase& config;

    void text(const wxString& key, wxString&) { config.DeleteEntry(key, false); }
    template <class T>
    void number(const wxString& key, T&) { config.DeleteEntry(key, false); }
    void flag(const wxString& key, bool&) { config.DeleteEntry(key, false); }
};

constexpr long kEditorConfigStyle = wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_GLOBAL_FILE;

// The toolkit's store, written as every data file is: whole or not at all, and no temporary file left
// beside it when the write fails or the editor is killed during it (the next write takes that away).
class EditorConfigFile final : public wxFileConfig {
public:
    EditorConfigFile()
        : wxFileConfig(kConfigAppName, kConfigVendorName, wxEmptyString, wxEmptyString, kEditorConfigStyle,
                       wxConvAuto()),
          file_(wxFileConfig::GetLocalFileName(kConfigAppName, kEditorConfigStyle).utf8_string()) {}

    // Save() takes the toolkit's own pending write too: its destructor writes nothing after this.
    bool Flush(bool /*current_only*/ = false) override {
        wxMemoryOutputStream lines;
        if (!Save(lines, wxConvAuto())) return false;
        const wxStreamBuffer& buffer = *lines.GetOutputStreamBuffer();
        FileReplacement out(file_);
        return out.commit(std::string_view(static_cast<const char*>(buffer.GetBufferStart()), lines.GetSize()));
    }

private:
    std::filesystem::path file_;
};

}  // namespace

std::unique_ptr<wxFileConfig> open_editor_configuration() {
    auto config = std::make_unique<EditorConfigFile>();
    config->SetExpandEnvVars(false);
    return config;
}

void apply_configuration_defaults(EditorSettings& s, const wxString& data_folder) {
    s.main_frame_rect = {800, 50, 200, 200};
    s.draw_window_rect = {100, 50, 200, 200};
    s.command_graph_rect = {100, 50, 200, 200};
    s.action_graph_rect = {100, 50, 200, 200};
    s.system_text_rect = {100, 50, 300, 200};
    s.new_key = {100, 40, 0x2001060B, 0x958356, 0xFFE193, 0x2001060B, 0x958356, 0xFFE193};
    s.new_window = {200, 100, 0x958356, 0, 4};
    s.new_object = {100, 100, 0xC0C0C0, 0xFFE193, 0xB0AC100A};
    for (int i = 0; i < kSettingsFolderCount; ++i)
        s.folders[static_cast<std::size_t>(i)] = default_folder_path(data_folder, static_cast<SettingsFolder>(i));
    s.default_file = default_file_path(data_folder);
}

ConfigurationRead read_configuration(wxConfigBase& config, EditorSettings& settings, AppData& document,
                                     const wxString& data_folder, UserPrompt& prompt) {
    config.SetPath("/");
    config.SetExpandEnvVars(false);
    ConfigurationRead result;
    wxString last_file;
    Reader reader{config};
    visit_keys(reader, settings, result.tool_font, last_file);
    document.file_path = last_file;
    result.complete = reader.complete;
    if (!result.complete) {
        prompt.show_message(kConfigFailedMessage, kConfigFailedCaption, MessageIcon::None);
        apply_configuration_defaults(settings, data_folder);
    }
    return result;
}

bool write_configuration(wxConfigBase& config, EditorSettings& settings, const AppData& document,
                         const wxString& tool_font, const ExitGeometry& geometry) {
    settings.main_frame_rect = geometry.main_frame;
    settings.draw_window_rect = geometry.draw_window;
    settings.command_graph_rect = geometry.command_graph;
    settings.action_graph_rect = geometry.action_graph;
    settings.system_text_rect = geometry.system_text;
    config.SetPath("/");
    wxString font = tool_font;
    wxString last_file = document.file_path;
    // The toolkit's file store loses its line list when every line of a group goes (the next write
    // crashes or the file is saved empty), as it would here for a file of our keys alone: one line
    // more stays until the keys are back.
    const wxString hold = "zov_wx_writing";
    config.Write(hold, 0L);
    Remover remover{config};
    visit_keys(remover, settings, font, last_file);
    Writer writer{config};
    visit_keys(writer, settings, font, last_file);
    config.DeleteEntry(hold, false);
    return config.Flush() && writer.ok;
}

}  // namespace zov
