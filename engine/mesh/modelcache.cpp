// Loading models by file name.
#include "engine/mesh/modelcache.h"

#include "engine/debug/debugreport.h"
#include "engine/debug/lookuprecorder.h"
#include "engine/file/file.h"
#include "engine/file/pathutil.h"
#include "engine/mesh/meshfactory.h"

#include <cctype>
#include <cstring>

namespace Vellum
{
namespace
{
// Builds a new model from a file name and, separately, keeps a list of models added by hand. Load
// cleans up the name, then picks one of the factory's loaders by extension and by whether the file
// exists. Nothing passes from Load to the list, which is searched in the order models were added.
const char* const kBinModelExtension = ".binmodel";
} // namespace

ModelCache& ModelCache::GetInstance()
{
    static ModelCache s_instance;
    return s_instance;
}

void ModelCache::Init(u32 value)
{
    (void)value;
    MeshFactory::Init();
}

SmartPtr<Model> ModelCache::Load(const AsciiString& name)
{
    AsciiString filename = NormalisePath(name);
    if (filename.Length() >= kNameBufferSize)
    {
        DEBUG_LOG("ModelCache::Load> A model name of %u characters is refused; at most %u fit.", filename.Length(),
                  kNameBufferSize - 1);
        return SmartPtr<Model>();
    }
    if (filename.IsEmpty())
    {
        DEBUG_LOG("ModelCache::Load> A model without a name is refused.");
        return SmartPtr<Model>();
    }
    // Lower-cased before the split, so "Tree.BINMODEL" matches the extension compared below.
    char* text = filename.GetBuffer();
    for (u32 i = 0; i < filename.Length(); ++i)
    {
        // The cast matters because tolower is undefined for negative values other than EOF, which
        // a plain char can hold.
        text[i] = char(std::tolower(static_cast<unsigned char>(text[i])));
    }

    const PathParts parts = PathUtil::Split(filename);
    SmartPtr<Model> model;
    if (std::strcmp(parts.GetExtension().c_str(), kBinModelExtension) == 0)
    {
        model = MeshFactory::LoadBinModel(filename);
    }
    else if (File::Exists(filename.c_str(), 0))
    {
        model = MeshFactory::LoadModel(filename);
    }
    else
    {
        // With no such file on disk, "tree.mesh" is tried as "tree.binmodel".
        model = MeshFactory::LoadBinModel(parts.GetPathWithoutExtension() + kBinModelExtension);
    }
    if (!model)
    {
        // Records the normalised name, not the ".binmodel" one tried in its place; names refused
        // above are not recorded.
        RecordLookupMiss(LookupKind::Model, filename.c_str());
    }
    return model;
}

void ModelCache::ReleaseAll()
{
    m_models.clear();
}

SmartPtr<Model> ModelCache::Find(const SmartPtr<Model>& model) const
{
    for (const SmartPtr<Model>& held : m_models)
    {
        if (held.Get() == model.Get() && held)
        {
            return held;
        }
    }
    return SmartPtr<Model>();
}

SmartPtr<Model> ModelCache::FindByName(const AsciiString& name) const
{
    for (const SmartPtr<Model>& held : m_models)
    {
        if (held->GetName() == name)
        {
            return held;
        }
    }
    return SmartPtr<Model>();
}

void ModelCache::Add(const SmartPtr<Model>& model)
{
    // FindByName dereferences entries without a test and relies on this check.
    if (model)
    {
        m_models.push_back(model);
    }
}

void ModelCache::Remove(const SmartPtr<Model>& model)
{
    for (auto it = m_models.begin(); it != m_models.end(); ++it)
    {
        if (it->Get() == model.Get())
        {
            // Erasing invalidates the iterator, so the loop must end here; a model added twice
            // keeps its other entry.
            m_models.erase(it);
            return;
        }
    }
}
} // namespace Vellum
