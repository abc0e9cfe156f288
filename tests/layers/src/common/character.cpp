char8_t quote = u8'"'; const char *opening = "/*";
#include "app/window.h"
