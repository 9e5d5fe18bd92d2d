// The UI's side of the link to the external UI editor: the messages that components and running animations
// send while an editor is connected. The link itself implements it; the UI manager hands it out through
// GetEditorComms (null without an editor). Main thread only.
#pragma once

#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"

namespace Vellum
{
class Component;
namespace QuillUI::Serialization
{
struct EditorComponentSummary;
} // namespace QuillUI::Serialization

class UIEditorComms
{
public:
    virtual ~UIEditorComms() = default;

    // A property of the component at path now holds valueText (its type's text form) under the SKU skuName
    // (empty when there is no current SKU).
    virtual void SendPropertyChanged(const AsciiString& path, const AsciiString& propertyName,
                                     const AsciiString& skuName, const AsciiString& valueText) = 0;
    // One message of size bytes, already in its stream form (a component synchronisation packet); the bytes
    // are copied or sent before the call returns.
    virtual void SendData(const u8* data, u32 size) = 0;
    // One component's description, written through a big-endian stream of 4096 bytes and stamped with the
    // current time; the summary is not kept.
    virtual void SendComponentSummary(const QuillUI::Serialization::EditorComponentSummary& summary) = 0;
    // An animation of the component at path started (timeMs: its clock in milliseconds), stopped, or had its
    // clock moved.
    virtual void SendAnimationStarted(const char* path, const char* animationName, u32 timeMs) = 0;
    virtual void SendAnimationStopped(const char* path, const char* animationName) = 0;
    virtual void SendAnimationTime(const char* path, const char* animationName, u32 timeMs) = 0;
};
} // namespace Vellum
