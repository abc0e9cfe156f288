#pragma once
#include "organisations/partner.h"
