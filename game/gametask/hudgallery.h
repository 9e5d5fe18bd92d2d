// The HUD gallery ("-hudgallery" on the command line): instead of the title, the game shows the screen
// "hudgallery" with its own components working as in the menus and the challenges. Each slice of a menu
// fruit is logged once as its action; the score counts up to a set total; the countdown runs from 30 s;
// the leaderboard asks for its board and shows its error when no answer comes. Beside the screen the HUD's
// own widgets are put in: a scrolling menu, a check box, two radio buttons, a slider and a combo box, each
// logging what the player does with it. A HUD control owned by the HUD. Main thread only.
#pragma once

#include "engine/types/asciistring.h"
#include "game/hud/hudcontrol.h"

#include <string>
#include <vector>

namespace Vellum
{
class Component;
}

namespace Pulpstrike
{
class CheckBox;
class ComboBox;
class ComponentFruit;
class ComponentGameTimer;
class LeaderboardList;
class ListBox;
class MenuButton;
class RadioButton;
class ScrollingMenu;
class ScrollingMenuItem;
class SliderControl;

class HudGallery : public HUDControl
{
public:
    static constexpr const char* kScreenName = "hudgallery";
    static constexpr const char* kOption = "-hudgallery";
    static constexpr float kCountdownSeconds = 30.0f;
    // The score the counter counts up to, set a second after the gallery opens.
    static constexpr int kShownScore = 1234;

    // Whether the command line asks for the gallery (remembered for the game task's start).
    static void NoteCommandLine(int argc, char** argv);
    static bool IsRequested();

    HudGallery();
    ~HudGallery() override;

    void Init() override;
    void Update(float dt) override;
    bool Close() override { return false; }

    Vellum::Component* GetScreen() const { return m_screen; }
    ScrollingMenu* GetMenu() const { return m_menu; }
    LeaderboardList* GetLeaderboard() const { return m_leaderboard; }
    MenuButton* GetButton() const { return m_button; }
    ListBox* GetListBox() const { return m_listBox; }

private:
    static void OnFruitAction(Vellum::Component* fruit, const Vellum::AsciiString& id, bool& handled);
    // The HUD widgets beside the screen, with their pictures; taken out and deleted with the gallery.
    void AddWidgets();
    void RemoveWidgets();
    void AddLists();
    void OnMenuItem(ScrollingMenuItem* item);
    void OnButtonTapped();
    void OnToggled();
    void OnSliderChanged();
    void OnListSelected();
    // The lists' and the list box's changes that have no callback: logged when they come to rest.
    void LogSettledLists();
    // A menu fruit that lets go of its cut fruit or bomb (which then falls away) is logged once as gone.
    void LogGoneFruit();

    ScrollingMenu* m_menu = nullptr; // owned, as are the widgets below
    CheckBox* m_checkBox = nullptr;
    RadioButton* m_radios[2] = {};
    SliderControl* m_slider = nullptr;
    ComboBox* m_combo = nullptr;
    LeaderboardList* m_leaderboard = nullptr;
    MenuButton* m_button = nullptr;
    ListBox* m_listBox = nullptr;
    std::vector<std::string> m_comboItems;
    std::vector<std::string> m_listItems;
    int m_comboShown = -1;
    int m_radioShown = -1;
    int m_menuShown = -1;
    int m_leaderboardShown = -1;
    int m_listFirstShown = 0;

    Vellum::Component* m_screen = nullptr; // the UI manager's
    ComponentGameTimer* m_timer = nullptr; // in m_screen
    static constexpr int kFruitCount = 3;
    ComponentFruit* m_fruits[kFruitCount] = {}; // in m_screen
    bool m_fruitHeld[kFruitCount] = {};
    float m_time = 0.0f;
};
} // namespace Pulpstrike
