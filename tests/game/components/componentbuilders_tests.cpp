// The game's component types: each type name builds its own class through the UI manager, with its fixed
// custom id and its parent type, and "ComponentTimer" stays the engine's.
#include "engine/userinterface/components/componenttimer.h"
#include "game/challengemode/componentchallengescore.h"
#include "game/challengemode/componentchallengetotalscore.h"
#include "game/components/componentbackgroundcontrol.h"
#include "game/components/componentgametimer.h"
#include "game/components/componentleaderboard.h"
#include "game/components/componentscore.h"
#include "game/hud/componenttextvalue.h"
#include "game/screens/componentfruit.h"
#include "tests/game/components/componenttesting.h"

using namespace Pulpstrike;

namespace
{
class GameComponentTypesTest : public PulpstrikeTest::GameComponentTest
{
};

// The type and parent are held as functions, not as references to records, so each record is
// fetched only when its case runs.
struct TypeCase
{
    const char* name;
    const Vellum::ComponentType& (*type)();
    // Written out as a number in the table, so a type whose id shifts when another is added or
    // moved fails here.
    Vellum::u32 id;
    const Vellum::ComponentType& (*parent)();
};
} // namespace

TEST_F(GameComponentTypesTest, EachTypeNameBuildsItsOwnClassWithItsRecord)
{
    const TypeCase cases[] = {
        {"ComponentBackgroundControl", &ComponentBackgroundControl::GetStaticType, 28,
         &Vellum::ComponentVisual::GetStaticType},
        {"ComponentChallengeScore", &ComponentChallengeScore::GetStaticType, 29, &Vellum::ComponentText::GetStaticType},
        {"ComponentChallengeTotalScore", &ComponentChallengeTotalScore::GetStaticType, 30,
         &Vellum::ComponentText::GetStaticType},
        {"ComponentFruit", &ComponentFruit::GetStaticType, 31, &Vellum::ComponentVisual::GetStaticType},
        {"ComponentLeaderboard", &ComponentLeaderboard::GetStaticType, 32, &Vellum::ComponentVisual::GetStaticType},
        {"ComponentScore", &ComponentScore::GetStaticType, 33, &Vellum::ComponentText::GetStaticType},
        {"ComponentTextValue", &ComponentTextValue::GetStaticType, 34, &Vellum::ComponentText::GetStaticType},
        {"ComponentGameTimer", &ComponentGameTimer::GetStaticType, 37, &Vellum::ComponentVisual::GetStaticType},
    };
    for (const TypeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Created by name, as a screen file would do it, so the registration with the manager is
        // tested along with the class.
        Vellum::Component* made = ui->CreateComponent(Vellum::AsciiString(c.name));
        ASSERT_NE(made, nullptr);
        // Compares addresses: the component must carry the very record that its class returns, not
        // merely one with the same name.
        EXPECT_EQ(made->GetTypeInfo(), &c.type());
        EXPECT_EQ(made->GetTypeInfo()->GetName(), c.name);
        EXPECT_EQ(c.type().GetTypeId(), c.id);
        // The parent is checked by address as well, which ties each type to the engine class whose
        // properties it builds on.
        EXPECT_EQ(c.type().GetParent(), &c.parent());
        Delete(made);
    }
}

TEST_F(GameComponentTypesTest, ComponentTimerStaysTheEnginesCountdown)
{
    Vellum::Component* made = ui->CreateComponent(Vellum::AsciiString("ComponentTimer"));
    ASSERT_NE(made, nullptr);
    // The engine's record must answer to this name, although the game registers a timer of its own
    // as "ComponentGameTimer".
    EXPECT_EQ(made->GetTypeInfo(), &Vellum::ComponentTimer::GetStaticType());
    // Cast gives null for a class that the component neither is nor derives from, so this rules
    // out a game timer hidden behind the engine's name.
    EXPECT_EQ(made->Cast<ComponentGameTimer>(), nullptr);
    Delete(made);
}
