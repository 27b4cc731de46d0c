// The balance lab plays the models without a window: no view to be seen.
#include "board/view/BoardView.h"
