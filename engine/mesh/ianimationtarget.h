// What an animation player drives: an object (a model) that offers storage for an animation track by the
// track's group name and track name. Shared through SmartPtr like the engine's other interfaces.
#pragma once

#include "engine/mesh/animbindings.h"
#include "engine/types/asciistring.h"
#include "engine/types/referencecounter.h"

#include <vector>

namespace Vellum
{
class IAnimationTarget : public ReferenceCountedInterface
{
public:
    ~IAnimationTarget() override = default;

    // Appends zero or more places that the track named trackName of the group named groupName should write
    // to (names compare case-sensitively). The storage they point to belongs to the target and stays valid
    // while the target lives; entries already in out are left alone.
    virtual void BindVectorTrack(const AsciiString& groupName, const AsciiString& trackName,
                                 std::vector<AnimBindings::Vector::Binding>& out) = 0;
};
} // namespace Vellum
