// The HUD gallery: its screen, the fruit actions, the counting score and the countdown.
#include "game/gametask/hudgallery.h"

#include "engine/debug/debugreport.h"
#include "game/components/componentfruit.h"
#include "game/components/componentgametimer.h"
#include "game/components/componentscore.h"
#include "game/gamework.h"
#include "game/hud/checkbox.h"
#include "game/hud/combobox.h"
#include "game/hud/hud.h"
#include "game/hud/listbox.h"
#include "game/hud/radiobutton.h"
#include "game/hud/scrollingmenu.h"
#include "game/hud/scrollingmenuitem.h"
#include "game/hud/slidercontrol.h"
#include "game/hud/verticalscroller.h"
#include "game/screencache.h"

#include <cstring>

namespace Pulpstrike
{
namespace
{
bool s_requested = false;
const char* const kFruitPaths[] = {"fruits.apple", "fruits.banana", "fruits.back"};
const char* const kMenuLabels[] = {"One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight"};
const char* const kRadioLabels[] = {"Easy", "Hard"};
} // namespace

HudGallery::HudGallery() = default;

HudGallery::~HudGallery()
{
    RemoveWidgets();
}

void HudGallery::AddWidgets()
{
    CheckBox::LoadTextures();
    RadioButton::LoadTextures();
    SliderControl::LoadTextures();
    ComboBox::LoadTextures();
    ListBox::LoadTextures();
    VerticalScroller::LoadTextures();

    // A column on the right that scrolls through eight items, 30 units each.
    m_menu = new ScrollingMenu();
    m_menu->m_position = Vector3(200.0f, -20.0f, 0.0f);
    m_menu->SetWidth(90.0f);
    m_menu->SetHeight(130.0f);
    m_menu->SetFlingHeight(130.0f);
    for (const char* label : kMenuLabels)
    {
        m_menu->AddItem(new ScrollingMenuItem(30.0f, 90.0f, label,
                                              ScrollingMenuItem::Callback(this, &HudGallery::OnMenuItem)));
    }
    // The option widgets on the left and in the middle; the slider's own layer is drawn by no pass.
    m_checkBox = new CheckBox(Vector3(-200.0f, -40.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f), "Sound");
    m_checkBox->m_onToggled = Vellum::Delegate0<void>(this, &HudGallery::OnToggled);
    for (int i = 0; i < 2; ++i)
    {
        m_radios[i] = new RadioButton(Vector3(-200.0f, -85.0f - 50.0f * float(i), 0.0f),
                                      Vector3(1.0f, 1.0f, 1.0f), kRadioLabels[i]);
        m_radios[i]->SetChecked(i == 0);
    }
    m_radios[0]->m_group = {m_radios[1]};
    m_radios[1]->m_group = {m_radios[0]};
    m_slider =
        new SliderControl(Vector3(20.0f, -40.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f), "Volume", 0, 10, 1, 5);
    m_slider->SetLayerMask(128);
    m_slider->m_onChanged = Vellum::Delegate0<void>(this, &HudGallery::OnSliderChanged);
    m_comboItems = {"apple", "banana", "kiwi"};
    m_combo = new ComboBox(Vector3(10.0f, -85.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f), &m_comboItems, 0,
                           "Fruit", 3, 14, 100, 20);
    m_comboShown = m_combo->GetSelected();
    HUDControl* widgets[] = {m_menu, m_checkBox, m_radios[0], m_radios[1], m_slider, m_combo};
    for (HUDControl* widget : widgets)
    {
        widget->m_notOwned = true;
        widget->Init();
        if (gameWork.hud != nullptr)
        {
            gameWork.hud->AddControl(widget, false);
        }
    }
}

void HudGallery::RemoveWidgets()
{
    HUDControl* widgets[] = {m_combo, m_slider, m_radios[0], m_radios[1], m_checkBox, m_menu};
    for (HUDControl* widget : widgets)
    {
        if (widget != nullptr && gameWork.hud != nullptr)
        {
            gameWork.hud->RemoveControl(widget);
        }
        delete widget;
    }
    m_combo = nullptr;
    m_slider = nullptr;
    m_radios[0] = m_radios[1] = nullptr;
    m_checkBox = nullptr;
    m_menu = nullptr;
    CheckBox::ReleaseTextures();
    RadioButton::ReleaseTextures();
    SliderControl::ReleaseTextures();
    ComboBox::UnloadTextures();
    ListBox::UnloadTextures();
    VerticalScroller::UnloadTextures();
}

void HudGallery::OnMenuItem(ScrollingMenuItem* item)
{
    DEBUG_LOG("HudGallery> menu item %s",
              item != nullptr && item->GetLabel() != nullptr ? item->GetLabel() : "");
}

void HudGallery::OnToggled()
{
    DEBUG_LOG("HudGallery> check box %s", m_checkBox != nullptr && m_checkBox->m_checked ? "on" : "off");
}

void HudGallery::OnSliderChanged()
{
    DEBUG_LOG("HudGallery> slider %d", m_slider != nullptr ? m_slider->m_value : 0);
}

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
    AddWidgets();
    DEBUG_LOG("HudGallery> showing %s", kScreenName);
}

void HudGallery::Update(float dt)
{
    if (m_screen == nullptr)
    {
        return;
    }
    // The radio buttons and the combo box have no callback of their own: their changes are logged here.
    for (int i = 0; i < 2; ++i)
    {
        if (m_radios[i] != nullptr && m_radios[i]->m_checked && m_radioShown != i)
        {
            m_radioShown = i;
            DEBUG_LOG("HudGallery> radio %s", kRadioLabels[i]);
        }
    }
    if (m_combo != nullptr && m_combo->GetSelected() != m_comboShown)
    {
        m_comboShown = m_combo->GetSelected();
        DEBUG_LOG("HudGallery> combo %s", m_comboItems[size_t(m_comboShown)].c_str());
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
