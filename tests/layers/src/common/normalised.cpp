#include <./app/window.h>
#include <../src/app/window.h>
#include <common/../common/text.h>
