/*
 * Gives each test a new page window, undo store and drawing window, and destroys them after
 * checking that no scripted answer is left over. Loading an application replaces the drawing
 * window, so a pointer to it taken before the load dangles afterwards.
 */
#include "editor/harness/EditorFixture.h"

#include <cstdlib>

#include "document/EditorSettings.h"
#include "document/TextDataFile.h"

namespace zov::test {

std::string test_data(const std::string& relative_path) {
    const char* root = std::getenv("ZOV_TEST_DATA");
    // Without the variable, paths are relative to the working directory.
    return std::string(root ? root : ".") + "/" + relative_path;
}

void EditorFixture::SetUp() {
    dialogs.reset();
    page = new wxFrame(nullptr, wxID_ANY, "page", wxPoint(0, 0), wxSize(400, 300));
    page->Show();
    undo = std::make_unique<UndoStore>(A());
    make_drawing();
}

void EditorFixture::TearDown() {
    dialogs.check_all_answered();
    prompts.check_all_answered();
    files.check_all_answered();
    delete drawing;
    drawing = nullptr;
    delete page;
    page = nullptr;
    undo.reset();
    pump();
}

void EditorFixture::make_drawing() {
    delete drawing;
    DrawWinSetup setup;
    setup.look = DrawLook::Editor;
    setup.documents = &docs;
    setup.settings = &settings();
    // The size is taken from document A at this moment, so load_application must read the file
    // before it calls this.
    setup.buffer_size = {A().application_width, A().application_height};
    drawing = new DrawWin(setup);
}

bool EditorFixture::load_application(const std::string& relative_path) {
    const TextFileResult r = read_text_data_file(test_data(relative_path), A(), nullptr);
    if (!r.ok()) {
        ADD_FAILURE() << "cannot read " << relative_path;
        return false;
    }
    make_drawing();
    drawing->redraw_all();
    return true;
}

}  // namespace zov::test
