// What the HUD's small widgets (check box, radio button, slider, scroller, list and combo box) share: their
// class textures, loaded by name through the game's localised lookup with one log line for a picture that is
// missing (the widget then draws without it and lays it out as size 0); the check of a value range; the
// label.
#pragma once

#include "engine/containers/colour.h"
#include "engine/containers/rectangle.h"
#include "engine/containers/vector2.h"
#include "engine/containers/vector3.h"
#include "engine/texture/texture.h"
#include "engine/types/basictypes.h"
#include "engine/types/referencecounter.h"

namespace Vellum
{
class Font;
}

namespace Pulpstrike
{
// out = "<name>" through LoadLocalizedTexture; a missing picture logs "<owner>: <name> is missing" once per
// call and leaves out empty.
void LoadWidgetTexture(Vellum::SmartPtr<Vellum::Texture>& out, const char* name, const char* owner);
// The picture's size in pixels; 0 without one.
float TextureWidth(const Vellum::SmartPtr<Vellum::Texture>& texture);
float TextureHeight(const Vellum::SmartPtr<Vellum::Texture>& texture);

// A value range from data or code: a maximum not above the minimum is reported ("max > min") and becomes the
// minimum + 1, a stepping of 0 is reported and becomes 1, so nothing divides by an empty range or stepping.
void CheckWidgetRange(int min, int& max, Vellum::u16& stepping);

// Text of a HUD widget in font: the world matrix goes back to the identity first (the font prints under the
// world stack, which the widgets' quads leave scaled and moved), then Font::Print with no vertical stretch
// and no rotation, wrapped and aligned in a box of box (zero: no box). Nothing without the font or the text.
void PrintHudText(Vellum::Font* font, const char* text, const Vector3& position, Colour colour, float size,
                  Vellum::s32 flags, const VellumRectangleT<float>* clip = nullptr,
                  const Vector2& box = Vector2(0.0f, 0.0f));

// A widget's label: text in the HUD font at position, yellow times tint, size 24, left-aligned; nothing
// without the font or the text.
void PrintWidgetLabel(const char* text, const Vector3& position, const Vector3* tint);
} // namespace Pulpstrike
