// One challenge of the chapter list: its goal (conditions), its rules (mods), its wave, time and points.
#pragma once

#include "engine/containers/vector2.h"
#include "engine/types/basictypes.h"

#include <vector>

class TiXmlElement;

namespace Pulpstrike
{
struct ChallengeType;

// The challenge icon sheet: one square cell per type's icon index, row by row from the top left.
inline constexpr int kChallengeIconColumns = 8;
inline constexpr int kChallengeIconRows = 8;
// One cell's size in texture coordinates: (1 / columns, 1 / rows).
Vector2 GetIconCellSize();
// The top-left corner of the icon's cell in texture coordinates. Any index is taken modulo the sheet, so
// a bad index in data still shows a cell of the sheet.
Vector2 GetIconCell(int iconIndex);

// Owned by its group. Main thread only.
class ChallengeInfo
{
public:
    static constexpr int kNameSize = 64;
    static constexpr int kInstructionsSize = 130;
    // challengeFruitSize values.
    static constexpr int kFruitSizeAny = 0;
    static constexpr int kFruitSizeSmall = 1;
    static constexpr int kFruitSizeMedium = 2;
    static constexpr int kFruitSizeBig = 3;

    ChallengeInfo();

    // Reads the challenge element; a missing name is reported and leaves the empty name.
    void Read(const TiXmlElement* element);
    // Hands the challenge's wave to the waves (forced when forceWave); a refusal is reported.
    void SetWave() const;

    const char* GetName() const { return m_name; }
    Vellum::u32 GetNameId() const { return m_nameId; }
    Vellum::u32 GetCustomWave() const { return m_customWave; }
    int GetTimeLimit() const { return m_timeLimit; }
    int GetChallengeFruitSize() const { return m_challengeFruitSize; }
    bool GetForceWave() const { return m_forceWave; }
    bool GetStartActive() const { return m_startActive; }
    bool GetPrioritySelection() const { return m_prioritySelection; }
    bool IsHard() const { return m_hard; }
    void SetHard(bool hard) { m_hard = hard; }
    int GetGroupIndex() const { return m_groupIndex; }
    void SetGroupIndex(int index) { m_groupIndex = index; }
    const char* GetInstructions() const { return m_instructions; }
    const std::vector<Vellum::u32>& GetConditions() const { return m_conditions; }
    const std::vector<Vellum::u32>& GetMods() const { return m_mods; }
    const float* GetBonusMods() const { return m_bonusMods; }
    int GetPoints() const { return m_points; }
    int GetNumWaves() const { return m_numWaves; }
    const ChallengeType* GetType() const { return m_type; }
    // The type's icon index, 0 without a type.
    int GetIconIndex() const;
    // The cell of the icon sheet that shows this challenge ("texCoordPos" of an icon component).
    Vector2 GetIconTexCoordPos() const { return GetIconCell(GetIconIndex()); }

    // The challenge's play count in the save data; 0 without a record (none is made).
    int GetPlayCount() const;

private:
    char m_name[kNameSize] = {};
    Vellum::u32 m_nameId = 0;
    Vellum::u32 m_customWave = 0;
    int m_timeLimit = 0;
    int m_challengeFruitSize = kFruitSizeAny;
    bool m_forceWave = true;
    bool m_startActive = false;
    int m_groupIndex = 0;
    bool m_prioritySelection = false;
    bool m_hard = false;
    char m_instructions[kInstructionsSize] = {};
    std::vector<Vellum::u32> m_conditions;
    std::vector<Vellum::u32> m_mods;
    float m_bonusMods[3] = {1.0f, 1.0f, 1.0f};
    int m_points = 0;
    int m_numWaves = 1;
    const ChallengeType* m_type = nullptr;
};
} // namespace Pulpstrike
