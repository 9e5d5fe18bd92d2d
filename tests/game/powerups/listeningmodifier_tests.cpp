// The listening modifiers' listeners: on at the start, off at the stop, and off when a modifier is destroyed
// while it still listens, so that no event calls into a freed modifier.
#include "tests/game/powerups/poweruptesting.h"

#include "game/entities/fruit.h"
#include "game/entities/slashentity.h"
#include "game/modes/gamescore.h"
#include "game/powerups/combomodifier.h"
#include "game/powerups/explodyfruitmodifier.h"
#include "game/powerups/timesinkmodifier.h"

#include <array>
#include <functional>
#include <memory>

namespace
{
using namespace Pulpstrike;
using PulpstrikeTest::ParseElement;

// The listener entries of every event a listening modifier may listen to.
std::array<size_t, 4> ListenerCounts()
{
    return {GetScoreAddedEvent().GetEntryCount(), Fruit::FruitSlicedEvent().GetEntryCount(),
            Fruit::FruitRemovedEvent().GetEntryCount(), SlashComboEvent().GetEntryCount()};
}

struct ListeningCase
{
    const char* name;
    std::function<std::unique_ptr<ListeningModifier>()> make;
    const char* xml; // loaded before the start; null for none
    std::array<size_t, 4> added;
};

class ListeningModifierTest : public PulpstrikeTest::PowerUpTest
{
};

TEST_F(ListeningModifierTest, ItsListenersComeOffAtTheStopAndWhenItIsDestroyedStillListening)
{
    const ListeningCase cases[] = {
        {"time sink", [] { return std::make_unique<TimeSinkModifier>(); },
         "<time_sink_mod length=\"5\"><time timePerFruit=\"0.5\" defer=\"true\"/></time_sink_mod>", {1, 0, 0, 0}},
        {"explody fruit", [] { return std::make_unique<ExplodyFruitModifier>(); }, nullptr, {0, 1, 0, 0}},
        {"combo", [] { return std::make_unique<ComboModifier>(); }, nullptr, {0, 1, 1, 1}},
    };
    for (const ListeningCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::array<size_t, 4> before = ListenerCounts();
        std::array<size_t, 4> listening = before;
        for (size_t i = 0; i < listening.size(); ++i)
        {
            listening[i] += c.added[i];
        }
        for (const bool stopFirst : {true, false})
        {
            std::unique_ptr<ListeningModifier> modifier = c.make();
            TiXmlDocument document;
            if (c.xml != nullptr)
            {
                modifier->Load(ParseElement(document, c.xml));
            }
            modifier->Start(false, nullptr);
            ASSERT_TRUE(modifier->IsListening());
            EXPECT_EQ(ListenerCounts(), listening);
            if (stopFirst)
            {
                modifier->Stop();
                EXPECT_FALSE(modifier->IsListening());
                EXPECT_EQ(ListenerCounts(), before) << "stopped";
            }
            modifier.reset();
            EXPECT_EQ(ListenerCounts(), before) << (stopFirst ? "stopped, then destroyed" : "destroyed listening");
        }
    }
}
} // namespace
