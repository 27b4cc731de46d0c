#pragma once
// The game's scenes by name, registered with SceneManager before the first one loads.
#include "session/GameSession.h"

// The game scene's session reaches the outside services through `seams`.
void RegisterGameScenes(GameSession::Seams seams);
