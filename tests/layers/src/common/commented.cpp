// A comment that shows an include is no include:
/*
#include "app/window.h"
*/
/**/ #include "app/window.h"
#include /* the window */ "../app/window.h"
#in\
clude "app/window.h"
#include "common/text.h" // "app/window.h"
