// Animation definitions: the XML body both ways, the dump and the keyframe-event edits.
#include "engine/userinterface/componentinstantiationanimation.h"
#include "engine/userinterface/component.h"

#include "engine/debug/debugreport.h"
#include "engine/userinterface/componentdefinition.h"
#include "engine/userinterface/quilluiutil.h"
#include "engine/userinterface/uianimation.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <map>

namespace Vellum
{
namespace
{
// "timeMillis" wins over "time" (seconds); false when the element has neither.
bool ReadTime(const TiXmlElement* element, u32& time)
{
    const char* millis = element->Attribute("timeMillis");
    if (millis != nullptr && *millis != '\0')
    {
        // Parsed in 64 bits and then clamped, so that "-5" gives 0 and "5000000000" gives
        // 4294967295 instead of wrapping. Text that is not a number gives 0 and still counts as a
        // time.
        const long long value = std::strtoll(millis, nullptr, 10);
        time = value < 0 ? 0u : value > 0xFFFFFFFFll ? 0xFFFFFFFFu : u32(value);
        return true;
    }
    const char* seconds = element->Attribute("time");
    if (seconds != nullptr && *seconds != '\0')
    {
        time = SecondsToMilliseconds(float(std::strtod(seconds, nullptr)));
        return true;
    }
    // Callers report the missing time but carry on, so they need a defined value.
    time = 0;
    return false;
}

// Absent: Linear. An unknown name is reported once per read and taken as Linear.
s32 ReadInterpolation(const TiXmlElement* element)
{
    const char* name = element->Attribute("interpolation");
    if (name == nullptr)
    {
        return UIAnimationLerp::Linear;
    }
    const UIAnimationLerp::UIAnimationLerp value = UIAnimationLerp::FromName(name);
    // Invalid can mean an unrecognised name or the literal name "Invalid". Only the first is
    // reported and replaced; the second is returned as it is.
    if (value == UIAnimationLerp::Invalid && !StringEqualsNoCase(name, "Invalid"))
    {
        DEBUG_PANIC("Unknown interpolation type %s", name);
        return UIAnimationLerp::Linear;
    }
    return value;
}

// Reads a command's name and its parameter children. Parameters keep their document order, and
// child elements with other tags are ignored.
UIEventCommand ReadCommand(const TiXmlElement* element)
{
    const char* name = element->Attribute("name");
    DEBUG_ASSERT_MSG(name != nullptr, "Command must have a name!");
    UIEventCommand command{AsciiString(name)};
    for (const TiXmlElement* parameter = element->FirstChildElement("parameter"); parameter != nullptr;
         parameter = parameter->NextSiblingElement("parameter"))
    {
        command.parameters.push_back(AsciiString(parameter->Attribute("value")));
    }
    return command;
}
} // namespace

// Gives the time only; the event's commands are not part of the text.
AsciiString ComponentInstantiationAnimation::KeyframeEvent::Dump() const
{
    AsciiString text("KeyFrameEvent{ Time: ");
    text += time;
    text += "}";
    return text;
}

// Reads the attributes and then the keyframe and keyframeEvent children; other tags are ignored.
// Tracks and events already held are not cleared first. Loop count and ghost flag are overwritten
// even when their attributes are absent, while an absent or empty nextAnimation leaves the current
// name in place.
void ComponentInstantiationAnimation::ParseXml(const TiXmlElement* element)
{
    if (element == nullptr || element->Type() != TiXmlNode::TINYXML_ELEMENT)
    {
        DEBUG_ASSERT_MSG(false, "node->Type() == TiXmlNode::ELEMENT");
        return;
    }
    const char* loop = element->Attribute("loop");
    // No attribute gives 0, "forever" gives -1 and "3" gives 3. WriteXml uses the same mapping in
    // reverse, so the two must change together.
    m_loopCount = loop == nullptr ? 0 : std::strcmp(loop, "forever") == 0 ? -1 : ParseDecimalInt(loop);
    const char* next = element->Attribute("nextAnimation");
    if (next != nullptr && *next != '\0')
    {
        m_nextAnimation = next;
    }
    const char* ghost = element->Attribute("hasGhostFrame");
    m_hasGhostFrame = ghost != nullptr && UIPropertyType::StringToValue<bool>(ghost);

    for (const TiXmlElement* child = element->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement())
    {
        const char* tag = child->Value();
        if (tag != nullptr && std::strcmp(tag, "keyframe") == 0)
        {
            ParseKeyframe(child);
        }
        else if (tag != nullptr && std::strcmp(tag, "keyframeEvent") == 0)
        {
            ParseKeyframeEvent(child);
        }
    }
    // Keyframe elements may come in any time order, and each one can feed several tracks. Sorting
    // once after all children are read puts every track in order: keys read at 500, 0 and 250 end
    // up as 0, 250, 500.
    for (auto it = m_tracks.Begin(); it != m_tracks.End(); ++it)
    {
        it.GetValuePtr()->SortKeyframes();
    }
}

// The XML groups values by time, whereas the animation stores them by property, so this spreads
// one keyframe element over the tracks. An element at 500 with values for two properties adds one
// key at 500 to each of two tracks. An element without a time is reported and its values are
// placed at 0.
void ComponentInstantiationAnimation::ParseKeyframe(const TiXmlElement* element)
{
    u32 time = 0;
    if (!ReadTime(element, time))
    {
        DEBUG_PANIC("Keyframe node does not have a 'time' or a 'timeMillis'.");
    }
    for (const TiXmlElement* child = element->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement())
    {
        const char* tag = child->Value();
        const bool isValue = tag != nullptr && std::strcmp(tag, "keyframeValue") == 0;
        const bool isGhost = tag != nullptr && std::strcmp(tag, "ghostKeyframe") == 0;
        if (!isValue && !isGhost)
        {
            continue;
        }
        const char* property = child->Attribute("property");
        DEBUG_ASSERT_MSG(property != nullptr, "Keyframe value must have a property name!");
        const char* value = child->Attribute("value");
        // A ghostKeyframe supplies only a property and an interpolation, so a value is demanded of
        // keyframeValue alone.
        if (isValue)
        {
            DEBUG_ASSERT_MSG(value != nullptr, "Keyframe value must have a value!");
        }
        const s32 interpolation = ReadInterpolation(child);
        const AsciiString name(property);
        // The XML does not state the value's type; it comes from the template's property
        // definition. Without a template or a matching definition the text cannot be parsed, so
        // this child is reported and skipped while the remaining ones are still read.
        const PropertyDefinitionGeneric* definition =
            m_template != nullptr ? m_template->FindPropertyDefinition(name) : nullptr;
        if (definition == nullptr)
        {
            DEBUG_PANIC("Property definition not found for track %s", name.c_str());
            continue;
        }
        const bool handled = UIPropertyType::VisitType(
            definition->GetType(),
            [&](auto tag)
            {
                using T = typename decltype(tag)::type;
                // The first mention of a property creates its track. A ghostKeyframe alone is
                // therefore enough to leave a track that has a ghost interpolation but no
                // keyframes.
                KeyframeTrack<T>& track = m_tracks.GetOrCreate<T>(name);
                track.SetName(name);
                if (isValue)
                {
                    track.AddKeyframe(Keyframe<T>(time, UIPropertyType::StringToValue<T>(value), interpolation));
                }
                else
                {
                    // The enclosing keyframe's time is not used here: a track has one ghost
                    // interpolation, and a later ghostKeyframe for the same property overwrites
                    // it.
                    track.SetGhostInterpolation(interpolation);
                }
            });
        if (!handled)
        {
            DEBUG_PANIC("Unhandled property type!");
        }
    }
}

// Returns the event at exactly this time, creating it if needed, so no two events added here share
// a time. With events at 0, 500 and 1000, a request for 500 returns the second, 700 is inserted
// before 1000, and 2000 goes to the end. Use the reference before adding another event, since an
// insertion can move the stored events.
ComponentInstantiationAnimation::KeyframeEvent& ComponentInstantiationAnimation::FindOrAddEvent(u32 time)
{
    // Kept by ascending time: the first event after time marks the insertion point.
    auto it = m_keyframeEvents.begin();
    for (; it != m_keyframeEvents.end() && it->time <= time; ++it)
    {
        if (it->time == time)
        {
            return *it;
        }
    }
    return *m_keyframeEvents.insert(it, KeyframeEvent(time));
}

void ComponentInstantiationAnimation::ParseKeyframeEvent(const TiXmlElement* element)
{
    u32 time = 0;
    if (!ReadTime(element, time))
    {
        DEBUG_PANIC("Keyframe event node does not have a 'time' or a 'timeMillis'.");
    }
    // Several keyframeEvent elements with the same time end up in one event, their commands
    // appended in document order.
    KeyframeEvent& event = FindOrAddEvent(time);
    const char* type = element->Attribute("type");
    if (type != nullptr && *type != '\0')
    {
        // Short form of an event with a single command: type "sound" becomes PlaySound with param
        // as its parameter, and any other type becomes the "~EMPTY~" placeholder. That command
        // comes before those from command children. WriteXml writes it back as an ordinary command
        // element.
        UIEventCommand command{AsciiString(std::strcmp(type, "sound") == 0 ? "PlaySound" : "~EMPTY~")};
        const char* param = element->Attribute("param");
        if (param != nullptr && *param != '\0')
        {
            command.parameters.push_back(AsciiString(param));
        }
        event.commands.push_back(command);
    }
    for (const TiXmlElement* child = element->FirstChildElement("command"); child != nullptr;
         child = child->NextSiblingElement("command"))
    {
        event.commands.push_back(ReadCommand(child));
    }
}

// Drops tracks that report themselves empty and returns how many went. Each property type has its
// own map, so the types are visited one after the other and the count is summed over all of them.
u32 ComponentInstantiationAnimation::RemoveEmptyTracks()
{
    u32 removed = 0;
    for (u32 type = UIPropertyType::First(); UIPropertyType::IsValid(type); ++type)
    {
        UIPropertyType::VisitType(type,
                                  [this, &removed](auto tag)
                                  {
                                      auto& map = m_tracks.GetMap<typename decltype(tag)::type>();
                                      for (auto it = map.begin(); it != map.end();)
                                      {
                                          // Emptiness is read before the erase because the entry
                                          // is gone afterwards, and the count below still needs
                                          // the answer. Erase supplies the next position, so the
                                          // loop must not advance the iterator itself.
                                          const bool empty = it->second.IsEmpty();
                                          it = empty ? map.Erase(it) : std::next(it);
                                          removed += empty ? 1 : 0;
                                      }
                                  });
    }
    return removed;
}

// Appends one sku element holding the whole animation to parent, in the form ParseXml reads.
// Attributes at their default are left out, since reading treats their absence as that default.
void ComponentInstantiationAnimation::WriteXml(TiXmlElement* parent) const
{
    TiXmlElement sku("sku");
    sku.SetAttribute("name", m_sku.c_str());
    if (m_loopCount != 0)
    {
        sku.SetAttribute("loop", m_loopCount == -1 ? "forever" : std::to_string(m_loopCount).c_str());
    }
    if (!m_nextAnimation.IsEmpty())
    {
        sku.SetAttribute("nextAnimation", m_nextAnimation.c_str());
    }
    if (m_hasGhostFrame)
    {
        sku.SetAttribute("hasGhostFrame", "true");
    }
    // Regroups the tracks, which are stored by property, into one element per time. Track A with
    // keys at 0 and 500 and track B with a key at 500 give two keyframe elements, the second with
    // two values. The map also puts the elements in ascending time order.
    std::map<u32, TiXmlElement> keyframes;
    const auto keyframeAt = [&keyframes](u32 time) -> TiXmlElement&
    {
        auto found = keyframes.find(time);
        if (found == keyframes.end())
        {
            found = keyframes.emplace(time, TiXmlElement("keyframe")).first;
            // Times are written as whole milliseconds, the unit they are stored in, so a round
            // trip involves no conversion through float seconds.
            found->second.SetAttribute("timeMillis", std::to_string(time).c_str());
        }
        return found->second;
    };
    for (auto it = m_tracks.Begin(); it != m_tracks.End(); ++it)
    {
        const AsciiString& name = *it.GetKey();
        const bool handled = UIPropertyType::VisitType(
            it.GetValuePtr()->GetType(),
            [&](auto tag)
            {
                using T = typename decltype(tag)::type;
                // T was chosen from the track's own GetType, which makes this downcast valid.
                const auto& track = static_cast<const KeyframeTrack<T>&>(*it.GetValuePtr());
                // A ghost curve is kept without the switch too (the editor or a screen file may set one), so
                // it is written whenever it is not the default.
                if (m_hasGhostFrame || track.GetGhostInterpolation() != UIAnimationLerp::Linear)
                {
                    TiXmlElement ghost("ghostKeyframe");
                    ghost.SetAttribute("property", name.c_str());
                    ghost.SetAttribute("interpolation", UIAnimationLerp::GetName(track.GetGhostInterpolation()).c_str());
                    // Ghost entries are put under time 0, whose element is created if no track has
                    // a key there. Reading ignores the time for them, so such an element does not
                    // add a key at 0.
                    keyframeAt(0).InsertEndChild(ghost);
                }
                for (const Keyframe<T>& keyframe : track.GetKeyframes())
                {
                    TiXmlElement value("keyframeValue");
                    value.SetAttribute("property", name.c_str());
                    value.SetAttribute("value", UIPropertyType::ValueToString<T>(keyframe.m_value).c_str());
                    // Linear is what ReadInterpolation returns for a missing attribute, so it need
                    // not be written.
                    if (keyframe.m_interpolation != UIAnimationLerp::Linear)
                    {
                        value.SetAttribute("interpolation", UIAnimationLerp::GetName(keyframe.m_interpolation).c_str());
                    }
                    keyframeAt(keyframe.m_time).InsertEndChild(value);
                }
            });
        if (!handled)
        {
            DEBUG_PANIC("Unhandled property type!");
        }
    }
    // InsertEndChild stores a copy of the element, so the keyframes are attached only now that all
    // tracks have added their values. Anything added to the map's elements later would not reach
    // the output.
    for (const auto& [time, keyframe] : keyframes)
    {
        sku.InsertEndChild(keyframe);
    }
    // An event without commands is written as well, so it survives a save and reload. Parameters
    // go into their command and commands into their event before each is attached, because every
    // insertion copies the element as it stands.
    for (const KeyframeEvent& event : m_keyframeEvents)
    {
        TiXmlElement eventElement("keyframeEvent");
        eventElement.SetAttribute("timeMillis", std::to_string(event.time).c_str());
        for (const UIEventCommand& command : event.commands)
        {
            TiXmlElement commandElement("command");
            commandElement.SetAttribute("name", command.name.c_str());
            for (const AsciiString& parameter : command.parameters)
            {
                TiXmlElement parameterElement("parameter");
                parameterElement.SetAttribute("value", parameter.c_str());
                commandElement.InsertEndChild(parameterElement);
            }
            eventElement.InsertEndChild(commandElement);
        }
        sku.InsertEndChild(eventElement);
    }
    parent->InsertEndChild(sku);
}

// Lists the keyframe events by time only; the property tracks, loop count and names are not
// included.
AsciiString ComponentInstantiationAnimation::Dump() const
{
    AsciiString text("ComponentInstantiationAnimation\n{\n  KeyframeEvents:\n  {\n");
    for (const KeyframeEvent& event : m_keyframeEvents)
    {
        text += "    ";
        text += event.Dump();
        text += ",";
    }
    text += "  } // KeyframeEvents\n} // ComponentInstantiationAnimation";
    return text;
}

// Appends a placeholder command that SetEventCommand can later replace. An index beyond the last
// event is reported and changes nothing.
bool ComponentInstantiationAnimation::AddEventCommand(u32 eventIndex)
{
    if (eventIndex >= m_keyframeEvents.size())
    {
        DEBUG_PANIC("Keyframe event %u does not exist.", eventIndex);
        return false;
    }
    m_keyframeEvents[eventIndex].commands.push_back(UIEventCommand(AsciiString("~EMPTY~")));
    return true;
}

// Commands behind the removed one move down by one index, so indices held by a caller go stale.
// The event itself remains even when its last command is removed.
bool ComponentInstantiationAnimation::RemoveEventCommand(u32 eventIndex, u32 commandIndex)
{
    // The event index is tested first; the short-circuit keeps the second test from indexing an
    // event that does not exist.
    if (eventIndex >= m_keyframeEvents.size() || commandIndex >= m_keyframeEvents[eventIndex].commands.size())
    {
        DEBUG_PANIC("Keyframe event command %u of event %u does not exist.", commandIndex, eventIndex);
        return false;
    }
    auto& commands = m_keyframeEvents[eventIndex].commands;
    commands.erase(commands.begin() + commandIndex);
    return true;
}

// The index to is where the command stands after the move, so it must be an existing index and
// cannot be one past the end. Bad indices are reported and leave the order unchanged.
bool ComponentInstantiationAnimation::MoveEventCommand(u32 eventIndex, u32 from, u32 to)
{
    if (eventIndex >= m_keyframeEvents.size() || from >= m_keyframeEvents[eventIndex].commands.size() ||
        to >= m_keyframeEvents[eventIndex].commands.size())
    {
        DEBUG_PANIC("Cannot move keyframe event command %u to %u in event %u.", from, to, eventIndex);
        return false;
    }
    // The command leaves its place and the ones between move up or down by one to make room at to.
    UIEventCommand* const commands = m_keyframeEvents[eventIndex].commands.begin();
    // Each rotation covers just the span between the two places. For A B C D, moving 0 to 2 gives
    // B C A D and moving 3 to 1 gives A D B C. Equal indices take the second branch, where the
    // rotation changes nothing.
    if (from < to)
    {
        std::rotate(commands + from, commands + from + 1, commands + to + 1);
    }
    else
    {
        std::rotate(commands + to, commands + from, commands + from + 1);
    }
    return true;
}

// Overwrites an existing command with its parameters and never extends the list; AddEventCommand
// has to make the slot first.
bool ComponentInstantiationAnimation::SetEventCommand(u32 eventIndex, u32 commandIndex, const UIEventCommand& command)
{
    if (eventIndex >= m_keyframeEvents.size() || commandIndex >= m_keyframeEvents[eventIndex].commands.size())
    {
        DEBUG_PANIC("Keyframe event command %u of event %u does not exist.", commandIndex, eventIndex);
        return false;
    }
    m_keyframeEvents[eventIndex].commands[commandIndex] = command;
    return true;
}

// Has the component provide the running animation under this name, then fills it through the other
// overload.
void ComponentInstantiationAnimation::ApplyTo(Component& component) const
{
    ApplyTo(*component.AddAnimation(m_name, m_loopCount, m_nextAnimation));
}

// Copies this definition into a running animation: settings, then tracks type by type, then
// events. The settings are set here too, so the overload also works on an animation that was not
// created through AddAnimation just before. It does not clear the target's tracks or events first.
void ComponentInstantiationAnimation::ApplyTo(UIAnimation& target) const
{
    target.SetLoopCount(m_loopCount);
    target.SetNextAnimation(m_nextAnimation);
    target.SetHasGhostFrame(m_hasGhostFrame);
    for (u32 type = UIPropertyType::First(); UIPropertyType::IsValid(type); ++type)
    {
        UIPropertyType::VisitType(type,
                                  [this, &target](auto tag)
                                  {
                                      using T = typename decltype(tag)::type;
                                      for (const auto& [name, stored] : m_tracks.GetMap<T>())
                                      {
                                          UIAnimationTrack<T>& running = target.GetTrack<T>(name);
                                          running.m_ghostLerp = stored.GetGhostInterpolation();
                                          for (const Keyframe<T>& keyframe : stored.GetKeyframes())
                                          {
                                              running.AddKeyframe(keyframe.m_time, keyframe.m_interpolation,
                                                                  keyframe.m_value);
                                              // Called for every key of every track, so the time
                                              // range comes to cover all of them whatever order
                                              // the tracks are visited in.
                                              target.ExtendTimeRange(keyframe.m_time);
                                          }
                                      }
                                  });
    }
    for (const KeyframeEvent& event : m_keyframeEvents)
    {
        // Events are stored in milliseconds but handed over in seconds, so 1500 becomes 1.5. The
        // keyframe times above are passed on unconverted.
        target.AddKeyframeEvent(MillisecondsToSeconds(event.time), event.commands.data(), event.commands.size());
    }
}
} // namespace Vellum
