const char *text = R"x("/*)x";
#include "app/window.h"
const char *shown = R"(
#include "app/window.h"
)";
