// The texture file-name prefix and suffix, and the variant-preferring source creation.
#include "engine/texture/texturefilenamedecoration.h"

#include "engine/debug/debugreport.h"
#include "engine/texture/textureloader.h"
#include "engine/texture/texturesourceproxy.h"

#include <cstring>
#include <string>

namespace Vellum
{
// Holds the process-wide name decorations and uses them to pick texture files. CreateTextureSource
// reads them on each call through DecorateTextureFileName, so a change affects later calls and not
// sources already created.
AsciiString& TextureFileNamePrefix()
{
    static AsciiString s_prefix;
    return s_prefix;
}

AsciiString& TextureFileNameSuffix()
{
    static AsciiString s_suffix;
    return s_suffix;
}

bool& UseTextureNameVariants()
{
    static bool s_useVariants = false;
    return s_useVariants;
}

AsciiString DecorateTextureFileName(const char* name)
{
    const char* text = name != nullptr ? name : "";
    const char* slash = std::strrchr(text, '/');
    const char* backslash = std::strrchr(text, '\\');
    // The later separator wins, so "a/b\c.tex" splits before "c.tex".
    const char* last = slash > backslash ? slash : backslash;
    const char* filePart = last != nullptr ? last + 1 : text;
    AsciiString decorated(text, u32(filePart - text));
    decorated += TextureFileNamePrefix();
    decorated += filePart;
    decorated += TextureFileNameSuffix();
    return decorated;
}

SmartPtr<TextureSource> CreateTextureSource(const char* name)
{
    SmartPtr<TextureSource> plain = TextureLoader::CreateFromFile(name);
    // Without decorations the variant would be the same file, so a second load is skipped.
    if (TextureFileNamePrefix().IsEmpty() && TextureFileNameSuffix().IsEmpty())
    {
        return plain;
    }
    SmartPtr<TextureSource> variant = TextureLoader::CreateFromFile(DecorateTextureFileName(name).c_str());
    if (!variant)
    {
        return plain;
    }
    if (plain)
    {
        return MakeSmartPtr<TextureSource>(new TextureSourceProxy(variant, plain));
    }
    return variant;
}

bool ParseKeyedNumber(const char* text, u32 length, char key, u32& value)
{
    if (text == nullptr)
    {
        return false;
    }
    u32 start = 0;
    // Written as start + 1 < length because length - 1 would wrap for a length of 0.
    while (start + 1 < length && !(text[start] == key && text[start + 1] == '='))
    {
        ++start;
    }
    if (start + 1 >= length)
    {
        return false;
    }
    start += 2;
    u32 end = start;
    // strchr also matches the terminating zero, so a zero byte ends the number too.
    while (end < length && std::strchr(" \t\r\n", text[end]) == nullptr)
    {
        ++end;
    }
    // The text is not terminated at the number: the message gets a copy of it.
    const std::string number(text + start, end - start);
    // The limit is tested after each digit, so the 64-bit sum cannot overflow: 4294967295 passes,
    // while 4294967296 fails at its last digit. An empty number gives 0 and true.
    u64 parsed = 0;
    for (const char c : number)
    {
        parsed = parsed * 10 + u64(c - '0');
        if (c < '0' || c > '9' || parsed > 0xFFFFFFFFull)
        {
            DEBUG_LOG("Sorry, could not parse %s. Unexpected character %c", number.c_str(), c);
            return false;
        }
    }
    value = u32(parsed);
    return true;
}
} // namespace Vellum
