#pragma once

// The forms layer in one include: windows, controls, control arrays, menus, the
// common controls, the picture box and the modal test hook. The event order is
// documented in form.h.

#include "commoncontrols.h"
#include "control.h"
#include "controlarray.h"
#include "controls.h"
#include "form.h"
#include "menu.h"
#include "modaldriver.h"
#include "picturebox.h"
