// A model must not see a view.
#include "board/view/BoardView.h"
