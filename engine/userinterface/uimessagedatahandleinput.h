// The payload of the HandleInput message the UI manager posts for every input event offered to the UI.
#pragma once

#include "engine/userinterface/uimessagedata.h"

namespace Vellum
{
struct InputEvent;

class UIMessageDataHandleInput : public UIMessageData
{
public:
    explicit UIMessageDataHandleInput(const InputEvent* event);

    const InputEvent* inputEvent; // not owned; the event being routed, valid for the broadcast only
};
} // namespace Vellum
