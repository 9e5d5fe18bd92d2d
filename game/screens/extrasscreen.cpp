// The extras page: its fruit, toggles, follow buttons and the network switch.
#include "game/screens/extrasscreen.h"

#include "engine/debug/debugreport.h"
#include "engine/network/socialnetworking/socialnetworkmanager.h"
#include "engine/platform/platformutilities.h"
#include "engine/types/stringhash.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "game/core/gamework.h"
#include "game/core/screencache.h"
#include "game/hud/hud.h"
#include "game/screens/aboutscreen.h"
#include "game/screens/mainscreen.h"
#include "game/screens/menuwiring.h"

namespace Pulpstrike
{
namespace
{
// These paths are used in Build both to bind a toggle's handler and to set its first state, so a
// constant keeps the two calls on the same component. They start below the screen, because
// m_screen is the component they are looked up from.
constexpr const char* kSoundToggle = "backgroundControl.animation_wrapper.audio.sound_toggle";
constexpr const char* kMusicToggle = "backgroundControl.animation_wrapper.audio.music_toggle";
constexpr const char* kVoiceToggle = "backgroundControl.animation_wrapper.audio.vo_toggle";
constexpr const char* kSwitch = "backgroundControl.animation_wrapper.change_button";

// Resolves a path from the UI manager's root, so the path has to begin with the screen's name, as
// in "extras.backgroundControl.gamecenter". Paths given to m_screen leave that part out. Gives
// null when there is no UI manager.
Vellum::Component* FromRoot(const char* path)
{
    Vellum::UserInterfaceManager* ui = Vellum::UserInterfaceManager::GetInstance();
    return ui != nullptr ? ui->GetComponent(Vellum::AsciiString(path)) : nullptr;
}

// The panel comes in with its fruit.
void BringPanelIn(Vellum::Component* panel)
{
    if (panel == nullptr)
    {
        return;
    }
    panel->SetEnabled(true);
    panel->PlayAnimation(Vellum::AsciiString("animate_in"), true);
    // The fruit has its own enabled flag, which BindNetworkFruit may have cleared. Enabling just
    // the panel could therefore bring it in without its fruit.
    if (Vellum::Component* fruit = panel->FindChild(Vellum::AsciiString("fruit")))
    {
        fruit->SetEnabled(true);
    }
}
} // namespace

ExtrasScreen::ExtrasScreen()
{
    Build();
}

ExtrasScreen::~ExtrasScreen()
{
    // Virtual dispatch in a destructor stops at this class anyway; the qualified name says so. A
    // Release called before deletion means this one is the second run.
    ExtrasScreen::Release();
}

void ExtrasScreen::Release()
{
    m_texture = nullptr;
    HUDControl3d::Release();
}

void ExtrasScreen::BindNetworkFruit(const char* path, const char* name, int providerType)
{
    // The handler is bound before the provider check, so a fruit hidden below already has its
    // handler if the network switch enables it later through BringPanelIn.
    Vellum::Component* fruit = BindFruit(m_screen, path, FruitHandler(this, &ExtrasScreen::OnMoreGames));
    if (fruit == nullptr)
    {
        return;
    }
    DEBUG_LOG("Found Fruit: %s\n", name);
    // With a preferred type of 2 the GameCenter fruit stays and the Plinth one is hidden; with 512
    // it is the other way round. A type that is neither hides both.
    if (Vellum::SocialNetworkManager::GetInstance().GetPreferredProviderType() != providerType)
    {
        DEBUG_LOG("Hiding Fruit: %s\n", name);
        fruit->SetEnabled(false);
    }
}

void ExtrasScreen::Build()
{
    // Without a screen cache m_screen is null. The direct calls on it in this method are guarded,
    // while the bind and set helpers are handed the null as it is.
    m_screen = gameWork.screenCache != nullptr ? gameWork.screenCache->AcquireScreen(kScreenName, true) : nullptr;
    if (m_screen != nullptr)
    {
        m_screen->PlayAnimation(Vellum::AsciiString("animate_in"), true);
    }
    BindFruit(m_screen, "backgroundControl.back.fruit", FruitHandler(this, &ExtrasScreen::OnBack));
    BindFruit(m_screen, "backgroundControl.about.fruit", FruitHandler(this, &ExtrasScreen::OnAbout));
    BindFruit(m_screen, "backgroundControl.moregames.fruit", FruitHandler(this, &ExtrasScreen::OnPromoPage));
    BindNetworkFruit("backgroundControl.gamecenter.fruit", "GameCenter", 2);
    BindNetworkFruit("backgroundControl.plinth.fruit", "Plinth", 512);
    BindToggle(m_screen, kSoundToggle, ToggleHandler(this, &ExtrasScreen::OnSoundToggled));
    BindToggle(m_screen, kMusicToggle, ToggleHandler(this, &ExtrasScreen::OnMusicToggled));
    BindToggle(m_screen, kVoiceToggle, ToggleHandler(this, &ExtrasScreen::OnVoiceToggled));
    BindButton(m_screen, "backgroundControl.animation_wrapper.follow.twitter",
               ButtonHandler(this, &ExtrasScreen::OnFollowOnTwitter));
    BindButton(m_screen, "backgroundControl.animation_wrapper.follow.facebook",
               ButtonHandler(this, &ExtrasScreen::OnFollowOnFacebook));
    BindToggle(m_screen, kSwitch, ToggleHandler(this, &ExtrasScreen::OnSwitchNetwork));
    // The toggles take their first state from the options held in gameWork, so the page opens
    // showing the settings in force.
    SetToggle(m_screen, kSoundToggle, gameWork.soundOn);
    SetToggle(m_screen, kMusicToggle, gameWork.musicOn);
    SetToggle(m_screen, kVoiceToggle, gameWork.voOn);
    // Network 2 sets the switch and hides the "openfeint" panel; any other number clears it and
    // hides "gamecenter". This has to match OnSwitchNetwork, where true stands for 2.
    const bool second = GetMenuNetwork() == 2;
    SetToggle(m_screen, kSwitch, second);
    if (m_screen != nullptr)
    {
        const char* hidden = second ? "backgroundControl.openfeint" : "backgroundControl.gamecenter";
        if (Vellum::Component* panel = m_screen->GetComponent(Vellum::AsciiString(hidden)))
        {
            panel->SetEnabled(false);
        }
    }
}

// Leaving takes two steps: this records the destination and starts "animate_out", and Update makes
// the change of screen once m_animationDone is set. A refused call leaves handled and the recorded
// destination as they were, so the first cut decides.
bool ExtrasScreen::Leave(int next, bool& handled)
{
    if (m_leaving)
    {
        return false;
    }
    // Nothing in this class clears the flag again, so one page object leaves at most once.
    m_leaving = true;
    m_nextScreen = next;
    PlayScreenAnimation(Vellum::AsciiString(kScreenName), Vellum::AsciiString("animate_out"), true, true);
    handled = true;
    return true;
}

void ExtrasScreen::OnBack(Vellum::Component* fruit, const Vellum::AsciiString& name, bool& handled)
{
    (void)fruit;
    (void)name;
    // The sound depends on Leave's result, so a second cut during the way out stays silent.
    if (Leave(kNextMainMenu, handled))
    {
        PlayMenuEffect("menu-bomb");
    }
}

void ExtrasScreen::OnAbout(Vellum::Component* fruit, const Vellum::AsciiString& name, bool& handled)
{
    (void)fruit;
    (void)name;
    Leave(kNextAbout, handled);
}

// Unlike back and about, this does not call Leave: the extras page stays up, and a further cut
// opens the page again.
void ExtrasScreen::OnPromoPage(Vellum::Component* fruit, const Vellum::AsciiString& name, bool& handled)
{
    (void)fruit;
    (void)name;
    OpenMenuPage(kPromoPageVariable);
    AddMenuStat("movie_site", false);
    handled = true;
}

// Both network fruit are bound to this handler. It ignores the name it is given, so either one
// opens the same page and adds to the same statistic.
void ExtrasScreen::OnMoreGames(Vellum::Component* fruit, const Vellum::AsciiString& name, bool& handled)
{
    (void)fruit;
    (void)name;
    OpenMenuPage(kMoreGamesPageVariable);
    AddMenuStat("visit_moregames_total", true);
    handled = true;
}

void ExtrasScreen::OnSoundToggled(bool& on)
{
    SetSoundOption(on);
}

void ExtrasScreen::OnMusicToggled(bool& on)
{
    SetMusicOption(on);
}

void ExtrasScreen::OnVoiceToggled(bool& on)
{
    SetVoiceOption(on);
}

void ExtrasScreen::OnFollowOnTwitter(Vellum::Component* button, bool& handled)
{
    (void)button;
    // The application's address is not a web address, so OpenURL refuses it and the web page opens.
    const Vellum::AsciiString app = GetMenuPage(kTwitterAppVariable);
    // An empty address goes straight to the web page, since the short circuit skips OpenURL.
    if (app.IsEmpty() || !Vellum::OpenURL(app.c_str()))
    {
        OpenMenuPage(kTwitterPageVariable);
    }
    handled = true;
}

void ExtrasScreen::OnFollowOnFacebook(Vellum::Component* button, bool& handled)
{
    (void)button;
    OpenMenuPage(kFacebookPageVariable);
    handled = true;
}

// The value arrives already changed by the press. Refusing therefore means flipping it back: a
// press from false to true comes in as true, is returned as false, and the stored network is left
// alone.
void ExtrasScreen::OnSwitchNetwork(bool& value)
{
    Vellum::Component* first = FromRoot("extras.backgroundControl.openfeint");
    Vellum::Component* second = FromRoot("extras.backgroundControl.gamecenter");
    const Vellum::AsciiString out("animate_out");
    // Both panels are checked, because a quick second press would otherwise bring in the panel
    // that is still playing its way out.
    if ((first != nullptr && first->IsAnimationPlaying(out, true)) ||
        (second != nullptr && second->IsAnimationPlaying(out, true)))
    {
        value = !value;
        return;
    }
    if (value)
    {
        if (first != nullptr)
        {
            first->PlayAnimation(out, true);
        }
        BringPanelIn(second);
    }
    else
    {
        BringPanelIn(first);
        if (second != nullptr)
        {
            second->PlayAnimation(out, true);
        }
    }
    // Stored after the refusal check, so a refused press cannot make the stored number disagree
    // with the switch. Build reads the number back on the next visit.
    SetMenuNetwork(value ? 2 : 1);
}

void ExtrasScreen::Update(float dt)
{
    HUDControlScreen::Update(dt);
    // Update does nothing more until an animation has ended. Clearing the flag first makes one
    // ending lead to one change of screen, not one per frame.
    if (!m_animationDone)
    {
        return;
    }
    m_animationDone = false;
    if (m_nextScreen == kNextAbout)
    {
        // The HUD takes over the new page through AddControl. Without a HUD nobody would own it,
        // so it is deleted on the spot.
        AboutScreen* about = new AboutScreen();
        about->Init();
        if (gameWork.hud != nullptr)
        {
            gameWork.hud->AddControl(about, true);
        }
        else
        {
            delete about;
        }
    }
    else if (gameWork.mainScreen != nullptr)
    {
        // Reached for any destination other than about, which includes the default, the main menu.
        gameWork.mainScreen->SetState(MainScreen::kStateRebuild);
    }
}
} // namespace Pulpstrike
