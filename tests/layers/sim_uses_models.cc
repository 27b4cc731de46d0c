// The balance lab reaches the models it plays.
#include "session/GameSession.h"
#include "sim/BalanceWorld.h"
