// Text of the DrawComponent payload: one "name = value;" line per field inside a block.
#include "engine/userinterface/uimessagedatadrawcomponent.h"

namespace Vellum
{
namespace
{
AsciiString Describe(const UIMessageData& data)
{
    // The cast is unchecked. It relies on the constructor below being the one place that hands out
    // this function, and on data being the whole payload: a copy sliced to the base would keep the
    // function but lose these fields.
    const UIMessageDataDrawComponent& draw = static_cast<const UIMessageDataDrawComponent&>(data);
    AsciiString text("UIMessageDataDrawComponent\n{\n");
    text += "  layer = ";
    text.Append(int(draw.layer));
    text += ";\n";
    text += "  parentLayer = ";
    text.Append(int(draw.parentLayer));
    text += ";\n";
    text += "  parentSelected = ";
    text.Append(draw.parentSelected);
    text += ";\n";
    text += " }";
    return text;
}
} // namespace

// Passing &Describe to the base makes the inherited ToString give this text.
UIMessageDataDrawComponent::UIMessageDataDrawComponent(s32 drawLayer, s32 drawParentLayer,
                                                       bool isParentSelected)
    : UIMessageData(&Describe), layer(drawLayer), parentLayer(drawParentLayer),
      parentSelected(isParentSelected)
{
}
} // namespace Vellum
