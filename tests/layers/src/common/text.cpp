#include "common/text.h"
#include "app/window.h"
