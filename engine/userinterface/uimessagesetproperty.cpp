// Text of the set-property payload: one field a line, the value through DescribeValue, closed by "}" alone
// (the other kinds end with " }").
#include "engine/userinterface/uimessagesetproperty.h"

namespace Vellum
{
namespace
{
AsciiString Describe(const UIMessageData& data)
{
    const auto& message = static_cast<const UIMessageSetProperty&>(data);
    AsciiString text("UIMessageSetProperty\n{\n  id = \"");
    text += message.id;
    text += "\";\n  propertyName = \"";
    text += message.propertyName;
    text += "\";\n  propertyType = ";
    text += UIPropertyType::ToEnumString(message.propertyType);
    text += ";\n  pPropertyValue = ";
    text += UIPropertyType::DescribeValue(message.propertyType, message.pPropertyValue);
    text += ";\n}";
    return text;
}
} // namespace

UIMessageSetProperty::UIMessageSetProperty(const AsciiString& componentId, const AsciiString& name, u32 type,
                                           const void* value)
    : UIMessageData(&Describe), id(componentId), propertyName(name), propertyType(type), pPropertyValue(value)
{
}
} // namespace Vellum
