// The effects the game decodes at start-up, so that none is read from disk in play: 172 names in a fixed
// order.
#pragma once

#include <string>
#include <vector>

namespace Vellum
{
class SoundManager;
}

namespace Pulpstrike
{
// The preload list in order: 154 names as they stand, then "Sword-swipe-1" to "-7", "Visceral-impact-1" to
// "-3" and "Combo-1" to "-8", each made from its prefix and number by "%s%d".
std::vector<std::string> GetPreloadSoundNames();

// Preloads every name of the list through manager (null: SoundManager::GetInstance()), in order. Names
// without a sound file are skipped silently.
void PreloadSounds(Vellum::SoundManager* manager = nullptr);
} // namespace Pulpstrike
