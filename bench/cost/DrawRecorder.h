#pragma once
// Records the draw calls a frame sends to SDL (the cost binary is linked with SDL's drawing
// functions wrapped) and replays the visible ones - those that reach the clip and the output -
// in a bare SDL loop, the baseline a game frame is compared with.
#include <SDL.h>

#include <vector>

namespace DrawRecorder {
void Start();
void Stop();
// Calls recorded since Start: all of them, and the visible ones.
int IssuedCalls();
int VisibleCalls();
// Clears the window, replays the visible calls onto it and presents it.
void ReplayFrame(SDL_Renderer* renderer);
}  // namespace DrawRecorder
