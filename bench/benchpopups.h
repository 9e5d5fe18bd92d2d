// Benchmark helper: the twelve pop-ups of the classic pool kept running, as a busy game keeps them.
#pragma once

#include "engine/containers/vector3.h"
#include "game/controls/misscontrol.h"

// Every idle pop-up starts again: half of them on one point, the rest along a row.
inline void KeepPopupsRunning(int frame)
{
    using Pulpstrike::MissControl;
    for (int i = 0; i < MissControl::GetPoolCount(); ++i)
    {
        MissControl* popup = MissControl::GetPoolEntry(i);
        if (!popup->m_active)
        {
            const Vector3 at = i % 2 == 0 ? Vector3(0.0f, 0.0f, 0.0f) : Vector3(float(i * 30 - 180), 60.0f, 0.0f);
            popup->ShowCombo(at, 3 + (i + frame) % 8, 0, false);
        }
    }
}
