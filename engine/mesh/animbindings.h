// Where an animation track writes: the places in a model's storage that a track is bound to. Models and
// meshes hand these out for a group and track name; the animation player writes each evaluated curve
// through them.
#pragma once

#include "engine/mesh/animtrackgroup.h"
#include "engine/types/basictypes.h"

#include <vector>

namespace Vellum
{
struct AnimBindings
{
    // One bound track: the curve it follows and every place its value goes.
    struct Vector
    {
        // One place a track writes to.
        struct Binding
        {
            static constexpr u32 kFloats = 0; // Data points at Count floats
            static constexpr u32 kBytes = 1;  // Data points at Count bytes, each 0 to 255

            u32 Type = kFloats;
            // The first component in the target's storage; the target owns it and outlives the binding.
            void* Data = nullptr;
            // The number of components the target accepts.
            u32 Count = 0;
        };

        // The track, inside the animation list the player holds; the list outlives the binding.
        const AnimTrackGroup::VectorTrack* m_targetTrack = nullptr;
        // Every place the track's value goes, in the order the target handed them out; never empty once
        // bound.
        std::vector<Binding> Bindings;
    };
};
} // namespace Vellum
