// The save file "FruityMoxySave.xml": where it lives, its reader and its writer. It is read and written by
// name on the "save" mount (the per-user save folder that start-up mounts); writes replace the file
// atomically, and a file that cannot be read is set aside as "FruityMoxySave.xml.corrupt", never overwritten
// with defaults.
#pragma once

#include "engine/file/hostfolders.h"
#include "engine/types/basictypes.h"

#include <string>

class TiXmlNode;

namespace Pulpstrike
{
class SaveData;

// The save file's name on the "save" mount, and the name a damaged one is given there.
inline constexpr const char* kSaveFileName = "FruityMoxySave.xml";
inline constexpr const char* kCorruptSaveFileName = "FruityMoxySave.xml.corrupt";
// The mount the save file is read from and written to.
inline constexpr const char* kSaveMountName = "save";
// Host paths built here hold at most this many bytes, terminator included.
inline constexpr Vellum::u32 kSavePathSize = Vellum::kHostFolderPathSize;

// Writes into out (size bytes) the host path of fileName on the "save" mount: in the per-user save folder
// ($XDG_DATA_HOME, else ~/.local/share, then "/Larkspire/Pulpstrike/"), or in the private folder start-up
// fell back to when that could not be made. Empty when nothing is mounted as "save" (nothing is saved in
// such a run) or the whole does not fit: never a bare name in the working folder. Creates nothing. Always
// terminated when size > 0.
void BuildSaveFolderPath(char* out, const char* fileName, Vellum::u32 size);
// The same folder under its other name.
inline void GetSavePath(char* out, const char* fileName, Vellum::u32 size)
{
    BuildSaveFolderPath(out, fileName, size);
}
// The host path of the save file, for messages and for reading it outside the file layer; valid until the
// next call.
const char* GetSaveFilePath();

// "major.minor.patch" as major * 10000 + minor * 100 + patch, a one-digit minor or patch counting as tens
// ("1.6.3" is 16030); no dot gives major * 10000; null gives 10000. Parts beyond 4 digits (major) or 99
// (minor and patch) are clamped, negative ones read as 0.
Vellum::s32 ParseVersionCode(const char* text);
// The running program's version text and its code.
const char* GetProgramVersionText();
Vellum::s32 GetProgramVersionCode();

// Reads the save file into save (asserted non-null) and brings the day streaks up to date. Without a file,
// sets gameWork.freshSave and returns false. A file that cannot be read, does not parse or has no
// "save_file" root is renamed kCorruptSaveFileName (replacing an older one), logged, and treated as no file:
// the record keeps its defaults. True when the record was read from the file. Sets gameWork.versionChanged
// when the file came from another version, and then drops its resume state, wave counts, "rated" and
// "unrated_games".
bool LoadSaveData(SaveData* save);
// Writes save (asserted non-null; its day streaks are brought up to date first) to the save file in one
// atomic replace. False, logged, with the old file left as it was, when it could not be written.
bool WriteSaveData(SaveData* save);

// Reads the text of a save file into save (the caller's record, asserted non-null; its defaults first) as
// LoadSaveData reads the file, without touching the running game: its resume flags, game time and active powers
// stay as they were and no statistic's change reaches the running challenge. False, with why set, when the text
// does not parse or has no "save_file" root; nothing is logged and no file is touched.
bool ReadSaveText(const std::string& text, SaveData* save, std::string& why);

// The reader's walk: examines node and, unless its element says to stop, each of its children in document
// order. Used by LoadSaveData from the document node.
void ParseSaveNode(SaveData* save, const TiXmlNode* node);
} // namespace Pulpstrike
