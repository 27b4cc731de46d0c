/*
 * Takes the clip from the owner's world rectangle, caching nothing.
 */
#include "platform/ui/Mask.h"

#include "platform/scene/GameObject.h"

Rect Mask::ClipRect() const { return Owner().Transform().WorldRect(); }
