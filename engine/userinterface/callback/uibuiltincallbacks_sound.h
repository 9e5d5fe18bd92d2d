// The sound and message callbacks of UI scripts:
//   "PlaySound" (name)                 a one-shot effect at the sound manager's normal pitch
//   "PlayMusic" (track[, seconds])     switches the music, cross-fading over the seconds when given
//   "SendMessage" (type[, text])       posts a message of the named UIMessageType (Draw to Command) from the
//       owner to the UI manager's listeners, with the text (empty when left out) as its payload; the
//       script stops (2) when a listener stopped the message. An unknown type is logged and ignored.
#pragma once

#include "engine/userinterface/callback/uicallback.h"
#include "engine/userinterface/callback/uicallbackgeneric.h"

namespace Vellum
{
class UICallback_PlaySound final : public UICallback
{
public:
    const AsciiString& GetName(AsciiString& name) const override;
    u32 GetParamFlags() const override { return 1u | 1u << NPF_MAX_SHIFT; }
    const AsciiString* GetParamTypes(int& count) const override;
    int Execute(Component* owner, const std::vector<AsciiString>& param) override;
};

class UICallback_PlayMusic final : public UICallback
{
public:
    const AsciiString& GetName(AsciiString& name) const override;
    u32 GetParamFlags() const override { return u32(NPF_MIN_ONE | NPF_MAX_TWO); }
    const AsciiString* GetParamTypes(int& count) const override;
    int Execute(Component* owner, const std::vector<AsciiString>& param) override;
};

class UICallback_SendMessage final : public UICallbackGeneric
{
public:
    UICallback_SendMessage();
    int Execute(Component* owner, const std::vector<AsciiString>& param) override;
};
} // namespace Vellum
