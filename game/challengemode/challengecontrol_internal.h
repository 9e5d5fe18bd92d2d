// What the challenge controller's source files share: its sound, statistic and component helpers.
#pragma once

namespace Vellum
{
class Component;
} // namespace Vellum

namespace Pulpstrike
{
namespace ChallengeControlDetail
{
// Through the game's sound at both level factors 1 (nothing without it).
void PlayEffect(const char* name);
// Save-data statistics by name (nothing without save data).
void ChangeStat(const char* name, int amount, bool lifetime, bool notify);
void SetStat(const char* name, int value, bool lifetime, bool notify);
// Null-safe enable and recursive play.
void Show(Vellum::Component* component, bool shown);
void Play(Vellum::Component* component, const char* animation);
// Equips the background item of the name hash (0: the slot's default look).
void EquipBackground(unsigned int nameHash);
// The instruction text for the challenge fruit (namesFruit: a condition counts it): only "%s", or "%ss"
// for the plural, takes the fruit's name; anything else is copied as it stands.
void FormatInstructions(char* out, int size, const char* text, bool namesFruit, int fruitType);
} // namespace ChallengeControlDetail
} // namespace Pulpstrike
