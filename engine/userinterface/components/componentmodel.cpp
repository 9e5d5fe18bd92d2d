// The model component: loading on a change of "model", the model matrix and the draw.
#include "engine/userinterface/components/componentmodel.h"

#include "engine/display/displaymanager.h"
#include "engine/display/matrixstack.h"
#include "engine/math/enginemath_common.h"
#include "engine/mesh/modelcache.h"

namespace Vellum
{
const ComponentType& ComponentModel::GetStaticType()
{
    static const ComponentType s_type("ComponentModel", UICT_ComponentModel,
                                      &ComponentVisual::GetStaticType());
    return s_type;
}

ComponentModel::ComponentModel()
{
    m_typeInfo = &GetStaticType();
    m_modelName.Register(this, "model", AsciiString());
    // A zero size scales the model down to a point, so nothing shows until "modelSize" is set.
    m_modelSize.Register(this, "modelSize", Vector3(0.0f, 0.0f, 0.0f));
}

void ComponentModel::OnPropertyChanged(const UIPropertyMapEntryGeneric* entry)
{
    ComponentVisual::OnPropertyChanged(entry);
    // Other properties need no work here: BuildModelMatrix reads them afresh at each draw.
    if (!(m_modelName == entry))
    {
        return;
    }
    const AsciiString& name = m_modelName.GetValue();
    // The assignment drops this component's reference to the previous model, also when the name is
    // empty.
    m_model = name.Length() == 0 ? SmartPtr<Model>() : ModelCache::GetInstance().Load(name);
}

Matrix44 ComponentModel::BuildModelMatrix() const
{
    const Vector3& worldScale = m_worldScale;
    const Vector3& size = m_modelSize.GetValue();
    const Vector3 origin = GetEffectiveOrigin();
    const Vector3& angles = GetRotation().angles;

    Matrix44 m = Matrix44::Identity;
    // Sine 1 and cosine 0 give an exact quarter turn. It precedes the scale, so the y and z of
    // "modelSize" apply to the axes as they lie after the turn.
    m.RotateX(1.0f, 0.0f);
    m.Scale(size.x * worldScale.x, size.y * worldScale.y, size.z * worldScale.z);
    // Applied before the rotations, so the model turns about the component's position with the
    // origin as its offset from that pivot.
    m.Translate(origin.x * worldScale.x, origin.y * worldScale.y, origin.z * worldScale.z);
    // 90 degrees becomes 90 * 182 = 16380 of the 65536 units in a turn.
    const u16 x = DegreesToAngle16(angles.x);
    const u16 y = DegreesToAngle16(angles.y);
    const u16 z = DegreesToAngle16(angles.z);
    m.RotateX(SinIdx(x), CosIdx(x));
    m.RotateY(SinIdx(y), CosIdx(y));
    m.RotateZ(SinIdx(z), CosIdx(z));
    m.Translate(m_worldPosition);
    return m;
}

void ComponentModel::Update(float dt)
{
    ComponentVisual::Update(dt);
}

void ComponentModel::Draw()
{
    if (!m_model)
    {
        return;
    }
    DisplayManager* display = DisplayManager::GetInstance();
    // Both states are noted before either is changed, so that only what this call switched on is
    // switched off again and later draws find the display as it was.
    const bool depthWriteWasOff = !display->GetDepthWrite();
    const bool depthTestWasOff = !display->GetDepthTest();
    if (depthWriteWasOff)
    {
        display->SetDepthWrite(true);
    }
    if (depthTestWasOff)
    {
        display->SetDepthTest(true);
    }
    m_model->Draw(BuildModelMatrix());
    if (depthWriteWasOff)
    {
        display->SetDepthWrite(false);
    }
    if (depthTestWasOff)
    {
        display->SetDepthTest(false);
    }
}
} // namespace Vellum
