// The save file's reader and writer behind LoadSaveData and WriteSaveData; only the save code includes this.
#pragma once

#include "engine/types/basictypes.h"
#include "game/save/savedata.h"
#include "game/save/savefields.h"

#include <vector>

class TiXmlDocument;
class TiXmlElement;
class TiXmlNode;

namespace Pulpstrike
{
// The runs of plain attributes that the writer and the reader share, in the file's order.
std::vector<SaveField> ChallengeDataFields(ChallengeSaveData& data);
std::vector<SaveField> GameStateDataFields(SaveData::GameStateData& data);
// "state": before "mode"; between "mode" and the lists (gameWork.gameTime included); the game-over screen's
// after the lists; the speed fields written only while desiredSpeed > 0; the camera shake last.
std::vector<SaveField> StateHeadFields(SaveData& save);
std::vector<SaveField> StateMiddleFields(SaveData& save);
std::vector<SaveField> StateGameOverFields(SaveData& save);
std::vector<SaveField> StateSpeedFields(SaveData& save);
std::vector<SaveField> StateShakeFields(SaveData& save);
// "wave_info": every attribute up to beanTime; the bean's positions, written only while beanTime >= 0.
std::vector<SaveField> WaveInfoFields(SaveData::WaveInfo& info);
std::vector<SaveField> BeanPositionFields(SaveData::WaveInfo& info);

// Fills document (empty) with the save file of save, in the file's element order. Reads gameWork.gameTime.
void BuildSaveDocument(SaveData& save, TiXmlDocument& document);

// The reader's walk over a parsed save file: one short handler per element name. Sets the resume flags and
// gameTime of gameWork from a "state" element.
class SaveReader
{
public:
    // programVersion: the running program's version code, which a resumable game must have been saved by.
    // Without intoGame the saved active powers are not handed to the running game.
    SaveReader(SaveData* save, Vellum::s32 programVersion, bool intoGame = true)
        : m_save(save), m_programVersion(programVersion), m_intoGame(intoGame)
    {
    }

    // Visits node, then each child in document order unless the node's handler stops the walk there.
    void Walk(const TiXmlNode* node);

private:
    // Each returns whether the element's children are visited.
    bool ReadRoot(const TiXmlElement* element);
    bool ReadUnlocks(const TiXmlElement* element, bool queue);
    bool ReadChallengeData(const TiXmlElement* element);
    bool ReadChallengePersistent(const TiXmlElement* element);
    bool ReadGameStateData(const TiXmlElement* element);
    bool ReadTotal(const TiXmlElement* element);
    bool ReadState(const TiXmlElement* element);
    bool ReadWaveInfo(const TiXmlElement* element);
    bool ReadEntity(const TiXmlElement* element);
    bool ReadPowers(const TiXmlElement* element);
    bool ReadWaveCounts(const TiXmlElement* element, int mode);

    // The resume state may be restored: a stored mode of 0 or 1, saved by this program's version.
    bool MayResume() const;

    SaveData* m_save; // not owned
    Vellum::s32 m_programVersion;
    bool m_intoGame;
};
} // namespace Pulpstrike
