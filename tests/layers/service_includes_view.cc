// A service must not see a view.
#include "ui/Menu.h"
