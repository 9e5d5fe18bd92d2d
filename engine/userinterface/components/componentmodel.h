// A 3D model shown inside the UI: the file named by "model" (loaded through the model cache whenever the
// property changes), sized per axis by "modelSize" in UI units and placed, scaled and turned by the
// component's visual properties. It draws at once with the matrices of the layer being drawn, with depth
// testing and writing switched on for its draw. Main thread only.
#pragma once

#include "engine/containers/matrix.h"
#include "engine/mesh/model.h"
#include "engine/types/referencecounter.h"
#include "engine/userinterface/componentvisual.h"

namespace Vellum
{
class ComponentModel : public ComponentVisual
{
public:
    ComponentModel();
    ~ComponentModel() override = default;

    static const ComponentType& GetStaticType();

    // Null when "model" is empty or its file did not load (the model cache reports why).
    const SmartPtr<Model>& GetModel() const { return m_model; }
    // The model's world matrix: a quarter turn about x, the size times the world scale, the origin times the
    // world scale, the "rotation" angles about x, y and z (16-bit angles of 182 units a degree, table sine)
    // and the world position, in that order.
    Matrix44 BuildModelMatrix() const;

    void Update(float dt) override;
    // Draws the model (nothing without one), switching depth testing and writing on for the call when off.
    void Draw() override;
    void OnPropertyChanged(const UIPropertyMapEntryGeneric* entry) override;

private:
    UIPropertyRef<AsciiString> m_modelName;
    UIPropertyRef<Vector3> m_modelSize;
    SmartPtr<Model> m_model;
};
} // namespace Vellum
