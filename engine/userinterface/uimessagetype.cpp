// The name table of the UI message types.
#include "engine/userinterface/uimessagetype.h"

#include <array>

namespace Vellum
{
namespace
{
struct NamedType
{
    const char* name;
    s32 value;
};

// In table order; a later name of a value becomes that value's printed name.
constexpr NamedType kNamedTypes[] = {
    {"Invalid", -1},     {"None", 0},          {"FirstValid", 1},   {"RealtimeMin", 1},
    {"Draw", 1},         {"DrawComponent", 2}, {"Update", 3},       {"UpdateComponent", 4},
    {"RealtimeMax", 4},  {"InputMin", 5},      {"TouchDown", 5},    {"TouchUp", 6},
    {"HandleInput", 7},  {"InputMax", 7},      {"AnimationMin", 8}, {"AnimationDispatchEvent", 8},
    {"AnimationMax", 8}, {"Command", 9},
};

// Built on first use (possibly during another object's static initialisation) and kept until exit.
struct NameTable
{
    AsciiString defaultName{"Invalid"};
    std::array<AsciiString, UIMessageType::Count + 1> names; // index value + 1, values -1 to 9
    std::array<AsciiString, std::size(kNamedTypes)> keys;

    NameTable()
    {
        for (size_t i = 0; i < std::size(kNamedTypes); ++i)
        {
            keys[i] = kNamedTypes[i].name;
            names[size_t(kNamedTypes[i].value + 1)] = kNamedTypes[i].name;
        }
    }
};

const NameTable& Table()
{
    static const NameTable s_table;
    return s_table;
}
} // namespace

const AsciiString& UIMessageType::ToString(s32 value)
{
    const NameTable& table = Table();
    if (value < Invalid || value >= Count)
    {
        return table.defaultName;
    }
    return table.names[size_t(value + 1)];
}

UIMessageType UIMessageType::FromString(const AsciiString& name)
{
    const NameTable& table = Table();
    for (size_t i = 0; i < table.keys.size(); ++i)
    {
        if (table.keys[i].Equals(name))
        {
            return kNamedTypes[i].value;
        }
    }
    return Invalid;
}
} // namespace Vellum
