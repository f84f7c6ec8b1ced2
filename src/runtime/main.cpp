// zov_wxrun's entry point.
#include "runtime/RunApp.h"

wxIMPLEMENT_APP(zov::MyApp);
