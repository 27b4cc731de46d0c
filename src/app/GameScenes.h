#pragma once
// The game's scenes by name, registered with SceneManager before the first one loads.
void RegisterGameScenes();
