#include <vector>
#include <QString>
#include <common/text.h>
#include <app/window.h>
