// A texture component whose image is a sheet of equally sized frames in rows and columns: the quad shows the
// cell of "spriteSheetCurrentFrame", counted row by row from the top-left cell. A sheet with no columns or
// rows, or a frame count of 0 or below other than -1 (all cells), shows the whole image like a plain texture
// component. The frame changes only through its property (data, animations, game code). Main thread only.
#pragma once

#include "engine/userinterface/components/componenttexture.h"

namespace Vellum
{
class ComponentSprite : public ComponentTexture
{
public:
    ComponentSprite();
    ~ComponentSprite() override = default;

    static const ComponentType& GetStaticType();

    // The type name and id only.
    AsciiString DumpTree() override;
    // The texture component's handling; a change of a sheet property rebuilds the quad on the next update.
    void OnPropertyChanged(const UIPropertyMapEntryGeneric* entry) override;

    // The top-left corner of the current frame's cell. Frames past the frames in use wrap round; a negative
    // frame counts back from the last frame in use.
    Vector2 GetTexCoordPos() override;
    // The size of one cell.
    Vector2 GetTexCoordSize() override;

    bool IsSheetValid() const;

private:
    UIPropertyRef<int> m_columns;
    UIPropertyRef<int> m_rows;
    UIPropertyRef<int> m_frameCount;
    UIPropertyRef<int> m_currentFrame;
};
} // namespace Vellum
