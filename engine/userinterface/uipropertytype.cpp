// Property type codes: names, order, defaults and value descriptions.
#include "engine/userinterface/uipropertytype.h"

#include "engine/debug/debugreport.h"

#include <array>
#include <cstdio>

namespace Vellum
{
namespace UIPropertyType
{
namespace
{
// Index 0 is the Invalid name, 1 to 8 the types in code order.
const std::array<AsciiString, 9>& EnumNames()
{
    // Built on the first call and kept until exit, so references returned by ToEnumString stay
    // valid. The position is the code itself: UIPT_vector2 is 4 and its name is element 4. A new
    // type therefore needs the same place here, in ShortNames and in the enum.
    static const std::array<AsciiString, 9> s_names = {
        AsciiString("UIPT_Invalid"),  AsciiString("UIPT_bool"),    AsciiString("UIPT_string"),
        AsciiString("UIPT_vector3"),  AsciiString("UIPT_vector2"), AsciiString("UIPT_float"),
        AsciiString("UIPT_rotation"), AsciiString("UIPT_int"),     AsciiString("UIPT_colour")};
    return s_names;
}

const std::array<AsciiString, 9>& ShortNames()
{
    static const std::array<AsciiString, 9> s_names = {
        AsciiString("Invalid"),  AsciiString("bool"),    AsciiString("string"),
        AsciiString("vector3"),  AsciiString("vector2"), AsciiString("float"),
        AsciiString("rotation"), AsciiString("int"),     AsciiString("colour")};
    return s_names;
}

// The index into the name tables, or -1 for a code without a name.
int NameIndex(u32 type)
{
    // Codes 1 to 8 are their own index. 255 would fall outside the nine elements, so it is mapped
    // to 0; code 0 itself has no enumerator and gives -1 like any other unknown code.
    if (IsValid(type))
    {
        return int(type);
    }
    return type == UIPT_Invalid ? 0 : -1;
}
} // namespace

bool Validate(UIPropertyType& type)
{
    if (IsValid(type))
    {
        return true;
    }
    type = UIPT_Invalid;
    return false;
}

UIPropertyType& operator++(UIPropertyType& type)
{
    // Without the test against Last, colour (8) would step to 9, which has no enumerator. It goes
    // to 255 instead, which fails IsValid and so ends a loop that runs while the code is valid.
    type = IsValid(type) && type != Last() ? UIPropertyType(u32(type) + 1) : UIPT_Invalid;
    return type;
}

UIPropertyType operator++(UIPropertyType& type, int)
{
    const UIPropertyType old = type;
    ++type;
    return old;
}

const AsciiString& ToEnumString(u32 type)
{
    const int index = NameIndex(type);
    if (index < 0)
    {
        DEBUG_PANIC("Unrecognized UIPropertyType %i. Please implement this.", int(type));
        // Gives the caller a valid reference if execution continues after the panic.
        return EnumNames()[0];
    }
    return EnumNames()[size_t(index)];
}

const AsciiString& ToName(u32 type)
{
    const int index = NameIndex(type);
    if (index < 0)
    {
        DEBUG_PANIC("Unrecognized UIPropertyType %i. Please implement this.", int(type));
        return ShortNames()[0];
    }
    return ShortNames()[size_t(index)];
}

UIPropertyType FromName(const AsciiString& text)
{
    // The counter is a plain u32, so ++type is integer addition, not the operator above: it goes
    // from 8 to 9 and IsValid(9) ends the loop. Element 0 is not compared, so the text "Invalid"
    // also takes the log path.
    for (u32 type = First(); IsValid(type); ++type)
    {
        if (text.Equals(ShortNames()[type]) || text.Equals(EnumNames()[type]))
        {
            return UIPropertyType(type);
        }
    }
    DEBUG_LOG("Sorry, could not parse \"%s\" into a UIPropertyType. Returning UIPT_Invalid.", text.c_str());
    return UIPT_Invalid;
}

template <> const bool& DefaultValue<bool>()
{
    // The function returns a reference, so the value needs storage that outlives the call.
    static const bool s_default = false;
    return s_default;
}
template <> const AsciiString& DefaultValue<AsciiString>()
{
    static const AsciiString s_default;
    return s_default;
}
template <> const Vector3& DefaultValue<Vector3>()
{
    return Vector3::Zero;
}
template <> const Vector2& DefaultValue<Vector2>()
{
    return Vector2::Zero;
}
template <> const float& DefaultValue<float>()
{
    static const float s_default = 0.0f;
    return s_default;
}
template <> const ComponentRotation& DefaultValue<ComponentRotation>()
{
    static const ComponentRotation s_default(0.0f, 0.0f, 0.0f);
    return s_default;
}
template <> const int& DefaultValue<int>()
{
    static const int s_default = 0;
    return s_default;
}
template <> const Colour& DefaultValue<Colour>()
{
    return Colour::White;
}
template <> const Bool32& DefaultValue<Bool32>()
{
    static const Bool32 s_default(false);
    return s_default;
}
template <> const unsigned int& DefaultValue<unsigned int>()
{
    static const unsigned int s_default = 0;
    return s_default;
}
template <> const long& DefaultValue<long>()
{
    static const long s_default = 0;
    return s_default;
}
template <> const Vector4& DefaultValue<Vector4>()
{
    return Vector4::Zero;
}

const AsciiString& DefaultValueString(u32 type)
{
    // Stays null when VisitType knows no type for the code. Otherwise it points at a static inside
    // the visitor, which remains valid after the visitor has returned.
    const AsciiString* text = nullptr;
    VisitType(type,
              [&text](auto tag)
              {
                  using T = typename decltype(tag)::type;
                  static const AsciiString s_text = ValueToString(DefaultValue<T>()); // one per type
                  text = &s_text;
              });
    if (text == nullptr)
    {
        DEBUG_LOG("Warning, no default value for property type '%s'", ToEnumString(type).c_str());
        return DefaultValue<AsciiString>();
    }
    return *text;
}

const AsciiString& DefaultValueString(const AsciiString& typeName)
{
    // A name that does not parse becomes UIPT_Invalid, so it is logged twice: by FromName and by
    // the overload called here.
    return DefaultValueString(FromName(typeName));
}

AsciiString DescribeValue(u32 type, const void* value)
{
    // Tested before the code, so a null pointer gives "NULL" even when the type is unknown too.
    if (value == nullptr)
    {
        return AsciiString("NULL");
    }
    AsciiString text;
    const bool known = VisitType(type,
                                 [&text, value](auto tag)
                                 {
                                     using T = typename decltype(tag)::type;
                                     // The cast is unchecked: value must point at an object of
                                     // exactly the type the code stands for.
                                     text = ValueToString(*static_cast<const T*>(value));
                                 });
    if (!known)
    {
        // Only the address is printed; the memory behind it is not read, since its type is
        // unknown. Code 255 gives "Unknown Type(UIPT_Invalid, " followed by the pointer and ")".
        char pointer[32];
        std::snprintf(pointer, sizeof(pointer), "%p", value);
        text = "Unknown Type(";
        text += ToEnumString(type);
        text += ", ";
        text += pointer;
        text += ")";
    }
    return text;
}
} // namespace UIPropertyType
} // namespace Vellum
