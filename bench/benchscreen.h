// The screen of the UI benchmarks: a visual of the screen type, Width x Height design units, whose children are
// clipped by that display rectangle. Registered with RegisterComponentBuilder and made by its name.
#pragma once

#include "engine/userinterface/cliphull.h"
#include "engine/userinterface/componenttype.h"
#include "engine/userinterface/componentvisual.h"

template <int Width, int Height> class BenchScreenOf : public Vellum::ComponentVisual
{
public:
    BenchScreenOf()
    {
        m_typeInfo = &GetStaticType();
        Vellum::MakeRectHull(VellumRectangleT<float>(0.0f, 0.0f, float(Width), float(Height)),
                             m_displayHull);
    }
    static const Vellum::ComponentType& GetStaticType()
    {
        static const Vellum::ComponentType s_type("BenchScreen", Vellum::UICT_ComponentScreen,
                                                  &Vellum::ComponentVisual::GetStaticType());
        return s_type;
    }
    const Vellum::ClipHull& GetClippingHull() const override { return m_displayHull; }

private:
    Vellum::ClipHull m_displayHull;
};
