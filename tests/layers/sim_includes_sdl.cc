// The balance lab plays the models without a window: no SDL to be seen.
#include <SDL.h>
