// The entity record and the base behaviour of its virtual operations.
#include "game/entity/entity.h"

#include "engine/collision/collision.h"
#include "game/entity/entitymessage.h"

namespace Pulpstrike
{
Entity::Entity()
    : m_key(0), m_id(0), m_flags(0), m_position(0.0f, 0.0f, 0.0f), m_velocity(0.0f, 0.0f, 0.0f),
      m_scale(0.0f, 0.0f, 0.0f), m_poolId(0), m_type(0), m_angle(0), m_shape(nullptr), m_tag(0)
{
}

Entity::~Entity() = default;

void Entity::Init(EntityWord, EntityWord, EntityWord) {}

void Entity::Release()
{
    delete m_shape;
    // Cleared so that a second Release deletes nothing and both collision tests return false
    // instead of reaching a freed shape.
    m_shape = nullptr;
}

void Entity::PostLoad() {}

bool Entity::TestCollision(const Vellum::ColShape* other)
{
    if (m_shape == nullptr)
    {
        return false;
    }
    // The shape keeps a position of its own, which goes stale when only m_position changes. With
    // m_position moved from x 10 to 14 this test is made at 14, while TestCollisionAt still tests
    // at 10 until something moves the shape.
    m_shape->m_position = m_position;
    Vector3 push(0.0f, 0.0f, 0.0f);
    return m_shape->Collide(other, &push);
}

bool Entity::Slice(Entity*, int, int, const Vector3*)
{
    return false;
}

bool Entity::TestCollisionAt(EntityWord, const Vellum::ColShape* other, EntityWord, Vector3* push)
{
    if (m_shape == nullptr)
    {
        return false;
    }
    return m_shape->Collide(other, push);
}

void Entity::HandleMessage(Entity*, const EntityMessage* msg)
{
    if (msg == nullptr)
    {
        return;
    }
    if (msg->kind == EntityMessage::KIND_WAKE)
    {
        m_flags &= ~FLAG_ASLEEP;
    }
    else if (msg->kind == EntityMessage::KIND_SLEEP)
    {
        // Only the sleep bit changes here; the manager's next update pass clears FLAG_ACTIVE and
        // FLAG_VISIBLE.
        m_flags |= FLAG_ASLEEP;
    }
}

void Entity::OnListenedMessage(Entity*, Entity*, const EntityMessage*) {}
} // namespace Pulpstrike
