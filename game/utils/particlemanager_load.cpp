// The particle manager's loader: reads the particle definition file into one block of particle templates
// followed by the emitter templates, each with its particle sets. The counts are taken before anything is
// stored, so the block is exactly as large as the file asks; damaged data loads as zeros with a log line.
//
// File form: root "particle_file", element "body", then every "particleTemplate" and every "emitter":
//   <particleTemplate name="juice" useDepth="0"> texture name, life (frames), type, system, gravity and
//     gravity_max ("x y z" integers), color (startMin/startMax[/midMin/midMax][/endMin/endMax], "r g b a" of
//     0..31), friction start/end ("x y z" floats), size (startMin/startMax/endMin/endMax[/midMin/midMax]),
//     cycleX, cycleY, spin (startMin/startMax[/endMin/endMax]), rotateCycle, angle min/max, gridLock x/y,
//     SourceBlend, DestinationBlend
//   <emitter name="..."> life (frames), then particleSet elements: name (a template), time start/stop
//     (seconds), particleNumber init/perSec, velocity min/max ("x y z" integers)
#include "game/utils/particlemanager.h"

#include "engine/debug/debugreport.h"
#include "engine/platform/errorreporter.h"
#include "engine/texture/texturemanager.h"
#include "engine/tinyxml/xmldocument.h"
#include "engine/types/stringhash.h"
#include "game/utils/particlemath.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace Pulpstrike
{
using Vellum::s16;
using Vellum::s32;
using Vellum::u32;
using Vellum::u8;

namespace
{
// Lives are written in frames and kept in seconds: 90 becomes 1.5. The time values of a particle
// set are already seconds and are not divided.
constexpr float kFramesPerSecond = 60.0f;
// Colour numbers run 0 to 31; this factor (in single precision) makes 31 into 255.
constexpr float kColourScale = 8.226f;

// An integer of the text's start, as atoi reads it but saturated to the int range; 0 for null text.
s32 ReadInt(const char* text, const char** end = nullptr)
{
    if (text == nullptr)
    {
        // Returns without touching end, so a caller that passes end must not pass null text;
        // ReadNumbers checks for that first.
        return 0;
    }
    char* stop = nullptr;
    errno = 0;
    const long value = std::strtol(text, &stop, 10);
    if (end != nullptr)
    {
        *end = stop == text ? nullptr : stop;
    }
    // strtol stops at the limits of long, which can be wider than int, so the value is clamped
    // again: "3000000000" reads as 2147483647.
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : s32(value);
}

// A float of the text's start, as atof reads it; 0 for null text and for a number that is not finite.
float ReadFloat(const char* text, const char** end = nullptr)
{
    if (text == nullptr)
    {
        return 0.0f;
    }
    char* stop = nullptr;
    const float value = float(std::strtod(text, &stop));
    if (end != nullptr)
    {
        *end = stop == text ? nullptr : stop;
    }
    // strtod accepts "inf" and "nan" and returns infinity for text such as "1e999". Such a value
    // would spread through every later sum, so it is replaced by 0.
    return std::isfinite(value) ? value : 0.0f;
}

// Up to count numbers separated by white space, as sscanf("%d %d ...") reads them: the first one that is
// missing or not a number and every one after it read as 0.
template <typename T> void ReadNumbers(const char* text, T* out, int count)
{
    for (int i = 0; i < count; ++i)
    {
        // Every output is set first, because the loop below stops early at the first text that is
        // not a number.
        out[i] = T(0);
    }
    for (int i = 0; i < count && text != nullptr; ++i)
    {
        const char* end = nullptr;
        if constexpr (std::is_same_v<T, float>)
        {
            out[i] = ReadFloat(text, &end);
        }
        else
        {
            out[i] = T(ReadInt(text, &end));
        }
        // end is null when no number was found, which ends the loop. For integers "1 x 3" gives 1,
        // 0, 0, and "1.5 2 3" gives the same, since ".5" does not start an integer.
        text = end;
    }
}

Vector3 ReadIntVector(const char* text)
{
    // Read as whole numbers and only then turned into floats, so fractions in the file are not
    // kept.
    s32 v[3];
    ReadNumbers(text, v, 3);
    return Vector3(float(v[0]), float(v[1]), float(v[2]));
}

Vector3 ReadFloatVector(const char* text)
{
    float v[3];
    ReadNumbers(text, v, 3);
    return Vector3(v[0], v[1], v[2]);
}

Colour ReadColour(const char* text)
{
    s32 v[4];
    ReadNumbers(text, v, 4);
    // 31 gives 255.006, cut to 255, and 16 gives 131. Nothing is clamped: 32 gives 263, which the
    // byte keeps as 7.
    const auto byte = [](s32 value) { return u8(u32(ParticleMath::Trunc(float(value) * kColourScale))); };
    return Colour(byte(v[0]), byte(v[1]), byte(v[2]), byte(v[3]));
}

Colour AverageColour(const Colour& a, const Colour& b)
{
    // The sums are made as int, so 255 + 255 does not overflow a byte before the halving; an odd
    // sum rounds down, 255 and 0 giving 127.
    return Colour(u8((a.r + b.r) / 2), u8((a.g + b.g) / 2), u8((a.b + b.b) / 2), u8((a.a + b.a) / 2));
}

const char* Text(const TiXmlElement* element)
{
    // A missing element and an empty one both give null, which the number readers turn into 0.
    // That lets calls be nested as Text(Required(...)) without a check in between.
    if (element == nullptr || element->FirstChild() == nullptr)
    {
        return nullptr;
    }
    return element->FirstChild()->Value();
}

// The attribute as a float when present; target unchanged otherwise.
void QueryFloat(const TiXmlElement* element, const char* name, float& target)
{
    // Leaving the target alone is what makes defaults work: callers store the default first and
    // then query over it.
    if (const char* text = element->Attribute(name))
    {
        target = ReadFloat(text);
    }
}

bool HasBoth(const TiXmlElement* element, const char* a, const char* b)
{
    // A range counts only as a pair. When just one of the two attributes is present, it is ignored
    // without a log line and the default applies.
    return element != nullptr && element->Attribute(a) != nullptr && element->Attribute(b) != nullptr;
}

// Reads one file's elements into their records, logging each required item that is missing under the name
// of the element it belongs to.
class ParticleFileReader
{
public:
    // Keeps the pointers, not copies, so both strings must outlive the reader; Load's reader is a
    // local that ends before the call returns.
    ParticleFileReader(const char* fileName, const char* folder) : m_fileName(fileName), m_folder(folder) {}

    void ReadTemplate(const TiXmlElement& element, ParticleTemplate& t);
    void ReadEmitter(const TiXmlElement& element, EmitterTemplate& e, ParticleSet* sets, int setCount,
                     const std::vector<u32>& templateHashes, ParticleTemplate* templates);

private:
    // The element's child, or null with a log line when the file must have it.
    const TiXmlElement* Required(const TiXmlElement& parent, const char* child);
    // The attribute's text, or null with a log line.
    const char* RequiredAttribute(const TiXmlElement* element, const char* owner, const char* name);
    // The item is printed as given, so callers add the quotation marks themselves.
    void Missing(const char* item);
    void ReadColours(const TiXmlElement& element, ParticleTemplate& t);
    void ReadSizes(const TiXmlElement& element, ParticleTemplate& t);
    void ReadWobble(const TiXmlElement* element, ParticleTemplate& t);
    // A null second means that first is the only accepted value.
    void ReadBlend(const TiXmlElement& element, const char* name, const char* first, const char* second);
    void ReadTexture(const TiXmlElement& element, ParticleTemplate& t);
    void ReadSet(const TiXmlElement& element, ParticleSet& set, const std::vector<u32>& templateHashes,
                 ParticleTemplate* templates);

    const char* m_fileName;
    // May be null, which ReadTexture treats as an empty folder name.
    const char* m_folder;
    const char* m_kind = "";  // the element being read, for the log
    std::string m_name;       // its name
};

void ParticleFileReader::Missing(const char* item)
{
    // Uses m_kind and m_name, so ReadTemplate and ReadEmitter set both before they ask for
    // anything that may be missing.
    DEBUG_LOG("ParticleManager::Load> %s: %s \"%s\" has no %s; it reads as 0", m_fileName, m_kind,
              m_name.c_str(), item);
}

const TiXmlElement* ParticleFileReader::Required(const TiXmlElement& parent, const char* child)
{
    const TiXmlElement* element = parent.FirstChildElement(child);
    if (element == nullptr)
    {
        // The joined string is a temporary that lives until the call has returned, long enough for
        // the pointer taken from it.
        Missing((std::string("\"") + child + "\"").c_str());
    }
    return element;
}

const char* ParticleFileReader::RequiredAttribute(const TiXmlElement* element, const char* owner,
                                                  const char* name)
{
    if (element == nullptr)
    {
        return nullptr; // the element's own absence is already logged
    }
    const char* text = element->Attribute(name);
    if (text == nullptr)
    {
        Missing((std::string("\"") + owner + "\" attribute \"" + name + "\"").c_str());
    }
    return text;
}

void ParticleFileReader::ReadTemplate(const TiXmlElement& element, ParticleTemplate& t)
{
    // Set before anything else, or a log line would name the element that was read before this
    // one.
    m_kind = "particleTemplate";
    const char* name = element.Attribute("name");
    m_name = name != nullptr ? name : "";
    if (name == nullptr)
    {
        Missing("\"name\"");
    }
    // A missing useDepth reads as layer 0. Draw compares this number with its layer argument, so a
    // value that no pass uses means the particles are never drawn or aged.
    t.layer = ReadInt(element.Attribute("useDepth"));
    ReadTexture(element, t);
    const TiXmlElement* life = Required(element, "life");
    // A missing life is logged and reads as 0 seconds.
    t.life = ReadFloat(Text(life)) / kFramesPerSecond;

    const char* type = Text(element.FirstChildElement("type"));
    // Point is the type for a missing element as well as for a word that is not recognised;
    // neither is logged.
    t.type = PARTICLE_POINT;
    if (type != nullptr)
    {
        t.type = std::strcmp(type, "Vortex") == 0      ? PARTICLE_VORTEX
                 : std::strcmp(type, "Direction") == 0 ? PARTICLE_DIRECTION
                 : std::strcmp(type, "Angular") == 0   ? PARTICLE_ANGULAR
                                                       : PARTICLE_POINT;
    }
    const char* system = Text(element.FirstChildElement("system"));
    // Only the exact word "Local" selects the emitter's space; any other text, or none, means
    // Global.
    t.system = system != nullptr && std::strcmp(system, "Local") == 0 ? PARTICLE_LOCAL : PARTICLE_GLOBAL;

    t.gravityMin = ReadIntVector(Text(Required(element, "gravity")));
    const TiXmlElement* gravityMax = element.FirstChildElement("gravity_max");
    // Without gravity_max both ends of the range are equal, so gravity has no spread.
    t.gravityMax = gravityMax != nullptr ? ReadIntVector(Text(gravityMax)) : t.gravityMin;

    ReadColours(element, t);

    const TiXmlElement* friction = element.FirstChildElement("friction");
    // Without both attributes the template keeps the friction values its constructor gave it.
    if (HasBoth(friction, "start", "end"))
    {
        t.frictionStart = ReadFloatVector(friction->Attribute("start"));
        t.frictionEnd = ReadFloatVector(friction->Attribute("end"));
    }

    ReadSizes(element, t);

    // Cycles and spins: a start range when both its attributes are there, an end range defaulting to it.
    const auto readPairs = [](const TiXmlElement* e, s16 out[4]) {
        // Without both start attributes the array is left as constructed, even if an end range is
        // given.
        if (!HasBoth(e, "startMin", "startMax"))
        {
            return;
        }
        out[0] = s16(ReadInt(e->Attribute("startMin")));
        out[1] = s16(ReadInt(e->Attribute("startMax")));
        const bool hasEnd = HasBoth(e, "endMin", "endMax");
        // The start values must already be stored, since they are the default: a spin with only 90
        // and 180 as its start range becomes 90, 180, 90, 180, so the rate does not change over
        // the life.
        out[2] = hasEnd ? s16(ReadInt(e->Attribute("endMin"))) : out[0];
        out[3] = hasEnd ? s16(ReadInt(e->Attribute("endMax"))) : out[1];
    };
    readPairs(element.FirstChildElement("cycleX"), t.cycleX);
    readPairs(element.FirstChildElement("cycleY"), t.cycleY);
    readPairs(element.FirstChildElement("spin"), t.spin);

    ReadWobble(element.FirstChildElement("rotateCycle"), t);

    const TiXmlElement* angle = element.FirstChildElement("angle");
    if (HasBoth(angle, "min", "max"))
    {
        t.angle[0] = ReadInt(angle->Attribute("min"));
        t.angle[1] = ReadInt(angle->Attribute("max"));
    }
    if (const TiXmlElement* grid = element.FirstChildElement("gridLock"))
    {
        // The axes are read separately, so a template can lock x alone. Draw snaps an axis only
        // when its spacing is above 0.
        QueryFloat(grid, "x", t.gridX);
        QueryFloat(grid, "y", t.gridY);
    }
    ReadBlend(element, "SourceBlend", "SourceAlpha", nullptr);
    ReadBlend(element, "DestinationBlend", "InverseSourceAlpha", "One");
}

void ParticleFileReader::ReadTexture(const TiXmlElement& element, ParticleTemplate& t)
{
    const char* name = RequiredAttribute(Required(element, "texture"), "texture", "name");
    if (name != nullptr)
    {
        // The name comes from the file without an extension; the folder and ".tex" are added here.
        const std::string path = std::string(m_folder != nullptr ? m_folder : "") + "/" + name + ".tex";
        t.texture = Vellum::TextureManager::GetInstance().Load(path.c_str());
        if (!t.texture)
        {
            DEBUG_LOG("ParticleManager::Load> %s: particleTemplate \"%s\": texture \"%s\" did not load; its "
                      "particles draw nothing",
                      m_fileName, m_name.c_str(), path.c_str());
        }
    }
    // With no texture, or one of height 0, the quad stays square and the division below is
    // avoided.
    t.aspect = 1.0f;
    if (t.texture && t.texture->GetInfo().GetHeight() > 0)
    {
        // Draw multiplies only the width by this: a 128 by 64 texture gives 2, a quad twice as
        // wide as it is high.
        t.aspect = float(t.texture->GetInfo().GetWidth()) / float(t.texture->GetInfo().GetHeight());
    }
}

void ParticleFileReader::ReadColours(const TiXmlElement& element, ParticleTemplate& t)
{
    // A missing color element gives one log line, not three, and every key becomes 0 in all four
    // channels, alpha included.
    const TiXmlElement* color = Required(element, "color");
    const Colour startMin = ReadColour(RequiredAttribute(color, "color", "startMin"));
    const Colour startMax = ReadColour(RequiredAttribute(color, "color", "startMax"));
    // Without an end pair the end keys equal the start keys.
    Colour endMin = startMin;
    Colour endMax = startMax;
    if (HasBoth(color, "endMin", "endMax"))
    {
        endMin = ReadColour(color->Attribute("endMin"));
        endMax = ReadColour(color->Attribute("endMax"));
    }
    // Worked out after the end keys are final, because the default middle is halfway between start
    // and end. With neither pair given, all three keys are equal and the colour stays constant.
    Colour midMin = AverageColour(startMin, endMin);
    Colour midMax = AverageColour(startMax, endMax);
    if (HasBoth(color, "midMin", "midMax"))
    {
        midMin = ReadColour(color->Attribute("midMin"));
        midMax = ReadColour(color->Attribute("midMax"));
    }
    // The maximum comes before the minimum in each pair, so code that reads the colours by index
    // depends on this order.
    const Colour keys[6] = {startMax, startMin, midMax, midMin, endMax, endMin};
    for (int k = 0; k < 6; ++k)
    {
        t.colours[k] = keys[k];
    }
}

void ParticleFileReader::ReadSizes(const TiXmlElement& element, ParticleTemplate& t)
{
    const TiXmlElement* size = Required(element, "size");
    // Sizes are kept as bytes without clamping: 300 would be stored as 44.
    const auto read = [&](const char* name) { return u8(ReadInt(RequiredAttribute(size, "size", name))); };
    t.sizes[KEY_START_MIN] = read("startMin");
    t.sizes[KEY_START_MAX] = read("startMax");
    // Unlike the colour's end pair, the end sizes are required; a missing one is logged and
    // becomes 0 instead of following the start.
    t.sizes[KEY_END_MIN] = read("endMin");
    t.sizes[KEY_END_MAX] = read("endMax");
    if (HasBoth(size, "midMin", "midMax"))
    {
        t.sizes[KEY_MID_MIN] = u8(ReadInt(size->Attribute("midMin")));
        t.sizes[KEY_MID_MAX] = u8(ReadInt(size->Attribute("midMax")));
    }
    else
    {
        // Needs the four values above already stored. The halving is in whole numbers: a start of
        // 10 and an end of 21 give 15.
        t.sizes[KEY_MID_MIN] = u8((t.sizes[KEY_START_MIN] + t.sizes[KEY_END_MIN]) / 2);
        t.sizes[KEY_MID_MAX] = u8((t.sizes[KEY_START_MAX] + t.sizes[KEY_END_MAX]) / 2);
    }
}

// The wobble's attributes in their fixed order: each read leaves its value when the attribute is absent, and
// each copy happens either way, so a missing end range collapses onto the start minimum.
void ParticleFileReader::ReadWobble(const TiXmlElement* element, ParticleTemplate& t)
{
    // Five ranges of minimum and maximum: start amplitude in 0 and 1, end amplitude in 2 and 3,
    // start speed in 4 and 5, end speed in 6 and 7, offset in 8 and 9.
    float* w = t.wobble;
    for (int i = 0; i < 10; ++i)
    {
        // QueryFloat does not write when an attribute is absent, so every value needs a start of
        // 0.
        w[i] = 0.0f;
    }
    if (element == nullptr)
    {
        // Without the element amplitudes and speeds stay 0, and only the offset has a range, 0 to
        // 1.
        w[9] = 1.0f;
        return;
    }
    QueryFloat(element, "start", w[0]);
    // A single start value fills both ends of the range; startMin and startMax may then replace
    // either one alone.
    w[1] = w[0];
    QueryFloat(element, "startMin", w[0]);
    QueryFloat(element, "startMax", w[1]);
    w[2] = w[0];
    w[3] = w[1];
    QueryFloat(element, "end", w[2]);
    // This copy also undoes the default from w[1]. With startMin 5 and startMax 15 and no end
    // attributes, w[2] and w[3] are first 5 and 15, and now both 5.
    w[3] = w[2];
    QueryFloat(element, "endMin", w[2]);
    QueryFloat(element, "endMax", w[3]);
    QueryFloat(element, "speedStart", w[4]);
    w[5] = w[4];
    QueryFloat(element, "speedStartMin", w[4]);
    QueryFloat(element, "speedStartMax", w[5]);
    // The end speed takes the finished start range as its default, so this must come after the
    // queries for speedStartMin and speedStartMax.
    w[6] = w[4];
    w[7] = w[5];
    QueryFloat(element, "speedEnd", w[6]);
    // The same collapse as for the end amplitude: without speedEnd, speedEndMin or speedEndMax,
    // both ends of the range become the start minimum.
    w[7] = w[6];
    QueryFloat(element, "speedEndMin", w[6]);
    QueryFloat(element, "speedEndMax", w[7]);
    QueryFloat(element, "offset", w[8]);
    w[9] = w[8];
    QueryFloat(element, "offsetMin", w[8]);
    QueryFloat(element, "offsetMax", w[9]);
}

// Blending is the same for every template; the file's values are only checked.
void ParticleFileReader::ReadBlend(const TiXmlElement& element, const char* name, const char* first,
                                   const char* second)
{
    const char* text = Text(Required(element, name));
    // An absent or empty element passes this test; Required has logged the absent one. Only text
    // that matches neither accepted word is reported, and nothing is stored either way.
    if (text != nullptr && std::strcmp(text, first) != 0 && (second == nullptr || std::strcmp(text, second) != 0))
    {
        DEBUG_PANIC("unknowen blend");
    }
}

void ParticleFileReader::ReadEmitter(const TiXmlElement& element, EmitterTemplate& e, ParticleSet* sets,
                                     int setCount, const std::vector<u32>& templateHashes,
                                     ParticleTemplate* templates)
{
    m_kind = "emitter";
    const char* name = element.Attribute("name");
    m_name = name != nullptr ? name : "";
    if (name == nullptr)
    {
        Missing("\"name\"");
    }
    // Callers ask for the effect by the whole name; the kept text is cut to fit.
    e.nameHash = Vellum::HashStringNoCase(m_name.c_str());
    // The name needs one character for its terminator, so a name of exactly kEmitterNameLength
    // characters is already too long.
    if (m_name.size() >= size_t(kEmitterNameLength))
    {
        DEBUG_LOG("ParticleManager::Load> %s: emitter name \"%s\" is longer than %d characters; it is kept cut",
                  m_fileName, m_name.c_str(), kEmitterNameLength - 1);
    }
    std::strncpy(e.name, m_name.c_str(), kEmitterNameLength - 1);
    // strncpy writes no terminator when the source fills the space it is given, so the last byte
    // is set by hand.
    e.name[kEmitterNameLength - 1] = '\0';
    e.life = ReadFloat(Text(Required(element, "life"))) / kFramesPerSecond;
    e.sets = sets;
    // Must equal the number of sets laid out behind this record: GetTemplateAt finds the next
    // emitter template by stepping over exactly this many. The cast is from the count that Load
    // has already limited to kMaxParticleSets.
    e.particleSetNum = u8(setCount);
    int i = 0;
    // Stops at setCount even if the file has more elements, because the block holds room for only
    // that many.
    for (const TiXmlElement* s = element.FirstChildElement("particleSet"); s != nullptr && i < setCount;
         s = s->NextSiblingElement("particleSet"), ++i)
    {
        ReadSet(*s, sets[i], templateHashes, templates);
    }
}

void ParticleFileReader::ReadSet(const TiXmlElement& element, ParticleSet& set,
                                 const std::vector<u32>& templateHashes, ParticleTemplate* templates)
{
    const char* name = RequiredAttribute(&element, "particleSet", "name");
    // Hashed without regard to case, as Load does for the templates, so "Juice" in a set finds the
    // template "juice".
    const u32 hash = Vellum::HashStringNoCase(name != nullptr ? name : "");
    size_t index = 0;
    // The first match wins, so of two templates with the same name only the earlier one can be
    // used by a set.
    while (index < templateHashes.size() && templateHashes[index] != hash)
    {
        ++index;
    }
    // A name that matches no template takes template 0. That record exists whenever a set is read,
    // because Load drops all sets when the file has no templates.
    set.particle = &templates[index < templateHashes.size() ? index : 0];

    const TiXmlElement* time = Required(element, "time");
    set.startTime = ReadFloat(RequiredAttribute(time, "time", "start"));
    set.stopTime = ReadFloat(RequiredAttribute(time, "time", "stop"));
    const TiXmlElement* number = Required(element, "particleNumber");
    // Kept as a byte, so an initial count above 255 wraps: 256 becomes 0. The rate is a float and
    // has no such limit.
    set.initialCount = u8(ReadInt(RequiredAttribute(number, "particleNumber", "init")));
    set.rate = ReadFloat(RequiredAttribute(number, "particleNumber", "perSec"));
    const TiXmlElement* velocity = Required(element, "velocity");
    set.velocityMin = ReadIntVector(RequiredAttribute(velocity, "velocity", "min"));
    set.velocityMax = ReadIntVector(RequiredAttribute(velocity, "velocity", "max"));
}

int CountChildren(const TiXmlElement& parent, const char* name)
{
    int count = 0;
    // Counts direct children only, in the same way as the loops that later fill the records; if
    // the two differed, the block would not fit its contents.
    for (const TiXmlElement* e = parent.FirstChildElement(name); e != nullptr; e = e->NextSiblingElement(name))
    {
        ++count;
    }
    return count;
}

size_t EmitterBytes(int setCount)
{
    // Used both to measure the block and to move the cursor through it, so the two cannot drift
    // apart.
    return sizeof(EmitterTemplate) + size_t(setCount) * sizeof(ParticleSet);
}

// Load places these records by plain byte offsets, so each must end where the next may begin. A
// new field that breaks this stops the build instead of producing a misaligned record.
static_assert(sizeof(ParticleTemplate) % alignof(EmitterTemplate) == 0 &&
                  sizeof(EmitterTemplate) % alignof(ParticleSet) == 0 &&
                  sizeof(ParticleSet) % alignof(EmitterTemplate) == 0,
              "the records of the definition block follow each other without padding");
} // namespace

bool ParticleManager::Load(const char* folder, const char* fileName)
{
    // Load runs in three stages: the file is parsed, the records are counted, then templates and
    // emitters are built in one block. The definitions are replaced only after the old ones are
    // gone, so a failed second Load leaves none.
    if (IsLoaded())
    {
        DEBUG_PANIC("We already have a Particle Template");
        // The running emitters and particles point into the old definitions.
        Reset();
        // Must follow Reset, which still writes liveHead in each old template.
        FreeDefinitions();
    }
    // Done before the file is read, so the pools exist even when loading fails.
    CreatePools();

    Vellum::XmlDocument document;
    bool loaded = false;
    // Ends at the first success, so a good file is read once.
    for (int attempt = 0; attempt < kLoadAttempts && !loaded; ++attempt)
    {
        loaded = document.LoadFile(fileName != nullptr ? fileName : "");
        if (!loaded)
        {
            Vellum::ErrorReporter::WaitForRetry();
        }
    }
    const TiXmlElement* root = loaded ? document.FirstChildElement("particle_file") : nullptr;
    const TiXmlElement* body = root != nullptr ? root->FirstChildElement("body") : nullptr;
    if (body == nullptr)
    {
        DEBUG_LOG("ParticleManager::Load> %s: %s; the game runs without particles", fileName,
                  loaded ? "no \"particle_file\" with a \"body\"" : "cannot be loaded after 3 tries");
        // m_definitions is still null here, so IsLoaded stays false: CreateEmitter returns null
        // without a report, and a later Load starts afresh.
        return false;
    }

    // Counts first: the block is made to measure.
    const int templateCount = CountChildren(*body, "particleTemplate");
    // Holds the limited counts in file order. The build loop below uses these instead of counting
    // again, so it places exactly what was measured.
    std::vector<int> setCounts;
    // Two templates and two emitters with 3 and 1 sets need two ParticleTemplate, two
    // EmitterTemplate and four ParticleSet records.
    size_t bytes = size_t(templateCount) * sizeof(ParticleTemplate);
    for (const TiXmlElement* e = body->FirstChildElement("emitter"); e != nullptr;
         e = e->NextSiblingElement("emitter"))
    {
        // A set must point at a template, so with none in the file every emitter is kept without
        // sets.
        int sets = templateCount > 0 ? CountChildren(*e, "particleSet") : 0;
        if (templateCount == 0 && e->FirstChildElement("particleSet") != nullptr)
        {
            DEBUG_LOG("ParticleManager::Load> %s: emitter \"%s\": no particle templates; its sets are dropped",
                      fileName, e->Attribute("name") != nullptr ? e->Attribute("name") : "");
        }
        if (sets > kMaxParticleSets)
        {
            DEBUG_LOG("ParticleManager::Load> %s: emitter \"%s\" has %d particle sets; the first %d are kept",
                      fileName, e->Attribute("name") != nullptr ? e->Attribute("name") : "", sets,
                      kMaxParticleSets);
            // Limited before the bytes are added, so the surplus sets get no space.
            sets = kMaxParticleSets;
        }
        setCounts.push_back(sets);
        bytes += EmitterBytes(sets);
    }

    // IsLoaded tests this pointer, so a body with no records still gets a block of one byte and
    // counts as loaded.
    m_definitions = new u8[bytes > 0 ? bytes : 1];
    m_templates = reinterpret_cast<ParticleTemplate*>(m_definitions);
    m_templateCount = templateCount;
    // The emitter templates begin right behind the last particle template, or at the start of the
    // block when there are none.
    m_emitterTemplates = reinterpret_cast<EmitterTemplate*>(m_definitions + templateCount * sizeof(ParticleTemplate));
    m_emitterTemplateCount = int(setCounts.size());

    ParticleFileReader reader(fileName, folder);
    std::vector<u32> templateHashes;
    int index = 0;
    for (const TiXmlElement* e = body->FirstChildElement("particleTemplate"); e != nullptr;
         e = e->NextSiblingElement("particleTemplate"), ++index)
    {
        // The block is raw bytes, so the record has to be constructed before it is filled:
        // assigning the texture to a smart pointer that was never built would act on garbage.
        ParticleTemplate* t = new (&m_templates[index]) ParticleTemplate();
        reader.ReadTemplate(*e, *t);
        const char* name = e->Attribute("name");
        // Added in the same order as the records, so a position in this list is also an index into
        // m_templates. All templates are read before the first emitter, so the file may list them
        // in either order.
        templateHashes.push_back(Vellum::HashStringNoCase(name != nullptr ? name : ""));
    }
    u8* cursor = reinterpret_cast<u8*>(m_emitterTemplates);
    index = 0;
    for (const TiXmlElement* e = body->FirstChildElement("emitter"); e != nullptr;
         e = e->NextSiblingElement("emitter"), ++index)
    {
        EmitterTemplate* emitter = new (cursor) EmitterTemplate();
        // The sets lie directly behind their emitter's record, where GetTemplateAt expects them.
        ParticleSet* sets = reinterpret_cast<ParticleSet*>(cursor + sizeof(EmitterTemplate));
        for (int s = 0; s < setCounts[index]; ++s)
        {
            // Every set is constructed before ReadEmitter assigns to its fields.
            new (&sets[s]) ParticleSet();
        }
        reader.ReadEmitter(*e, *emitter, sets, setCounts[index], templateHashes, m_templates);
        // Moves past this emitter and its sets. An emitter without sets advances by the size of
        // its own record.
        cursor += EmitterBytes(setCounts[index]);
    }
    return true;
}

void ParticleManager::FreeDefinitions()
{
    for (int i = 0; i < m_templateCount; ++i)
    {
        // delete[] on a byte array runs no destructors, so each template is destroyed by hand;
        // otherwise its texture reference would never be released.
        m_templates[i].~ParticleTemplate();
    }
    delete[] m_definitions;
    // With the pointers null and the counts 0, IsLoaded is false, lookups find nothing and a
    // second call has nothing to do.
    m_definitions = nullptr;
    m_templates = nullptr;
    m_templateCount = 0;
    m_emitterTemplates = nullptr;
    m_emitterTemplateCount = 0;
}
} // namespace Pulpstrike
