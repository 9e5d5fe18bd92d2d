// Test helpers for UI input: a placed, clipping box that stands in for a visual component (its own rectangle,
// transform and hull), and a recorder that listens to the touch, key and focus events of components and
// answers "handled" for the ones told to.
#pragma once

#include "engine/userinterface/cliphull.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/uicomponenttransform.h"
#include "tests/engine/userinterface/uicomponenttesting.h"

#include <set>
#include <string>

namespace VellumTest
{
// A rectangle placed by its local transform on top of its parent's. It clips with its own rectangle in world
// space, cut down by the parent's hull when the parent has one.
class InputBox : public Vellum::Component
{
public:
    explicit InputBox(const VellumRectangleT<float>& rect,
                      const Vellum::UIComponentTransform& local = Vellum::UIComponentTransform())
        : m_rect(rect), m_local(local)
    {
        SetInputEnabled(true);
    }

    VellumRectangleT<float> GetLocalRect() override { return m_rect; }
    const Vellum::UIComponentTransform& GetLocalTransform() const override { return m_local; }
    const Vellum::UIComponentTransform& GetWorldTransform() const override
    {
        const Component* parent = GetParent();
        m_world = parent != nullptr
                      ? Vellum::UIComponentTransform::Multiply(m_local, parent->GetWorldTransform())
                      : m_local;
        return m_world;
    }
    const Vellum::ClipHull& GetClippingHull() const override
    {
        Vellum::ClipHull own;
        Vellum::MakeRectHull(m_rect, own);
        Vellum::TransformHull(own, GetWorldTransform(), own);
        const Component* parent = GetParent();
        const Vellum::ClipHull& parentHull =
            parent != nullptr ? parent->GetClippingHull() : Vellum::ClipHull::Empty();
        if (parentHull.Size() < 3)
        {
            m_hull = own;
            return m_hull;
        }
        Vellum::ClipHull clip = parentHull; // the parent's answer lives in its own scratch member
        Vellum::ClipHull scratch;
        Vellum::IntersectHulls(clip, own, m_hull, scratch);
        return m_hull;
    }
    bool BlocksInputFromGame() override { return m_blocks; }
    bool RespondsToKey(const Vellum::u32& key) override { return m_keys.count(key) != 0; }

    bool m_blocks = false;
    std::set<Vellum::u32> m_keys;

private:
    VellumRectangleT<float> m_rect;
    Vellum::UIComponentTransform m_local;
    mutable Vellum::UIComponentTransform m_world;
    mutable Vellum::ClipHull m_hull;
};

// Appends "<id>.<event> " for every event it hears; the local point follows touch events as "(x,y)".
class InputRecorder
{
public:
    void Watch(Vellum::Component* c)
    {
        c->m_onTouchDownEvent.Add(this, &InputRecorder::OnTouchDown);
        c->m_onTouchDownObscuredEvent.Add(this, &InputRecorder::OnTouchDownObscured);
        c->m_onTouchDownOutsideEvent.Add(this, &InputRecorder::OnTouchDownOutside);
        c->m_onTouchUpEvent.Add(this, &InputRecorder::OnTouchUp);
        c->m_onTouchUpHeldOutsideEvent.Add(this, &InputRecorder::OnTouchUpHeldOutside);
        c->m_onTouchMovedEvent.Add(this, &InputRecorder::OnTouchMoved);
        c->m_onTouchMovedOutsideEvent.Add(this, &InputRecorder::OnTouchMovedOutside);
        c->m_keyEvent.Add(this, &InputRecorder::OnKey);
        c->m_onFocusGainedEvent.Add(this, &InputRecorder::OnFocusGained);
        c->m_onFocusLostEvent.Add(this, &InputRecorder::OnFocusLost);
    }

    std::string log;
    std::set<const Vellum::Component*> handles; // these answer handled to every event

private:
    void Touch(Vellum::Component* c, const char* name, const Vector2& local, bool& handled)
    {
        char point[64];
        snprintf(point, sizeof point, "(%g,%g)", double(local.x), double(local.y));
        log += std::string(c->GetId().c_str()) + "." + name + point + " ";
        handled = handled || handles.count(c) != 0;
    }
    void Plain(Vellum::Component* c, const std::string& name, bool& handled)
    {
        log += std::string(c->GetId().c_str()) + "." + name + " ";
        handled = handled || handles.count(c) != 0;
    }
    void OnTouchDown(Vellum::Component* c, const Vector2& p, bool& h) { Touch(c, "down", p, h); }
    void OnTouchDownObscured(Vellum::Component* c, const Vector2& p, bool& h) { Touch(c, "obscured", p, h); }
    void OnTouchDownOutside(Vellum::Component* c, const Vector2& p, bool& h)
    {
        Touch(c, "downOutside", p, h);
    }
    void OnTouchUp(Vellum::Component* c, const Vector2& p, bool& h) { Touch(c, "up", p, h); }
    void OnTouchUpHeldOutside(Vellum::Component* c, const Vector2& p, bool& h)
    {
        Touch(c, "upOutside", p, h);
    }
    void OnTouchMoved(Vellum::Component* c, const Vector2& p, bool& h) { Touch(c, "moved", p, h); }
    void OnTouchMovedOutside(Vellum::Component* c, const Vector2& p, bool& h)
    {
        Touch(c, "movedOutside", p, h);
    }
    void OnKey(Vellum::Component* c, const Vellum::u32& key, bool& h)
    {
        Plain(c, "key" + std::to_string(key), h);
    }
    void OnFocusGained(Vellum::Component* c, bool& h) { Plain(c, "gained", h); }
    void OnFocusLost(Vellum::Component* c, bool& h) { Plain(c, "lost", h); }
};

class UIInputTest : public UIComponentTest
{
protected:
    ~UIInputTest() override
    {
        for (Vellum::Component* owned : m_owned)
        {
            Delete(owned);
        }
    }

    // A box with that id under parent; parentless boxes are deleted at the end of the test.
    InputBox* Box(Vellum::Component* parent, const char* id, VellumRectangleT<float> rect,
                  const Vellum::UIComponentTransform& local = Vellum::UIComponentTransform())
    {
        InputBox* box = new InputBox(rect, local);
        box->SetId(id);
        if (parent != nullptr)
        {
            parent->AddChild(box);
        }
        else
        {
            m_owned.push_back(box);
        }
        return box;
    }

    InputRecorder recorder;
    std::vector<Vellum::Component*> m_owned;
};
} // namespace VellumTest
