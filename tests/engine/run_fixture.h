// The run engine with recording stand-ins for every service and a shared block of the test's own.
#pragma once

#include "engine/RunEngine.h"
#include "engine/run_fakes.h"
#include "engine/shm_name.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace zov::test {

class RunFixture : public ::testing::Test {
protected:
    explicit RunFixture(const std::string& tag) : name(tag), link(name.str()), files(docs) {
        services.documents = &docs;
        services.link = &link;
        services.host = &host;
        services.files = &files;
        services.prompt = &prompt;
        services.processes = &starter;
        services.shutdown = &shutdown;
        services.drawing = &sink;
        A().drawing_enabled = true;
        A().editor_page = EditorPage::Test;
        A().cycle_time = 100;
    }

    // Made at first use, so that a test can change the services before.
    RunEngine& engine() {
        if (!engine_) engine_ = std::make_unique<RunEngine>(services, timer);
        return *engine_;
    }
    AppData& A() { return *docs.A; }
    AppData& B() { return *docs.B; }
    std::int32_t var(int i) { return link.block()->vars[i]; }

    ShmName name;
    DocumentSet docs;
    ComMem link;
    RecordingSink sink;
    RecordingHost host;
    FakeFiles files;
    FakePrompt prompt;
    RecordingStarter starter;
    RecordingShutdown shutdown;
    ManualTimer timer;
    RunServices services;
    std::unique_ptr<RunEngine> engine_;
};

}  // namespace zov::test
