#pragma once
#include "logbook/trip.h"
