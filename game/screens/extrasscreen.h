// The extras page behind the main menu's extras fruit: the UI screen "extras" with fruit for back, about, the
// promotional page and a more-games page (two fruit, each shown only for its social network), the three
// audio toggles, the two follow buttons and the switch between the two social networks' panels. Made by the
// main screen and by the about page; the HUD owns and deletes it.
#pragma once

#include "game/hud/hudcontrolscreen.h"

namespace Pulpstrike
{
// Main thread only.
class ExtrasScreen : public HUDControlScreen
{
public:
    static constexpr const char* kScreenName = "extras";
    static constexpr int kNextMainMenu = 0;
    static constexpr int kNextAbout = 1;

    ExtrasScreen();
    ~ExtrasScreen() override;

    void Init() override { Reset(); }
    void Release() override;
    void Update(float dt) override;
    int GetControlType() const override { return kType3d; }

    void Build();
    void OnBack(Vellum::Component* fruit, const Vellum::AsciiString& name, bool& handled);
    void OnAbout(Vellum::Component* fruit, const Vellum::AsciiString& name, bool& handled);
    void OnPromoPage(Vellum::Component* fruit, const Vellum::AsciiString& name, bool& handled);
    void OnMoreGames(Vellum::Component* fruit, const Vellum::AsciiString& name, bool& handled);
    void OnSoundToggled(bool& on);
    void OnMusicToggled(bool& on);
    void OnVoiceToggled(bool& on);
    void OnFollowOnTwitter(Vellum::Component* button, bool& handled);
    void OnFollowOnFacebook(Vellum::Component* button, bool& handled);
    // value true: the second network's panel; refused (value flipped back) while a panel still animates out.
    void OnSwitchNetwork(bool& value);

    int GetNextScreen() const { return m_nextScreen; }

private:
    // Starts the page's way out to next; false, with nothing done, when it is already on its way.
    bool Leave(int next, bool& handled);
    // A network fruit: shown only while the preferred provider type is providerType.
    void BindNetworkFruit(const char* path, const char* name, int providerType);

    int m_nextScreen = kNextMainMenu;
    // The page is on its way out: a further cut (a back bomb its animation carries under the blade) is ignored.
    bool m_leaving = false;
};
} // namespace Pulpstrike
