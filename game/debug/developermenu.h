// The developer menu: an overlay developers open during play ("ShowDebug", or touches held in both top
// corners at once). A scrollable column of text buttons switches debug aids (forced challenge results,
// collision drawing, an unlocked shop, endless super-fruit time), gives items, changes the language, picks a
// challenge on a second page, steps the held game one frame at a time and hides itself for UI work. While it
// is open the game task holds the game, the blade ignores the pointer and pausing is refused.
//
// The game task makes one at bring-up (gameWork.developerMenu), updates it every frame, open or not, lets
// TakeFrameStep decide whether the game runs, and draws it last while it is open.
#pragma once

#include "engine/containers/vector2.h"
#include "engine/texture/texture2d.h"
#include "engine/types/basictypes.h"
#include "engine/types/referencecounter.h"

#include <memory>
#include <vector>

namespace Vellum
{
class FancyBakedString;
}

namespace Pulpstrike
{
class DeveloperMenuButton;

// Positions are play-field units: origin at the screen centre, y up, the screen GetScreenWidth() (W) by
// GetScreenHeight() (H) units. Touches come from gameWork.touches. Main thread only.
class DeveloperMenu
{
public:
    static constexpr const char* kBlankTextureFile = "textures/Debug/blank.tex";
    static constexpr const char* kBackTextureFile = "textures/Debug/DeveloperButtonBack.tex";
    static constexpr const char* kExitTextureFile = "textures/Debug/DeveloperButtonExit.tex";
    static constexpr const char* kBarTextureFile = "textures/Debug/developerbar.tex";
    // Text alignments (BakedStringTTF flags): labels from their left baseline, the info lines right and top,
    // the controls' texts centred.
    static constexpr int kAlignLabel = 1;
    static constexpr int kAlignInfo = 6;
    static constexpr int kAlignCentred = 15;
    static constexpr int kInfoLineCount = 10;
    // The rows shown at once; a page of more scrolls by whole rows.
    static constexpr int kVisibleRows = 7;

    // The main page's action ids.
    enum Action
    {
        kChallengeSelect = 0,
        kUiEditMode = 1,
        kChangeLanguage = 2,
        kForceResult = 3,
        kGiveHeart = 4,
        kGiveBean = 5,
        kGivePinata = 6,
        kInfinitePinataTime = 7,
        kCollision = 8,
        kParticleEditor = 9,
        kUnlockStash = 10,
        kFrameStep = 14,
    };

    // Loads the three textures (a missing one is reported by the texture manager and its control is left
    // out), makes the texts and the main page's twelve buttons. Starts closed on page 0, scrolled to the top.
    DeveloperMenu();
    ~DeveloperMenu();
    DeveloperMenu(const DeveloperMenu&) = delete;
    DeveloperMenu& operator=(const DeveloperMenu&) = delete;

    bool IsOpen() const { return m_open; }
    // Shows the menu: the pressed flags, the drag and UI edit mode cleared, the challenge page rebuilt from
    // the current challenge tier and the info lines set. The page and the scroll stay as they were.
    void Open();
    void Close();
    // The back key: out of UI edit mode, else from a page back to the main page, else closes the menu.
    void GoBack();
    // Once per frame, open or not: scrolling, the open gesture, the buttons' press tests and labels, then
    // the exit and back controls, which act when the last touch is lifted off them.
    void Update();
    // Draws the menu over everything (the game task calls it only while the menu is open).
    void Draw();
    // While open, run becomes the FRAME STEP request, which is taken; while closed run is left alone.
    void TakeFrameStep(bool& run);
    bool IsDragging() const { return m_dragging; }
    // A button's action, called by the button when a touch is lifted off it; only while open. On the
    // challenge page actionId is the entry's index.
    void OnButtonPressed(int actionId);

    // Inspection (tests, the game task).
    int GetPage() const { return m_page; }
    float GetScroll() const { return m_scroll; }
    float GetVelocity() const { return m_velocity; }
    bool IsUiEditMode() const { return m_uiEditMode; }
    bool IsExitPressed() const { return m_exitPressed; }
    bool IsBackPressed() const { return m_backPressed; }
    const std::vector<DeveloperMenuButton*>& GetButtons(int page) const { return m_pages[page]; }
    // The bottom of the scroll range is 0; this is its top: 36 units per row beyond the seventh.
    float GetMaxScroll() const;
    // Sets the text of info line (0 to 9); nothing for another index.
    void SetInfoLine(int line, const char* text);

private:
    void UpdateScroll();
    // Coasting after a drag: the fling decays, then the page settles onto a row.
    void Coast(bool touching);
    bool IsOpenGesture() const;
    void UpdateLabels();
    void UpdateControls();
    void ResetDrag();
    void RebuildChallengePage();
    void DeletePage(int page);
    void RunAction(int actionId);
    void PlaySound(const char* name) const;
    bool InExitBox(const Vector2& point) const;
    bool InBackBox(const Vector2& point) const;
    // A control's texture at its centre, grey and 0.9 times its size while pressed, with its text on it.
    void DrawControl(const Vellum::SmartPtr<Vellum::Texture2D>& texture, bool pressed, bool inCorner,
                     Vellum::FancyBakedString* text) const;

    bool m_open = false;
    Vellum::u8 m_page = 0;
    bool m_frameStepRequest = false;
    bool m_exitPressed = false;
    bool m_backPressed = false;
    bool m_dragging = false;
    int m_trackedTouch = -1;
    Vector2 m_lastTouch{0.0f, 0.0f}; // (0, 0): none
    float m_scroll = 0.0f;           // 0 at the top, growing as the page moves up
    float m_savedScroll = 0.0f;      // the main page's, while the challenge page shows
    float m_velocity = 0.0f;         // units per update
    int m_stillFrames = 0;
    bool m_uiEditMode = false;
    Vellum::SmartPtr<Vellum::Texture2D> m_blankTexture;
    Vellum::SmartPtr<Vellum::Texture2D> m_backTexture;
    Vellum::SmartPtr<Vellum::Texture2D> m_exitTexture;
    std::vector<DeveloperMenuButton*> m_pages[2]; // owned
    std::vector<const char*> m_challengeNames;    // page 1's entries: null (no override), then by name
    std::unique_ptr<Vellum::FancyBakedString> m_quitText;
    std::unique_ptr<Vellum::FancyBakedString> m_backText;
    std::unique_ptr<Vellum::FancyBakedString> m_infoLines[kInfoLineCount];
};

// "ShowDebug": closes the game's developer menu when it is open, else opens it; nothing without one.
void ToggleDeveloperMenu();
// The back key while the developer menu is open: its GoBack. False (nothing done) while it is closed.
bool DeveloperMenuTakesBack();
} // namespace Pulpstrike
