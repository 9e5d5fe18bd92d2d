// Text of the Update payload: "UIMessageDataUpdate {dt = 0.500000; }".
#include "engine/userinterface/uimessagedataupdate.h"

#include <cstdio>

namespace Vellum
{
namespace
{
AsciiString Describe(const UIMessageData& data)
{
    char number[64];
    // %f prints six decimals, so a dt of 1/60 shows as 0.016667. Even the largest float, with 39
    // digits before the point, fits in 64 bytes.
    std::snprintf(number, sizeof(number), "dt = %f;",
                  double(static_cast<const UIMessageDataUpdate&>(data).dt));
    AsciiString text("UIMessageDataUpdate {");
    text += number;
    text += " }";
    return text;
}
} // namespace

UIMessageDataUpdate::UIMessageDataUpdate(float frameTime) : UIMessageData(&Describe), dt(frameTime) {}
} // namespace Vellum
