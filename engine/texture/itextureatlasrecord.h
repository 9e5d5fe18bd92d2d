// What the 2D renderer needs of a texture-atlas record: the texture page that holds the record's image. The
// atlas layer's records implement it, so primitive batches can be recorded against a record whose page is
// only known (or only created) by the time the batch is drawn.
#pragma once

#include "engine/types/referencecounter.h"

namespace Vellum
{
class Texture2D;

class ITextureAtlasRecord
{
public:
    // The page texture; empty when the record has none (the batch then draws untextured).
    virtual SmartPtr<Texture2D> GetTexture() const = 0;

protected:
    ~ITextureAtlasRecord() = default;
};
} // namespace Vellum
