// The prefix and suffix the texture code wraps around a texture's file name (path, prefix, name, suffix) to
// find a decorated variant, and the source creation that prefers such a variant. Both are empty unless set,
// and with both empty the plain name is used.
#pragma once

#include "engine/texture/texturesource.h"
#include "engine/types/asciistring.h"

namespace Vellum
{
// The process-wide prefix, suffix and the switch that makes the texture manager look for variants, built
// empty (and off) on first use, so they are ready even during static initialisation, and living until exit.
// Main thread only.
AsciiString& TextureFileNamePrefix();
AsciiString& TextureFileNameSuffix();
bool& UseTextureNameVariants();

// The variant name of name: its folder part (up to the last '/' or '\'), the prefix, the file part with its
// extension, then the suffix: "textures/ui/button.tex" with "hd_" and ".x" gives
// "textures/ui/hd_button.tex.x".
AsciiString DecorateTextureFileName(const char* name);

// The file loader for name, or for its variant when one exists: with both decorations empty exactly
// TextureLoader::CreateFromFile (name). When the variant and the plain file both exist, a proxy that serves
// the variant's pixels and reports the plain file's picture size; when only one exists, its loader; null when
// neither does.
SmartPtr<TextureSource> CreateTextureSource(const char* name);
} // namespace Vellum
