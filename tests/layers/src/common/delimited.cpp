const char *text = R""(/*)"";
#include "app/window.h"
