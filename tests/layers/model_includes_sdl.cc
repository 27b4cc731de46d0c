// A model must not see SDL.
#include <SDL.h>
