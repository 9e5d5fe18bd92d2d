// Plays one animation of a shared animation list on a target (a model): binds each track of the animation to
// the storage the target offers for it, and on every time step writes each track's value there.
#pragma once

#include "engine/mesh/animationlist.h"
#include "engine/mesh/animbindings.h"
#include "engine/mesh/ianimationtarget.h"
#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"
#include "engine/types/referencecounter.h"

#include <vector>

namespace Vellum
{
// One animation plays at a time; Play switches at once, without blending, and the targets keep whatever was
// written last. Bindings are made by SetModel and Play only: a target whose storage changes needs another
// SetModel or Play. Main thread only. Times are in seconds.
class AnimationPlayer : public virtual ReferenceCountedBase
{
public:
    // Holds a reference to the list; a null list is replaced by a shared empty one. Idle: nothing plays,
    // time 0, speed 1.
    explicit AnimationPlayer(SmartPtr<AnimationList> anims);
    ~AnimationPlayer() override = default;

    // Drives this target (null: none) and rebinds. The player keeps the target alive, and with it the storage
    // the bindings point into.
    void SetModel(SmartPtr<IAnimationTarget> model);
    const SmartPtr<IAnimationTarget>& GetModel() const { return m_model; }

    // Makes the named animation active at startTime, looping or not, and rebinds; nothing is written until
    // the next SetTime or Update. A name not in the list is an assertion and leaves nothing playing.
    void Play(const AsciiString& name, float startTime, bool loop);
    // The same with the animation at that position in the list's order; an index at or past the count is an
    // assertion and leaves nothing playing.
    void Play(u32 index, float startTime, bool loop);
    // Nothing plays any more; the bindings stay and nothing is written.
    void Stop();
    bool IsPlaying() const;

    // Moves to time t and writes every bound track's value at that time. Past the animation's length a
    // looping animation wraps (a time equal to the length stays; a length of 0 or below wraps to 0) and a
    // non-looping one stops after writing its value at t. Does nothing while nothing plays.
    void SetTime(float t);
    // Advances by the frame time (seconds) times the speed.
    void Update(float dt);
    float GetTime() const { return m_time; }
    float GetSpeed() const { return m_speed; }
    // The factor on the frame time in Update; 1 plays at the authored rate.
    void SetSpeed(float speed) { m_speed = speed; }

    // The animation by exact name: its position in the list, or the list's end.
    AnimationList::const_iterator FindAnimation(const AsciiString& name) const;
    // The animation by exact name, null when absent. Owned by the list.
    const Animation* GetAnimation(const AsciiString& name) const;
    // The name of the animation at that position in the list's order, null when the index is at or past the
    // count. Owned by the list.
    const AsciiString* GetAnimationName(u32 index) const;
    const SmartPtr<AnimationList>& GetAnimationList() const { return m_anims; }

    // The bound tracks of the active animation, in group then track order: those that found some storage.
    const std::vector<AnimBindings::Vector>& GetVectorBindings() const { return m_vectorBindings; }

private:
    void Bind();
    static void Write(const AnimBindings::Vector::Binding& binding, const float* values, u32 count);

    SmartPtr<IAnimationTarget> m_model;
    std::vector<AnimBindings::Vector> m_vectorBindings;
    SmartPtr<AnimationList> m_anims;            // never null
    AnimationList::const_iterator m_activeAnim; // m_anims->end(): nothing plays
    float m_time = 0.0f;
    float m_speed = 1.0f;
    bool m_loop = false;
};
} // namespace Vellum
