// The eight value types of UI component properties (bool, string, vector3, vector2, float, rotation, int,
// colour): their codes as files, packets and the editor carry them, their names, defaults and text forms.
// The text forms also cover a few values that are not property types (Bool32, unsigned, long, Vector4,
// the easing curves and UISoundOrCustom).
//
// Text forms: no blanks; fields separated by ","; floats with five decimals less trailing "0"s and a
// trailing "." ("-0" is written "0"); bool "True"/"False"; colours as decimal r,g,b,a. Reading skips blanks
// before each number and ignores text after the last one; numbers are read in the "C" locale with checked
// conversions. A null or empty text, and every field the text does not supply (too few numbers, a number
// that does not fit, a wrong separator), reads as that field of the type's default: "10,20,30" is the
// colour 10,20,30,255. Colour channels outside 0 to 255 are clamped with a "Sorry," log line.
#pragma once

#include "engine/containers/bool32.h"
#include "engine/containers/colour.h"
#include "engine/containers/vector2.h"
#include "engine/containers/vector3.h"
#include "engine/containers/vector4.h"
#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"
#include "engine/userinterface/componentrotation.h"
#include "engine/userinterface/uianimationlerp.h"
#include "engine/userinterface/uisoundorcustom.h"

#include <type_traits>

namespace Vellum
{
namespace UIPropertyType
{
// Stored in 32 bits wherever it is a field. There is no code 0; 255 stands for "not typed yet".
enum UIPropertyType : u32
{
    UIPT_bool = 1,
    UIPT_string = 2,
    UIPT_vector3 = 3,
    UIPT_vector2 = 4,
    UIPT_float = 5,
    UIPT_rotation = 6,
    UIPT_int = 7,
    UIPT_colour = 8,
    UIPT_Invalid = 255,
};

constexpr UIPropertyType First()
{
    return UIPT_bool;
}
constexpr UIPropertyType Last()
{
    return UIPT_colour;
}
// True for the codes 1 to 8.
constexpr bool IsValid(u32 type)
{
    return type >= UIPT_bool && type <= UIPT_colour;
}
// Sets a code that is not valid to UIPT_Invalid; returns whether it was valid.
bool Validate(UIPropertyType& type);
// The next code in order; after colour, and from any code that is not valid, UIPT_Invalid.
UIPropertyType& operator++(UIPropertyType& type);
UIPropertyType operator++(UIPropertyType& type, int);

// "UIPT_bool" to "UIPT_colour", "UIPT_Invalid" for 255. Any other code reports the panic
// "Unrecognized UIPropertyType %i. Please implement this." and gives "UIPT_Invalid". Strings live until exit.
const AsciiString& ToEnumString(u32 type);
// "bool" to "colour", "Invalid" for 255; other codes as ToEnumString.
const AsciiString& ToName(u32 type);
// The code whose short or enumerator name equals the text exactly; otherwise the log line "Sorry, could not
// parse "%s" into a UIPropertyType. Returning UIPT_Invalid." and UIPT_Invalid.
UIPropertyType FromName(const AsciiString& text);

// The code of a value type.
template <typename T> constexpr UIPropertyType Of()
{
    if constexpr (std::is_same_v<T, bool>)
        return UIPT_bool;
    else if constexpr (std::is_same_v<T, AsciiString>)
        return UIPT_string;
    else if constexpr (std::is_same_v<T, Vector3>)
        return UIPT_vector3;
    else if constexpr (std::is_same_v<T, Vector2>)
        return UIPT_vector2;
    else if constexpr (std::is_same_v<T, float>)
        return UIPT_float;
    else if constexpr (std::is_same_v<T, ComponentRotation>)
        return UIPT_rotation;
    else if constexpr (std::is_same_v<T, int>)
        return UIPT_int;
    else if constexpr (std::is_same_v<T, Colour>)
        return UIPT_colour;
    else
        static_assert(std::is_same_v<T, bool>, "not a UI property value type");
}

// Calls visit(std::type_identity<T>{}) with the value type T of a code 1 to 8 and returns true; returns
// false without a call for any other code.
template <typename Visit> bool VisitType(u32 type, Visit&& visit)
{
    switch (type)
    {
    case UIPT_bool:
        visit(std::type_identity<bool>{});
        return true;
    case UIPT_string:
        visit(std::type_identity<AsciiString>{});
        return true;
    case UIPT_vector3:
        visit(std::type_identity<Vector3>{});
        return true;
    case UIPT_vector2:
        visit(std::type_identity<Vector2>{});
        return true;
    case UIPT_float:
        visit(std::type_identity<float>{});
        return true;
    case UIPT_rotation:
        visit(std::type_identity<ComponentRotation>{});
        return true;
    case UIPT_int:
        visit(std::type_identity<int>{});
        return true;
    case UIPT_colour:
        visit(std::type_identity<Colour>{});
        return true;
    default:
        return false;
    }
}

// The shared default of a value type: false, "", zero vectors and angles, 0, opaque white; for the other
// text-form types false, 0 and the zero Vector4. The constant lives until exit.
template <typename T> const T& DefaultValue();
template <> const bool& DefaultValue<bool>();
template <> const AsciiString& DefaultValue<AsciiString>();
template <> const Vector3& DefaultValue<Vector3>();
template <> const Vector2& DefaultValue<Vector2>();
template <> const float& DefaultValue<float>();
template <> const ComponentRotation& DefaultValue<ComponentRotation>();
template <> const int& DefaultValue<int>();
template <> const Colour& DefaultValue<Colour>();
template <> const Bool32& DefaultValue<Bool32>();
template <> const unsigned int& DefaultValue<unsigned int>();
template <> const long& DefaultValue<long>();
template <> const Vector4& DefaultValue<Vector4>();

// The text of a type's default ("False", "", "0,0,0", "0,0", "0", "0,0,0", "0", "255,255,255,255"). Other
// codes log "Warning, no default value for property type '%s'" and give "". Built on first request.
const AsciiString& DefaultValueString(u32 type);
const AsciiString& DefaultValueString(const AsciiString& typeName);

// Value from text and text from value, by the rules at the top of this file.
template <typename T> T StringToValue(const char* text);
template <typename T> AsciiString ValueToString(const T& value);

#define VELLUM_UI_TEXT_FORM(T)                                                                               \
    template <> T StringToValue<T>(const char* text);                                                        \
    template <> AsciiString ValueToString<T>(const T& value);
VELLUM_UI_TEXT_FORM(bool)
VELLUM_UI_TEXT_FORM(AsciiString)
VELLUM_UI_TEXT_FORM(Vector3)
VELLUM_UI_TEXT_FORM(Vector2)
VELLUM_UI_TEXT_FORM(float)
VELLUM_UI_TEXT_FORM(ComponentRotation)
VELLUM_UI_TEXT_FORM(int)
VELLUM_UI_TEXT_FORM(Colour)
VELLUM_UI_TEXT_FORM(Bool32)
VELLUM_UI_TEXT_FORM(unsigned int)
VELLUM_UI_TEXT_FORM(long)
VELLUM_UI_TEXT_FORM(Vector4)
VELLUM_UI_TEXT_FORM(UIAnimationLerp::UIAnimationLerp)
VELLUM_UI_TEXT_FORM(UISoundOrCustom::UISoundOrCustom)
#undef VELLUM_UI_TEXT_FORM

// Text of the value of type type at value, for dumps: "NULL" for a null pointer, "Unknown Type(<enum
// name>, <pointer>)" for a code outside 1 to 8, else the type's ValueToString. value is only read.
AsciiString DescribeValue(u32 type, const void* value);
} // namespace UIPropertyType
} // namespace Vellum
