// Saving screens through the editor: the game serialises a screen into XML bytes on its scratch file system
// and hands them to the editor, which writes the file and confirms. A changed screen that goes is offered
// first. Every answer is checked against the wait in progress: the editor is outside input.
#include "engine/debug/debugreport.h"
#include "engine/file/file.h"
#include "engine/tinyxml/xmldocument.h"
#include "engine/types/stringhash.h"
#include "engine/userinterface/comms/quilluicommsbase.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/componentinstantiationdefinition.h"
#include "engine/userinterface/screenxmldata.h"
#include "engine/userinterface/uimanagereditor.h"

#include <cstring>
#include <vector>

namespace Vellum
{
// Compares addresses only and reads through the pointer only once it matches a listed record, so a
// pointer kept across a wait can be tested even after its record was erased. A listed record
// without a definition tree counts as not live, so callers may use screenData once this returns
// true.
bool UIManagerEditor::IsLiveScreenRecord(const ScreenXmlData* record) const
{
    if (record == nullptr)
    {
        return false;
    }
    for (const auto& [name, listed] : GetScreenRecords())
    {
        if (&listed == record)
        {
            return record->screenData != nullptr;
        }
    }
    return false;
}

// Returns null when no record has this id. The pointer holds until the record is erased, and a
// wait can do that, so look the record up again after one.
ScreenXmlData* UIManagerEditor::FindScreenRecord(const AsciiString& id)
{
    // The base hands out its records read-only; they are this manager's own, and stay at their addresses
    // until erased.
    const auto& records = GetScreenRecords();
    const auto found = records.find(id);
    return found != records.end() ? const_cast<ScreenXmlData*>(&found->second) : nullptr;
}

// Writes the record's XML to a scratch file, hashes the bytes, sends them if there is a link, and
// removes the scratch file. The hash is returned even when m_comms is null; a write that failed or
// left no bytes gives 0 and sends nothing.
s32 UIManagerEditor::SaveScreenToEditor(ScreenXmlData& record)
{
    XmlDocument document;
    record.WriteXml(&document); // asserts a record without a definition tree
    const char* name = record.path.c_str();
    File file(name, File::WRITE);
    bool written = file.Open(&m_memFileSystem) && document.SaveFile(&file);
    // Close stands first in the condition so that it runs even when opening or saving failed. It
    // also comes before the size and the bytes are asked for, and a failing close counts as a
    // failed write.
    written = file.Close() && written;
    const u32 size = m_memFileSystem.FileSize(name);
    const void* bytes = m_memFileSystem.GetData(name);
    s32 hash = 0;
    if (!written || bytes == nullptr || size == 0)
    {
        DEBUG_WARNING("SaveScreenToEditor> The screen file \"%s\" could not be written.", name);
    }
    else
    {
        hash = s32(HashData(bytes, size));
        if (m_comms != nullptr)
        {
            m_comms->SendScreenFile(name, u32(hash), static_cast<const u8*>(bytes), size);
        }
    }
    // Removal waits until the hash and the send have read the bytes, and happens on the failure
    // path as well, so no scratch copy is left under this name.
    m_memFileSystem.RemoveFile(name);
    return hash;
}

// Sends the screen and blocks until OnFileSaved sets done or the wait gives up. The request lives
// on this stack frame and is reached through m_connectionState.info, so it must outlast the wait.
void UIManagerEditor::SaveScreenAndWait(ScreenXmlData& record)
{
    EditorFileRequest info;
    // The hash is kept in the request because OnFileSaved stores it in the definition once the
    // editor confirms.
    info.contentHash = SaveScreenToEditor(record);
    info.screen = &record;
    info.filename = record.path;
    WaitForEditorResponse(UECT_FILE_SAVED, &info,
                          Delegate3<void, int, void*, bool&>(&UIManagerEditor::IsFileSaved));
    // A refusal by the editor also sets done, so this reports a missing answer, not a failed save.
    // The record may be gone by now, which is why the text comes from info.
    if (!info.done)
    {
        DEBUG_LOG("SaveScreenAndWait> The editor did not confirm saving \"%s\".", info.filename.c_str());
    }
}

void UIManagerEditor::SaveAllScreensToEditor()
{
    // By name: the waits let the editor's messages add and remove records.
    std::vector<AsciiString> names;
    for (const auto& [name, record] : GetScreenRecords())
    {
        if (record.screenData != nullptr)
        {
            names.push_back(name);
        }
    }
    for (const AsciiString& name : names)
    {
        // Looked up afresh for each name: a screen that went, or lost its definition tree, during
        // an earlier wait is skipped.
        ScreenXmlData* record = FindScreenRecord(name);
        if (record != nullptr && record->screenData != nullptr)
        {
            SaveScreenAndWait(*record);
        }
    }
    // Asked after the waits, since the link may have closed during them.
    if (IsEditorConnected())
    {
        m_comms->SendSaveAll();
    }
}

// Completes a pending file fetch. A message that does not fit the wait is dropped without touching
// done, so the wait goes on for the right one.
void UIManagerEditor::OnFileContents(const char* fileName, u32 hash, const u8* bytes, u32 size)
{
    if (m_connectionState.type != UECT_FILE_REQUESTED || m_connectionState.info == nullptr)
    {
        DEBUG_PANIC("not expecting this command from editor!");
        return;
    }
    // The info pointer is untyped and what it points to depends on the kind of wait, so the type
    // test above has to come before this cast.
    EditorFileFetch* inf = static_cast<EditorFileFetch*>(m_connectionState.info);
    if (fileName == nullptr || !inf->filename.Equals(fileName))
    {
        DEBUG_ASSERT_MSG(inf->filename.Equals(fileName), "File contents for \"%s\" while \"%s\" is awaited; ignored.",
                         fileName != nullptr ? fileName : "", inf->filename.c_str());
        return;
    }
    if (size != 0 && bytes == nullptr)
    {
        DEBUG_WARNING("OnFileContents> \"%s\": %u bytes announced and none given; ignored.", fileName, size);
        return;
    }
    // Set before the outcomes part, so that an empty answer and a lack of room end the wait too.
    inf->done = true;
    // No bytes means the known content still holds: with a knownHash of 42, resultHash becomes 42
    // and unchanged 1.
    if (size == 0)
    {
        inf->resultHash = inf->knownHash;
        inf->unchanged = 1;
        return;
    }
    FileSystem_BasicMemFS::FileInfo* file = m_memFileSystem.CreateFile(fileName, size);
    // Without room for the new content the fetch ends as if nothing had changed, with the known
    // hash.
    if (file == nullptr || file->data == nullptr)
    {
        DEBUG_WARNING("OnFileContents> No room for the %u bytes of \"%s\".", size, fileName);
        inf->resultHash = inf->knownHash;
        inf->unchanged = 1;
        return;
    }
    std::memcpy(file->data, bytes, size);
    inf->resultHash = s32(hash);
    inf->unchanged = 0;
}

// Serves two waits, the plain save and the offer made when a screen goes; both keep an
// EditorFileRequest behind the info pointer, so one cast fits both. They differ in what a refusal
// does.
void UIManagerEditor::OnFileSaved(const char* fileName, bool saved)
{
    const UICommsResponseType type = m_connectionState.type;
    if ((type != UECT_FILE_SAVED && type != UECT_SAVE_UNSAVED_CHANGES) || m_connectionState.info == nullptr)
    {
        DEBUG_ASSERT_MSG(type == UECT_FILE_SAVED || type == UECT_SAVE_UNSAVED_CHANGES,
                         "The editor said \"%s\" was saved while no save awaits it; ignored.",
                         fileName != nullptr ? fileName : "");
        return;
    }
    EditorFileRequest* inf = static_cast<EditorFileRequest*>(m_connectionState.info);
    if (fileName == nullptr || !inf->filename.Equals(fileName))
    {
        DEBUG_ASSERT_MSG(inf->filename.Equals(fileName), "The editor said \"%s\" was saved while \"%s\" is awaited; ignored.",
                         fileName != nullptr ? fileName : "", inf->filename.c_str());
        return;
    }
    if (saved)
    {
        // The screen can vanish between sending and confirmation; then only the wait is ended.
        if (IsLiveScreenRecord(inf->screen))
        {
            // RemoveActiveScreen compares this index with the definition's change index to decide
            // whether to offer a save.
            inf->screen->screenData->SetFileChangeIdx(inf->contentHash);
            inf->screen->screenData->MarkChanged();
        }
        inf->done = true;
        return;
    }
    // A refused plain save ends the wait at once, without another try.
    if (type == UECT_FILE_SAVED)
    {
        inf->done = true;
        return;
    }
    // Counting refusals from 0 with a limit of 2, the first and second refusal each bring a new
    // offer and the third ends the wait. The log adds 1 for the offer RemoveActiveScreen made,
    // giving 3.
    if (inf->offersRefused >= kMaxRepeatedSaveOffers)
    {
        DEBUG_LOG("OnFileSaved> \"%s\" was not saved after %u offers; it goes unsaved.", fileName,
                  inf->offersRefused + 1);
        inf->done = true;
        return;
    }
    ++inf->offersRefused;
    if (IsEditorConnected())
    {
        m_comms->SendSaveUnsavedChanges(fileName, false);
    }
}

// A no ends the wait unsaved. A yes only sends the file: done stays unset until OnFileSaved hears
// how the save went.
void UIManagerEditor::OnSaveUnsavedChangesAnswer(const char* fileName, bool yes)
{
    if (m_connectionState.type != UECT_SAVE_UNSAVED_CHANGES || m_connectionState.info == nullptr)
    {
        DEBUG_ASSERT_MSG(m_connectionState.type == UECT_SAVE_UNSAVED_CHANGES,
                         "An answer to an offer to save \"%s\" while none is made; ignored.",
                         fileName != nullptr ? fileName : "");
        return;
    }
    EditorFileRequest* inf = static_cast<EditorFileRequest*>(m_connectionState.info);
    if (fileName == nullptr || std::strcmp(fileName, inf->filename.c_str()) != 0)
    {
        DEBUG_ASSERT_MSG(fileName != nullptr && std::strcmp(fileName, inf->filename.c_str()) == 0,
                         "An answer about \"%s\" while \"%s\" is offered; ignored.",
                         fileName != nullptr ? fileName : "", inf->filename.c_str());
        return;
    }
    if (!yes)
    {
        inf->done = true;
        return;
    }
    if (!IsLiveScreenRecord(inf->screen))
    {
        DEBUG_LOG("OnSaveUnsavedChangesAnswer> The screen of \"%s\" is gone; nothing to save.", fileName);
        inf->done = true;
        return;
    }
    inf->contentHash = SaveScreenToEditor(*inf->screen); // the wait goes on until message 10
}

// Drops the undo history, offers the editor a changed screen, announces the deletion and then lets
// the base remove the screen. No answer, or a no, does not stop the removal.
bool UIManagerEditor::RemoveActiveScreen(const AsciiString& name)
{
    Component* screen = name.Length() != 0 ? UserInterfaceManager::GetComponent(name) : nullptr;
    if (screen == nullptr)
    {
        DEBUG_LOG("Screen '%s' not found.", name.c_str());
        return false;
    }
    // Flushing pushes the pending group onto the undo stack, so it must precede the clearing; the
    // other way round one action would survive it.
    FlushPendingDragGroup();
    ClearUndoHistory();
    if (IsEditorConnected())
    {
        ScreenXmlData* record = FindScreenRecord(screen->GetId());
        if (record != nullptr)
        {
            const ComponentInstantiationDefinition* data = record->screenData;
            // Differing indices mean unsaved changes: 7 against 5 brings an offer, 7 against 7
            // does not.
            if (data != nullptr && data->GetChangeIdx() != data->GetFileChangeIdx())
            {
                EditorFileRequest info;
                info.screen = record;
                info.filename = record->path;
                m_comms->SendSaveUnsavedChanges(info.filename.c_str(), false);
                WaitForEditorResponse(UECT_SAVE_UNSAVED_CHANGES, &info,
                                      Delegate3<void, int, void*, bool&>(&UIManagerEditor::IsUnsavedChangesAnswered));
                if (!info.done)
                {
                    DEBUG_LOG("RemoveActiveScreen> No answer about saving '%s'; it is removed unsaved.",
                              name.c_str());
                }
            }
            // The wait handled the editor's messages: the screen may be gone already.
            screen = UserInterfaceManager::GetComponent(name);
            if (screen != nullptr && IsEditorConnected())
            {
                m_comms->SendDeleteComponent(screen->GetPathFromRoot().c_str());
            }
        }
    }
    // Passes the name, not the pointer found at the start, which the wait may have outlived.
    return UserInterfaceManager::RemoveActiveScreen(name);
}
} // namespace Vellum
