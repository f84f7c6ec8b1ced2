// zov_wx as a process: on an X server of the test's own, with its own HOME, working folder and block
// name. The switches that end the start at once.
#include "common/PrivateDisplay.h"
#include "common/Spawn.h"

#include <filesystem>
#include <string>
#include <vector>

#include "engine/link/ComMem.h"
#include "sharedblock/SharedBlock.h"

namespace {

namespace fs = std::filesystem;

fs::path editor() { return spawn::bin_dir() / "zov_wx"; }
class EditorProcess : public ::testing::Test {
protected:
    EditorProcess() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        block_name = "zovt_edp_" + std::to_string(::getpid()) + "_" + info->name();
        zov::SharedMemoryHolder::remove(block_name);
        fs::create_directories(home.path() / "home");
        fs::create_directories(home.path() / "work");
    }
    ~EditorProcess() override { zov::SharedMemoryHolder::remove(block_name); }

    spawn::Options options() const {
        spawn::Options o;
        o.env = {{"HOME", (home.path() / "home").string()}, {"ZOV_SHM_NAME", block_name}, {"ASAN_OPTIONS", "detect_leaks=0"}};
        o.cwd = home.path() / "work";
        return o;
    }
    fs::path home_dir() const { return home.path() / "home"; }

    spawn::TempDir home{"editor_process"};
    std::string block_name;
};

TEST_F(EditorProcess, HelpAndATestStartWithoutFileEndAt255WithTheUsage) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"-h"}, std::vector<std::string>{"-t3"},
                                                 std::vector<std::string>{"-t", "3"}}) {
        const spawn::Result r = spawn::run(editor().string(), args, options());
        EXPECT_EQ(r.exit, 255) << args[0];
        EXPECT_NE(r.out.find("show this help message"), std::string::npos) << r.out;
    }
    EXPECT_FALSE(fs::exists("/dev/shm/" + block_name));  // nothing claimed, no block made
}

}  // namespace

int main(int argc, char** argv) { return run_on_private_display(argc, argv, "editor process"); }
