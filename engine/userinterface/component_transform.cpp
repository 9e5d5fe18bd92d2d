// The plain component's transforms and colour: it hands its parent's on unchanged, so it can group visual
// children without moving or tinting them.
#include "engine/userinterface/component.h"
#include "engine/userinterface/userinterfacemanager.h"

namespace Vellum
{
namespace
{
// Equal to 2 to the power of 32, which a float holds exactly. InverseTransformPoint returns it for
// both coordinates, far outside any ordinary rectangle, so hit tests fail without a separate error
// path.
constexpr float kNoInversePoint = 4294967296.0f;
} // namespace

const UIComponentTransform& Component::GetLocalTransform() const
{
    return UIComponentTransform::SharedIdentity();
}

// Climbs until a component supplies its own transform or the root is reached, where identity
// applies. The result is a reference to the supplier's object, not a copy.
const UIComponentTransform& Component::GetWorldTransform() const
{
    const Component* parent = GetParent();
    return parent != nullptr ? parent->GetWorldTransform() : UIComponentTransform::SharedIdentity();
}

const ClipHull& Component::GetClippingHull() const
{
    const Component* parent = GetParent();
    return parent != nullptr ? parent->GetClippingHull() : ClipHull::Empty();
}

// Opaque white at the root stands for no tint.
Colour Component::GetWorldColour() const
{
    const Component* parent = GetParent();
    return parent != nullptr ? parent->GetWorldColour() : Colour(255, 255, 255, 255);
}

Vector2T<float> Component::TransformPoint(const Vector2T<float>& local) const
{
    return UIComponentTransform::TransformPoint2(GetWorldTransform(), local);
}

// Division by a degenerate scale never happens: a failed inversion gives the far point instead,
// and callers receive no other signal.
Vector2T<float> Component::InverseTransformPoint(const Vector2T<float>& world) const
{
    UIComponentTransform inverse;
    if (!UIComponentTransform::Invert(GetWorldTransform(), inverse))
    {
        return Vector2T<float>(kNoInversePoint, kNoInversePoint);
    }
    return UIComponentTransform::TransformPoint2(inverse, world);
}

// Rebuilds the product from the local transforms up to the root. The local transform is the left
// factor and the parent's the right one; swapping them would change the result, as matrix products
// do not commute.
UIComponentTransform Component::ComputeWorldTransform() const
{
    const Component* parent = GetParent();
    if (parent == nullptr)
    {
        return GetLocalTransform();
    }
    return UIComponentTransform::Multiply(GetLocalTransform(), parent->ComputeWorldTransform());
}

// Only queues the request with the manager, so the sibling order is not changed by this call
// itself and a walk over the children can continue.
void Component::BringToFrontDeferred()
{
    UserInterfaceManager::GetInstance()->QueueBringToFront(this);
}
} // namespace Vellum
