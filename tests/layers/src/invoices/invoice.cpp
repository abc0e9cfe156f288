#include "invoices/invoice.h"
#include "orders/order.h"
