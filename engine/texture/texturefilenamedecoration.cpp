// The texture file-name prefix and suffix, and the variant-preferring source creation.
#include "engine/texture/texturefilenamedecoration.h"

#include "engine/texture/textureloader.h"
#include "engine/texture/texturesourceproxy.h"

#include <cstring>

namespace Vellum
{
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
} // namespace Vellum
