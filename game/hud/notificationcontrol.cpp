// The notification banner's texts, slide, confetti and drawing, and the texts prepared ahead of it.
#include "game/hud/notificationcontrol.h"

#include "engine/debug/debugreport.h"
#include "engine/font/bakedstringbox.h"
#include "engine/math/random.h"
#include "engine/types/stringhash.h"
#include "game/core/achievementinfo.h"
#include "game/core/gamehelpers.h"
#include "game/core/gamework.h"
#include "game/sound/gamesound.h"
#include "game/utils/emitterinstance.h"
#include "game/utils/particlemanager.h"
#include "game/utils/stringhelpers.h"
#include "game/utils/stringtables.h"

#include <cmath>
#include <cstring>
#include <map>

namespace Pulpstrike
{
// Both pictures are shared by all banners and set through SetClassTextures; Draw leaves out one
// that is null.
Vellum::SmartPtr<Vellum::Texture> NotificationControl::s_panelTexture;
Vellum::SmartPtr<Vellum::Texture> NotificationControl::s_circleTexture;

namespace
{
// The text and points offsets count from the anchor: the lines sit at x -95 + 105 = 10 and the
// points at -95 + 181 = 86.
constexpr float kAnchorX = -95.0f;
constexpr float kTextX = 105.0f;
constexpr float kPointsX = 181.0f;
const Colour kGold(251, 226, 133, 255);
const Colour kWhite(255, 255, 255, 255);
const Colour kBlack(0, 0, 0, 255);

struct PreparedText
{
    std::string title;
    std::string points;
};

// The map is made at the first call, so it is ready however early a text is prepared.
std::map<Vellum::u32, PreparedText>& PreparedTexts()
{
    static std::map<Vellum::u32, PreparedText> s_texts;
    return s_texts;
}

// Takes the array by reference so that sizeof gives its full size. A longer text is cut; strncpy
// writes no end mark in that case, so the last byte is set by hand. Null becomes an empty text.
void CopyText(char (&out)[NotificationControl::kTextSize], const char* text)
{
    std::strncpy(out, text != nullptr ? text : "", sizeof(out) - 1);
    out[sizeof(out) - 1] = '\0';
}

// The origin is the middle of the screen, so half the height is its top edge. With a height of 320
// the banner rests at 147 and hides at 208; the way between them is 61 at any height.
float RestY()
{
    return GetScreenHeight() / 2.0f - 13.0f;
}

float HiddenY()
{
    return GetScreenHeight() / 2.0f + 48.0f;
}

// The three line layouts of an unlock (the small and main lines and the points) and of a message.
std::unique_ptr<Vellum::BakedStringBox> MakeSmallLine()
{
    auto box = std::make_unique<Vellum::BakedStringBox>(gameWork.bronic, 12.0f, 137, 20, 13, 1, 3);
    box->SetColour(kWhite, false);
    box->SetStroke(1.0f, kBlack);
    return box;
}

std::unique_ptr<Vellum::BakedStringBox> MakeMainLine(bool message)
{
    auto box = message ? std::make_unique<Vellum::BakedStringBox>(gameWork.bronic, 14.0f, 137, 50, 15, 2, 3)
                       : std::make_unique<Vellum::BakedStringBox>(gameWork.bronic, 14.0f, 137, 20, 13, 1, 3);
    box->SetColour(kGold, false);
    box->SetStroke(1.0f, kBlack);
    return box;
}

std::unique_ptr<Vellum::BakedStringBox> MakePointsBox(const char* text)
{
    auto box = std::make_unique<Vellum::BakedStringBox>(gameWork.bronic, 14.0f, 40, 20, 15, 1, 3);
    box->SetText(text);
    box->SetColour(kWhite, false);
    return box;
}

// A missing box or text gives an empty string, so the text getters built on this do not return
// null.
const char* BoxText(const std::unique_ptr<Vellum::BakedStringBox>& box)
{
    return box != nullptr && box->GetText() != nullptr ? box->GetText() : "";
}

// SetUp has nothing to do when its effect ends and passes this as the callback.
bool NoSound(Vellum::VellumSound* sound)
{
    (void)sound;
    return true;
}
} // namespace

// m_name stays empty here, so Init logs the title instead.
NotificationControl::NotificationControl(const char* title, int points, Vellum::SmartPtr<Vellum::Texture> icon,
                                         int kind, const char* description)
{
    SetUp(title, points, icon, kind, description);
}

NotificationControl::NotificationControl(const AchievementInfo* achievement, Vellum::s32 points, int kind, int kind2,
                                         const char* name, Vellum::SmartPtr<Vellum::Texture> texture)
    : m_achievement(achievement), m_name(name != nullptr ? name : "")
{
    (void)kind2;
    // The display name comes first and the given name stands in when it is empty. Pointing into
    // either is enough, since SetUp copies the title.
    const char* title = achievement != nullptr && achievement->displayName[0] != '\0' ? achievement->displayName
                                                                                       : m_name.c_str();
    SetUp(title, points, texture, kind, achievement != nullptr ? achievement->description.c_str() : nullptr);
}

// Falls back from the display name to the id. A null achievement gives an empty title and a score
// of 0, which still counts as points and shows as "0".
NotificationControl::NotificationControl(const AchievementInfo* achievement, int positionIndex,
                                         Vellum::Texture* texture)
    : m_achievement(achievement),
      m_name(achievement == nullptr ? "" : achievement->displayName[0] != '\0' ? achievement->displayName
                                                                                 : achievement->id),
      m_positionIndex(positionIndex)
{
    SetUp(m_name.c_str(), achievement != nullptr ? int(achievement->score) : 0, Vellum::SmartPtr<Vellum::Texture>(texture),
          kKindAchievement, achievement != nullptr ? achievement->description.c_str() : nullptr);
}

NotificationControl::~NotificationControl()
{
    NotificationControl::Release();
}

// Shared by the constructors: copies the texts, plays the sound and builds the line boxes, so the
// sound starts when the banner is made and not at Init. The title is put in upper case before it
// goes into a box; the description keeps its case.
void NotificationControl::SetUp(const char* title, int points, Vellum::SmartPtr<Vellum::Texture> icon, int kind,
                                const char* description)
{
    m_kind = kind;
    m_texture = icon;
    m_notOwned = false;
    CopyText(m_title, title);
    m_time = 0.0f;
    m_points = points;
    m_layerMask = 512;
    if (gameWork.gameSound != nullptr)
    {
        gameWork.gameSound->PlayEffect("achievement", 1.0f, 1.0f, SoundFinishedCallback(&NoSound), 0.0f);
    }
    CopyText(m_description, description);
    // From here on an empty m_pointsText means a banner without points, and both the choice of
    // lines below and Draw go by it. A negative number or another kind leaves it empty; 0 does
    // not.
    if (points >= 0 && kind == kKindAchievement)
    {
        m_pointsText = std::to_string(points);
    }
    StringToUpper(m_title);
    m_position = Vector3(kAnchorX, HiddenY(), 0.0f);
    if (gameWork.bronic == nullptr)
    {
        // The boxes stay null, which PlaceLines, Draw and the text getters all check for.
        return; // no text font: the pictures only
    }
    if (kind == kKindMessage)
    {
        // A message has the main line alone; its description is stored but put in no box.
        m_mainLine = MakeMainLine(true);
        m_mainLine->SetText(m_title);
    }
    else
    {
        m_smallLine = MakeSmallLine();
        m_mainLine = MakeMainLine(false);
        if (!m_pointsText.empty())
        {
            // With points, the title goes on the small line under the unlock heading. Without
            // them, the title takes the main line and the description the small one.
            m_smallLine->SetText(m_title);
            m_mainLine->SetText(GetLocalisedString("ACHIEVEMENT_UNLOCKED"));
            m_pointsBox = MakePointsBox(m_pointsText.c_str());
        }
        else
        {
            m_smallLine->SetText(m_description);
            m_mainLine->SetText(m_title);
        }
    }
    PlaceLines();
}

// Builds the boxes an unlock banner would build in SetUp from the same title, points and kind. The
// two must stay in step: a change of font size, case or line choice in SetUp alone would bake
// glyphs the banner does not use.
void NotificationControl::Prebake(const char* title, int points, int kind, const char* description)
{
    DEBUG_ASSERT(gameWork.bronic);
    if (gameWork.bronic == nullptr)
    {
        return;
    }
    char upper[kTextSize];
    CopyText(upper, title);
    StringToUpper(upper);
    // The boxes go again at once: the glyphs they baked stay in the font's cache.
    std::unique_ptr<Vellum::BakedStringBox> small = MakeSmallLine();
    std::unique_ptr<Vellum::BakedStringBox> main = MakeMainLine(false);
    if (points >= 0 && kind == kKindAchievement)
    {
        const std::string pointsText = std::to_string(points);
        small->SetText(upper);
        main->SetText(GetLocalisedString("ACHIEVEMENT_UNLOCKED"));
        // The temporary box lives until the end of this statement, long enough for its Update.
        MakePointsBox(pointsText.c_str())->Update();
    }
    else
    {
        small->SetText(description != nullptr ? description : "");
        main->SetText(upper);
    }
    small->Update();
    main->Update();
}

void NotificationControl::SetClassTextures(Vellum::SmartPtr<Vellum::Texture> panel,
                                           Vellum::SmartPtr<Vellum::Texture> circle)
{
    s_panelTexture = panel;
    s_circleTexture = circle;
}

void NotificationControl::Init()
{
    if (m_kind == kKindAchievement || m_kind == kKindItem)
    {
        // The title is already in upper case by now; the name is logged as it was given.
        DEBUG_LOG("NotificationControl> Unlocked %s '%s'", m_kind == kKindAchievement ? "achievement" : "item",
                  m_name.empty() ? m_title : m_name.c_str());
    }
    Reset();
}

void NotificationControl::Release()
{
    // Only the icon is let go. The line boxes stay until the banner itself is destroyed.
    m_texture = nullptr;
}

// Moves the boxes that exist to their places around m_position. Update changes only m_position, so
// Draw calls this before drawing the lines; SetUp calls it once for the start position.
void NotificationControl::PlaceLines()
{
    const Vector3 anchor = m_position;
    if (m_mainLine != nullptr)
    {
        m_mainLine->SetPosition(Vector3(anchor.x + kTextX, anchor.y - 2.0f, 0.0f), true);
    }
    if (m_smallLine != nullptr)
    {
        m_smallLine->SetPosition(Vector3(anchor.x + kTextX, anchor.y - 20.0f, 0.0f), true);
    }
    if (m_pointsBox != nullptr)
    {
        m_pointsBox->SetPosition(Vector3(anchor.x + kPointsX, anchor.y - 8.0f, 0.0f), true);
    }
}

void NotificationControl::Update(float dt)
{
    const float previous = m_time;
    m_time += dt;
    // k is the share of the way from hidden (0) to resting (1), and it stays 1 between arriving
    // and leaving.
    float k = 1.0f;
    if (m_time > kLeaveTime)
    {
        if (m_time > kEndTime)
        {
            // Holding the time at the end makes f exactly 0. Past it f would turn negative, and
            // its square would bring the banner back into view.
            m_time = kEndTime;
            m_finished = true;
        }
        const float f = 1.0f - (m_time - kLeaveTime) / (kEndTime - kLeaveTime);
        k = f * f;
    }
    else if (m_time <= kArriveTime)
    {
        // Squaring makes the banner start slowly and speed up: halfway through the arrival f is
        // 0.5 and k 0.25, so at a screen height of 320 it stands at 208 - 61 * 0.25 = 192.75.
        const float f = m_time / kArriveTime;
        k = f * f;
    }
    m_position = Vector3(kAnchorX, HiddenY() - (HiddenY() - RestY()) * k, 0.0f);

    // Time is cut into eighths of a second, and a burst comes in the frame that enters step 1, 2
    // or 3, so there are at most three. A long frame from 0.1 to 0.3 goes from step 0 to 2 and
    // makes one burst, not two.
    const int step = int(m_time * 8.0f);
    const int previousStep = int(previous * 8.0f);
    if (m_kind == kKindItem && step != previousStep && step < 4)
    {
        static const Vellum::u32 s_confetti = Vellum::HashStringNoCase("confettif");
        EmitterInstance* emitter = ParticleManager::GetInstance().CreateEmitter(s_confetti, nullptr, false);
        if (emitter != nullptr)
        {
            Vellum::Math::Random& random = Vellum::Math::GetGlobalRandom();
            const float drop = float(random.GetRandom(5));
            // The step just left picks the place: the base x is -110, -10 and 90 for steps 0, 1
            // and 2, with a random shift added.
            const float x = random.GetRandomFloat(20.0f) - 110.0f + 100.0f * float(previousStep);
            emitter->m_position = Vector3(x, GetScreenHeight() / 2.0f - drop - 25.0f, 0.0f);
            emitter->m_updateWhenPaused = true;
            m_bursts.push_back(emitter->m_position);
        }
    }
}

void NotificationControl::Draw(const Vector3* tint)
{
    (void)tint;
    // This relies on kKindMessage being the lowest kind and kKindItem the highest. A banner of a
    // kind outside that range draws nothing, yet Update still runs it to its end.
    if (m_kind < kKindMessage || m_kind > kKindItem)
    {
        return;
    }
    const Vector3 anchor = m_position;
    if (s_panelTexture != nullptr)
    {
        // The panel stays centred on the screen and takes only its height from the anchor.
        DrawTexturedQuad(s_panelTexture.Get(), Vector3(257.0f, 65.0f, 1.0f), Vector3(0.0f, anchor.y - 16.0f, 1.0f),
                         kWhite, 0.0f, 1.0f, 0.0f, 1.0f);
    }
    if (m_texture != nullptr)
    {
        DrawTexturedQuad(m_texture.Get(), Vector3(36.0f, 36.0f, 1.0f), anchor + Vector3(11.0f, -10.0f, 0.0f), kWhite,
                         0.0f, 1.0f, 0.0f, 1.0f);
    }
    PlaceLines();
    if (m_smallLine != nullptr)
    {
        m_smallLine->Draw(1.0f, 0.0f, true);
    }
    if (m_mainLine != nullptr)
    {
        m_mainLine->Draw(1.0f, 0.0f, true);
    }
    if (!m_pointsText.empty())
    {
        // The circle depends on the points text and not on the box, so it shows even without a
        // font.
        if (s_circleTexture != nullptr)
        {
            DrawTexturedQuad(s_circleTexture.Get(), Vector3(32.0f, 32.0f, 1.0f),
                             Vector3(anchor.x + kPointsX, anchor.y - 8.0f, 0.0f), kWhite, 0.0f, 1.0f, 0.0f, 1.0f);
        }
        if (m_pointsBox != nullptr)
        {
            m_pointsBox->Draw(1.0f, 0.0f, true);
        }
    }
}

const char* NotificationControl::GetSmallLineText() const
{
    return BoxText(m_smallLine);
}

const char* NotificationControl::GetMainLineText() const
{
    return BoxText(m_mainLine);
}

const char* NotificationControl::GetPointsLineText() const
{
    return BoxText(m_pointsBox);
}

void NotificationControl::PrepareText(const AchievementInfo* achievement, Vellum::s32 points, int kind,
                                      const char* name)
{
    if (achievement == nullptr)
    {
        DEBUG_ASSERT(achievement != nullptr);
        return;
    }
    // Preparing the same achievement again overwrites its entry. The title is stored in its own
    // case, since Prebake puts a copy in upper case.
    PreparedText& text = PreparedTexts()[achievement->idHash];
    text.title = achievement->displayName[0] != '\0' ? achievement->displayName : (name != nullptr ? name : "");
    text.points = std::to_string(points);
    Prebake(text.title.c_str(), points, kind, achievement->description.c_str());
}

// The pointer belongs to the map's entry: it holds until the same achievement is prepared again or
// the texts are cleared. Null means that nothing was prepared for this hash.
const char* NotificationControl::GetPreparedTitle(Vellum::u32 idHash)
{
    const auto found = PreparedTexts().find(idHash);
    return found != PreparedTexts().end() ? found->second.title.c_str() : nullptr;
}

// Ends every pointer that GetPreparedTitle has returned.
void NotificationControl::ClearPreparedTexts()
{
    PreparedTexts().clear();
}
} // namespace Pulpstrike
