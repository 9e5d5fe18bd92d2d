// Textures and models named in the game's data by their file names without extension.
#pragma once

#include "engine/mesh/model.h"
#include "engine/texture/texture.h"
#include "engine/types/referencecounter.h"

namespace Pulpstrike
{
// out = "<name>.tex" through LoadLocalizedTexture (the language's folder first, then "textures/"); null for
// a null name or a missing file. Prints nothing itself.
void LoadTextureByName(Vellum::SmartPtr<Vellum::Texture>& out, const char* name);
// out = the model "<name>.mmd" when that file exists, else the bin model "<name>.binModel"; null for a null
// name or when neither loads. Names are looked up in lower case, as the model cache stores them.
void LoadModelByName(Vellum::SmartPtr<Vellum::Model>& out, const char* name);
// Whether "<name>.mmd" or else "<name>.binModel" exists (lower case, as for LoadModelByName).
bool ModelFileExists(const char* name);
} // namespace Pulpstrike
