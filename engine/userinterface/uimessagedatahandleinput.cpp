// Text of the HandleInput payload: a block holding the input event's own text, indented by two spaces.
#include "engine/userinterface/uimessagedatahandleinput.h"

#include "engine/input/inputevent.h"

namespace Vellum
{
namespace
{
AsciiString Describe(const UIMessageData& data)
{
    const InputEvent* event = static_cast<const UIMessageDataHandleInput&>(data).inputEvent;
    AsciiString text("UIMessageDataHandleInput\n{\n");
    text += "  inputEvent = \n";
    // A payload without an event still describes itself.
    const AsciiString eventText = event != nullptr ? event->Describe() : AsciiString("null");
    text += eventText.PrefixLines(AsciiString("  "), 0);
    text += ";\n";
    text += " }";
    return text;
}
} // namespace

UIMessageDataHandleInput::UIMessageDataHandleInput(const InputEvent* event)
    : UIMessageData(&Describe), inputEvent(event)
{
}
} // namespace Vellum
