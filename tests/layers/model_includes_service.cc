// A model must not see a service.
#include "services/SoundManager.h"
