// The prefix and suffix the texture code would wrap around a texture's file name (path, prefix, name,
// suffix) to find a decorated variant. Both are empty unless set, and with both empty the plain name is
// used.
#pragma once

#include "engine/types/asciistring.h"

namespace Vellum
{
// The process-wide prefix and suffix, built empty on first use (so they are ready even during static
// initialisation) and living until exit. Main thread only.
AsciiString& TextureFileNamePrefix();
AsciiString& TextureFileNameSuffix();
} // namespace Vellum
