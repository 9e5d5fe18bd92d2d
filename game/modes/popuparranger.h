// The pop-ups of a mode's in-game screen, kept apart from each other and inside the screen each frame like
// soft springs.
#pragma once

#include "engine/containers/vector2.h"

#include <vector>

namespace Vellum
{
class Component;
} // namespace Vellum

namespace Pulpstrike
{
// Main thread only.
class PopupArranger
{
public:
    PopupArranger() = default;
    virtual ~PopupArranger() = default;
    PopupArranger(const PopupArranger&) = delete;
    PopupArranger& operator=(const PopupArranger&) = delete;

    // Registers popup (null: nothing); it stays the screen's.
    void AddPopup(Vellum::Component* popup);
    // One step of dt seconds over the UI manager's screen size.
    void Arrange(float dt);
    // The same over a screen of screenSize pixels (origin at its centre): every enabled pop-up is pushed
    // back from within r = width / 480 x 70 of an edge and away from every other enabled pop-up closer than
    // r (two on one point part in a random direction), at 15 times the overlap a second.
    void Arrange(float dt, const Vector2& screenSize);
    const std::vector<Vellum::Component*>& GetPopups() const { return m_popups; }

private:
    std::vector<Vellum::Component*> m_popups; // not owned
};
} // namespace Pulpstrike
