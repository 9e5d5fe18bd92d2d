// The mode controller's base: its defaults, the pop-up show and combo label, and the pop-ups' layout.
#include "engine/math/random.h"
#include "game/hud/componenttextvalue.h"
#include "game/modes/basemodecontrol.h"
#include "game/modes/popuparranger.h"
#include "tests/game/components/componenttesting.h"
#include "tests/game/modes/stubmodecontrol.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Pulpstrike;

namespace
{
// The concrete mode these tests drive. SetScreen stores the pointer straight in m_screen, so each
// test chooses the component tree that a bomb hit works on, or leaves it null.
class PlainMode final : public PulpstrikeTest::StubModeControl
{
public:
    int GetGameMode() const override { return 0; }
    void SetScreen(Vellum::Component* screen) { m_screen = screen; }
};

class ModeBaseTest : public PulpstrikeTest::GameComponentTest
{
protected:

    // A pop-up with the six trigger animations.
    Vellum::ComponentVisual* Popup(const char* id)
    {
        Vellum::ComponentVisual* popup = Visual(screen, id);
        // Playing checks this same list of names; a trigger added only here could play without any
        // test noticing.
        for (const char* name : {"trigger", "trigger0", "trigger1", "trigger2", "trigger3", "trigger4"})
        {
            popup->AddAnimation(Vellum::AsciiString(name), -1, Vellum::AsciiString());
        }
        return popup;
    }
    // Joins the names of all triggers now playing, in list order with a space between, and gives
    // an empty string when none plays. One comparison therefore proves both that the wanted
    // trigger runs and that the others have stopped: a leftover would read "trigger0 trigger2",
    // not "trigger0".
    static std::string Playing(Vellum::Component* popup)
    {
        std::string names;
        for (const char* name : {"trigger", "trigger0", "trigger1", "trigger2", "trigger3", "trigger4"})
        {
            if (popup->IsAnimationPlaying(Vellum::AsciiString(name), false))
            {
                names += names.empty() ? name : std::string(" ") + name;
            }
        }
        return names;
    }
};
} // namespace

TEST_F(ModeBaseTest, TheBaseDefaultsLeavePlayAsItIs)
{
    PlainMode mode;
    // Asking through a const reference also keeps these queries callable on a const mode; dropping
    // const from one of them breaks the build.
    const BaseModeControl& base = mode;
    EXPECT_TRUE(base.CanSlice());
    EXPECT_TRUE(base.CanPause());
    EXPECT_EQ(base.GetDtScale(), 1.0f);
    EXPECT_FALSE(base.IsTimed());
    EXPECT_EQ(base.GetScreen(), nullptr);
    // The hooks with no effect are safe to call with nothing set up, a bomb hit among them.
    mode.Clear();
    mode.Update(0.016f);
    mode.OnFrameHook();
    mode.OnNextWave();
    mode.OnPlayfieldCleared();
    mode.OnEntityUpdate(nullptr);
    mode.OnCombo(nullptr);
    mode.OnSlashScored(nullptr);
    mode.OnCriticalHit(nullptr);
    mode.OnPaused();
    mode.OnResumed();
    mode.OnTouchBegan();
    // No screen was ever set here, so this hit runs with a null one.
    mode.OnBombHit(Vector3(1.0f, 2.0f, 0.0f));
}

TEST_F(ModeBaseTest, ABombHitTakesThePauseButtonOutAndSurvivesAScreenWithoutOne)
{
    PlainMode mode;
    Vellum::ComponentVisual* pause = Visual(screen, "pause");
    pause->AddAnimation(Vellum::AsciiString("animate_out"), -1, Vellum::AsciiString());
    mode.SetScreen(screen);
    mode.OnBombHit(Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(pause->IsAnimationPlaying(Vellum::AsciiString("animate_out"), false));

    PlainMode bare;
    // "other" hangs under the same screen as "pause" but has no children of its own. Nothing is
    // asserted after the hit; the test passes by getting through the call.
    bare.SetScreen(Visual(screen, "other"));
    bare.OnBombHit(Vector3(0.0f, 0.0f, 0.0f));
}

TEST_F(ModeBaseTest, PopupShowPlaysTheIndexedTriggerAtTheFlippedPoint)
{
    // Indices 0 to 4 pick the numbered triggers; -1 and 5 lie just outside that range on either
    // side and fall back to the plain "trigger".
    const struct
    {
        int index;
        const char* plays;
    } cases[] = {{-1, "trigger"}, {0, "trigger0"}, {4, "trigger4"}, {5, "trigger"}};
    for (const auto& c : cases)
    {
        Vellum::ComponentVisual* popup = Popup("popup");
        // Starts disabled and with another trigger running, so the show has to enable the pop-up
        // and stop the old animation itself.
        popup->SetEnabled(false);
        popup->PlayAnimation(Vellum::AsciiString("trigger2"), true);
        BaseModeControl::PopupShow(popup, Vector3(30.0f, 40.0f, 5.0f), c.index);
        EXPECT_EQ(Playing(popup), c.plays) << "index " << c.index << ": the earlier animation stops";
        EXPECT_TRUE(popup->IsEnabled());
        EXPECT_EQ(popup->GetPosition().x, 30.0f);
        // Only y changes sign, 40 to -40; x and z pass through as given.
        EXPECT_EQ(popup->GetPosition().y, -40.0f);
        EXPECT_EQ(popup->GetPosition().z, 5.0f);
        // Removed each round, so the next one builds its "popup" without an earlier one of the
        // same id on the screen.
        popup->Detach();
        Delete(popup);
    }
    BaseModeControl::PopupShow(nullptr, Vector3(0.0f, 0.0f, 0.0f), 0);
}

TEST_F(ModeBaseTest, TheComboLabelShowsTheCountAndAPopupWithoutOneIsLeftAlone)
{
    Vellum::ComponentVisual* popup = Visual(screen, "combo");
    auto* label = Make<ComponentTextValue>(popup, "labelTop", "ComponentTextValue");
    ASSERT_NE(label, nullptr);
    // The text serves as the format for the value: "%d" with 7 displays "7".
    label->SetText(Vellum::AsciiString("%d"));
    BaseModeControl::ComboLabelSet(popup, 7);
    EXPECT_EQ(label->GetValue(), 7);
    EXPECT_STREQ(label->GetDisplayText().c_str(), "7");
    BaseModeControl::ComboLabelSet(Visual(screen, "plain"), 3);
    BaseModeControl::ComboLabelSet(nullptr, 3);
}

TEST_F(ModeBaseTest, ArrangePartsTwoPopupsOnOnePointAndBringsACornerOneInside)
{
    PopupArranger arranger;
    Vellum::ComponentVisual* a = Visual(screen, "a");
    Vellum::ComponentVisual* b = Visual(screen, "b");
    Vellum::ComponentVisual* corner = Visual(screen, "corner");
    Vellum::ComponentVisual* hidden = Visual(screen, "hidden");
    // Both start at distance zero, where there is no direction to push along; a division by that
    // length would show up in the isfinite check below.
    a->SetPosition(Vector3(0.0f, 0.0f, 0.0f));
    b->SetPosition(Vector3(0.0f, 0.0f, 0.0f));
    // Half of 480 by 320, so exactly on a corner of a screen centred on the origin.
    corner->SetPosition(Vector3(240.0f, 160.0f, 0.0f));
    hidden->SetPosition(Vector3(0.0f, 0.0f, 0.0f));
    hidden->SetEnabled(false);
    for (Vellum::Component* p : {static_cast<Vellum::Component*>(a), static_cast<Vellum::Component*>(b),
                                 static_cast<Vellum::Component*>(corner), static_cast<Vellum::Component*>(hidden)})
    {
        arranger.AddPopup(p);
    }
    // A null is not stored, while the disabled pop-up does count towards the four.
    arranger.AddPopup(nullptr);
    EXPECT_EQ(arranger.GetPopups().size(), 4u);

    const Vector2 screenSize(480.0f, 320.0f);
    // Serves both as the spacing between pop-ups and as the margin to the edges: the corner one
    // should end near (170, 90), about 192 from the origin and so clear of the other pair.
    const float r = 70.0f;
    // Ten seconds of play at 60 frames a second, for the positions to settle within the tolerances
    // below.
    for (int frame = 0; frame < 600; ++frame)
    {
        arranger.Arrange(1.0f / 60.0f, screenSize);
    }
    const Vector3 apart = a->GetPosition() - b->GetPosition();
    EXPECT_TRUE(std::isfinite(apart.x) && std::isfinite(apart.y));
    EXPECT_NEAR(apart.Length(), r, 1.0f) << "pushed apart until r from each other";
    EXPECT_NEAR(corner->GetPosition().x, 240.0f - r, 0.5f);
    EXPECT_NEAR(corner->GetPosition().y, 160.0f - r, 0.5f);
    // It shares its starting point with a and b, so it would have been pushed too had it taken
    // part.
    EXPECT_EQ(hidden->GetPosition().x, 0.0f) << "a disabled pop-up is not moved";
}
