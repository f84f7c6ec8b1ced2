// The settings record: defaults under the data folder, new-element layout, colour data.
#include <memory>

#include <gtest/gtest.h>

#include "document/EditorSettings.h"

namespace zov {
namespace {

// A trailing slash on the data folder must make no difference, and the root must not give a double
// slash: "/opt/zov/" leads to "/opt/zov/graphics/pixmaps", and "/" to "/graphics/pixmaps".
TEST(SettingsTest, FoldersAndDefaultFileUnderTheDataFolder) {
    struct Case {
        const char* data_folder;
        const char* pixmaps;
        const char* default_file;
    };
    const Case cases[] = {
        {"/opt/zov", "/opt/zov/graphics/pixmaps", "/opt/zov/example/default.ndat"},
        {"/opt/zov/", "/opt/zov/graphics/pixmaps", "/opt/zov/example/default.ndat"},
        {"/", "/graphics/pixmaps", "/example/default.ndat"},
    };
    for (const Case& c : cases) {
        const SettingsRecord s(c.data_folder);
        EXPECT_EQ(s.folder(SettingsFolder::Pixmaps), c.pixmaps);
        EXPECT_EQ(s.default_file, c.default_file);
    }

    const SettingsRecord s("/data");
    EXPECT_EQ(s.folder(SettingsFolder::Bitmaps), "/data/graphics/bitmap");
    EXPECT_EQ(s.folder(SettingsFolder::Images), "/data/graphics/image");
    EXPECT_EQ(s.folder(SettingsFolder::Patterns), "/data/graphics/pattern");
    EXPECT_EQ(s.folder(SettingsFolder::PlotFiles), "/data/graphics/plott");
    EXPECT_EQ(s.folder(SettingsFolder::Functions), "/data/functions");
    EXPECT_EQ(s.folder(SettingsFolder::Examples), "/data/example");
}

TEST(SettingsTest, ConstructorDefaults) {
    const EditorSettings s("/data");
    EXPECT_FALSE(s.start_mode);
    for (const SettingsRect* r : {&s.draw_window_rect, &s.main_frame_rect, &s.action_graph_rect,
                                  &s.command_graph_rect, &s.system_text_rect}) {
        EXPECT_EQ(r->x, 0);
        EXPECT_EQ(r->y, 0);
        EXPECT_EQ(r->width, 0);
        EXPECT_EQ(r->height, 0);
    }
    EXPECT_EQ(s.new_key.width, 20);
    EXPECT_EQ(s.new_key.height, 20);
    // An OR of unsigned words is 0 only when every one of them is 0, so one comparison covers the
    // six words; a failure shows the combined bits, not which word held them.
    EXPECT_EQ(s.new_key.mode | s.new_key.field_colour | s.new_key.text_colour | s.new_key.alternate_mode |
                  s.new_key.alternate_field_colour | s.new_key.alternate_text_colour,
              0u);
    EXPECT_EQ(s.new_window.width, 20);
    EXPECT_EQ(s.new_window.height, 20);
    EXPECT_EQ(s.new_window.mode | s.new_window.field_colour | s.new_window.text_colour, 0u);
    EXPECT_EQ(s.new_object.width, 20);
    EXPECT_EQ(s.new_object.height, 20);
    EXPECT_EQ(s.new_object.mode | s.new_object.field_colour | s.new_object.text_colour, 0u);

    // The constructor leaves the four fonts as invalid wxFont objects, so code that uses one must
    // first assign it or check IsOk().
    EXPECT_FALSE(s.application_font.IsOk());
    EXPECT_FALSE(s.alternate_font.IsOk());
    EXPECT_FALSE(s.terminal_font.IsOk());
    EXPECT_FALSE(s.tool_font.IsOk());

    EXPECT_TRUE(s.colour_data.GetChooseFull());
    // The sixteen custom colours form a grey ramp in steps of 16, from 0 for i = 0 to 240 for i =
    // 15, so pure white is not among them.
    for (int i = 0; i < 16; ++i) {
        const wxColour c = s.colour_data.GetCustomColour(i);
        EXPECT_EQ(c.Red(), 16 * i);
        EXPECT_EQ(c.Green(), 16 * i);
        EXPECT_EQ(c.Blue(), 16 * i);
    }
}

TEST(SettingsTest, ProcessSettingsKeepTheirBuild) {
    // The registration is process-wide, so this holds only if no earlier test in the same program
    // has left a record registered.
    EXPECT_EQ(editor_settings(), nullptr);
    EditorSettings editor("/data");
    RuntimeSettings runtime("/other");
    EXPECT_TRUE(register_settings(&editor));
    EXPECT_FALSE(register_settings(&runtime));  // a second record is refused
    EXPECT_EQ(&settings(), &editor);
    EXPECT_EQ(editor_settings(), &editor);
    // The path under "/data", not "/other", shows that the refused call left the first record in
    // place.
    EXPECT_EQ(settings().default_file, "/data/example/default.ndat");

    EXPECT_TRUE(register_settings(nullptr));  // the owner takes them back
    EXPECT_TRUE(register_settings(&runtime));
    EXPECT_EQ(&settings(), &runtime);
    EXPECT_EQ(editor_settings(), nullptr);  // the runtime's build
    // Both records are locals, so the registration has to be dropped before they are destroyed;
    // otherwise it would outlive the object it refers to.
    register_settings(nullptr);
}

}  // namespace
}  // namespace zov
