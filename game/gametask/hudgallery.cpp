// The HUD gallery: its screen, the fruit actions, the counting score and the countdown.
#include "game/gametask/hudgallery.h"

#include "engine/debug/debugreport.h"
#include "game/components/componentgametimer.h"
#include "game/components/componentscore.h"
#include "game/controls/leaderboarditem.h"
#include "game/controls/leaderboardlist.h"
#include "game/controls/menubutton.h"
#include "game/controls/scrollingmenu.h"
#include "game/controls/scrollingmenuitem.h"
#include "game/core/gamework.h"
#include "game/core/screencache.h"
#include "game/hud/checkbox.h"
#include "game/hud/combobox.h"
#include "game/hud/hud.h"
#include "game/hud/listbox.h"
#include "game/hud/radiobutton.h"
#include "game/hud/slidercontrol.h"
#include "game/hud/verticalscroller.h"
#include "game/screens/componentfruit.h"

#include <cstring>
#include <iterator>

namespace Pulpstrike
{
namespace
{
bool s_requested = false;
const char* const kFruitPaths[] = {"fruits.apple", "fruits.banana", "fruits.back"};
const char* const kMenuLabels[] = {"One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight"};
const char* const kRadioLabels[] = {"Easy", "Hard"};
struct Row
{
    const char* name;
    int score;
};
const Row kRows[] = {{"Mango Max", 9120}, {"Kiwi Kid", 8450}, {"Plum", 7300}, {"Lime Lu", 6610},
                     {"Fig", 5025},       {"Pear Pat", 4480}, {"Cherry", 3120}, {"Date Dee", 980}};

// The lists rest with an item's top edge on their zero line, the middle of their view, and spring back when
// their end comes above the view's lower edge; a blank item of half a view at the end lets the last row
// reach the bottom of the view instead of stopping half a view below it.
void AddTailSpacer(ScrollingMenu* menu)
{
    auto* spacer = new ScrollingMenuItem(menu->GetHeight() / 2.0f, menu->GetWidth(), nullptr,
                                         ScrollingMenuItem::Callback());
    menu->AddItem(spacer);
}

// Presses are picked up and held over the view only, not over the whole column the view stands in.
void KeepTouchesToView(ScrollingMenu* menu)
{
    const float half = menu->GetHeight() / 2.0f;
    menu->m_pickupRect.top = half;
    menu->m_pickupRect.bottom = -half;
    menu->m_holdRect.top = half * 1.25f;
    menu->m_holdRect.bottom = -half * 1.25f;
}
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
        new SliderControl(Vector3(-10.0f, -40.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f), "Volume", 0, 10, 1, 5);
    m_slider->SetLayerMask(128);
    m_slider->m_onChanged = Vellum::Delegate0<void>(this, &HudGallery::OnSliderChanged);
    // More strings than the drop-down's rows, so the drop-down has its scroller.
    m_comboItems = {"apple", "banana", "kiwi", "lemon", "melon"};
    m_combo = new ComboBox(Vector3(10.0f, -75.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f), &m_comboItems, 0,
                           "Fruit", 3, 14, 100, 16);
    m_comboShown = m_combo->GetSelected();
    // A plain menu button (no fruit): a paint-stroke plate with its label, between the lists and the slider.
    m_button = new MenuButton("menus/paintStroke.tex", Vector3(0.0f, -5.0f, 0.0f), MenuButton::Action(), -1,
                              Vector3(130.0f, 32.0f, 1.0f), MenuButton::Action(this, &HudGallery::OnButtonTapped));
    m_button->m_labelOffset = Vector3(0.0f, 0.0f, 0.0f);
    m_button->SetLabel("Play", Colour(255, 255, 255, 255), Colour(96, 52, 20, 255), 16.0f);
    AddLists();
    HUDControl* widgets[] = {m_menu,   m_leaderboard, m_button, m_checkBox, m_radios[0],
                             m_radios[1], m_slider,   m_combo,  m_listBox};
    for (HUDControl* widget : widgets)
    {
        widget->m_notOwned = true;
        widget->Init();
        if (gameWork.hud != nullptr)
        {
            gameWork.hud->AddControl(widget, false);
        }
    }
    // Both lists start with their view full: two items above the zero line (Init put the scroll at 0).
    m_menu->m_scroll.y = -60.0f;
    m_leaderboard->m_scroll.y = -50.0f;
}

void HudGallery::AddLists()
{
    // Top right: eight items of 30 in a view of 120, resting with "One" at the top of the view.
    m_menu = new ScrollingMenu();
    m_menu->m_position = Vector3(175.0f, 55.0f, 0.0f);
    m_menu->SetWidth(90.0f);
    m_menu->SetHeight(120.0f);
    m_menu->SetFlingHeight(120.0f);
    for (const char* label : kMenuLabels)
    {
        m_menu->AddItem(new ScrollingMenuItem(30.0f, 90.0f, label,
                                              ScrollingMenuItem::Callback(this, &HudGallery::OnMenuItem)));
    }
    // Top middle: eight fixed rows of 25 in a view of 100 (no board is asked for), four shown at a time.
    m_leaderboard = new LeaderboardList();
    m_leaderboard->m_position = Vector3(0.0f, 65.0f, 0.0f);
    m_leaderboard->SetWidth(180.0f);
    m_leaderboard->SetHeight(100.0f);
    m_leaderboard->SetFlingHeight(100.0f);
    int rank = 1;
    for (const Row& row : kRows)
    {
        m_leaderboard->AddItem(new LeaderboardItem(row.name, rank++, row.score));
    }
    for (ScrollingMenu* menu : {static_cast<ScrollingMenu*>(m_menu), static_cast<ScrollingMenu*>(m_leaderboard)})
    {
        AddTailSpacer(menu);
        KeepTouchesToView(menu);
    }
    // Right, under the menu: five rows of 16 over eight strings, so its scroller (as tall as the rows) has both
    // arrows and a thumb. Drawn in the pass of mask 128, as the combo box's drop-down.
    m_listItems = {"apple", "banana", "cherry", "grape", "kiwi", "lemon", "mango", "peach"};
    m_listBox = new ListBox(Vector3(180.0f, -38.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f), &m_listItems, 0, 5, 12, 70, 16);
    m_listBox->SetLayerMasks(128);
    m_listBox->m_onSelect = Vellum::Delegate0<void>(this, &HudGallery::OnListSelected);
}

void HudGallery::LogSettledLists()
{
    // Each list at rest is shown by its first item wholly in the view (the zero line is the view's middle).
    if (m_menu != nullptr && m_menu->IsSettled())
    {
        const int shown = m_menu->GetItemClosestToZeroIndex() - 2;
        if (shown != m_menuShown && shown >= 0 && shown < int(std::size(kMenuLabels)))
        {
            m_menuShown = shown;
            DEBUG_LOG("HudGallery> menu shows %s first", kMenuLabels[shown]);
        }
    }
    if (m_leaderboard != nullptr && m_leaderboard->IsSettled())
    {
        const int shown = m_leaderboard->GetItemClosestToZeroIndex() - 2;
        if (shown != m_leaderboardShown && shown >= 0 && shown < int(std::size(kRows)))
        {
            m_leaderboardShown = shown;
            DEBUG_LOG("HudGallery> leaderboard shows row %d first", shown + 1);
        }
    }
    if (m_listBox != nullptr && m_listBox->GetFirstRow() != m_listFirstShown)
    {
        m_listFirstShown = m_listBox->GetFirstRow();
        DEBUG_LOG("HudGallery> list box shows row %d first", m_listFirstShown + 1);
    }
}

void HudGallery::LogGoneFruit()
{
    for (int i = 0; i < kFruitCount; ++i)
    {
        if (m_fruits[i] == nullptr)
        {
            continue;
        }
        const bool held = m_fruits[i]->GetFruit() != nullptr || m_fruits[i]->GetBomb() != nullptr;
        if (m_fruitHeld[i] && !held)
        {
            DEBUG_LOG("HudGallery> fruit %s gone", m_fruits[i]->GetId().c_str());
        }
        m_fruitHeld[i] = held;
    }
}

void HudGallery::RemoveWidgets()
{
    HUDControl* widgets[] = {m_listBox, m_combo,       m_slider, m_radios[0], m_radios[1],
                             m_checkBox, m_button,     m_leaderboard, m_menu};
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
    m_leaderboard = nullptr;
    m_button = nullptr;
    m_listBox = nullptr;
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

void HudGallery::OnButtonTapped()
{
    DEBUG_LOG("HudGallery> button Play tapped");
}

void HudGallery::OnListSelected()
{
    const int selected = m_listBox != nullptr ? m_listBox->GetSelected() : -1;
    DEBUG_LOG("HudGallery> list box %s",
              selected >= 0 && size_t(selected) < m_listItems.size() ? m_listItems[size_t(selected)].c_str() : "none");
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
    static_assert(std::size(kFruitPaths) == kFruitCount);
    for (int i = 0; i < kFruitCount; ++i)
    {
        if (auto* fruit = m_screen->GetComponent<ComponentFruit>(Vellum::AsciiString(kFruitPaths[i])))
        {
            fruit->GetSliceEvent().GetListeners().Clear();
            fruit->GetSliceEvent().Add(ComponentFruit::SliceEvent::Listener(&HudGallery::OnFruitAction));
            m_fruits[i] = fruit;
            m_fruitHeld[i] = fruit->GetFruit() != nullptr || fruit->GetBomb() != nullptr;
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
    LogSettledLists();
    LogGoneFruit();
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
