// The component's side of the editor link: property changes, the synchronisation packet, the scene upload
// and the packet tree of a live subtree.
#include "engine/debug/debugreport.h"
#include "engine/file/datastreamwriter.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/componenteditorpackets.h"
#include "engine/userinterface/componentserialization.h"
#include "engine/userinterface/livecomponentserialization.h"
#include "engine/userinterface/uieditorcomms.h"
#include "engine/userinterface/quilluiutil.h"
#include "engine/userinterface/serialization/editorcomponentsummary.h"
#include "engine/userinterface/userinterfacemanager.h"

#include <algorithm>

namespace Vellum
{
using namespace QuillUI::Serialization;

namespace
{
// The initial room of the stream a synchronisation packet is written into.
constexpr u32 kSyncPacketCapacity = 0x80000;

// Accumulator for one name. The initial values describe an empty span, so the first animation
// merged into it sets both ends.
struct AnimationSpan
{
    AsciiString name;
    u32 startMs = kUIUnsetTime;
    u32 endMs = 0;
};

// One span per animation name of the subtree (names ignoring case, in the order first met, depth first): the
// earliest first keyframe and the latest end among the animations of that name.
void CollectAnimationSpans(const Component& component, std::vector<AnimationSpan>& spans)
{
    // The component's own animations are merged before those of its children, and the caller's
    // vector is carried through the whole recursion. With "Fade" running 100 to 400 ms on a parent
    // and "fade" running 50 to 300 ms on a child, the result is one span named "Fade" from 50 to
    // 400.
    component.ForEachAnimation(
        [&](const AsciiString& name, const UIAnimation& animation)
        {
            auto found =
                std::find_if(spans.begin(), spans.end(),
                             [&](const AnimationSpan& span) { return span.name.EqualsNoCase(name); });
            // A new name gets an empty span first and then takes the same merge path as a known
            // one. The iterator has to be fetched again because push_back may reallocate the
            // vector and invalidate it.
            if (found == spans.end())
            {
                spans.push_back(AnimationSpan{name, kUIUnsetTime, 0});
                found = spans.end() - 1;
            }
            found->startMs = MinValidTime(found->startMs, animation.GetStartTimeMs());
            found->endMs = MaxValidTime(found->endMs, animation.GetEndTimeMs());
        });
    for (const Component* child = component.GetFirstChild(); child != nullptr;
         child = child->GetNextSibling())
    {
        CollectAnimationSpans(*child, spans);
    }
}
} // namespace

// Yields null both for a component without a definition and for a name the definition does not
// know, so callers need a single check.
template <typename T> PropertyDefinition<T>* Component::FindPropertyDefinition(const AsciiString& name) const
{
    return m_definition != nullptr ? m_definition->FindPropertyDefinition<T>(name) : nullptr;
}

// Sends one changed value as text, addressed by the component's path from the root, the property
// name and the current SKU. It does nothing unless an editor is connected and property changes are
// being sent.
void Component::SendPropertyChangeToEditor(const UIPropertyMapEntryGeneric* entry)
{
    UserInterfaceManager* manager = UserInterfaceManager::GetInstance();
    UIEditorComms* comms = manager->GetEditorComms();
    // The order of the tests matters: entry is checked for null before its name is read in the
    // last test. That last test keeps a change the editor made itself from being echoed back to
    // it.
    if (entry == nullptr || comms == nullptr || !manager->IsEditorConnected() ||
        !manager->IsSendingPropertyChanges() || manager->IsEditorsOwnEdit(this, entry->GetName()))
    {
        return;
    }
    const AsciiString path = GetPathFromRoot();
    const AsciiString valueText = entry->ToString();
    // The path is the only thing in the message that identifies the component, so a change without
    // one cannot be addressed and is reported instead of sent.
    if (path.IsEmpty())
    {
        DEBUG_PANIC(
            "Something has gone wrong. type:\"%s\" pathFromRoot:\"%s\", propertyName:\"%s\" valueStr:\"%s\"",
            UIPropertyType::ToName(entry->GetType()).c_str(), path.c_str(), entry->GetName().c_str(),
            valueText.c_str());
        return;
    }
    comms->SendPropertyChanged(path, entry->GetName(), manager->GetCurrentSkuName(), valueText);
}

// Builds a full picture of this one component: identity, properties of every type, loaded
// animations, the animation spans of its subtree and its events. The packet is assembled
// completely before anything is written to the stream, and a null link makes the call a no-op.
void Component::WriteSyncPacket(UIEditorComms* comms)
{
    if (comms == nullptr)
    {
        return;
    }
    SerializedPacketComponentSynch packet;
    packet.id = SerializedPacketString(m_id);
    packet.path = SerializedPacketString(GetPathFromRoot());
    for (UIPropertyType::UIPropertyType type = UIPropertyType::First(); UIPropertyType::IsValid(type); ++type)
    {
        // VisitType turns the runtime type into a compile-time tag, so the generic lambda is
        // compiled once per property type and each pass fills the packet's array for that type.
        UIPropertyType::VisitType(type,
                                  [&](auto tag)
                                  {
                                      using T = typename decltype(tag)::type;
                                      WriteSynchProperties<T>(*this, SynchPropertiesOf<T>(packet));
                                  });
    }

    // Only a component with loaded data has animation definitions to send; otherwise the packet
    // keeps its animation array as constructed.
    if (m_loadedData != nullptr)
    {
        const auto& table = m_loadedData->GetAnimations();
        // The array is sized up front from the table, so the loop below must advance the slot
        // exactly once per name to stay in range.
        SerializedPacketArray<SerializedEditorPacketAnimation> animations(table.Size());
        u32 slot = 0;
        for (const auto& [name, variants] : table)
        {
            ComponentInstantiationAnimation* animation = nullptr;
            if (m_loadedData->TryGetAnimation(name, animation) && animation != nullptr)
            {
                WriteAnimationPacket(*animation, animations[slot]);
            }
            // The slot moves on even when a name yields no animation. With three names of which
            // the second yields none, slots 0 and 2 are filled and slot 1 stays as constructed.
            ++slot;
        }
        packet.animations.Move(animations);
    }

    std::vector<AnimationSpan> spans;
    CollectAnimationSpans(*this, spans);
    SerializedPacketArray<SerializedEditorPacketChildAnimation> childAnimations(u32(spans.size()));
    for (u32 i = 0; i < childAnimations.count; ++i)
    {
        childAnimations[i].name = SerializedPacketString(spans[i].name);
        // The unset marker is internal to the span search. A name whose animations have no valid
        // start is sent with start 0, so the marker never reaches the editor.
        childAnimations[i].startTimeMs = spans[i].startMs == kUIUnsetTime ? 0 : spans[i].startMs;
        childAnimations[i].endTimeMs = spans[i].endMs;
    }
    packet.childAnimations.Move(childAnimations);
    SerializeComponentEvents(m_events, packet.events);

    DataStreamWriter writer(kSyncPacketCapacity, kEndianMarkerBig);
    writer << packet;
    comms->SendData(writer.GetData(), writer.GetSize());
}

// The connection test comes first so that no packet is built when nobody would receive it. A
// missing link object is handled by WriteSyncPacket.
void Component::SyncToEditor()
{
    UserInterfaceManager* manager = UserInterfaceManager::GetInstance();
    if (manager->IsEditorConnected())
    {
        WriteSyncPacket(manager->GetEditorComms());
    }
}

// Walks the subtree depth first and sends one summary per component, a parent before its children,
// so a path is announced before the paths below it.
void Component::UploadToEditor(UIEditorComms* comms)
{
    if (comms == nullptr)
    {
        return;
    }
    {
        // The inner scope destroys the summary and its strings before the recursion starts, so a
        // deep tree does not keep one summary alive per level.
        EditorComponentSummary summary;
        summary.id = SerializedPacketString(m_id);
        // A component without type information is still uploaded, with an empty type name.
        summary.typeName =
            SerializedPacketString(GetTypeInfo() != nullptr ? GetTypeInfo()->GetName() : AsciiString());
        summary.path = SerializedPacketString(GetPathFromRoot());
        summary.enabled = IsEnabled();
        summary.editorVisible = m_bEditorVisible;
        summary.fromTemplate = IsFromTemplate();
        comms->SendComponentSummary(summary);
    }
    m_bKnownToEditor = true;
    for (Component* child = GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        child->UploadToEditor(comms);
    }
}

// Packs this component and its subtree into a tree of packets, which the caller then owns. The
// serializer is local, so each call starts from an empty one.
std::unique_ptr<SerializedComponentTree> Component::SerializeForComms()
{
    DEBUG_LOG("SerializeForComms %s", m_id.c_str());
    ComponentSerializer serializer;
    SerializeComponentTree(*this, serializer, -1, true);
    return serializer.BuildComponentTree(m_id.c_str());
}

// The body of FindPropertyDefinition is in this source file, so other translation units can link
// only against the instances listed here. A new property type needs a line of its own, as well as
// a branch in GetPropertyMap.
#define VELLUM_FIND_DEFINITION_INSTANCE(T)                                                                   \
    template PropertyDefinition<T>* Component::FindPropertyDefinition<T>(const AsciiString&) const;
VELLUM_FIND_DEFINITION_INSTANCE(bool)
VELLUM_FIND_DEFINITION_INSTANCE(AsciiString)
VELLUM_FIND_DEFINITION_INSTANCE(Vector3)
VELLUM_FIND_DEFINITION_INSTANCE(Vector2)
VELLUM_FIND_DEFINITION_INSTANCE(float)
VELLUM_FIND_DEFINITION_INSTANCE(ComponentRotation)
VELLUM_FIND_DEFINITION_INSTANCE(int)
VELLUM_FIND_DEFINITION_INSTANCE(Colour)
#undef VELLUM_FIND_DEFINITION_INSTANCE
} // namespace Vellum
