// One UI message as the UI manager broadcasts it to its message listeners, and the answer a listener gives.
// A message is built on the sender's stack for one broadcast and owns nothing.
#pragma once

#include "engine/types/basictypes.h"
#include "engine/userinterface/uimessagetype.h"

namespace Vellum
{
class Component;
class UIMessageData;

// A listener's answer through its response argument; the broadcaster sets it to 0 before asking each
// listener. No value other than 2 is tested.
enum UIMessageResponse : s32
{
    kUIMessageResponseContinue = 0,
    kUIMessageResponseStop = 2, // ends the broadcast and tells the sender to skip its own step
};

struct UIMessage
{
    UIMessage(UIMessageType messageType, s32 messageValue, Component* messageTarget,
              UIMessageData* messageData)
        : type(messageType), value(messageValue), target(messageTarget), data(messageData)
    {
    }

    UIMessageType type;
    s32 value;           // 0 from the UI manager; the sending component's id hash from "SendMessage"
    Component* target;   // not owned; null from the UI manager, the sending component from "SendMessage"
    UIMessageData* data; // not owned; the payload or null. Payloads are not tied to types: test type first
};
} // namespace Vellum
