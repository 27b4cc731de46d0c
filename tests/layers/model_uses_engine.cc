// A model may use the engine and the models below it.
#include "board/BoardManager.h"
#include "platform/scene/Component.h"
