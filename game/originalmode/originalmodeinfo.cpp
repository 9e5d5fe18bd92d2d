// Reading the classic mode's tuning.
#include "game/originalmode/originalmodeinfo.h"

#include "engine/debug/debugreport.h"
#include "engine/tinyxml/xmlfile.h"

namespace Pulpstrike
{
// Copies the tuning XML into public static fields. Load raises s_isLoaded as its last step, so a
// failed read leaves it false and a later call may try again, while a successful one blocks
// further loads until Forget clears the flag together with the values.
bool OriginalModeInfo::s_isLoaded = false;
float OriginalModeInfo::baseInterval = 0.0f;
float OriginalModeInfo::intervalGrowth = 0.0f;
float OriginalModeInfo::intervalVariation = 0.0f;
float OriginalModeInfo::initalSpawn = 0.0f;
int OriginalModeInfo::beanScore = 0;
float OriginalModeInfo::dtStart = 1.0f;
float OriginalModeInfo::dtIncrease = 0.0f;

void OriginalModeInfo::Forget()
{
    s_isLoaded = false;
    baseInterval = 0.0f;
    intervalGrowth = 0.0f;
    intervalVariation = 0.0f;
    initalSpawn = 0.0f;
    beanScore = 0;
    dtStart = 1.0f;
    dtIncrease = 0.0f;
}

void OriginalModeInfo::Load()
{
    if (s_isLoaded)
    {
        DEBUG_ASSERT_MSG(!s_isLoaded, "!m_isLoaded Already loaded");
        return;
    }
    TiXmlDocument document;
    if (!Vellum::XmlLoadFile(document, kFileName))
    {
        DEBUG_PANIC("Error loading: %s", kFileName);
        return;
    }
    const TiXmlElement* root = document.FirstChildElement("originalMode");
    if (root == nullptr)
    {
        DEBUG_ASSERT_MSG(root != nullptr, "root");
        return;
    }
    // The reset comes after the root check, so a file that cannot be parsed or has another root
    // element leaves the current values alone.
    Forget();
    // A clock factor of 0 would stop the classic clock for good: a file without one runs at 1.
    dtStart = 1.0f;
    if (const TiXmlElement* bean = root->FirstChildElement("magicBean"))
    {
        // TinyXML's query functions write nothing when the attribute is missing, so the values set
        // just above remain as the defaults.
        bean->QueryFloatAttribute("baseInterval", &baseInterval);
        bean->QueryFloatAttribute("intervalGrowth", &intervalGrowth);
        bean->QueryFloatAttribute("intervalVariation", &intervalVariation);
        bean->QueryFloatAttribute("initalSpawn", &initalSpawn);
        bean->QueryIntAttribute("beanScore", &beanScore);
    }
    if (const TiXmlElement* timing = root->FirstChildElement("timing"))
    {
        timing->QueryFloatAttribute("dtStart", &dtStart);
        timing->QueryFloatAttribute("dtIncrease", &dtIncrease);
    }
    s_isLoaded = true;
}
} // namespace Pulpstrike
