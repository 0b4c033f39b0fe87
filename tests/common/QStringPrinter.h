#pragma once

// The name some tests still include; the printers themselves are shared in tests/support.
#include "Printers.h"
