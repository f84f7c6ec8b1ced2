// What the tests that run zov_wx as a process share: a complete configuration file in a HOME of the
// test's own, a working folder and block name of its own, windows found by title, clicks as real input.
#pragma once

#include "common/Spawn.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <wx/uiaction.h>

#include "engine/link/ComMem.h"
#include "runtime/XWindows.h"

namespace editor_process {

namespace fs = std::filesystem;

// A complete configuration: the drawing window top left, the report rectangle where nothing else is.
const char* const kConfiguration[] = {
    "ToolFont=",          "LastFile=",          "PixMapDir=",         "BitMapDir=",         "ImageDir=",
    "MusterDir=",         "PlottDir=",          "FunctionDir=",       "UserDir=",           "default_key_dx=100",
    "default_key_dy=40",  "default_key_mode=0", "default_key_fcolor=0", "default_key_tcolor=0",
    "default_key_amode=0", "default_key_afcolor=0", "default_key_atcolor=0", "default_win_dx=200",
    "default_win_dy=100", "default_win_fcolor=0", "default_win_tcolor=0", "default_win_mode=4",
    "default_obj_dx=100", "default_obj_dy=100", "default_obj_fcolor=0", "default_obj_tcolor=0",
    "default_obj_mode=0", "ZovStartmode=0",     "comwin_xposition=400", "comwin_yposition=0",
    "comwin_width=460",   "comwin_height=380",  "drawwin_xposition=0", "drawwin_yposition=0",
    "drawwin_width=300",  "drawwin_height=200", "comgra_xposition=100", "comgra_yposition=50",
    "comgra_width=200",   "comgra_height=200",  "actgra_xposition=100", "actgra_yposition=50",
    "actgra_width=200",   "actgra_height=200",  "systxt_xposition=300", "systxt_yposition=600",
    "systxt_width=900",   "systxt_height=300",
};

std::map<std::string, std::string> read_keys(const fs::path& file) {
    std::map<std::string, std::string> keys;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const std::size_t eq = line.find('=');
        if (eq != std::string::npos) keys[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return keys;
}

std::optional<xwin::Window> window_titled(pid_t pid, const std::string& title) {
    for (const xwin::Window& w : xwin::windows_of(pid))
        if (w.title == title) return w;
    return std::nullopt;
}

// A click with the left button, as real input.
inline void click(int x, int y) {
    wxUIActionSimulator input;
    input.MouseMove(x, y);
    input.MouseClick();
}

// zov_wx started by a test: a HOME with the configuration above, a working folder and a block name of
// the test's own, all removed afterwards.
class EditorProcessHome : public ::testing::Test {
protected:
    explicit EditorProcessHome(const std::string& tag) : temp(tag.c_str()) {
        block_name = "zovt_" + tag + "_" + std::to_string(::getpid());
        zov::SharedMemoryHolder::remove(block_name);
        fs::create_directories(work_dir());
        configure(home_dir(), {});
    }
    ~EditorProcessHome() override {
        zov::SharedMemoryHolder::remove(block_name);
        for (const std::string& name : more_blocks) zov::SharedMemoryHolder::remove(name);
    }

    fs::path home_dir() const { return temp.path() / "home"; }
    fs::path work_dir() const { return temp.path() / "work"; }
    spawn::Options options() const { return options_for(home_dir(), block_name); }

    // Writes the configuration into home, with some of its values replaced.
    static void configure(const fs::path& home, const std::map<std::string, std::string>& replaced) {
        fs::create_directories(home);
        std::ofstream out(home / ".zov_wx");
        for (const char* line : kConfiguration) {
            const std::string text(line);
            const auto it = replaced.find(text.substr(0, text.find('=')));
            out << (it == replaced.end() ? text : it->first + "=" + it->second) << "\n";
        }
    }
    // A second editor beside the first: its own HOME and block name, removed afterwards.
    spawn::Options options_for(const fs::path& home, const std::string& block) const {
        spawn::Options o;
        o.env = {{"HOME", home.string()}, {"ZOV_SHM_NAME", block}, {"ASAN_OPTIONS", "detect_leaks=0"}};
        o.cwd = work_dir();
        return o;
    }
    std::string another_block(const std::string& tag) {
        more_blocks.push_back(block_name + "_" + tag);
        zov::SharedMemoryHolder::remove(more_blocks.back());
        return more_blocks.back();
    }

    spawn::TempDir temp;
    std::string block_name;
    std::vector<std::string> more_blocks;
};

}  // namespace editor_process
