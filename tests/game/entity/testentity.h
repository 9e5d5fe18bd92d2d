// Test doubles for the entity tests: an entity that writes what happens to it into a shared journal and
// can run a step of its own when updated, and a collision shape that counts its debug draws and deletion.
#pragma once

#include "engine/collision/collision.h"
#include "game/entity/entity.h"

#include <functional>
#include <string>
#include <vector>

namespace EntityTest
{
using Journal = std::vector<std::string>;

class TestEntity final : public Pulpstrike::Entity
{
public:
    TestEntity(Journal* journal, std::string name) : m_journal(journal), m_name(std::move(name)) {}
    ~TestEntity() override { Note("delete"); }

    void Init(Pulpstrike::EntityWord a, Pulpstrike::EntityWord b, Pulpstrike::EntityWord c) override
    {
        m_initWords[0] = a;
        m_initWords[1] = b;
        m_initWords[2] = c;
        m_flags &= ~FLAG_DEAD;
        Note("init");
    }
    void Release() override
    {
        Note("release");
        Entity::Release();
    }
    void Update(float) override
    {
        Note("update");
        if (m_onUpdate)
        {
            m_onUpdate(*this);
        }
    }
    void Draw() override { Note("draw"); }
    void UpdateAnimation(float) override { Note("animate"); }
    void PostLoad() override { Note("postload"); }
    void OnListenedMessage(Entity* sender, Entity* target, const Pulpstrike::EntityMessage*) override
    {
        m_heardFrom = sender;
        m_heardAbout = target;
        Note("heard");
    }

    const std::string& Name() const { return m_name; }

    std::function<void(TestEntity&)> m_onUpdate; // run by Update
    Pulpstrike::EntityWord m_initWords[3] = {0, 0, 0};
    Entity* m_heardFrom = nullptr; // the last listened message's sender and target
    Entity* m_heardAbout = nullptr;

private:
    void Note(const char* what)
    {
        if (m_journal != nullptr)
        {
            m_journal->push_back(std::string(what) + " " + m_name);
        }
    }

    Journal* m_journal;
    std::string m_name;
};

// Never collides; counts its debug draws and notes its deletion in the journal.
class TestShape final : public Vellum::ColShape
{
public:
    explicit TestShape(Journal* journal) : ColShape(Vector3(0.0f, 0.0f, 0.0f)), m_journal(journal) {}
    ~TestShape() override { m_journal->push_back("delete shape"); }

    int GetType() const override { return Vellum::kColTypeSphere; }
    bool Collide(const Vellum::ColShape*, Vector3*) const override { return false; }
    void DebugDraw() const override { m_journal->push_back("debug draw"); }
    void AddDebugModel(Vellum::GameScene_Zephrane&) override {}
    void RemoveDebugModel(Vellum::GameScene_Zephrane&) override {}
    bool ContainsPoint(const Vector3&, Vector3*) const override { return false; }

private:
    Journal* m_journal;
};
} // namespace EntityTest
