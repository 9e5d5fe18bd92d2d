// Mesa's threaded dispatch asked for around a display's opening: the player's own settings win, and the
// environment is as it was once the scope ends.
#include "engine/display/linux/mesathreadeddispatch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace
{
std::optional<std::string> Read(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

void Write(const char* name, const std::optional<std::string>& value)
{
    if (value)
    {
        setenv(name, value->c_str(), 1);
    }
    else
    {
        unsetenv(name);
    }
}

// Puts both variables back as the test process had them.
class SavedDriverEnvironment
{
public:
    SavedDriverEnvironment() : m_threading(Read("mesa_glthread")), m_debug(Read("MESA_DEBUG")) {}
    ~SavedDriverEnvironment()
    {
        Write("mesa_glthread", m_threading);
        Write("MESA_DEBUG", m_debug);
    }

private:
    std::optional<std::string> m_threading;
    std::optional<std::string> m_debug;
};
} // namespace

TEST(MesaThreadedDispatch, AsksForThreadingOnlyWhereThePlayerHasNotAndPutsTheEnvironmentBack)
{
    struct Case
    {
        std::optional<std::string> threading; // the player's mesa_glthread
        std::optional<std::string> debug;     // the player's MESA_DEBUG
        bool requested;
        std::optional<std::string> debugInside;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, true, "silent"},
        // The player's own debug output stays as they asked for it.
        {std::nullopt, "flush", true, "flush"},
        // The player's choice, on or off, stands; so does Mesa's notice of it.
        {"false", std::nullopt, false, std::nullopt},
        {"true", std::nullopt, false, std::nullopt},
        {"false", "silent", false, "silent"},
    };
    const SavedDriverEnvironment saved;
    for (const Case& c : cases)
    {
        const std::string label = c.threading.value_or("(unset)") + " / " + c.debug.value_or("(unset)");
        Write("mesa_glthread", c.threading);
        Write("MESA_DEBUG", c.debug);
        {
            const Vellum::MesaThreadedDispatch scope;
            EXPECT_EQ(scope.IsRequested(), c.requested) << label;
            EXPECT_EQ(Read("mesa_glthread"), c.requested ? std::optional<std::string>("true") : c.threading)
                << label;
            EXPECT_EQ(Read("MESA_DEBUG"), c.debugInside) << label;
        }
        EXPECT_EQ(Read("mesa_glthread"), c.threading) << label;
        EXPECT_EQ(Read("MESA_DEBUG"), c.debug) << label;
    }
}
