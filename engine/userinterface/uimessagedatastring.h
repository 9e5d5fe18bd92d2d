// The payload of messages that event scripts send with "SendMessage": the script's text, which is also the
// payload's own description.
#pragma once

#include "engine/userinterface/uimessagedata.h"

namespace Vellum
{
class UIMessageDataString : public UIMessageData
{
public:
    explicit UIMessageDataString(const AsciiString& text) : message(text) {}

    // A copy of the message text.
    AsciiString ToString() const override { return message; }

    AsciiString message;
};
} // namespace Vellum
