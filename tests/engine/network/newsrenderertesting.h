// Test helpers for the news panel: touches given in the panel's coordinates, turned into the fractions of
// the display the panel takes.
#pragma once

#include "engine/display/displaymanager.h"
#include "engine/network/newsrenderer.h"

namespace VellumTest
{
// The display's size that touch fractions are taken of.
inline Vector2 NewsDisplaySize()
{
    const VellumRectangleT<Vellum::s32> rect = Vellum::DisplayManager::GetInstance()->GetViewport();
    return Vector2(float(rect.right - rect.left), float(rect.bottom - rect.top));
}

inline void NewsTouch(Vellum::NewsRenderer& panel, float x, float y)
{
    const Vector2 size = NewsDisplaySize();
    panel.OnTouch((x + size.x / 2.0f) / size.x, (size.y / 2.0f - y) / size.y);
}

inline void NewsTouchEnded(Vellum::NewsRenderer& panel, float x, float y)
{
    const Vector2 size = NewsDisplaySize();
    panel.OnTouchEnded((x + size.x / 2.0f) / size.x, (size.y / 2.0f - y) / size.y);
}
} // namespace VellumTest
