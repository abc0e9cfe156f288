%:include "app/window.h"
