// The developer menu: its construction, opening and closing, the challenge page and the button actions.
#include "game/debug/developermenu.h"

#include "engine/containers/colour.h"
#include "engine/font/fancybakedstring.h"
#include "engine/texture/texturemanager.h"
#include "game/core/gamehelpers.h"
#include "game/debug/developermenu_internal.h"
#include "game/debug/developermenubutton.h"
#include "game/debug/developermenutargets.h"
#include "game/sound/gamesound.h"

namespace Pulpstrike
{
namespace
{
// The main page, top to bottom. The long labels put the ">" far to the right.
struct MainButton
{
    const char* label;
    int actionId;
};
// The order here is the order on screen, as the constructor gives each entry the next row. The
// action ids are independent of it, so entries can be moved freely.
constexpr MainButton kMainPage[] = {
    {"FRAME STEP                                                  >", DeveloperMenu::kFrameStep},
    {"CHALLENGE SELECT                                                  >", DeveloperMenu::kChallengeSelect},
    {"PARTICLE EDITOR", DeveloperMenu::kParticleEditor},
    {"FORCE_RESULT", DeveloperMenu::kForceResult},
    {"UNLOCK STASH", DeveloperMenu::kUnlockStash},
    {"UI EDIT MODE", DeveloperMenu::kUiEditMode},
    {"CHANGE LANGUAGE", DeveloperMenu::kChangeLanguage},
    {"COLLISION", DeveloperMenu::kCollision},
    {"GIVE HEART", DeveloperMenu::kGiveHeart},
    {"GIVE BEAN", DeveloperMenu::kGiveBean},
    {"GIVE PINATA", DeveloperMenu::kGivePinata},
    {"INFINITE PINATA TIME", DeveloperMenu::kInfinitePinataTime},
};
constexpr const char* kDisableOverrideLabel = "DISABLE CHALLENGE OVERRIDE";
// The languages CHANGE LANGUAGE cycles: 0 to 5 (default English, UK English, French, Spanish, German,
// Italian).
constexpr int kLastCycledLanguage = 5;
constexpr const char* kTickSound = "Time-tick";
constexpr const char* kTockSound = "Time-tock";

const Colour kInfoColour(200, 200, 255, 255);
constexpr float kTextSize = 12.0f;

// The first row's anchor; each further row is one row lower.
Vector2 RowAnchor(int row)
{
    // On a screen of 480 by 320 units, row 0 is anchored at (-72, 104): 168 in from the left edge
    // and 56 below the top.
    return Vector2(168.0f - GetScreenWidth() / 2.0f,
                   GetScreenHeight() / 2.0f - 56.0f - DeveloperMenuButton::kRowHeight * float(row));
}
} // namespace

std::unique_ptr<Vellum::FancyBakedString> MakeDeveloperMenuText(const char* text, bool label)
{
    // Without the font there is no text object, and callers have to cope with null. The menu makes
    // its texts once, in its constructor, so the font must be set by then.
    if (gameWork.bronic == nullptr)
    {
        return nullptr;
    }
    const Colour colour = label ? Colour::White : kInfoColour;
    const float stroke = label ? 1.0f : 0.0f;
    return std::make_unique<Vellum::FancyBakedString>(
        gameWork.bronic, text, kTextSize, colour, 0, 0.0f, stroke, Colour::Black, 0.0f, Colour::Black, 0.0f,
        Colour::Black, Vellum::FancyBakedString::kSoftShadow, 0.0f, 0.0f, 0.0f, 0.0f, Colour::White, Colour::Black,
        nullptr, 0);
}

Vellum::SmartPtr<Vellum::Texture2D> LoadDeveloperMenuTexture(const char* name)
{
    return Vellum::Texture2D::Cast(Vellum::TextureManager::GetInstance().Load(name));
}

DeveloperMenu::DeveloperMenu()
    : m_blankTexture(LoadDeveloperMenuTexture(kBlankTextureFile)),
      m_backTexture(LoadDeveloperMenuTexture(kBackTextureFile)),
      m_exitTexture(LoadDeveloperMenuTexture(kExitTextureFile)), m_quitText(MakeDeveloperMenuText("Quit", false)),
      m_backText(MakeDeveloperMenuText("Back", false))
{
    for (std::unique_ptr<Vellum::FancyBakedString>& line : m_infoLines)
    {
        // Made empty up front, so that SetInfoLine only has to replace the text of an existing
        // line.
        line = MakeDeveloperMenuText("", false);
    }
    int row = 0;
    for (const MainButton& button : kMainPage)
    {
        m_pages[0].push_back(new DeveloperMenuButton(button.label, button.actionId, RowAnchor(row++), this));
    }
}

DeveloperMenu::~DeveloperMenu()
{
    // The open state is also announced outside this object, through SetDeveloperMenuOpen; a menu
    // destroyed while open would otherwise leave it set.
    if (m_open)
    {
        SetDeveloperMenuOpen(false);
    }
    DeletePage(0);
    DeletePage(1);
}

void DeveloperMenu::DeletePage(int page)
{
    for (DeveloperMenuButton* button : m_pages[page])
    {
        // The page owns its buttons through plain pointers, so clearing the vector alone would
        // leak them.
        delete button;
    }
    m_pages[page].clear();
}

void DeveloperMenu::Open()
{
    m_open = true;
    SetDeveloperMenuOpen(true);
    m_exitPressed = false;
    m_backPressed = false;
    m_uiEditMode = false;
    // A touch tracked before the menu was closed must not go on scrolling it now.
    ResetDrag();
    RebuildChallengePage();
}

void DeveloperMenu::Close()
{
    m_open = false;
    SetDeveloperMenuOpen(false);
    m_exitPressed = false;
    m_backPressed = false;
}

void DeveloperMenu::ResetDrag()
{
    m_dragging = false;
    m_trackedTouch = -1;
    m_lastTouch = Vector2(0.0f, 0.0f);
    m_velocity = 0.0f;
    m_stillFrames = 0;
}

void DeveloperMenu::TakeFrameStep(bool& run)
{
    if (m_open)
    {
        // Clearing the request makes one press of FRAME STEP worth one call that sets run to true;
        // in the other calls while open, run becomes false and the game stays held.
        run = m_frameStepRequest;
        m_frameStepRequest = false;
    }
}

void DeveloperMenu::SetInfoLine(int line, const char* text)
{
    // The line itself is null when the font was not there at construction.
    if (line >= 0 && line < kInfoLineCount && m_infoLines[line])
    {
        m_infoLines[line]->SetText(text);
    }
}

// The challenge page, and the info lines naming the tier and the challenge in play.
void DeveloperMenu::RebuildChallengePage()
{
    DeletePage(1);
    // Entry 0 is the null "no override" choice, present even without a tier. An entry's index is
    // also its button's action id, so a tier of three challenges gives ids 0 to 3, and id 2 stands
    // for tier.challenges[1].
    m_challengeNames.assign(1, nullptr);
    DeveloperChallengeTier tier;
    if (GetDeveloperChallengeTier(tier))
    {
        m_challengeNames.insert(m_challengeNames.end(), tier.challenges.begin(), tier.challenges.end());
        // Both info lines are set together, and only with a challenge in play; otherwise they keep
        // their text.
        if (tier.challengeInPlay != nullptr)
        {
            SetInfoLine(0, tier.tierName);
            SetInfoLine(1, tier.challengeInPlay);
        }
    }
    for (size_t i = 0; i < m_challengeNames.size(); ++i)
    {
        const char* label = m_challengeNames[i] != nullptr ? m_challengeNames[i] : kDisableOverrideLabel;
        m_pages[1].push_back(new DeveloperMenuButton(label, int(i), RowAnchor(int(i)), this));
    }
}

void DeveloperMenu::OnButtonPressed(int actionId)
{
    if (!m_open)
    {
        return;
    }
    // The two pages number their buttons separately: 3 is kForceResult on the main page but the
    // fourth entry on the challenge page. The page therefore has to be tested before the id is
    // used.
    if (m_page != 0)
    {
        DeveloperChallengeTier tier;
        // The tier is fetched only to confirm that there still is one; without it no override is
        // set, though the sound still plays.
        if (actionId >= 0 && size_t(actionId) < m_challengeNames.size() && GetDeveloperChallengeTier(tier))
        {
            SetDeveloperChallengeOverride(m_challengeNames[size_t(actionId)]);
        }
        PlaySound(kTockSound);
        return;
    }
    RunAction(actionId);
}

void DeveloperMenu::RunAction(int actionId)
{
    // Cases that break go on to the sound below the switch; those that return stay silent.
    switch (actionId)
    {
    case kChallengeSelect:
        m_page = 1;
        // Saved before it is zeroed, so that the main page's scroll position can be restored. The
        // challenge page starts at its top, without the fling or drag left over from this one.
        m_savedScroll = m_scroll;
        m_scroll = 0.0f;
        ResetDrag();
        return;
    case kUiEditMode:
        m_uiEditMode = true;
        return;
    case kChangeLanguage:
        // The cycle runs 0 to 5 and wraps: from 4 to 5, then from 5 to 0. The new language is
        // stored first, because the reload call takes no argument naming it.
        gameWork.language = gameWork.language + 1 > kLastCycledLanguage ? 0 : Vellum::u8(gameWork.language + 1);
        ReloadStringTablesForLanguage();
        return;
    case kForceResult:
        // Steps through 0, 1, 2 and back to 0.
        gameWork.developerResult = (gameWork.developerResult + 1) % 3;
        return;
    case kUnlockStash:
        gameWork.stashUnlocked = !gameWork.stashUnlocked;
        return;
    case kParticleEditor:
        return;
    case kGiveHeart:
        GiveDeveloperHeart();
        break;
    case kGiveBean:
        SpawnDeveloperFruit("bean");
        break;
    case kGivePinata:
        SpawnDeveloperFruit("super_pomegranate");
        break;
    case kInfinitePinataTime:
        gameWork.infinitePinataTime = !gameWork.infinitePinataTime;
        break;
    case kCollision:
        gameWork.drawCollision = !gameWork.drawCollision;
        break;
    case kFrameStep:
        // The frame is not run here; the request waits until TakeFrameStep collects it.
        m_frameStepRequest = true;
        break;
    default:
        return;
    }
    PlaySound(kTockSound);
}

void DeveloperMenu::PlaySound(const char* name) const
{
    if (gameWork.gameSound != nullptr)
    {
        gameWork.gameSound->PlaySFX(name, 1.0f, 1.0f, SoundFinishedCallback(&IgnoreSoundFinished), 1.0f);
    }
}

void ToggleDeveloperMenu()
{
    DeveloperMenu* menu = gameWork.developerMenu;
    if (menu == nullptr)
    {
        return;
    }
    if (menu->IsOpen())
    {
        menu->Close();
    }
    else
    {
        menu->Open();
    }
}

bool DeveloperMenuTakesBack()
{
    DeveloperMenu* menu = gameWork.developerMenu;
    if (menu == nullptr || !menu->IsOpen())
    {
        // False leaves the back key to the caller. With the menu open the key counts as used,
        // whatever GoBack does with it.
        return false;
    }
    menu->GoBack();
    return true;
}
} // namespace Pulpstrike
