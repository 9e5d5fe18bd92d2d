// Text of the Draw payload: "UIMessageDataDraw {layer = 3; }".
#include "engine/userinterface/uimessagedatadraw.h"

#include <cstdio>

namespace Vellum
{
namespace
{
AsciiString Describe(const UIMessageData& data)
{
    char number[64];
    // The longest number, -2147483648, makes 20 characters, so the 64 bytes never cut it.
    std::snprintf(number, sizeof(number), "layer = %d;", static_cast<const UIMessageDataDraw&>(data).layer);
    AsciiString text("UIMessageDataDraw {");
    text += number;
    text += " }";
    return text;
}
} // namespace

// The base stores &Describe and its ToString calls it, so no override is needed.
UIMessageDataDraw::UIMessageDataDraw(s32 drawLayer) : UIMessageData(&Describe), layer(drawLayer) {}
} // namespace Vellum
