// The HUD gallery: its screen, the fruit actions, the counting score and the countdown.
#include "game/gametask/hudgallery.h"

#include "engine/debug/debugreport.h"
#include "game/components/componentfruit.h"
#include "game/components/componentgametimer.h"
#include "game/components/componentscore.h"
#include "game/gamework.h"
#include "game/screencache.h"

#include <cstring>

namespace Pulpstrike
{
namespace
{
bool s_requested = false;
const char* const kFruitPaths[] = {"fruits.apple", "fruits.banana", "fruits.back"};
} // namespace

void HudGallery::NoteCommandLine(int argc, char** argv)
{
    for (int i = 1; i < argc && argv != nullptr; ++i)
    {
        if (argv[i] != nullptr && std::strcmp(argv[i], kOption) == 0)
        {
            s_requested = true;
        }
    }
}

bool HudGallery::IsRequested()
{
    return s_requested;
}

void HudGallery::OnFruitAction(Vellum::Component* fruit, const Vellum::AsciiString& id, bool& handled)
{
    (void)fruit;
    handled = true;
    DEBUG_LOG("HudGallery> fruit action %s", id.c_str());
}

void HudGallery::Init()
{
    if (gameWork.screenCache == nullptr)
    {
        return;
    }
    m_screen = gameWork.screenCache->AcquireScreen(kScreenName, true);
    if (m_screen == nullptr)
    {
        DEBUG_LOG("HudGallery> the screen %s could not be shown", kScreenName);
        return;
    }
    for (const char* path : kFruitPaths)
    {
        if (auto* fruit = m_screen->GetComponent<ComponentFruit>(Vellum::AsciiString(path)))
        {
            fruit->GetSliceEvent().GetListeners().Clear();
            fruit->GetSliceEvent().Add(ComponentFruit::SliceEvent::Listener(&HudGallery::OnFruitAction));
        }
    }
    if (auto* score = m_screen->GetComponent<ComponentScore>(Vellum::AsciiString("scoreHolder.score")))
    {
        gameWork.score = 0;
        score->ResetCount();
        score->SetPlaySounds(true);
    }
    m_timer = m_screen->GetComponent<ComponentGameTimer>(Vellum::AsciiString("Timer"));
    if (m_timer != nullptr)
    {
        m_timer->SetTotalTime(kCountdownSeconds);
        m_timer->SetTime(kCountdownSeconds);
        m_timer->PlayProgress();
    }
    DEBUG_LOG("HudGallery> showing %s", kScreenName);
}

void HudGallery::Update(float dt)
{
    if (m_screen == nullptr)
    {
        return;
    }
    const float before = m_time;
    m_time += dt;
    if (before < 1.0f && m_time >= 1.0f)
    {
        gameWork.score = kShownScore;
    }
    if (m_timer != nullptr)
    {
        const float left = kCountdownSeconds - m_time;
        m_timer->SetTime(left > 0.0f ? left : 0.0f);
    }
}
} // namespace Pulpstrike
