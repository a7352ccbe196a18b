#include "support/ui_test_support.h"
