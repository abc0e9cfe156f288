#pragma once
#include_next <app/window.h>
