// The classic mode's tuning, read once from "xml/originalModeInfo.xml": the magic bean's schedule and score,
// and the game clock's speed-up.
#pragma once

namespace Pulpstrike
{
// One process-wide record. Main thread only.
class OriginalModeInfo
{
public:
    static constexpr const char* kFileName = "xml/originalModeInfo.xml";

    // Reads the file once: a second call reports the assertion "!m_isLoaded Already loaded" and changes
    // nothing. An unreadable or broken file is the panic "Error loading: xml/originalModeInfo.xml" and
    // leaves the record unloaded, with the fields at 0 and dtStart at 1 (the clock never stops); a missing
    // root "originalMode" is the assertion "root". Absent attributes leave their field at 0 (dtStart at 1).
    static void Load();
    // Nothing to release.
    static void Unload() {}
    // Back to the unloaded record, for tests and a new bring-up.
    static void Forget();
    static bool IsLoaded() { return s_isLoaded; }

    static float baseInterval;      // waves between beans, fixed part
    static float intervalGrowth;    // extra waves per bean already spawned
    static float intervalVariation; // random extra waves, 0 up to this (below 1 draws none)
    static float initalSpawn;       // wave of the first bean (plus the random part)
    static int beanScore;           // points of a bean that cannot give a life back
    static float dtStart;           // the game clock's factor at play time 0
    static float dtIncrease;        // the factor's growth per second squared

private:
    static bool s_isLoaded;
};
} // namespace Pulpstrike
