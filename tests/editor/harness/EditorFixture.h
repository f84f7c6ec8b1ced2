// The fixture of the editor's GUI tests: the documents with a fixture application in document A, the
// editor's drawing window on them, the undo store on document A, a page window to parent dialogs, the
// prompts and file dialogs answered by script, and the modal answerer. At the end of each test every expected dialog and question must have come.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <wx/frame.h>
#include <wx/image.h>

#include "ZovClasses/DrawWin.h"
#include "document/Documents.h"
#include "editor/UndoStore.h"
#include "editor/harness/DialogDriver.h"
#include "editor/harness/ModalAnswerer.h"
#include "editor/harness/ScriptedChooser.h"
#include "editor/harness/ScriptedPrompts.h"

namespace zov::test {

class EditorFixture : public ::testing::Test {
protected:
    // Reads the application (a path below tests/) into document A; false with a test failure when it
    // cannot be read. Builds the drawing window at its size.
    bool load_application(const std::string& relative_path);

    void SetUp() override;
    void TearDown() override;

    AppData& A() { return *docs.A; }
    wxImage back_buffer() const { return drawing->back_buffer().ConvertToImage(); }

    DocumentSet docs;
    DrawWin* drawing = nullptr;  // the editor's look; created by SetUp and again by load_application
    wxFrame* page = nullptr;     // stands in for the notebook page that opens dialogs
    std::unique_ptr<UndoStore> undo;  // empty at the start of every test
    ModalAnswerer& dialogs = answerer();
    ScriptedPrompts prompts;
    ScriptedChooser files;

private:
    void make_drawing();
};

// A path below tests/ (ZOV_TEST_DATA).
std::string test_data(const std::string& relative_path);

}  // namespace zov::test
