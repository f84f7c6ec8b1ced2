// zov_wx's entry point.
#include "editorapp/EditorApp.h"

wxIMPLEMENT_APP(zov::MyApp);
