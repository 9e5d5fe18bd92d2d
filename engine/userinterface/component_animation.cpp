// A component's named animations: the table, playing, stopping and querying by name through the subtree,
// the per-frame advance at the effective speed and the deferred finished notification.
#include "engine/userinterface/component.h"

#include "engine/debug/debugreport.h"
#include "engine/debug/lookuprecorder.h"
#include "engine/memory/recycled.h"
#include "engine/userinterface/userinterfacemanager.h"

#include <algorithm>
#include <cmath>

namespace Vellum
{
namespace
{
// Queued when an animation reaches its end; fired (and deleted) by the UI manager after its walk. The manager
// drops it when its component goes first, and the component drops it when the animation is replaced. Its
// blocks are recycled: a screen whose animations keep finishing allocates none once it has run a while.
class AnimationFinishedEvent final : public UIEventBase, public Recycled<AnimationFinishedEvent>
{
public:
    AnimationFinishedEvent(Component* owner, const AsciiString& name, const UIAnimation* source) : m_name(name)
    {
        SetOwner(owner);
        SetSource(source);
    }
    bool Fire() override
    {
        GetOwner()->RaiseAnimationFinished(m_name);
        return true;
    }

private:
    AsciiString m_name;
};
} // namespace

void Component::SetAnimationSpeed(float speed)
{
    if (!(speed >= 0.0f))
    {
        DEBUG_LOG("Component::SetAnimationSpeed> Sorry, '%s' cannot take the speed %f.", m_id.c_str(),
                  double(speed));
        return;
    }
    m_animationSpeed = speed;
}

UIAnimation* Component::AddAnimation(const AsciiString& name, s32 loopCount, const AsciiString& nextAnimation)
{
    const auto found = m_animations.find(name);
    UIAnimation* animation = nullptr;
    if (found != m_animations.end())
    {
        // The old animation's queued keyframe and finished events go with it.
        UserInterfaceManager::GetInstance()->PurgeEventsFrom(&found->second);
        found->second = UIAnimation(this, name);
        animation = &found->second;
    }
    else
    {
        animation = &m_animations.emplace(name, UIAnimation(this, name)).first->second;
    }
    animation->SetLoopCount(loopCount);
    animation->SetNextAnimation(nextAnimation);
    return animation;
}

void Component::AddAnimationEvent(const AsciiString& name, float seconds, const std::vector<UIEventCommand>& commands)
{
    UIAnimation* animation = FindAnimation(name);
    if (animation == nullptr)
    {
        animation = AddAnimation(name, 0, AsciiString());
    }
    animation->AddKeyframeEvent(seconds, commands);
}

UIAnimation* Component::FindAnimation(const AsciiString& name)
{
    const auto found = m_animations.find(name);
    return found != m_animations.end() ? &found->second : nullptr;
}

bool Component::HasAnimation(const AsciiString& name) const
{
    return m_animations.find(name) != m_animations.end();
}

float Component::PlayAnimation(const AsciiString& name, bool recursive)
{
    if (IsLookupRecorderOn() && IsEnabled() && !HasAnimationInTree(name, recursive))
    {
        LogLookupMiss(LookupKind::Animation, name.c_str(), GetPathFromRoot().c_str());
    }
    return PlayAnimation(name, 0, recursive);
}

bool Component::HasAnimationInTree(const AsciiString& name, bool recursive) const
{
    if (HasAnimation(name))
    {
        return true;
    }
    for (const Component* child = recursive ? GetFirstChild() : nullptr; child != nullptr;
         child = child->GetNextSibling())
    {
        if (child->HasAnimationInTree(name, true))
        {
            return true;
        }
    }
    return false;
}

float Component::PlayAnimation(const AsciiString& name, u32 delayMs, bool recursive)
{
    if (!IsEnabled())
    {
        return 0.0f;
    }
    float longest = 0.0f;
    if (UIAnimation* animation = FindAnimation(name))
    {
        const float length = animation->GetLength();
        animation->Play(delayMs);
        longest = float(delayMs) * 0.001f + length;
    }
    if (recursive)
    {
        for (Component* child = GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        {
            longest = std::max(longest, child->PlayAnimation(name, delayMs, true));
        }
    }
    return longest;
}

void Component::StopAnimation(const AsciiString& name, bool recursive)
{
    UIAnimation* animation = FindAnimation(name);
    if (animation != nullptr && animation->IsPlaying())
    {
        animation->Stop();
    }
    if (recursive)
    {
        for (Component* child = GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        {
            child->StopAnimation(name, true);
        }
    }
}

void Component::StopAllAnimations(bool recursive)
{
    for (auto& [name, animation] : m_animations)
    {
        if (animation.IsPlaying())
        {
            animation.Stop();
        }
    }
    if (recursive)
    {
        for (Component* child = GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        {
            child->StopAllAnimations(true);
        }
    }
}

bool Component::IsAnimationPlaying(const AsciiString& name, bool recursive)
{
    if (!IsEnabled())
    {
        return false;
    }
    if (name.IsEmpty())
    {
        for (const auto& [key, animation] : m_animations)
        {
            if (animation.IsPlaying())
            {
                return true;
            }
        }
    }
    else if (const UIAnimation* animation = FindAnimation(name); animation != nullptr && animation->IsPlaying())
    {
        return true;
    }
    if (recursive)
    {
        for (Component* child = GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        {
            if (child->IsAnimationPlaying(name, true))
            {
                return true;
            }
        }
    }
    return false;
}

void Component::SetAnimationTime(const AsciiString& name, float seconds, bool recursive)
{
    if (UIAnimation* animation = FindAnimation(name))
    {
        animation->SetTime(seconds);
        animation->ApplyTracks();
    }
    if (recursive)
    {
        for (Component* child = GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        {
            child->SetAnimationTime(name, seconds, true);
        }
    }
}

void Component::JumpToAnimationEnd(const AsciiString& name, bool recursive)
{
    if (UIAnimation* animation = FindAnimation(name))
    {
        animation->SetTimeMs(animation->GetEndTimeMs());
        animation->ApplyTracks();
    }
    if (recursive)
    {
        for (Component* child = GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        {
            child->JumpToAnimationEnd(name, true);
        }
    }
}

float Component::GetAnimationLength(const AsciiString& name, bool recursive)
{
    float longest = -1.0f;
    if (const UIAnimation* animation = FindAnimation(name))
    {
        longest = animation->GetLength();
    }
    if (recursive)
    {
        for (Component* child = GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        {
            longest = std::max(longest, child->GetAnimationLength(name, true));
        }
    }
    return longest;
}

float Component::GetAnimationTimeRemaining(const AsciiString& name, bool recursive)
{
    float longest = -1.0f;
    if (const UIAnimation* animation = FindAnimation(name); animation != nullptr && animation->IsPlaying())
    {
        longest = animation->GetLength() - animation->GetTime();
    }
    if (recursive)
    {
        for (Component* child = GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        {
            longest = std::max(longest, child->GetAnimationTimeRemaining(name, true));
        }
    }
    return longest;
}

float Component::GetEffectiveAnimationSpeed() const
{
    const Component* parent = GetParent();
    return parent != nullptr ? m_animationSpeed * parent->GetEffectiveAnimationSpeed() : m_animationSpeed;
}

void Component::UpdateAnimations(float dt, int mode)
{
    const float speed = GetEffectiveAnimationSpeed();
    const bool play = mode == UIAnimation::kAdvancePlay;
    if (play && !IsEnabled())
    {
        return;
    }
    for (auto& [name, animation] : m_animations)
    {
        if (!animation.IsPlaying())
        {
            continue;
        }
        animation.Advance(dt * speed, mode);
        animation.ApplyTracks();
        if (play && animation.IsFinished())
        {
            UserInterfaceManager::GetInstance()->QueueOwnedEvent(
                new AnimationFinishedEvent(this, animation.GetName(), &animation));
            if (!animation.GetNextAnimation().IsEmpty())
            {
                PlayAnimation(animation.GetNextAnimation(), true);
            }
        }
    }
}

void Component::RaiseAnimationFinished(const AsciiString& name)
{
    m_finishedAnimationName = name;
    bool handled = false;
    m_onAnimationFinishedEvent.Invoke(this, name, handled);
    m_finishedAnimationName = AsciiString();
}

AsciiString Component::DumpAnimations(const AsciiString& name)
{
    AsciiString text;
    if (name.IsEmpty())
    {
        text += "Animation List\n";
        for (const auto& [key, animation] : m_animations)
        {
            text += animation.IsPlaying() ? "  <running> " : "            ";
            text += key;
            text += "\n";
        }
        return text;
    }
    text += "Animation \"";
    text += name;
    text += "\"\n";
    const UIAnimation* animation = FindAnimation(name);
    text += animation != nullptr ? animation->Dump() : AsciiString("Not found.");
    return text;
}
} // namespace Vellum
