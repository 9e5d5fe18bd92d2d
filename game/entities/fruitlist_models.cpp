// The fruit list's models: two halves, the whole fruit and an optional outline per type, the shared
// slice-flash models, the shadow textures, and the release of everything the list holds.
#include "game/entities/fruitlist.h"

#include "engine/debug/debugreport.h"
#include "engine/mesh/modelcache.h"
#include "engine/texture/texture2d.h"
#include "game/core/gamehelpers.h"
#include "game/entities/balloon.h"
#include "game/entities/fruitlist_state.h"
#include "game/utils/namedassets.h"

#include <string>

namespace Pulpstrike
{
using namespace FruitListState;
using Vellum::Model;
using Vellum::SmartPtr;
using Vellum::Texture;

namespace
{
constexpr const char* kSliceFlashModel = "models/Fruit/slice_fx";
constexpr const char* kSliceFlashCriticalModel = "models/Fruit/slice_fx_crit";
constexpr const char* kFlatAlphaTexture = "effects/flatAlpha.tex";

FruitModelSet* s_models = nullptr; // s_modelCount sets from new[]
// Kept apart from s_typeCount, which LoadFruitList sets before any model exists. Lookups check
// this count, so they give null and do not index a null array in the meantime.
int s_modelCount = 0;
bool s_modelsLoaded = false;
SmartPtr<Model> s_sliceFlash[kSliceFlashModelCount];
SmartPtr<Texture> s_flatAlpha;
// Type 0's whole-fruit skin, held twice as the drawing code's two default skins.
SmartPtr<Texture> s_defaultTextures[2];

// The "DiffuseMap" property of the model's first mesh, or null.
Vellum::EffectProperty* DiffuseMap(const SmartPtr<Model>& model)
{
    // Each level is checked before the next is asked for, so a model without meshes or geometry
    // gives null. Only the first geometry of the first mesh is looked at.
    if (!model || model->GetMeshCount() == 0)
    {
        return nullptr;
    }
    const SmartPtr<Vellum::Mesh> mesh = model->GetMesh(0);
    if (!mesh || mesh->GetGeometryCount() == 0)
    {
        return nullptr;
    }
    Vellum::EffectPropertySet* set = mesh->GetGeometry(0)->GetPropertySet();
    return set != nullptr ? set->FindProperty("DiffuseMap") : nullptr;
}

// Model and handle are always replaced together, because the handle points into the model held in
// the same slot.
void LoadSlot(FruitModelSet& set, FruitModelSet::Slot slot, const std::string& name)
{
    set.models[slot] = Vellum::ModelCache::GetInstance().Load(Vellum::AsciiString(name.c_str()));
    set.diffuseMaps[slot] = DiffuseMap(set.models[slot]);
}

SmartPtr<Texture> DiffuseTexture(Vellum::EffectProperty* property)
{
    SmartPtr<Vellum::Texture2D> texture;
    if (property == nullptr || !property->TryGetValue(texture))
    {
        return SmartPtr<Texture>();
    }
    return SmartPtr<Texture>(texture.Get());
}
} // namespace

// Needs the fruit table, so LoadFruitList calls it at its end. A second call does nothing until
// FreeFruitData has run.
void LoadFruitModels()
{
    if (s_modelsLoaded)
    {
        return;
    }
    s_modelCount = s_typeCount;
    s_models = s_modelCount > 0 ? new FruitModelSet[s_modelCount] : nullptr;
    for (int t = 0; t < s_modelCount; ++t)
    {
        // With modelName "apple" the base is "models/Fruit/apple" and the first half is
        // "models/Fruit/apple_a_piece_1"; the single letter is the model name's first character.
        const std::string base = std::string("models/Fruit/") + s_fruitInfo[t].modelName;
        const char first = s_fruitInfo[t].modelName[0];
        FruitModelSet& set = s_models[t];
        LoadSlot(set, FruitModelSet::kPiece1, base + "_" + first + "_piece_1");
        LoadSlot(set, FruitModelSet::kPiece2, base + "_" + first + "_piece_2");
        if (!set.models[FruitModelSet::kPiece1] || !set.models[FruitModelSet::kPiece2])
        {
            DEBUG_LOG(
                "LoadFruitModels> \"%s\" has no %s halves (%s_%c_piece_1, _2); a cut one shows no pieces",
                s_fruitInfo[t].name, s_fruitInfo[t].modelName, base.c_str(), first);
        }
        // The whole fruit and the outline are looked for on disk first, so a type without them
        // keeps null slots and no load is attempted. The halves are loaded without that check, and
        // their absence is logged.
        if (ModelFileExists((base + "_single").c_str()))
        {
            LoadSlot(set, FruitModelSet::kSingle, base + "_single");
        }
        if (ModelFileExists((base + "_outline").c_str()))
        {
            LoadSlot(set, FruitModelSet::kOutline, base + "_outline");
        }
    }
    Vellum::ModelCache& cache = Vellum::ModelCache::GetInstance();
    s_sliceFlash[kSliceFlashNormal] = cache.Load(Vellum::AsciiString(kSliceFlashModel));
    s_sliceFlash[kSliceFlashCritical] = cache.Load(Vellum::AsciiString(kSliceFlashCriticalModel));
    // The cache builds a new model per load, so this one's skin can change alone.
    s_sliceFlash[kSliceFlashAlpha] = cache.Load(Vellum::AsciiString(kSliceFlashModel));
    LoadLocalizedTexture(s_flatAlpha, kFlatAlphaTexture);
    if (Vellum::EffectProperty* map = DiffuseMap(s_sliceFlash[kSliceFlashAlpha]))
    {
        const SmartPtr<Vellum::Texture2D> flat = Vellum::Texture2D::Cast(s_flatAlpha.Get());
        // If the flat texture did not load or is not a 2D texture, this model keeps its own skin.
        if (flat)
        {
            map->SetValue(flat);
        }
    }
    if (s_modelCount > 0)
    {
        // Type 0 exists only when the table is not empty. If it has no whole-fruit model, its
        // handle is null and both default skins stay null.
        s_defaultTextures[0] = DiffuseTexture(s_models[0].diffuseMaps[FruitModelSet::kSingle]);
        s_defaultTextures[1] = s_defaultTextures[0];
    }
    LoadBalloonModel();
    s_modelsLoaded = true;
}

// Undoes both LoadFruitList and LoadFruitModels and clears their flags, so that the next load
// starts afresh. Record and model set pointers handed out earlier are invalid afterwards.
void FreeFruitData()
{
    // Deleting the sets releases their model references together with the handles that point into
    // those models.
    delete[] s_models;
    s_models = nullptr;
    s_modelCount = 0;
    for (SmartPtr<Model>& model : s_sliceFlash)
    {
        model = nullptr;
    }
    s_flatAlpha = nullptr;
    ReleaseBalloonModel();
    s_defaultTextures[0] = nullptr;
    s_defaultTextures[1] = nullptr;
    s_modelsLoaded = false;
    delete[] s_fruitInfo;
    s_fruitInfo = nullptr;
    s_typeCount = 0;
    // Back to the defaults, because ReadCritical changes only what the file gives and would
    // otherwise inherit values from the previous load.
    s_critical = FruitCriticalSettings();
    s_shadowTextures[0] = nullptr;
    s_shadowTextures[1] = nullptr;
    s_listLoaded = false;
}

// The assertion checks against the fixed limit, the return against the sets really loaded: a type
// in between passes the assertion and gives null. The set still belongs to this module.
const FruitModelSet* GetFruitModelSet(int type)
{
    DEBUG_ASSERT(type >= 0 && type < MAX_FRUIT_TYPES);
    return type >= 0 && type < s_modelCount ? &s_models[type] : nullptr;
}

SmartPtr<Model> GetSliceFlashModel(int kind)
{
    return kind >= 0 && kind < kSliceFlashModelCount ? s_sliceFlash[kind] : SmartPtr<Model>();
}

// Index 0 is for fruit in play, 1 for the menu. The result is null on devices where LoadFruitList
// skipped the shadow textures.
SmartPtr<Texture> GetFruitShadowTexture(bool menu)
{
    return s_shadowTextures[menu ? 1 : 0];
}

SmartPtr<Texture> GetDefaultFruitTexture()
{
    return s_defaultTextures[0];
}

bool AreFruitModelsLoaded()
{
    return s_modelsLoaded;
}
} // namespace Pulpstrike
