// Text forms of property packets for the editor link.
#include "engine/userinterface/serialization/serializedpacketproperty.h"

#include "engine/userinterface/uipropertytype.h"

namespace Vellum::QuillUI::Serialization
{
namespace
{
template <typename T> AsciiString PacketValueText(const T& value)
{
    if constexpr (std::is_same_v<T, SerializedPacketString>)
    {
        return value.ToAsciiString();
    }
    else
    {
        return UIPropertyType::ValueToString<T>(value);
    }
}
} // namespace

SerializedPacketPropertyGeneric&
SerializedPacketPropertyGeneric::operator=(const SerializedPacketPropertyGeneric& other)
{
    if (this == &other)
    {
        return *this;
    }
    name = other.name;
    category = other.category;
    propertyType = other.propertyType;
    definitionEmpty = other.definitionEmpty;
    noSkuValue = other.noSkuValue;
    return *this;
}

template <typename T> AsciiString& SerializedPacketProperty<T>::GetValueText(AsciiString& out) const
{
    out = PacketValueText<T>(value);
    return out;
}

template <typename T>
std::vector<AsciiString>& SerializedPacketProperty<T>::GetChoiceTexts(std::vector<AsciiString>& out) const
{
    out.clear();
    out.reserve(choices.count);
    for (u32 i = 0; i < choices.count; ++i)
    {
        out.push_back(PacketValueText<T>(choices[i]));
    }
    return out;
}

template struct SerializedPacketProperty<Bool32>;
template struct SerializedPacketProperty<SerializedPacketString>;
template struct SerializedPacketProperty<Vector3T<float>>;
template struct SerializedPacketProperty<Vector2T<float>>;
template struct SerializedPacketProperty<float>;
template struct SerializedPacketProperty<int>;
template struct SerializedPacketProperty<Vector4T<float>>;
} // namespace Vellum::QuillUI::Serialization
