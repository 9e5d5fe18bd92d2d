// The texture file-name prefix and suffix.
#include "engine/texture/texturefilenamedecoration.h"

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
} // namespace Vellum
