// Keys in a run through the engine: presses and releases of push buttons, switches and plain keys,
// what they draw and run, and the keys that actions drive in the cycle.
#include "engine/RunEngine.h"
#include "engine/run_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace zov {
namespace {

using namespace test;
namespace CT = CommandTrigger;
namespace KM = KeyModeBits;

// Shared setup for tests that press and release keys at screen points. A test fills document A
// first, then starts the run and reads two things back: the counters in the shared block and the
// drawing calls recorded in the sink.
class Keys : public RunFixture {
protected:
    // The host kind has to be set before the first engine() call, because that call makes the
    // engine from the services.
    Keys() : RunFixture("keys") { host.kind = RunProgram::Runtime; }

    // A key with distinct looks: field colour 1 normally, 2 pressed.
    KeyRecord& key(const std::string& name, int x, int y, std::uint32_t code, std::uint32_t mode) {
        // "Activate pick" goes into both modes, so the key reacts in either look and the two looks
        // differ only in field colour. The returned reference points at the record in document A,
        // so a test can watch its pressed bit while the engine runs.
        KeyRecord& k = add_key(A(), name, x, y, 40, 30, code, mode | KM::kActivatePick);
        k.field_colour = 1;
        k.alternate_field_colour = 2;
        k.alternate_mode = mode | KM::kActivatePick;
        return k;
    }
};

// Both counters hang on the same key code with different triggers, so each variable shows which of
// the two command passes ran.
TEST_F(Keys, PushButtonRunsPressCommandsShowsPressedAndReleasesAtThePressPoint) {
    KeyRecord& pb = key("pb", 10, 10, 0x101, KM::kButtonClick);
    add_counter(A(), 1, CT::ON_PRESS, 0x101);
    add_counter(A(), 2, CT::ON_RELEASE, 0x101);
    engine().start_run();
    // Clearing the log after the start leaves only what the key presses draw for the comparisons
    // below.
    sink.log.clear();

    // The key covers x 10 to 50 and y 10 to 40, so (20, 20) hits it. Keys are numbered from 1,
    // which leaves 0 free in pressed_key() to mean that no key was hit.
    engine().key_down(20, 20);
    EXPECT_EQ(var(1), 1);
    EXPECT_EQ(var(2), 0);
    EXPECT_TRUE(pb.key_code & KeyCode::kPressed);
    EXPECT_EQ(engine().pressed_key(), 1);
    EXPECT_EQ(sink.log, (std::vector<std::string>{"key pb colour 2", "repaint"}));

    // Pressed already (a double click): only the repaint.
    sink.log.clear();
    // The pressed bit blocks a second run of the press commands, so variable 1 stays at 1 and the
    // key itself is not drawn again.
    engine().key_down(20, 20);
    EXPECT_EQ(var(1), 1);
    EXPECT_EQ(sink.log, (std::vector<std::string>{"repaint"}));

    sink.log.clear();
    // The release clears the pressed bit, runs the release commands and draws the normal look,
    // colour 1.
    engine().key_up(20, 20);
    EXPECT_EQ(var(2), 1);
    EXPECT_FALSE(pb.key_code & KeyCode::kPressed);
    EXPECT_EQ(sink.log, (std::vector<std::string>{"key pb colour 1", "repaint"}));

    engine().key_up(20, 20);  // not pressed any more: nothing
    EXPECT_EQ(var(2), 1);
}

// A switch acts on presses alone: the pressed bit it carries decides whether the next press runs
// the ON_PRESS or the ON_RELEASE commands.
TEST_F(Keys, SwitchTogglesBetweenPressAndReleaseCommands) {
    KeyRecord& sw = key("sw", 100, 0, 0x202, KM::kButtonSwitch);
    add_counter(A(), 3, CT::ON_PRESS, 0x202);
    add_counter(A(), 4, CT::ON_RELEASE, 0x202);
    engine().start_run();
    sink.log.clear();

    engine().key_down(110, 10);
    EXPECT_EQ(var(3), 1);
    EXPECT_EQ(var(4), 0);
    EXPECT_TRUE(sw.key_code & KeyCode::kPressed);
    EXPECT_EQ(sink.log, (std::vector<std::string>{"key sw colour 2", "repaint"}));

    engine().key_up(110, 10);  // a release does nothing to a switch
    EXPECT_TRUE(sw.key_code & KeyCode::kPressed);
    EXPECT_EQ(var(4), 0);

    sink.log.clear();
    // The bit is still set from the first press, so this one runs the release command and clears
    // it. Variable 3 staying at 1 shows that the press command did not run along with it.
    engine().key_down(110, 10);
    EXPECT_EQ(var(3), 1);
    EXPECT_EQ(var(4), 1);
    EXPECT_FALSE(sw.key_code & KeyCode::kPressed);
    EXPECT_EQ(sink.log, (std::vector<std::string>{"key sw colour 1", "repaint"}));
}

// Without the button or switch mode a key keeps no state: the pressed bit is never set, the key is
// not redrawn, and key_up finds nothing to release.
TEST_F(Keys, PlainKeyOnlyRunsItsPressCommands) {
    KeyRecord& plain = key("plain", 0, 100, 0x303, 0);
    add_counter(A(), 5, CT::ON_PRESS, 0x303);
    add_counter(A(), 6, CT::ON_RELEASE, 0x303);
    add_counter(A(), 7, CT::ON_PRESS, 0x404);  // another key's command
    engine().start_run();
    sink.log.clear();
    engine().key_down(5, 105);
    engine().key_up(5, 105);
    EXPECT_EQ(var(5), 1);
    EXPECT_EQ(var(6), 0);
    EXPECT_EQ(var(7), 0);
    EXPECT_FALSE(plain.key_code & KeyCode::kPressed);
    EXPECT_EQ(sink.log, (std::vector<std::string>{"repaint"}));
}

TEST_F(Keys, NothingHappensOutsideKeysOnInactiveKeysOrOffTheTestPage) {
    KeyRecord& pb = key("pb", 10, 10, 0x101, KM::kButtonClick);
    add_counter(A(), 1, CT::ON_PRESS, 0x101);
    // Made with add_key directly, because key() would add the "activate pick" bit that this record
    // has to lack.
    KeyRecord& dead = add_key(A(), "dead", 100, 100, 40, 40, 0x102, KM::kButtonClick);  // no "activate pick"
    add_counter(A(), 2, CT::ON_PRESS, 0x102);
    engine().start_run();
    sink.log.clear();

    // The key's left edge is x = 10, and a point on the edge counts as outside although y = 20
    // lies well within.
    engine().key_down(10, 20);  // on the border: the hit test is strict
    engine().key_down(500, 500);
    EXPECT_EQ(engine().pressed_key(), 0);
    // pressed_key() names the key under the point even when its mode keeps it from reacting, so a
    // non-zero result does not mean that commands ran.
    engine().key_down(120, 120);
    EXPECT_EQ(engine().pressed_key(), 2);  // found, but it does not react
    EXPECT_FALSE(dead.key_code & KeyCode::kPressed);

    // (20, 20) would hit the reacting key pb, so the page alone makes the difference here.
    A().editor_page = EditorPage::Key;
    engine().key_down(20, 20);
    EXPECT_FALSE(pb.key_code & KeyCode::kPressed);
    EXPECT_EQ(var(1) + var(2), 0);
    EXPECT_TRUE(sink.log.empty());  // no repaint either
}

TEST_F(Keys, PushButtonThatCallsASubmenuLosesItsPressedStateInDocumentA) {
    TempFolder folder("keys");
    const std::string sub = folder.file("menu.nsub");
    // The builder is filed under the bare file name, while the command carries the full path. Its
    // key covers the same rectangle as pb, so a release at the press point lands on it.
    files.builders["menu.nsub"] = [](AppData& d) {
        add_key(d, "other", 10, 10, 40, 30, 0x999, KM::kActivatePick | KM::kButtonClick);
    };
    KeyRecord& pb = key("pb", 10, 10, 0x101, KM::kButtonClick);
    add_command(A(), sys(SystemCommand::CallSubmenue, CT::ON_PRESS), 0, 0, 0, 0, sub, 0x101);
    add_counter(A(), 8, CT::ON_RELEASE, 0x101);
    engine().start_run();

    // The press command replaces the current document while the press is still being handled. The
    // later release goes to B, so A's button has to lose its pressed bit now or it would stay
    // held.
    engine().key_down(20, 20);
    EXPECT_EQ(docs.current, docs.B.get());
    EXPECT_FALSE(pb.key_code & KeyCode::kPressed);
    engine().key_up(20, 20);  // reaches the sub-menu's key, which was never pressed
    EXPECT_EQ(var(8), 0);
    EXPECT_FALSE(B().keys[1].key_code & KeyCode::kPressed);
}

// Unlike the push button above, a switch keeps its state when its command opens a sub-menu. Only
// the drawing is dropped, since the key's document is no longer the one shown.
TEST_F(Keys, SwitchThatChangesTheScreenIsNotDrawnOverTheNewOne) {
    TempFolder folder("keys");
    const std::string sub = folder.file("menu.nsub");
    files.builders["menu.nsub"] = [](AppData& d) { add_window(d, "subwin", 0, 0, 50, 50); };
    KeyRecord& sw = key("sw", 10, 10, 0x202, KM::kButtonSwitch);
    add_command(A(), sys(SystemCommand::CallSubmenue, CT::ON_PRESS), 0, 0, 0, 0, sub, 0x202);
    engine().start_run();
    sink.log.clear();
    engine().key_down(20, 20);
    EXPECT_EQ(docs.current, docs.B.get());
    EXPECT_TRUE(sw.key_code & KeyCode::kPressed);  // A's switch stays on, as it was switched
    // The sub-menu's window is drawn once and A's switch not at all, so nothing of the old screen
    // lands on the new one.
    EXPECT_EQ(sink.count("key sw colour 2"), 0);
    EXPECT_EQ(sink.count("window subwin mode 0"), 1);
}

TEST_F(Keys, ActionsDriveCopiesOfTheirKeyInTheKeysLayerAndNeverTheStoredKey) {
    // The last argument is the layer. The windows below sit in layers 1, 2 and 3 around the key's
    // layer 2, so the order of the log shows when the key is drawn.
    KeyRecord& k = add_key(A(), "gauge", 50, 50, 40, 30, 0x77, 0, 2);
    k.field_colour = 1;
    add_window(A(), "w0", 0, 0, 10, 10, WindowModeBits::kRefreshWindow, 1);
    add_window(A(), "w2", 0, 0, 10, 10, WindowModeBits::kRefreshWindow, 2);
    add_window(A(), "w3", 0, 0, 10, 10, WindowModeBits::kRefreshWindow, 3);
    // The count is raised before it is used as an index, so the first action goes into slot 1.
    ActionRecord& colour = A().actions[++A().action_count];
    colour = ActionRecord{};
    colour.key_code = 0x77;
    colour.action2 = ActionCode::kFieldColour;
    colour.variable2 = 30;
    ActionRecord& unknown = A().actions[++A().action_count];
    unknown = ActionRecord{};
    unknown.key_code = 0x78;  // no such key: skipped
    unknown.action1 = ActionCode::kXPosition;
    ActionRecord& idle = A().actions[++A().action_count];
    idle = ActionRecord{};
    idle.key_code = 0x77;  // nothing to do: not drawn
    link.block()->vars[30] = 0xABCD;
    engine().start_run();
    sink.log.clear();

    engine().run_cycle();
    // 0xABCD from variable 30 is 43981, the colour the key is drawn with. The key comes after the
    // window of its own layer and before that of layer 3. It appears once, so the idle action for
    // the same key added no second drawing.
    EXPECT_EQ(sink.log, (std::vector<std::string>{"window w0 mode " + std::to_string(WindowModeBits::kRefreshWindow),
                                                  "window w2 mode " + std::to_string(WindowModeBits::kRefreshWindow),
                                                  "key gauge colour 43981",
                                                  "window w3 mode " + std::to_string(WindowModeBits::kRefreshWindow),
                                                  "repaint"}));
    // The driven colour went into a copy: the stored key keeps colour 1 and its place, so the next
    // cycle starts again from the values of the document.
    EXPECT_EQ(k.field_colour, 1u);
    EXPECT_EQ(k.x, 50);
}

}  // namespace
}  // namespace zov
