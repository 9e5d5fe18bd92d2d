// The collision mod's walls, balls and bowls acting on one fruit or bomb.
#include "game/challengemode/modcollision.h"

#include "engine/collision/colsphere.h"
#include "engine/display/matrixstack.h"
#include "engine/mesh/debugprimitives.h"
#include "engine/tinyxml/xmlfile.h"
#include "engine/types/stringhash.h"
#include "game/challengemode/challengecontrol.h"
#include "game/challengemode/challengemods.h"
#include "game/core/gamework.h"
#include "game/entity/entity.h"

#include <cmath>
#include <cstring>

namespace Pulpstrike
{
namespace
{
// The unit vector of v, or zero for a zero (or non-finite) v: a contact at a shape's very centre pushes
// nothing rather than writing NaN into the entity.
Vector3 Unit(const Vector3& v)
{
    const float length = v.Length();
    // An infinite length would pass the first test and make 1 / length zero, and infinity times
    // zero is NaN.
    if (!(length > 0.0f) || !std::isfinite(length))
    {
        return Vector3::Zero;
    }
    return v * (1.0f / length);
}

// v scaled to speed when it is faster.
Vector3 Capped(const Vector3& v, float speed)
{
    // A speed of 0 turns any moving v into the zero vector.
    return v.Length() > speed ? Unit(v) * speed : v;
}

void KillOnTouch(const ModCollision::Shape& shape)
{
    if (shape.killOnTouch)
    {
        DEBUG_LOG("ModCollision::Apply> a deadly wall was touched: the challenge fails");
        ChallengeControl::GetConditions().Fail();
    }
}

// The foot of the perpendicular from e to the line through a and b (z 0); a when a and b coincide.
Vector3 FootOnLine(const Vector3& e, const Vector3& a, const Vector3& b)
{
    const Vector3 d(b.x - a.x, b.y - a.y, 0.0f);
    const float lengthSquared = d.LengthSquared();
    if (!(lengthSquared > 0.0f))
    {
        return Vector3(a.x, a.y, 0.0f);
    }
    // t is not limited to 0..1, so the foot may lie beyond either point. With a (0, 0), b (10, 0)
    // and e (25, 4), t is 250 / 100 = 2.5 and the foot is (25, 0).
    const float t = ((e.x - a.x) * d.x + (e.y - a.y) * d.y) / lengthSquared;
    return Vector3(a.x + d.x * t, a.y + d.y * t, 0.0f);
}
} // namespace

bool ModCollision::AddShape(const Shape& shape)
{
    const auto finite = [](const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
    // A line never uses its radius, so it may be 0 or less, but it must still be finite.
    const bool usable = finite(shape.centre) && finite(shape.directionPoint) && std::isfinite(shape.radius) &&
                        std::isfinite(shape.friction) && std::isfinite(shape.maxSpeed) &&
                        (shape.kind == kLine || shape.radius > 0.0f);
    if (!usable)
    {
        DEBUG_LOG("ModCollision::AddShape> mod '%s': a shape of kind %d with a value that is not a finite number "
                  "(or no radius) is left out",
                  GetName(), int(shape.kind));
        return false;
    }
    m_shapes.push_back(shape);
    return true;
}

bool ModCollision::Load(const TiXmlElement* element)
{
    ModBase::Load(element);
    // A second Load replaces the earlier shapes instead of adding to them.
    m_shapes.clear();
    static const Vellum::u32 s_left = Vellum::HashStringNoCase("LEFT");
    static const Vellum::u32 s_right = Vellum::HashStringNoCase("RIGHT");
    for (const TiXmlElement* child = element->FirstChildElement("collision"); child != nullptr;
         child = child->NextSiblingElement("collision"))
    {
        const char* shapeText = child->Attribute("shape");
        if (shapeText == nullptr)
        {
            DEBUG_PANIC("Mod collision has no shape attribute");
            // Shapes read before this child stay in the list; the children after it are not read.
            return false;
        }
        Shape shape;
        if (std::strcmp(shapeText, "line") == 0)
        {
            shape.kind = kLine;
            child->QueryFloatAttribute("directionX", &shape.directionPoint.x);
            child->QueryFloatAttribute("directionY", &shape.directionPoint.y);
            const char* effect = child->Attribute("directionEffect");
            const Vellum::u32 effectId = effect != nullptr ? Vellum::HashStringNoCase(effect) : 0;
            // An absent or unknown effect gives kAll. The effect is matched by a hash that ignores
            // case, while the shape text above must match exactly.
            shape.direction = effectId == s_left ? kLeft : (effectId == s_right ? kRight : kAll);
        }
        else if (std::strcmp(shapeText, "sphere") == 0 || std::strcmp(shapeText, "halfpipe") == 0)
        {
            shape.kind = shapeText[0] == 's' ? kSphere : kHalfpipe;
            child->QueryFloatAttribute("radius", &shape.radius);
        }
        else
        {
            // Without a shape there is nothing to test: the entry is dropped.
            DEBUG_PANIC("Shape %s , unknown", shapeText);
            continue;
        }
        // An absent attribute leaves the member's default. Friction and maxSpeed default to 0, so
        // a line or a sphere without friction, or a line without maxSpeed, brings whatever touches
        // it to rest.
        child->QueryFloatAttribute("friction", &shape.friction);
        child->QueryFloatAttribute("maxSpeed", &shape.maxSpeed);
        child->QueryFloatAttribute("centerX", &shape.centre.x);
        child->QueryFloatAttribute("centerY", &shape.centre.y);
        int kill = 0;
        child->QueryIntAttribute("killOnTouch", &kill);
        shape.killOnTouch = kill != 0;
        // A refused shape is only logged; it does not make Load return false.
        AddShape(shape);
    }
    return true;
}

// Runs through the shapes in list order. Contact is measured from the collision sphere's position,
// while pushes go to the entity's own m_position, and nothing here copies one to the other.
// Velocity is changed in place, so a later shape works with what an earlier one left.
bool ModCollision::Apply(Entity* entity, bool isBomb, bool isMega, Vector3& normal) const
{
    // The type test is what makes the cast to ColSphere below valid.
    if (entity == nullptr || entity->m_shape == nullptr || entity->m_shape->GetType() != Vellum::kColTypeSphere)
    {
        return false;
    }
    const auto* sphere = static_cast<const Vellum::ColSphere*>(entity->m_shape);
    const float r = sphere->m_radius * (isBomb ? 2.0f : 1.0f);
    // Each break below leaves only the switch, so one call can respond to several shapes.
    for (const Shape& shape : m_shapes)
    {
        const Vector3 e = entity->m_shape->m_position;
        Vector3& v = entity->m_velocity;
        switch (shape.kind)
        {
        case kLine:
        {
            if ((shape.direction == kLeft && v.x > 0.0f) || (shape.direction == kRight && v.x < 0.0f))
            {
                break;
            }
            const Vector3 f = FootOnLine(e, shape.centre, shape.directionPoint);
            const Vector3 toEntity(e.x - f.x, e.y - f.y, e.z - f.z);
            const float distance = toEntity.Length();
            if (!(distance < r))
            {
                break;
            }
            PlayBounceSound(isBomb, isMega);
            // Moves the entity out to the side it is already on, until it just touches: r 20 at
            // distance 15 gives a push of 5. With its centre exactly on the line, push and n are
            // zero, and only the damped old velocity remains.
            const Vector3 push = Unit(toEntity) * (r - distance);
            entity->m_position += push;
            const Vector3 n = Unit(push);
            // Not a mirror reflection, and friction counts twice on the normal part. With n (0,
            // 1), v (0, -10) and friction 0.8 the result is ((0, 8) + (0, -5)) * 0.8 = (0, 2.4).
            v = (n * (shape.friction * v.Length()) + v * 0.5f) * shape.friction;
            v = Capped(v, shape.maxSpeed);
            KillOnTouch(shape);
            break;
        }
        case kSphere:
        {
            const Vector3 away = e - shape.centre;
            const float distance = away.Length();
            if (!(distance < r + shape.radius))
            {
                break;
            }
            PlayBounceSound(isBomb, isMega);
            const Vector3 push = Unit(away) * (r + shape.radius - distance);
            entity->m_position += push;
            normal = Unit(push);
            // Taken before v changes, because it is also the cap after the bounce.
            const float speed = v.Length();
            // Adds twice the speed along the normal, which mirrors an incoming velocity: v (3, -4)
            // with normal (0, 1) gains 2 * 5 * 0.8 = 8 and becomes (3, 4). An entity already
            // moving away gains outward speed too, and the cap below holds it to its old speed.
            v += normal * (2.0f * speed * std::fabs(Unit(v).Dot(normal)));
            v = Capped(v, speed) * shape.friction;
            KillOnTouch(shape);
            break;
        }
        case kHalfpipe:
        {
            const float low = shape.centre.x - shape.radius + r;
            const float high = shape.centre.x + shape.radius - r;
            // This applies at any height and before the contact tests, so it holds even an entity
            // above the bowl between its sides. Radius 100 about x 0 with r 20 allows -80 to 80;
            // an entity wider than the bowl is put at the centre's x.
            entity->m_position.x = low <= high ? std::fmin(std::fmax(entity->m_position.x, low), high) : shape.centre.x;
            // Only an entity whose top is no higher than the centre can touch the bowl: with the
            // centre at y 0 and r 20, e.y must be -20 or lower.
            if (shape.centre.y < e.y + r)
            {
                break;
            }
            const Vector3 inward = shape.centre - e;
            const float distance = inward.Length();
            if (!(distance > shape.radius - r))
            {
                break;
            }
            const Vector3 d = Unit(inward);
            // Moves the entity back towards the centre until it fits inside: radius 100, r 20 and
            // distance 90 give a move of 10.
            entity->m_position += d * (distance - (shape.radius - r));
            normal = d;
            // Takes away half of the speed into the wall, so the path bends along the bowl: v (3,
            // -4) with normal (0, 1) becomes (3, -2).
            v += normal * (0.5f * v.Length() * std::fabs(Unit(v).Dot(normal)));
            // Only the direction of v survives; the bowl uses neither friction nor maxSpeed. A
            // zero v stays zero.
            v = Unit(v) * kHalfpipeExitSpeed;
            KillOnTouch(shape);
            break;
        }
        }
    }
    return false;
}

void ModCollision::DebugDraw() const
{
    if (!gameWork.drawCollision)
    {
        return;
    }
    Vellum::MatrixStack& stacks = Vellum::MatrixStack::GetInstance();
    for (const Shape& shape : m_shapes)
    {
        if (shape.kind == kLine)
        {
            // Joins just the two given points, although contact continues past both.
            Vellum::DrawDebugLine(shape.centre, shape.directionPoint, 10.0f, Colour(255, 255, 255, 255));
        }
        else if (shape.kind == kSphere)
        {
            // Starting afresh for each sphere keeps the previous one's scale and offset out of
            // this one.
            stacks.Reset(Vellum::MatrixStack::STACK_WORLD);
            stacks.Scale(Vector3(shape.radius, shape.radius, shape.radius), Vellum::MatrixStack::STACK_WORLD);
            stacks.Translate(Vector3(shape.centre.x, shape.centre.y, 0.0f), Vellum::MatrixStack::STACK_WORLD);
            Vellum::DrawDebugSphere(1.0f, Colour(128, 128, 128, 128));
        }
    }
}
} // namespace Pulpstrike
