// Shared by the data-file tests: the user's answers (FakePrompt), a scratch folder, and a document with
// every record kind filled.
#pragma once

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <wx/string.h>

#include "document/AppData.h"
#include "common/TempDir.h"
#include "document/Text.h"
#include "document/FakePrompt.h"

namespace zov::testing {

// A fresh folder, removed with everything in it at the end of the test.
class TempDir {
public:
    // Ends the whole test program if the folder cannot be made, so a constructed TempDir has a
    // non-empty dir_ and its users need not check.
    TempDir() {
        dir_ = spawn::make_own_folder("datafile");
        if (dir_.empty()) {
            std::fprintf(stderr, "cannot make a folder zov_datafile_*: %s\n", std::strerror(errno));
            std::abort();
        }
    }
    ~TempDir() {
        // The overload taking an error_code does not report failures by throwing; an exception
        // leaving a destructor would terminate the program. A folder that cannot be removed is
        // simply left behind.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // Two copies would own one folder, and the first to be destroyed would delete it under the
    // other. Declaring these also rules out moving.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Joins the names without creating anything. The name has to be relative, since an absolute
    // one would replace the folder altogether.
    std::filesystem::path path(const std::string& name) const { return dir_ / name; }
    wxString wx(const std::string& name) const { return wxString::FromUTF8(path(name).string()); }

private:
    std::filesystem::path dir_;
};

// A file that cannot be opened gives an empty vector, the same as an empty file, so a test that
// cares must check for existence itself.
inline std::vector<unsigned char> file_bytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_bytes(const std::filesystem::path& p, const std::vector<unsigned char>& bytes) {
    // The stream closes when the function returns, so a reader opening the file afterwards finds
    // the bytes flushed. Binary mode keeps line ends as given.
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// No decoding takes place: an 8-bit character such as E4 stays one char in the string.
inline std::string file_text(const std::filesystem::path& p) {
    const auto b = file_bytes(p);
    return {b.begin(), b.end()};
}

// A small application that uses every record kind, with values a text file can hold too.
inline void fill_every_kind(AppData& d) {
    // Clearing first removes whatever an earlier use left in the document, so the counts and
    // records set below start from a known state.
    d.clear();
    d.application_width = 800;
    d.application_height = 600;
    d.cycle_time = 150;

    d.window_count = 2;
    // Records are numbered from 1 and the count is the last index used, here and in the loops
    // below; element 0 is not filled.
    for (int i = 1; i <= d.window_count; ++i) {
        WindowRecord& w = d.windows[i];
        set_name(w.name, "win" + std::to_string(i));
        w.x = 10 * i;
        w.y = 20 * i;
        w.width = 300;
        w.height = 200;
        w.fifo_number = i;
        w.field_colour = 0x00C0C0C0;
        w.text_colour = 0x000000FF;
        w.mode = 0x10 * i;
        w.group = i;
        w.layer = i;
        w.text_zoom = 3;
        set_field_text(w.text, "back" + std::to_string(i) + ".xpm");
    }

    d.key_count = 3;
    for (int i = 1; i <= d.key_count; ++i) {
        KeyRecord& k = d.keys[i];
        set_name(k.name, "key" + std::to_string(i));
        k.x = 5 * i;
        k.y = 7 * i;
        k.width = 40;
        k.height = 20;
        // Key i has code i. The actions and commands below reuse the same numbers, so each of them
        // refers to a key that exists.
        k.key_code = static_cast<std::uint32_t>(i);
        k.field_colour = 0x00FF0000u + static_cast<std::uint32_t>(i);
        k.alternate_field_colour = 0x0000FF00;
        k.text_colour = 0x00000001;
        k.alternate_text_colour = 0x00000002;
        k.mode = 0x100u * static_cast<std::uint32_t>(i);
        k.alternate_mode = 0x3;
        k.group = 1;
        k.layer = 2;
        k.text_zoom = 0x207;
        set_field_text(k.text, "Start " + std::to_string(i));
        set_field_text(k.alternate_text, "Stop \xE4");  // an 8-bit character
    }

    d.object_count = 2;
    for (int i = 1; i <= d.object_count; ++i) {
        ObjectRecord& o = d.objects[i];
        set_name(o.name, "obj" + std::to_string(i));
        o.x = 100;
        o.y = 50 * i;
        o.width = 120;
        o.height = 90;
        o.kind = i == 1 ? 1 : 7;
        // -10.5 and 250.25 are exact in binary, so they survive being written as decimal text and
        // read back.
        o.minimum_value = -10.5f;
        o.maximum_value = 250.25f;
        o.angle = 270;
        o.steps = 10;
        // Object 1 uses scale 16, the definition filled at the end of this function; object 2 uses
        // 0.
        o.scale_index = i == 1 ? 16 : 0;
        o.scale_form = 2;
        o.interval = 100;
        o.data_index = 40 + i;
        o.fill_colour = 0x00112233;
        o.text_colour = 0x00445566;
        o.mode = 0x5;
        // Ids go on after the keys: with three keys the objects get 5 and 6. key_count must
        // therefore be set before this loop.
        o.object_id = d.key_count + 1 + i;
        o.group = 2;
        o.layer = 3;
        o.text_zoom = 0x7;
        set_field_text(o.number_format, "%5.1f");
        set_field_text(o.picture_file, "dial.xpm");
    }

    d.setup_count = 1;
    DiagramSetupRecord& s = d.setups[1];
    set_name(s.name, "setup");
    // The setup belongs to object 2, the one of kind 7, and copies its id 6 and data index 42, so
    // the objects have to be filled first.
    s.owner_id = d.objects[2].object_id;
    s.data_index = d.objects[2].data_index;
    // Gives -7, -4, -1, 2 and so on: each value differs and some are negative, so a swapped
    // position or a lost sign shows up.
    for (int v = 0; v < kSetupValueCount; ++v) s.values[v] = v * 3 - 7;

    d.action_count = 2;
    for (int i = 1; i <= d.action_count; ++i) {
        ActionRecord& a = d.actions[i];
        set_name(a.name, "act" + std::to_string(i));
        a.variable1 = 10 + i;
        a.value1 = -i;
        a.variable2 = 20 + i;
        a.value2 = 100 * i;
        a.key_code = static_cast<std::uint32_t>(i);
        a.action1 = 1;
        a.action2 = 2;
        a.rotation = 0;
        a.variable3 = 30;
        a.rotation_x = -4;
        a.rotation_y = 6;
    }

    d.command_count = 3;
    for (int i = 1; i <= d.command_count; ++i) {
        CommandRecord& c = d.commands[i];
        set_name(c.name, "cmd" + std::to_string(i));
        c.key_code = static_cast<std::uint32_t>(i);
        c.code_word = 0x02100000u + static_cast<std::uint32_t>(i);
        set_field_text(c.text, "setwert(5,1,1)");
        // p1 to p3 repeat the arguments written in the text above, so the two forms of the command
        // agree.
        c.p1 = 5;
        c.p2 = 1;
        c.p3 = 1;
        c.p4 = 0;
        set_field_text(c.file, "sub.nsub");
    }

    d.last_scale_index = 16;
    ScaleDefinition& sc = d.scales[16];
    // Starting from a complete preset fills all of the geometry; the integer fields and flags are
    // then overwritten with values of their own.
    sc = ScalePresets[3];
    sc.rotation = 45;
    sc.radius_adjust = 2;
    sc.horizontal_adjust = -3;
    sc.vertical_adjust = 4;
    sc.flags = 0x1F;
}

}  // namespace zov::testing
