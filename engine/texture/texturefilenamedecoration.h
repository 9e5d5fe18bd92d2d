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

// Reads the number keyed by one character in a name's text, as in "w=128 h=64": finds the first '=' right
// after key within the length bytes, then takes the characters up to the next blank, tab, line end or the
// end. True with value set when they are all decimal digits and fit 32 bits; a stray character (or a number
// past 32 bits) is logged ("Sorry, could not parse <text>. Unexpected character <c>") and gives false, as
// does a key never followed by '='.
bool ParseKeyedNumber(const char* text, u32 length, char key, u32& value);
} // namespace Vellum
