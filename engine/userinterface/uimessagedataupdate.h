// The payload of the Update message the UI manager posts once per frame before it updates the screens.
#pragma once

#include "engine/userinterface/uimessagedata.h"

namespace Vellum
{
class UIMessageDataUpdate : public UIMessageData
{
public:
    explicit UIMessageDataUpdate(float frameTime);

    float dt; // the frame time in seconds
};
} // namespace Vellum
