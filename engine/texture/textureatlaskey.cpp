// The atlas key made from a UI entry's name.
#include "engine/texture/textureatlaskey.h"

#include "engine/types/asciistring.h"

namespace Vellum
{
TextureAtlasRecHashType TextureAtlasRecHashType::FromName(const AsciiString& name)
{
    return FromWord(name.GetHash());
}
} // namespace Vellum
