// The sphere collision shape.
#include "engine/collision/colsphere.h"

#include "engine/collision/colaabb.h"
#include "engine/collision/colline.h"
#include "engine/debug/debugreport.h"
#include "engine/display/matrixstack.h"
#include "engine/mesh/debugprimitives.h"
#include "engine/renderer/codegeneratedprimitives/generatesphere.h"
#include "engine/renderer/scenegraph/zephrane/gamescenezephrane.h"

#include <cmath>
#include <memory>

namespace Vellum
{
namespace
{
// Radians the debug models turn by at every DebugDraw of any sphere; process-wide, main thread only.
constexpr float kDebugSpinStep = 0.0016f;
// Only the debug-model branch of DebugDraw advances this angle, once per call. With three such
// spheres drawn in a frame it moves by 0.0048, so every model turns faster as more are drawn.
float g_debugSpin = 0.0f;

// The unit sphere every debug model instance draws; made on first use and kept until exit, so that it
// outlives every instance.
const BinModelFile& DebugSphereFile()
{
    static const std::unique_ptr<BinModelFile> s_file = GenerateSphere(1.0f, 8, 8);
    return *s_file;
}
} // namespace

ColSphere::~ColSphere() = default;

// Dispatches on the other shape's type code, which must match its real class because the casts are
// unchecked. In all three pairs out runs from this sphere towards the other shape; the box is
// passed first only because its pair test takes it first.
bool ColSphere::Collide(const ColShape* other, Vector3* out) const
{
    bool hit;
    switch (other->GetType())
    {
    case kColTypeAABB:
        hit = CollideAABBSphere(*static_cast<const ColAABB*>(other), *this, out);
        break;
    case kColTypeSphere:
        hit = CollideSphereSphere(*this, *static_cast<const ColSphere*>(other), out);
        break;
    case kColTypeLine:
        hit = CollideSphereLine(*this, *static_cast<const ColLine*>(other), out);
        break;
    default:
        // A type code not listed above is left to the other shape's own Collide with the roles
        // swapped. Returning here skips MarkCollided, so the marking is left to that call too.
        return other->Collide(this, out);
    }
    return MarkCollided(hit, other);
}

void ColSphere::DebugDraw() const
{
    if (!m_debugDraw)
    {
        return;
    }
    if (m_debugModel != nullptr)
    {
        g_debugSpin += kDebugSpinStep;
        // The model is a unit sphere, so the radius goes in as the scale. The translation comes
        // last, which keeps the spin about the sphere's own centre.
        m_debugModel->SetWorld(MakeScaleMatrix(m_radius, m_radius, m_radius) *
                               MakeRotationXMatrix(std::sin(g_debugSpin), std::cos(g_debugSpin)) *
                               Translation(m_position));
        return;
    }
    MatrixStack& stacks = MatrixStack::GetInstance();
    stacks.Reset(MatrixStack::STACK_WORLD);
    stacks.Scale(Vector3(m_radius, m_radius, m_radius), MatrixStack::STACK_WORLD);
    stacks.Translate(m_position, MatrixStack::STACK_WORLD);
    stacks.Apply(true);
    DrawDebugSphere(1.0f, GetDebugColour(), 0);
}

void ColSphere::AddDebugModel(GameScene_Zephrane& scene)
{
    m_debugDraw = true;
    const BinModelFile& file = DebugSphereFile();
    if (m_debugModel == nullptr)
    {
        m_debugModel = MakeSmartPtr(new GameBinModel(file));
    }
    scene.AddBinModel(m_debugModel);
}

void ColSphere::RemoveDebugModel(GameScene_Zephrane& scene)
{
    m_debugDraw = false;
    if (m_debugModel != nullptr)
    {
        // The scene is given the instance to remove, so this has to come before the reference is
        // dropped. A copied sphere shares the instance, so its model leaves the scene as well.
        scene.RemoveBinModel(m_debugModel);
        m_debugModel = SmartPtr<GameBinModel>();
    }
}

bool ColSphere::ContainsPoint(const Vector3&, Vector3*) const
{
    DEBUG_PANIC("This is just a stub.  It requires implementation.");
    return false;
}
} // namespace Vellum
