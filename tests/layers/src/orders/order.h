#pragma once
#include "invoices/invoice.h"
#include "organisations/partner.h"
