#include "../tests/relay.h"
