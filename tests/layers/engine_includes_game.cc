// The engine knows nothing of the game.
#include "core/Timer.h"
