// The home of the process-wide objects: its creation order, the documents and settings it makes the
// process's, the engine wired from it, and the order in which everything goes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include <wx/weakref.h>

#include "engine/ProcessObjects.h"
#include "engine/run_fakes.h"
#include "engine/shm_name.h"

namespace zov {
namespace {

using test::FakePrompt;

struct ProcessObjectsTest : ::testing::Test {
    test::ShmName name{"home"};
    ProcessObjectsTest() { ::setenv("ZOV_SHM_NAME", name.c_str(), 1); }
    ~ProcessObjectsTest() override { ::unsetenv("ZOV_SHM_NAME"); }

    // The steps in their order, up to (not including) step `upto`.
    static void build(ProcessObjects& home, int upto) {
        if (upto > 0) home.create_documents();
        if (upto > 1) home.create_link();
        if (upto > 2) home.install_settings(std::make_unique<RuntimeSettings>("/data"));
        if (upto > 3) home.install_prompt(std::make_unique<FakePrompt>());
    }

    static DrawWin* make_drawing(ProcessObjects& home) {
        DrawWinSetup setup;
        setup.documents = home.documents();
        setup.settings = home.settings();
        setup.block = home.link()->block();
        return new DrawWin(setup);
    }
};

TEST_F(ProcessObjectsTest, EachStepNeedsTheOnesBefore) {
    test::RecordingHost host;
    DocumentSet other;
    test::FakeFiles files(other);
    struct Case {
        const char* step;
        int ready;  // steps done before it
        std::function<void(ProcessObjects&)> run;
    };
    const Case cases[] = {
        {"link before the documents", 0, [](ProcessObjects& h) { h.create_link(); }},
        {"settings before the link", 1,
         [](ProcessObjects& h) { h.install_settings(std::make_unique<RuntimeSettings>("/data")); }},
        {"prompt before the settings", 2, [](ProcessObjects& h) { h.install_prompt(std::make_unique<FakePrompt>()); }},
        {"engine before the prompt", 3, [&](ProcessObjects& h) { h.create_engine(host, files); }},
        {"drawing window before the prompt", 3, [](ProcessObjects& h) { h.adopt_drawing(nullptr); }},
        {"documents twice", 1, [](ProcessObjects& h) { h.create_documents(); }},
        {"no drawing window", 4, [](ProcessObjects& h) { h.adopt_drawing(nullptr); }},
        {"engine twice", 4,
         [&](ProcessObjects& h) {
             h.create_engine(host, files);
             h.create_engine(host, files);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        ProcessObjects home;
        build(home, c.ready);
        EXPECT_THROW(c.run(home), std::logic_error);
    }
}

TEST_F(ProcessObjectsTest, OneHomeAtATimeAndItsDocumentsAndSettingsAreTheProcesss) {
    DocumentSet mine;
    RuntimeSettings my_settings("/mine");
    {
        ProcessObjects home;
        EXPECT_THROW(ProcessObjects second, std::logic_error);
        EXPECT_EQ(&process_objects(), &home);
        build(home, 4);
        EXPECT_EQ(&documents(), home.documents());
        EXPECT_EQ(&settings(), home.settings());
        EXPECT_EQ(home.documents()->current, home.documents()->A.get());
        EXPECT_EQ(home.link()->block()->attachCount, 1);  // created the test's block
        EXPECT_FALSE(register_documents(&mine));
        EXPECT_FALSE(register_settings(&my_settings));
    }
    // Gone with the home: another owner may register its own, and another home may live.
    EXPECT_TRUE(register_documents(&mine));
    EXPECT_TRUE(register_settings(&my_settings));
    register_documents(nullptr);
    register_settings(nullptr);
    ProcessObjects next;
    EXPECT_EQ(&process_objects(), &next);
}

TEST_F(ProcessObjectsTest, TheEngineRunsOnTheHomesObjectsAndDrawsIntoTheWindowAdoptedBeforeOrAfter) {
    for (const bool window_first : {true, false}) {
        SCOPED_TRACE(window_first ? "runtime order: window, engine" : "editor order: engine, window");
        SharedMemoryHolder::remove(name.str());  // a fresh block each time
        ProcessObjects home;
        build(home, 4);
        test::RecordingHost host;
        test::FakeFiles files(*home.documents());

        DrawWin* drawing = nullptr;
        if (window_first) home.adopt_drawing(drawing = make_drawing(home));
        const RunServices services = home.run_services(host, files);
        EXPECT_EQ(services.documents, home.documents());
        EXPECT_EQ(services.link, home.link());
        EXPECT_EQ(services.host, &host);
        EXPECT_EQ(services.files, &files);
        EXPECT_EQ(services.prompt, home.prompt());
        EXPECT_EQ(services.processes, &home.processes());
        EXPECT_EQ(services.shutdown, &home.shutdown());
        EXPECT_EQ(services.drawing, static_cast<RunDrawSink*>(drawing));

        TestMenue& engine = home.create_engine(host, files);
        EXPECT_EQ(home.engine(), &engine);
        if (!window_first) {
            EXPECT_EQ(engine.drawing(), nullptr);
            home.adopt_drawing(drawing = make_drawing(home));
        }
        EXPECT_EQ(engine.drawing(), static_cast<RunDrawSink*>(drawing));

        // A start command on the home's block shows the engine works on the home's objects.
        AppData& a = *home.documents()->A;
        test::add_counter(a, 7, CommandTrigger::ON_START);
        a.drawing_enabled = true;
        engine.start_run();
        EXPECT_EQ(home.link()->block()->vars[7], 1);
        engine.stop_cycle_timer();
    }
}

TEST_F(ProcessObjectsTest, AWindowTheToolkitDestroyedIsForgottenAndOneStillOpenGoesFirst) {
    wxWeakRef<DrawWin> left_open;
    {
        ProcessObjects home;
        build(home, 4);
        test::RecordingHost host;
        test::FakeFiles files(*home.documents());
        TestMenue& engine = home.create_engine(host, files);

        DrawWin* closed = make_drawing(home);
        home.adopt_drawing(closed);
        delete closed;  // as the toolkit does once a closed window's events are done
        EXPECT_EQ(home.drawing(), nullptr);

        // A closing window detaches itself from the engine (the runtime's does); then another comes.
        engine.attach_drawing(nullptr);
        left_open = make_drawing(home);
        home.adopt_drawing(left_open.get());
        EXPECT_EQ(engine.drawing(), static_cast<RunDrawSink*>(left_open.get()));
    }
    EXPECT_EQ(left_open.get(), nullptr);  // deleted by the home before the engine and the documents
}

}  // namespace
}  // namespace zov
