// What the network manager needs of the news panel: the process-wide panel (the news renderer) is
// registered with NetworkManager::SetNewsPanel, and the manager only switches it on and off, feeds it time and touches and
// draws it. Without a registered panel the manager's news operations do nothing.
#pragma once

namespace Vellum
{
class Font;
class Texture;
struct NewsRendererSettings;

// Main thread only. The panel is never owned by the manager.
class NetworkManagerNewsPanel
{
public:
    // Starts the panel over the background picture with the font; neither is owned.
    virtual void Show(Texture* background, Font* font) = 0;
    // Drops the panel's textures and font; the panel vanishes at once.
    virtual void ReleaseResources() = 0;
    // Advances the panel by dt seconds; false once it has finished sliding out.
    virtual bool Update(float dt) = 0;
    virtual void Draw() = 0;
    // x and y are fractions of the display (0..1, origin top left).
    virtual void OnTouch(float x, float y) = 0;
    virtual void OnTouchEnded(float x, float y) = 0;
    // The panel's settings, for the owner to adjust before Show.
    virtual NewsRendererSettings* GetPanelSettings() = 0;

protected:
    ~NetworkManagerNewsPanel() = default;
};
} // namespace Vellum
