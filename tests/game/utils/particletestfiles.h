// Test helper: particle definition files written into an in-memory mount, and a manager of the test's own
// loaded from them (reports captured while loading).
#pragma once

#include "engine/types/stringhash.h"
#include "game/utils/particlemanager.h"
#include "tests/engine/userinterface/uidatafiles.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <string>

namespace PulpstrikeTest
{
// A complete particle template: a texture, a life in frames, white opaque colour, size 4 throughout, no
// motion of its own but what friction 1 keeps; extra is added inside the element.
inline std::string ParticleTemplateXml(const std::string& name, const std::string& life,
                                       const std::string& extra = "", const std::string& texture = "dot")
{
    return "<particleTemplate name=\"" + name + "\"><texture name=\"" + texture + "\"/><life>" + life +
           "</life><gravity>0 0 0</gravity><color startMin=\"31 31 31 31\" startMax=\"31 31 31 31\"/>"
           "<friction start=\"1 1 1\" end=\"1 1 1\"/>"
           "<size startMin=\"4\" startMax=\"4\" endMin=\"4\" endMax=\"4\"/>"
           "<SourceBlend>SourceAlpha</SourceBlend><DestinationBlend>One</DestinationBlend>" +
           extra + "</particleTemplate>";
}

// One set of the named template: time window, burst, rate and a fixed velocity.
inline std::string ParticleSetXml(const std::string& templateName, const std::string& start,
                                  const std::string& stop, const std::string& init, const std::string& perSec,
                                  const std::string& velocity = "0 0 0")
{
    return "<particleSet name=\"" + templateName + "\"><time start=\"" + start + "\" stop=\"" + stop +
           "\"/><particleNumber init=\"" + init + "\" perSec=\"" + perSec + "\"/><velocity min=\"" + velocity +
           "\" max=\"" + velocity + "\"/></particleSet>";
}

inline std::string EmitterXml(const std::string& name, const std::string& life, const std::string& sets)
{
    return "<emitter name=\"" + name + "\"><life>" + life + "</life>" + sets + "</emitter>";
}

inline std::string ParticleFileXml(const std::string& body)
{
    return "<particle_file><body>" + body + "</body></particle_file>";
}

class ParticleFileTest : public ::testing::Test
{
protected:
    // Loads the body (templates then emitters) from "particles/test.xml"; reports go to log.
    bool LoadBody(const std::string& body)
    {
        files.Put("particles/test.xml", ParticleFileXml(body));
        log.Clear();
        return manager.Load("particles", "particles/test.xml");
    }
    static Vellum::u32 Hash(const char* name) { return Vellum::HashStringNoCase(name); }

    VellumTest::UIDataFiles files;
    VellumTest::ReportCapture log;
    Pulpstrike::ParticleManager manager;
};
} // namespace PulpstrikeTest
