// A scene material that records its draws, for the scene graph and static model tests.
#pragma once

#include "engine/renderer/scenegraph/drawsurfaceref.h"
#include "engine/renderer/scenegraph/scenegraph.h"
#include "engine/renderer/scenegraph/scenematerial.h"

#include <functional>
#include <string>
#include <vector>

namespace VellumTest
{
// Stands in for a real material and notes what the scene graph passes to Draw: the label goes to a
// log that several materials can share, and the latest pass and octant stay in the object. The log
// is borrowed and may be null.
class RecordingMaterial : public Vellum::SceneMaterial
{
public:
    RecordingMaterial(std::string label, bool transparent, std::vector<std::string>* draws = nullptr)
        : m_label(std::move(label)), m_transparent(transparent), m_draws(draws)
    {
    }
    ~RecordingMaterial() override
    {
        if (m_destroyed != nullptr)
        {
            *m_destroyed = true;
        }
    }

    void Draw(int pass, Vellum::SceneGraph& scene, Vellum::Renderer::DrawSurface_Ref& surface) override
    {
        if (m_draws != nullptr)
        {
            m_draws->push_back(m_label);
        }
        lastPass = pass;
        lastOctant = surface.m_viewOctant;
        if (onDraw)
        {
            // Runs after the recording, so a callback that calls back into the scene finds this
            // draw already noted.
            onDraw(scene);
        }
    }
    bool IsTransparent() const override { return m_transparent; }

    int lastPass = -1;
    int lastOctant = -1;
    std::function<void(Vellum::SceneGraph&)> onDraw;
    // If set, the destructor writes true here, so the flag has to outlive the material.
    bool* m_destroyed = nullptr;

private:
    std::string m_label;
    bool m_transparent;
    std::vector<std::string>* m_draws;
};
} // namespace VellumTest
