#define TEXT_HEADER "common/text.h"
#include TEXT_HEADER
