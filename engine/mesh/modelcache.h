// The engine's one entry point for loading a model by file name: normalises the name, picks the loader from
// its extension and hands back a new model.
#pragma once

#include "engine/mesh/model.h"
#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"
#include "engine/types/smartptr.h"

#include <list>

namespace Vellum
{
// Load does not share models: every call builds a new one, since an animation player writes into the
// meshes of the model it drives and two users of one name must not drive each other's meshes. The held
// list (Find, FindByName, Remove, ReleaseAll) is filled only by code that adds to it explicitly; Load never
// looks into it. Main thread only; no lock.
class ModelCache
{
public:
    // Room for a normalised name, terminator included: longer names are refused.
    static constexpr u32 kNameBufferSize = 512;

    static ModelCache& GetInstance();

    ModelCache() = default;
    ModelCache(const ModelCache&) = delete;
    ModelCache& operator=(const ModelCache&) = delete;

    // Prepares the mesh factory; value is not used (the game passes 158720).
    void Init(u32 value);

    // The model of a file, or null. The name is normalised ('\' separators, "." and ".." resolved) and
    // lower-cased; then a ".binmodel" name is built from that file; another name whose file exists goes to
    // the mesh resource reader (MeshFactory::LoadModel); any other name is tried as its stem with
    // ".binmodel" appended. A normalised name of more than 511 characters, or an empty one, is logged and
    // gives null. Missing or refused files give null, reported by the loader.
    SmartPtr<Model> Load(const AsciiString& name);

    // Releases every held model.
    void ReleaseAll();
    // The held model with the same pointer, or null.
    SmartPtr<Model> Find(const SmartPtr<Model>& model) const;
    // The first held model whose name equals name exactly, or null.
    SmartPtr<Model> FindByName(const AsciiString& name) const;
    // Holds a reference to model (a null model is ignored).
    void Add(const SmartPtr<Model>& model);
    // Drops the entry holding model; nothing when none does.
    void Remove(const SmartPtr<Model>& model);
    u32 GetHeldCount() const { return u32(m_models.size()); }

private:
    std::list<SmartPtr<Model>> m_models;
};
} // namespace Vellum
