// The named texture and model loaders.
#include "game/utils/namedassets.h"

#include "engine/file/file.h"
#include "engine/mesh/modelcache.h"
#include "engine/types/asciistring.h"
#include "game/core/gamehelpers.h"

#include <cctype>
#include <cstdio>
#include <string>

namespace Pulpstrike
{
namespace
{
// name formatted by pattern, in lower case: the built data and the model cache's names are lower case.
std::string ModelFileName(const char* pattern, const char* name)
{
    char buffer[Vellum::ModelCache::kNameBufferSize];
    std::snprintf(buffer, sizeof(buffer), pattern, name);
    std::string file(buffer);
    for (char& c : file)
    {
        // tolower is undefined for negative values, which a plain char above 127 can be; the cast
        // keeps the argument in range.
        c = char(std::tolower(static_cast<unsigned char>(c)));
    }
    return file;
}
} // namespace

void LoadTextureByName(Vellum::SmartPtr<Vellum::Texture>& out, const char* name)
{
    // Cleared first, so that a null name leaves no earlier texture behind.
    out = nullptr;
    if (name == nullptr)
    {
        return;
    }
    char file[Vellum::ModelCache::kNameBufferSize];
    std::snprintf(file, sizeof(file), "%s.tex", name);
    // The name keeps its case here, unlike the model names.
    LoadLocalizedTexture(out, file);
}

void LoadModelByName(Vellum::SmartPtr<Vellum::Model>& out, const char* name)
{
    out = nullptr;
    if (name == nullptr)
    {
        return;
    }
    Vellum::ModelCache& cache = Vellum::ModelCache::GetInstance();
    const std::string mmd = ModelFileName("%s.mmd", name);
    if (Vellum::File::Exists(mmd.c_str()))
    {
        out = cache.Load(Vellum::AsciiString(mmd.c_str()));
    }
    // This covers both a missing .mmd file and one that the cache could not load. For "Apple" the
    // tries are "apple.mmd", then the lower-cased bin model name.
    if (!out)
    {
        out = cache.Load(Vellum::AsciiString(ModelFileName("%s.binModel", name).c_str()));
    }
}

bool ModelFileExists(const char* name)
{
    if (name == nullptr)
    {
        return false;
    }
    // Only the files' presence is tested, so true does not promise that LoadModelByName yields a
    // model.
    return Vellum::File::Exists(ModelFileName("%s.mmd", name).c_str()) ||
           Vellum::File::Exists(ModelFileName("%s.binModel", name).c_str());
}
} // namespace Pulpstrike
