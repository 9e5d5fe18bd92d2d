// The payload of the Draw message the UI manager posts before it draws a layer.
#pragma once

#include "engine/types/basictypes.h"
#include "engine/userinterface/uimessagedata.h"

namespace Vellum
{
class UIMessageDataDraw : public UIMessageData
{
public:
    explicit UIMessageDataDraw(s32 drawLayer);

    s32 layer; // the layer about to be drawn
};
} // namespace Vellum
