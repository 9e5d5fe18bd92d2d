// The about page: credits, version text and the fact cycle.
#include "game/screens/aboutscreen.h"

#include "engine/debug/debugreport.h"
#include "engine/tinyxml/xmlfile.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/components/componentcredits.h"
#include "engine/userinterface/componenttext.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "game/core/gamework.h"
#include "game/core/screencache.h"
#include "game/hud/hud.h"
#include "game/screens/extrasscreen.h"
#include "game/screens/menuwiring.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Pulpstrike
{
namespace
{
// Builds the about page in the constructor and then runs it from Update. Build acquires the UI
// screen into m_screen, binds the back fruit and fills in the credits and the version text. While
// m_screen is set, Update starts the next fact once the last one has ended and fades the credit
// entries near the edges. OnBack only marks the page as leaving and starts the exit animation. The
// page change itself waits until Update finds m_animationDone set, when a new ExtrasScreen goes to
// the HUD.
constexpr size_t kVersionTextLimit = 255;

// A missing parent or child is passed over silently. The child is enabled before its type is
// checked, so one that is not a text component is still switched on.
void SetChildText(Vellum::Component* parent, const char* id, const char* text)
{
    Vellum::Component* child = parent != nullptr ? parent->GetComponent(Vellum::AsciiString(id)) : nullptr;
    if (child == nullptr)
    {
        return;
    }
    child->SetEnabled(true);
    if (auto* label = child->Cast<Vellum::ComponentText>())
    {
        label->SetText(Vellum::AsciiString(text));
    }
}
} // namespace

AboutScreen::AboutScreen()
{
    Build();
}

AboutScreen::~AboutScreen()
{
    AboutScreen::Release();
}

void AboutScreen::Release()
{
    m_texture = nullptr;
    HUDControl3d::Release();
}

// Only the leading number counts: "12 names" gives 12, "-5" gives 0 and "1200" gives 999. A number
// too large for long comes back from strtol as LONG_MAX and so ends at 999 too.
int AboutScreen::ParseCreditCount(const char* text)
{
    if (text == nullptr)
    {
        return 0;
    }
    // strtol does not clear errno on success, so an ERANGE left by an earlier call would be taken
    // for this one's.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text)
    {
        DEBUG_LOG("AboutScreen> CREDITS_NUM \"%s\" is not a number; no credits", text);
        return 0;
    }
    if (value < 0 || value > kMaxCredits || errno == ERANGE)
    {
        const int clamped = value < 0 ? 0 : kMaxCredits;
        DEBUG_WARNING("AboutScreen> CREDITS_NUM %s is outside 0..%d; %d entries shown", text, kMaxCredits, clamped);
        return clamped;
    }
    return int(value);
}

// Index 7 gives "CREDIT_007". FillCredits stays at or below index 998, because the count is
// clamped to kMaxCredits, so its keys keep to three digits.
Vellum::AsciiString AboutScreen::CreditKey(int index)
{
    char key[24];
    std::snprintf(key, sizeof(key), "CREDIT_%03d", index);
    return Vellum::AsciiString(key);
}

Vellum::AsciiString AboutScreen::ReadVersionText(const char* file)
{
    TiXmlDocument document;
    if (!Vellum::XmlLoadFile(document, file))
    {
        DEBUG_WARNING("AboutScreen> %s could not be read; the version is not shown", file);
        return Vellum::AsciiString();
    }
    const TiXmlElement* root = document.FirstChildElement("VersionNumber");
    const char* version = root != nullptr ? root->Attribute("version") : nullptr;
    if (version == nullptr)
    {
        DEBUG_WARNING("AboutScreen> %s has no <VersionNumber version=\"...\"/>; the version is not shown", file);
        return Vellum::AsciiString();
    }
    // The prefix "version: " takes 9 of the 255 characters, leaving 246 for the attribute;
    // snprintf cuts a longer one and still terminates it.
    char text[kVersionTextLimit + 1];
    std::snprintf(text, sizeof(text), "version: %s", version);
    return Vellum::AsciiString(text);
}

// m_screen has to be set first, because the fruit binding and FillCredits work on it.
void AboutScreen::Build()
{
    m_factIndex = 0;
    m_screen = gameWork.screenCache != nullptr ? gameWork.screenCache->AcquireScreen(kScreenName, true) : nullptr;
    if (m_screen != nullptr)
    {
        m_screen->PlayAnimation(Vellum::AsciiString("animate_in"), true);
    }
    BindFruit(m_screen, "backgroundControl.back.fruit", FruitHandler(this, &AboutScreen::OnBack));
    FillCredits();
    FillVersion();
}

void AboutScreen::FillCredits()
{
    Vellum::Component* found = m_screen != nullptr ? m_screen->GetComponent(Vellum::AsciiString("@creditsObject")) : nullptr;
    auto* credits = found != nullptr ? found->Cast<Vellum::ComponentCredits>() : nullptr;
    if (credits == nullptr)
    {
        return;
    }
    credits->SetScrollPosition(Vector2(0.0f, kCreditFadeLength));
    const int count = ParseCreditCount(MenuString("CREDITS_NUM"));
    credits->SetNumPages(count);
    for (int i = 0; i < count; ++i)
    {
        const char* text = MenuString(CreditKey(i).c_str());
        Vellum::Component* entry = credits->GetPage(i);
        // An entry without a string or a page is skipped, and the entries after it keep their own
        // positions.
        if (text == nullptr || entry == nullptr)
        {
            continue;
        }
        // The marker itself is not shown: "<1>Art" puts "Art" in the "heading" child, while plain
        // "Art" goes to "entry".
        if (std::strncmp(text, "<1>", 3) == 0)
        {
            SetChildText(entry, "heading", text + 3);
        }
        else
        {
            SetChildText(entry, "entry", text);
        }
    }
}

void AboutScreen::FillVersion()
{
    Vellum::UserInterfaceManager* ui = Vellum::UserInterfaceManager::GetInstance();
    Vellum::Component* found = ui != nullptr ? ui->GetComponent(Vellum::AsciiString("about.backgroundControl.versionNumber")) : nullptr;
    auto* version = found != nullptr ? found->Cast<Vellum::ComponentText>() : nullptr;
    if (version == nullptr)
    {
        return;
    }
    const Vellum::AsciiString text = ReadVersionText(kBuildNumberFile);
    // With no version text the label keeps the state and text the layout gave it.
    if (!text.IsEmpty())
    {
        version->SetEnabled(true);
        version->SetText(text);
    }
}

void AboutScreen::OnBack(Vellum::Component* fruit, const Vellum::AsciiString& name, bool& handled)
{
    (void)fruit;
    (void)name;
    // A repeated cut returns before the sound and animation start again, and leaves handled as the
    // caller set it.
    if (m_leaving)
    {
        return;
    }
    m_leaving = true;
    PlayMenuEffect("menu-bomb");
    PlayScreenAnimation(Vellum::AsciiString(kScreenName), Vellum::AsciiString("animate_out"), true, true);
    handled = true;
}

// Needs a non-null m_screen, which Update checks. Nothing new starts while "animated" is still
// playing, so the facts appear one after another.
void AboutScreen::AnimateNextFact()
{
    Vellum::Component* facts = m_screen->GetComponent(Vellum::AsciiString("@about"));
    if (facts == nullptr || facts->IsAnimationPlaying(Vellum::AsciiString("animated"), true))
    {
        return;
    }
    char name[32];
    std::snprintf(name, sizeof(name), "fact_%d", m_factIndex++);
    // The first name past the last fact ends the round: an answer, not a missing part.
    Vellum::Component* fact = facts->FindChildIfPresent(Vellum::AsciiString(name));
    if (fact == nullptr)
    {
        // fact_0 is played right here, so the next name is fact_1. With three facts the order is
        // 0, 1, 2; then "fact_3" is not found and the round restarts at 0.
        m_factIndex = 1;
        fact = facts->FindChild(Vellum::AsciiString("fact_0"));
    }
    if (fact != nullptr)
    {
        fact->PlayAnimation(Vellum::AsciiString("animated"), true);
    }
}

// Needs a non-null m_screen. Runs again on each Update because the distances change as the roll
// moves.
void AboutScreen::FadeCreditsAtTheEdges()
{
    Vellum::Component* found = m_screen->GetComponent(Vellum::AsciiString("@creditsObject"));
    auto* credits = found != nullptr ? found->Cast<Vellum::ComponentCredits>() : nullptr;
    if (credits == nullptr)
    {
        return;
    }
    // World rectangles as of the UI's last update, the one whose picture the next draw shows; the fade is
    // measured in the roll's own units.
    const VellumRectangleT<float> view = credits->GetScreenRect();
    // Converts world lengths to the roll's units: a roll 100 units high shown 200 high in the
    // world gives 0.5. A view without height gives 0, which makes each entry fully transparent
    // instead of dividing by zero.
    const float unitsPerWorld = view.Height() > 0.0f ? credits->GetHeight() / view.Height() : 0.0f;
    for (int i = 0; i < credits->GetPageCount(); ++i)
    {
        Vellum::Component* page = credits->GetPage(i);
        if (page == nullptr)
        {
            continue;
        }
        const VellumRectangleT<float> rect = page->GetScreenRect();
        // The nearer edge decides. The value is negative once the entry crosses that edge, and the
        // clamp below turns this into alpha 0. An entry 6 units inside gets 6 / 12 = 0.5, stored
        // as 127.
        const float inside = std::min(rect.top - view.top, view.bottom - rect.bottom) * unitsPerWorld;
        const float alpha = std::clamp(inside / kCreditFadeLength, 0.0f, 1.0f);
        page->SetProperty<Colour>(Vellum::AsciiString("colour"),
                                  Colour(255, 255, 255, Vellum::u8(alpha * 255.0f)));
    }
}

void AboutScreen::Update(float dt)
{
    HUDControlScreen::Update(dt);
    if (m_animationDone)
    {
        // Cleared before the new page is made, so that one finished animation leads to one extras
        // page.
        m_animationDone = false;
        ExtrasScreen* extras = new ExtrasScreen();
        extras->Init();
        if (gameWork.hud != nullptr)
        {
            // From here the HUD owns the new page; without a HUD nobody would, so it is deleted
            // below.
            gameWork.hud->AddControl(extras, false);
        }
        else
        {
            delete extras;
        }
        return;
    }
    if (m_screen != nullptr)
    {
        AnimateNextFact();
        FadeCreditsAtTheEdges();
    }
}
} // namespace Pulpstrike
