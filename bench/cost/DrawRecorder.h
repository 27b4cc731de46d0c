#pragma once
// Records the draw calls frames send to SDL (the cost binary is linked with SDL's drawing
// functions wrapped) and replays the visible ones - those that reach the clip and the output -
// in a bare SDL loop, the baseline a game frame is compared with. Every recorded frame is kept,
// so the replay draws the very frames the game drew; while recording within the room made at
// Start, nothing is allocated, so the game's frames can be counted while they are recorded.
#include <SDL.h>

namespace DrawRecorder {
// Starts recording `frames` frames, with room for that many frames like the largest recorded
// before (the first recording learns the sizes and may allocate).
void Start(int frames);
// Ends the current frame's calls; call after each recorded frame.
void FrameDone();
void Stop();
int Frames();
// Calls recorded per frame (the mean over the recorded frames): all of them, and the visible ones.
int IssuedCalls();
int VisibleCalls();
// Clears the window, replays the visible calls of recorded frame `frame` onto it and presents it.
void ReplayFrame(SDL_Renderer* renderer, int frame);
// Frees what the recording holds.
void Release();
}  // namespace DrawRecorder
