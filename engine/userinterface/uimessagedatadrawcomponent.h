// The payload kind for drawing one component: nothing sends it yet, but it and its text exist.
#pragma once

#include "engine/types/basictypes.h"
#include "engine/userinterface/uimessagedata.h"

namespace Vellum
{
class UIMessageDataDrawComponent : public UIMessageData
{
public:
    UIMessageDataDrawComponent(s32 drawLayer, s32 drawParentLayer, bool isParentSelected);

    s32 layer;
    s32 parentLayer;
    bool parentSelected;
};
} // namespace Vellum
