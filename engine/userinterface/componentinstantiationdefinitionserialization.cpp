// Definition nodes to and from component packets (see the header for the rules).
#include "engine/userinterface/componentinstantiationdefinitionserialization.h"

#include "engine/debug/debugreport.h"
#include "engine/userinterface/animationtrackpackets.h"
#include "engine/userinterface/componentserialization.h"
#include "engine/userinterface/serialization/screenfileloader.h"
#include "engine/userinterface/serialization/skuanimationmapbuilder.h"
#include "engine/userinterface/userinterfacemanager.h"

#include <type_traits>

namespace Vellum
{
using namespace QuillUI::Serialization;

namespace
{
// Calls visit(std::type_identity<T>{}) for the eight property value types in type order (unrolled: it runs
// for every property map and every animation's track set of a load).
template <typename Visit> void ForEachPropertyType(Visit&& visit)
{
    // The order matters where data is read in sequence: DeserializeCompactAnimations takes one run
    // of tracks per type from a cursor in exactly this order, so moving a line would give runs to
    // the wrong types. A type left out would be missing from the property maps and track sets
    // written and read here.
    visit(std::type_identity<bool>{});
    visit(std::type_identity<AsciiString>{});
    visit(std::type_identity<Vector3>{});
    visit(std::type_identity<Vector2>{});
    visit(std::type_identity<float>{});
    visit(std::type_identity<ComponentRotation>{});
    visit(std::type_identity<int>{});
    visit(std::type_identity<Colour>{});
}

// The file's SKU name at index; null (logged) for an index outside the file's table.
const AsciiString* LookUpSkuName(const ScreenFileLoader& loader, u32 index)
{
    const std::vector<AsciiString>& names = loader.GetSkuNames();
    // With three names the indexes 0 to 2 are good and 3 gives null. Callers then skip just the
    // value or variant that the index belongs to.
    if (index >= u32(names.size()))
    {
        DEBUG_LOG("SKU index %u is outside the screen file's %u SKU names. Ignored.", index, u32(names.size()));
        return nullptr;
    }
    // The pointer leads into the loader's own table, so it holds only as long as the loader keeps
    // that table unchanged.
    return &names[index];
}

// A command packet of name and parameters; extras: one empty string per parameter, else none.
void FillCommand(SerializedPacketEventCommand& packet, const AsciiString& name,
                 const std::vector<AsciiString>& parameters, bool extras)
{
    packet.name = SerializedPacketString(name);
    SerializedPacketArray<SerializedPacketString> values(u32(parameters.size()));
    for (u32 k = 0; k < values.count; ++k)
    {
        values[k] = SerializedPacketString(parameters[k]);
    }
    packet.parameters.Move(values);
    // The extras array has as many slots as there are parameters, so the two can be walked with
    // one index; without extras its count is 0. Events of a component ask for extras, keyframe
    // events do not.
    SerializedPacketArray<SerializedPacketString> empty(extras ? u32(parameters.size()) : 0u);
    packet.parameterExtras.Move(empty);
}
} // namespace

// ---- writing ----------------------------------------------------------------------------------------------

template <typename T>
void InitPropertyMapPacket(SerializedPacketPropertyMap<PacketValue<T>>& map,
                           UIPropertyType::UIPropertyType type, u32 n)
{
    map.header.reserved = 0;
    map.header.propertyType = u32(type);
    SerializedPacketArray<
        SerializedPacketPair<SerializedPacketString, SerializedPacketPropertyMapEntry<PacketValue<T>>>>
        entries(n);
    map.body.entries.Move(entries);
    // Room for n entries is made once, then the count goes back to 0, because from here on it says
    // how many entries have been filled. SerializeProperty adds them one by one through
    // AppendPropertyEntry. The reset has to follow the Move, which brings in the array with its
    // count of n.
    map.body.entries.count = 0;
}

// Writes one property with a value per SKU. The SKU is stored as the index that AddSkuString
// gives, not as a name, and DeserializeProperty turns it back through the file's SKU names. The
// map must have been set up by InitPropertyMapPacket. The property's aliases are not written.
template <typename T>
void SerializeProperty(const AsciiString& name, const ComponentInstantiationDefinition::Property<T>& property,
                       ComponentSerializer& serializer, SerializedPacketPropertyMap<PacketValue<T>>& map)
{
    auto* added = AppendPropertyEntry(map.body.entries, name);
    if (added == nullptr)
    {
        return;
    }
    auto& element = *added;
    element.second.categoryIndex = -1;
    // The array is sized by the number of SKU values, and j walks it in step with the map, so each
    // slot is filled once.
    SerializedPacketArray<SerializedPacketPair<u32, PacketValue<T>>> pairs(property.m_values.Size());
    u32 j = 0;
    for (const auto& [sku, value] : property.m_values)
    {
        pairs[j].first = u32(serializer.AddSkuString(sku));
        pairs[j].second = ToPacketValue<T>(value);
        ++j;
    }
    element.second.skuValues.Move(pairs);
}

void SerializeDefinitionProperties(const ComponentInstantiationDefinition& definition,
                                   ComponentSerializer& serializer, SerializedPacketComponentBody& body)
{
    const ComponentInstantiationDefinition::PropertyTables& tables = definition.GetPropertyValues();
    ForEachPropertyType(
        [&](auto tag)
        {
            using T = typename decltype(tag)::type;
            const auto& table = tables.GetMap<T>();
            SerializedPacketPropertyMap<PacketValue<T>>& map = PacketPropertyMapOf<T>(body);
            // A map is set up for each type, also when the node has no property of it, so that
            // even an empty map in the packet carries its type and a count of 0.
            InitPropertyMapPacket<T>(map, UIPropertyType::Of<T>(), table.Size());
            for (const auto& [name, property] : table)
            {
                SerializeProperty<T>(name, property, serializer, map);
            }
        });
}

// Writes the keyframe events as a track of their own under a fixed name. The keyframe array is
// moved in first and filled in place through the track, while the command arrays are built locally
// and moved in once complete. An animation without events gives a track with 0 keyframes.
void SerializeAnimationEvents(const ComponentInstantiationAnimation& animation,
                              SerializedPacketAnimationTrack<SerializedPacketEvent>& track)
{
    const ComponentInstantiationAnimation::KeyframeEventList& events = animation.GetKeyframeEvents();
    track = SerializedPacketAnimationTrack<SerializedPacketEvent>();
    track.propertyName = SerializedPacketString("_Events_");
    SerializedPacketArray<SerializedPacketAnimationKeyframe<SerializedPacketEvent>> keyframes(
        u32(events.size()));
    track.keyframes.Move(keyframes);
    for (u32 i = 0; i < track.keyframes.count; ++i)
    {
        SerializedPacketAnimationKeyframe<SerializedPacketEvent>& keyframe = track.keyframes[i];
        keyframe.time = events[i].time;
        const auto& commands = events[i].commands;
        SerializedPacketArray<SerializedPacketEventCommand> packets(u32(commands.size()));
        for (u32 j = 0; j < packets.count; ++j)
        {
            FillCommand(packets[j], commands[j].name, commands[j].parameters, false);
        }
        keyframe.value.commands.Move(packets);
    }
}

// Writes one SKU variant. The animation's name is not set here: it belongs to the map that holds
// the variants. The packet is reset first, so that nothing from an earlier use remains.
void SerializeAnimation(const ComponentInstantiationAnimation& animation, ComponentSerializer& serializer,
                        SerializedPacketAnimation& packet)
{
    packet = SerializedPacketAnimation();
    // The reading functions here find the SKU again by this index and do not look at the hash
    // stored beside it.
    packet.skuIndex = u32(serializer.AddSkuString(animation.GetSku()));
    packet.skuHash = animation.GetSku().GetHash();
    packet.loop = animation.GetLoopCount();
    packet.nextAnimation = SerializedPacketString(animation.GetNextAnimation());
    packet.hasGhostFrame = animation.HasGhostFrame();
    SerializeAnimationTracks(animation, packet);
}

// Takes just the track part of a packet, so tracks can be written without a SKU, loop count or
// next animation.
void SerializeAnimationTracks(const ComponentInstantiationAnimation& animation,
                              SerializedPacketAnimationTracks& tracks)
{
    ForEachPropertyType(
        [&](auto tag)
        {
            using T = typename decltype(tag)::type;
            WriteAnimationTracks<T>(animation, PacketTracksOf<T>(tracks));
        });
    SerializeAnimationEvents(animation, tracks.eventsTrack);
}

// Works in two passes over the animations. The first gives the builder all names, the second
// fetches the map for each name and fills in its variants, so no name is added while a fetched map
// is in use. The finished map goes into the packet only at the end, through Build.
void SerializeDefinitionAnimations(const ComponentInstantiationDefinition& definition,
                                   ComponentSerializer& serializer, SerializedPacketComponent& packet)
{
    const UIStringValueMap<ComponentInstantiationDefinition::SkuAnimations>& animations =
        definition.GetAnimations();
    SkuAnimationMapBuilder builder;
    builder.Reserve(animations.Size());
    for (const auto& [name, variants] : animations)
    {
        bool added = false;
        builder.Add(name, added);
        // A repeated name is reported but does not end the writing.
        if (!added)
        {
            DEBUG_WARNING("While serialising animation data, a duplicate animation was found: %s",
                          name.c_str());
        }
    }
    for (const auto& [name, variants] : animations)
    {
        SerializedPacketSkuAnimationMap& map = builder.Get(name);
        SerializedPacketArray<SerializedPacketAnimation> packets(variants.Size());
        u32 j = 0;
        for (const auto& [sku, animation] : variants)
        {
            SerializeAnimation(animation, serializer, packets[j++]);
        }
        map.variants.Move(packets);
    }
    packet.body.animationMap = builder.Build();
}

// Replaces the events of the packet with those given. The commands of an event keep their order,
// and a node without events gives an array with count 0.
void SerializeDefinitionEvents(
    const UIStringValueMap<std::vector<ComponentInstantiationDefinition::Command>>& events,
    SerializedPacketComponent& packet)
{
    SerializedPacketArray<SerializedPacketEvent> packets(events.Size());
    u32 i = 0;
    for (const auto& [name, commands] : events)
    {
        SerializedPacketEvent& event = packets[i++];
        event.name = SerializedPacketString(name);
        SerializedPacketArray<SerializedPacketEventCommand> commandPackets(u32(commands.size()));
        for (u32 j = 0; j < commandPackets.count; ++j)
        {
            FillCommand(commandPackets[j], commands[j].name, commands[j].parameters, true);
        }
        event.commands.Move(commandPackets);
    }
    packet.body.events.Move(packets);
}

// ---- reading ----------------------------------------------------------------------------------------------

template <typename T>
void DeserializeProperty(ComponentInstantiationDefinition& definition, const AsciiString& name,
                         const ScreenFileLoader& loader,
                         const SerializedPacketPropertyMapEntry<PacketValue<T>>& entry)
{
    // The return comes before the tables are touched, so a property already stored under that name
    // stays as it was.
    if (entry.skuValues.count == 0)
    {
        DEBUG_LOG("Property entry %s empty. Ignored.", name.c_str());
        return;
    }
    ComponentInstantiationDefinition::Property<T>& property =
        definition.GetPropertyValues().template Get<T>(name);
    // The entry replaces what the property held, aliases included, so old and new values do not
    // mix and the later of two entries with one name wins.
    property.m_values.Clear();
    property.m_values.Reserve(entry.skuValues.count);
    property.m_aliases.clear();
    for (u32 j = 0; j < entry.skuValues.count; ++j)
    {
        // A bad index drops this one value and the others are kept. The index is tested only
        // against the file's own table; unlike VariantSkus, this function does not ask the manager
        // whether the project defines the SKU.
        if (const AsciiString* sku = LookUpSkuName(loader, entry.skuValues[j].first))
        {
            property.SetSkuValue(FromPacketValue<T>(entry.skuValues[j].second), *sku);
        }
    }
}

// Reads the entries of one type's map. Room for the whole count is reserved first, so a table that
// starts empty need not grow while the entries come in.
template <typename T>
void DeserializePropertyMap(ComponentInstantiationDefinition& definition, const ScreenFileLoader& loader,
                            const SerializedPacketPropertyMap<PacketValue<T>>& map)
{
    definition.GetPropertyValues().template GetMap<T>().Reserve(map.body.entries.count);
    for (u32 i = 0; i < map.body.entries.count; ++i)
    {
        const auto& element = map.body.entries[i];
        const AsciiString name = element.first.ToAsciiString();
        DeserializeProperty<T>(definition, name, loader, element.second);
    }
}

// Reads the map of each type in turn. Properties of the node whose names do not occur in the
// packet are left as they are.
void DeserializeDefinitionProperties(ComponentInstantiationDefinition& definition,
                                     const ScreenFileLoader& loader, const SerializedPacketComponent& packet)
{
    ForEachPropertyType(
        [&](auto tag)
        {
            using T = typename decltype(tag)::type;
            DeserializePropertyMap<T>(definition, loader, PacketPropertyMapOf<T>(packet.body));
        });
}

// Adds the packet's keyframe events after those the animation already has, in packet order and
// without sorting. The references from emplace_back are used only until the next element is added
// to the same list.
void DeserializeAnimationEvents(ComponentInstantiationAnimation& animation,
                                const SerializedPacketAnimation& packet)
{
    ComponentInstantiationAnimation::KeyframeEventList& events = animation.GetKeyframeEvents();
    const auto& keyframes = packet.eventsTrack.keyframes;
    events.reserve(events.size() + keyframes.count);
    for (u32 i = 0; i < keyframes.count; ++i)
    {
        ComponentInstantiationAnimation::KeyframeEvent& event = events.emplace_back(keyframes[i].time);
        const auto& commands = keyframes[i].value.commands;
        event.commands.reserve(event.commands.size() + commands.count);
        for (u32 j = 0; j < commands.count; ++j)
        {
            UIEventCommand& command = event.commands.emplace_back();
            command.name = commands[j].name.ToAsciiString();
            command.parameters.reserve(commands[j].parameters.count);
            for (u32 k = 0; k < commands[j].parameters.count; ++k)
            {
                command.parameters.push_back(commands[j].parameters[k].ToAsciiString());
            }
        }
    }
}

// Each track set is found in the packet by its type, so the order of the types has no bearing
// here, in contrast to the compact form.
void DeserializeAllAnimationTracks(ComponentInstantiationAnimation& animation,
                                   const SerializedPacketAnimation& packet)
{
    ForEachPropertyType(
        [&](auto tag)
        {
            using T = typename decltype(tag)::type;
            DeserializeAnimationTracks<T>(animation, PacketTracksOf<T>(packet));
        });
    DeserializeAnimationEvents(animation, packet);
}

// Fills in the animation's contents but not its template, name and SKU, which
// StartAnimationVariant sets beforehand.
void DeserializeAnimation(ComponentInstantiationAnimation& animation, const SerializedPacketAnimation& packet)
{
    animation.SetLoopCount(packet.loop);
    animation.SetNextAnimation(packet.nextAnimation.ToAsciiString());
    animation.SetHasGhostFrame(bool(packet.hasGhostFrame));
    DeserializeAllAnimationTracks(animation, packet);
}

namespace
{
// The file's SKU names of a component's animation variants, each asked of the manager once: a component's
// variants name the same few SKUs over and over.
class VariantSkus
{
public:
    // The loader is kept by reference and must outlive this object. A new object is made for each
    // component that is read, so the remembered answers last for that component only.
    explicit VariantSkus(const ScreenFileLoader& loader) : m_loader(loader) {}

    // The SKU name at index; null (logged every time) when the index is outside the file's table or names a
    // SKU the project does not define.
    const AsciiString* Find(u32 index)
    {
        const AsciiString* sku = LookUpSkuName(m_loader, index);
        if (sku == nullptr)
        {
            return nullptr;
        }
        u8 unknown = 0;
        // This refers either to the remembered answer or to a local that starts at 0. Index 3 uses
        // m_defined[3], so the manager is asked the first time and not again; index 20 is past the
        // 16 remembered ones and is asked about on each call. The test also keeps the array access
        // in range.
        u8& defined = index < kRemembered ? m_defined[index] : unknown;
        if (defined == 0)
        {
            defined = UserInterfaceManager::GetInstance()->HasSkuDefinition(*sku) ? 1 : 2;
        }
        if (defined != 1)
        {
            DEBUG_LOG("Sku '%s' does not exist, ignored.", sku->c_str());
            return nullptr;
        }
        return sku;
    }

private:
    static constexpr u32 kRemembered = 16;
    const ScreenFileLoader& m_loader;
    u8 m_defined[kRemembered] = {}; // per index: 0 not asked yet, 1 defined, 2 not defined
};

// The variant of the animation name for the SKU at skuIndex, ready to be filled; null (logged) when the
// index is outside the file's table or names a SKU the project does not define.
ComponentInstantiationAnimation* StartAnimationVariant(ComponentInstantiationDefinition& definition,
                                                      VariantSkus& skus,
                                                      ComponentInstantiationDefinition::SkuAnimations& variants,
                                                      const AsciiString& name, u32 skuIndex)
{
    // The SKU is looked up before the variants are touched, so a refused one leaves no empty
    // animation behind.
    const AsciiString* found = skus.Find(skuIndex);
    if (found == nullptr)
    {
        return nullptr;
    }
    const AsciiString& sku = *found;
    // The size before and after the lookup tells whether operator[] made a new entry. With 2
    // variants before, 3 after means a new one, which needs just its template; still 2 means that
    // the SKU was there already, with contents that must not mix with the new ones.
    const u32 before = variants.Size();
    ComponentInstantiationAnimation& animation = variants[sku];
    if (variants.Size() == before)
    {
        // A SKU named twice: the later variant replaces the earlier one whole.
        animation = ComponentInstantiationAnimation(definition.GetTemplate());
    }
    else
    {
        animation.SetTemplate(definition.GetTemplate());
    }
    animation.SetName(name);
    animation.SetSku(sku);
    // The pointer leads into the variants table, so the caller must finish with this animation
    // before it starts the next one, which may add an entry.
    return &animation;
}

// The tracks of type T from a compact run, by the rules of DeserializeAnimationTracks.
template <typename T>
void ReadCompactTracks(ComponentInstantiationAnimation& animation, CompactAnimationBlock::Cursor& cursor)
{
    // A run begins with the number of tracks. A track then gives its name, ghost interpolation and
    // keyframe count, followed by time, interpolation and value for each keyframe. The reads must
    // keep this order, as the cursor finds the next item only by having read the one before.
    const u32 tracks = cursor.Word();
    if (tracks == 0)
    {
        return;
    }
    // A table's first block is sized for its own entries, not for half a kilobyte's worth.
    auto& table = animation.GetTracks().template GetMap<T>();
    table.Reserve(table.Size() + tracks);
    for (u32 i = 0; i < tracks; ++i)
    {
        const AsciiString& name = cursor.Name();
        const s32 ghost = s32(cursor.Word());
        const u32 keyframes = cursor.Word();
        // A track without keyframes has nothing after its count, so the cursor already stands at
        // the next track. The animation's tracks are not touched for it.
        if (keyframes == 0)
        {
            DEBUG_LOG("Animation track %s has no keyframes. Ignored", name.c_str());
            continue;
        }
        // If the animation already has a track of this name, the keyframes are added to it, hence
        // the reserve for the old count plus the new. The interpolation numbers come raw from the
        // file and pass through SanitizeAnimationLerp before they are stored.
        ComponentInstantiationAnimation::KeyframeTrack<T>& track = animation.GetTracks().template Get<T>(name);
        track.SetGhostInterpolation(SanitizeAnimationLerp(ghost));
        track.ReserveKeyframes(u32(track.GetKeyframes().size()) + keyframes);
        // Whether the times arrive in order, so the sort need not read the keyframes back.
        bool ordered = true;
        // Starting from the last keyframe already in the track catches a new run that begins
        // earlier than the old one ended. Times 0, 10, 10, 5 count as ordered up to the second 10,
        // because equal is not less; 5 then clears the flag, and nothing sets it again for this
        // track.
        u32 latest = track.GetKeyframes().empty() ? 0 : track.GetKeyframes().end()[-1].m_time;
        for (u32 k = 0; k < keyframes; ++k)
        {
            const u32 time = cursor.Word();
            ordered = ordered && !KeyframeTimeLess()(time, latest);
            latest = time;
            const s32 interpolation = s32(cursor.Word());
            // How a value lies in the run depends on its type: a bool is one word, with nonzero as
            // true, a string is a name from the block, and the others are read as their packet
            // value and converted.
            T value{};
            if constexpr (std::is_same_v<T, bool>)
                value = cursor.Word() != 0;
            else if constexpr (std::is_same_v<T, AsciiString>)
                value = cursor.Name();
            else
                value = FromPacketValue<T>(cursor.Value<PacketValue<T>>());
            track.AddKeyframe(ComponentInstantiationAnimation::Keyframe<T>(time, std::move(value),
                                                                           SanitizeAnimationLerp(interpolation)));
        }
        // Sorting waits until the whole run is in, so it is done at most once per track in a run.
        if (!ordered)
        {
            track.SortKeyframes();
        }
    }
}

// The keyframe events from a compact run, by the rules of DeserializeAnimationEvents.
void ReadCompactEvents(ComponentInstantiationAnimation& animation, CompactAnimationBlock::Cursor& cursor)
{
    // The run holds the number of keyframes, then a time and a command count for each. A command
    // is its name, a parameter count and the parameters. The reads below have to keep that order.
    ComponentInstantiationAnimation::KeyframeEventList& events = animation.GetKeyframeEvents();
    const u32 keyframes = cursor.Word();
    events.reserve(events.size() + keyframes);
    for (u32 i = 0; i < keyframes; ++i)
    {
        ComponentInstantiationAnimation::KeyframeEvent& event = events.emplace_back(cursor.Word());
        const u32 commands = cursor.Word();
        event.commands.reserve(event.commands.size() + commands);
        for (u32 j = 0; j < commands; ++j)
        {
            UIEventCommand& command = event.commands.emplace_back();
            command.name = cursor.Name();
            const u32 parameters = cursor.Word();
            command.parameters.reserve(parameters);
            for (u32 k = 0; k < parameters; ++k)
            {
                command.parameters.push_back(cursor.Name());
            }
        }
    }
}

// The animations of a component read for building, straight from the loader's compact block.
void DeserializeCompactAnimations(ComponentInstantiationDefinition& definition, const ScreenFileLoader& loader,
                                  const CompactAnimationRange& range)
{
    CompactAnimationBlock::Cursor cursor(loader.GetAnimationBlock(), range);
    VariantSkus skus(loader);
    // A single cursor goes through all animations of the component, so a read that takes too much
    // or too little shifts everything after it.
    const u32 maps = cursor.Word();
    definition.GetAnimations().Reserve(maps);
    for (u32 i = 0; i < maps; ++i)
    {
        const AsciiString& name = cursor.Name();
        DEBUG_ASSERT_MSG(!name.IsEmpty(), "Animation must have a name!");
        ComponentInstantiationDefinition::SkuAnimations& variants = definition.GetAnimations()[name];
        // Emptied so that a second animation of the same name replaces the first, as on the plain
        // packet path.
        variants.Clear();
        const u32 count = cursor.Word();
        variants.Reserve(count);
        for (u32 j = 0; j < count; ++j)
        {
            const u32 skuIndex = cursor.Word();
            // The size spans the rest of the variant after this word. It lets a variant with a
            // refused SKU be passed over without decoding, and Skip then leaves the cursor on the
            // next variant's SKU index.
            const u32 size = cursor.Word();
            ComponentInstantiationAnimation* animation =
                StartAnimationVariant(definition, skus, variants, name, skuIndex);
            if (animation == nullptr)
            {
                cursor.Skip(size);
                continue;
            }
            // These reads must stay in the order of the block: loop count, next animation and
            // ghost flag, then one run of tracks per property type, then the events.
            animation->SetLoopCount(cursor.Value<s32>());
            animation->SetNextAnimation(cursor.Name());
            animation->SetHasGhostFrame(cursor.Word() != 0);
            ForEachPropertyType(
                [&](auto tag)
                {
                    using T = typename decltype(tag)::type;
                    ReadCompactTracks<T>(*animation, cursor);
                });
            ReadCompactEvents(*animation, cursor);
        }
    }
}
} // namespace

void DeserializeDefinitionAnimations(ComponentInstantiationDefinition& definition,
                                     const ScreenFileLoader& loader, const SerializedPacketComponent& packet)
{
    // A component's animations can come in two forms. If the compact one is present, it alone is
    // read, and the animation map of the packet is not looked at.
    if (packet.body.compactAnimations.present)
    {
        DeserializeCompactAnimations(definition, loader, packet.body.compactAnimations);
        return;
    }
    const auto& maps = packet.body.animationMap.body.animations;
    VariantSkus skus(loader);
    definition.GetAnimations().Reserve(maps.count);
    for (u32 i = 0; i < maps.count; ++i)
    {
        const SerializedPacketSkuAnimationMap& map = maps[i];
        const AsciiString name = map.name.ToAsciiString();
        DEBUG_ASSERT_MSG(!name.IsEmpty(), "Animation must have a name!");
        ComponentInstantiationDefinition::SkuAnimations& variants = definition.GetAnimations()[name];
        variants.Clear();
        variants.Reserve(map.variants.count);
        for (u32 j = 0; j < map.variants.count; ++j)
        {
            const SerializedPacketAnimation& variant = map.variants[j];
            // A refused variant needs no skipping here, unlike in the compact form, as each
            // variant is reached by its index.
            ComponentInstantiationAnimation* animation =
                StartAnimationVariant(definition, skus, variants, name, variant.skuIndex);
            if (animation != nullptr)
            {
                DeserializeAnimation(*animation, variant);
            }
        }
    }
}

// An event in the packet replaces the commands the node had under that name, while events the
// packet does not name stay. The parameter extras that SerializeDefinitionEvents writes are not
// read back.
void DeserializeDefinitionEvents(ComponentInstantiationDefinition& definition,
                                 const SerializedPacketComponent& packet)
{
    const auto& events = packet.body.events;
    for (u32 i = 0; i < events.count; ++i)
    {
        const AsciiString name = events[i].name.ToAsciiString();
        DEBUG_ASSERT_MSG(!name.IsEmpty(), "Event must have a name!");
        std::vector<ComponentInstantiationDefinition::Command>& commands = definition.GetEvents()[name];
        commands.clear();
        const auto& packets = events[i].commands;
        commands.reserve(packets.count);
        for (u32 j = 0; j < packets.count; ++j)
        {
            ComponentInstantiationDefinition::Command& command = commands.emplace_back();
            command.name = packets[j].name.ToAsciiString();
            command.parameters.reserve(packets[j].parameters.count);
            for (u32 k = 0; k < packets[j].parameters.count; ++k)
            {
                command.parameters.push_back(packets[j].parameters[k].ToAsciiString());
            }
        }
    }
}

// The typed operations for the eight property types.
#define VELLUM_PROPERTY_PACKET_INSTANCES(T)                                                                  \
    template void InitPropertyMapPacket<T>(SerializedPacketPropertyMap<PacketValue<T>>&,                     \
                                           UIPropertyType::UIPropertyType, u32);                             \
    template void SerializeProperty<T>(const AsciiString&,                                                   \
                                       const ComponentInstantiationDefinition::Property<T>&,                 \
                                       ComponentSerializer&, SerializedPacketPropertyMap<PacketValue<T>>&);  \
    template void DeserializeProperty<T>(ComponentInstantiationDefinition&, const AsciiString&,              \
                                         const ScreenFileLoader&,                                            \
                                         const SerializedPacketPropertyMapEntry<PacketValue<T>>&);           \
    template void DeserializePropertyMap<T>(ComponentInstantiationDefinition&, const ScreenFileLoader&,      \
                                            const SerializedPacketPropertyMap<PacketValue<T>>&);
// The template bodies stand in this source, so other sources can link just to the types
// instantiated here. The list must therefore cover the types of ForEachPropertyType; a missing one
// would show up as an unresolved symbol where another source uses it.
VELLUM_PROPERTY_PACKET_INSTANCES(bool)
VELLUM_PROPERTY_PACKET_INSTANCES(AsciiString)
VELLUM_PROPERTY_PACKET_INSTANCES(Vector3)
VELLUM_PROPERTY_PACKET_INSTANCES(Vector2)
VELLUM_PROPERTY_PACKET_INSTANCES(float)
VELLUM_PROPERTY_PACKET_INSTANCES(ComponentRotation)
VELLUM_PROPERTY_PACKET_INSTANCES(int)
VELLUM_PROPERTY_PACKET_INSTANCES(Colour)
#undef VELLUM_PROPERTY_PACKET_INSTANCES
} // namespace Vellum
