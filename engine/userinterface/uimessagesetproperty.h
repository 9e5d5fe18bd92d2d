// The payload that asks for one component property to be set by the component's id and the property's name.
// Nothing in this program sends it yet; the kind and its description exist for the editor and the debugger.
#pragma once

#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"
#include "engine/userinterface/uimessagedata.h"
#include "engine/userinterface/uipropertytype.h"

namespace Vellum
{
class UIMessageSetProperty : public UIMessageData
{
public:
    // value points at a value of the given type; it is not copied and must outlive the message.
    UIMessageSetProperty(const AsciiString& componentId, const AsciiString& name, u32 type,
                         const void* value);

    AsciiString id;             // the component's id
    AsciiString propertyName;   // the property to set
    u32 propertyType;           // a UIPropertyType code
    const void* pPropertyValue; // the new value, of propertyType; not owned
};
} // namespace Vellum
