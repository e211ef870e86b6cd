#pragma once

// The print tests read pages back through the shared browser helper.
#include "support/chromiumpdf.h"
