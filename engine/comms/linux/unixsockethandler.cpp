// The editor link's per-channel handler: heartbeats, DATA groups, routing and the checks on what the peer
// sends.
#include "engine/comms/linux/unixsockethandler.h"

#include "engine/comms/commsmanager.h"
#include "engine/comms/linux/unixsocketdebugbridge.h"
#include "engine/comms/pipepayloadheader.h"
#include "engine/debug/debugreport.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace Vellum
{
namespace
{
struct CheckText
{
    const char* condition;
    const char* message; // null: the condition is the report
};

// Reject uses one Check value to index both this table and m_reports, so the rows must keep the
// enum's order: kCheckSize is 3 and finds "messageSize > 0" at index 3. A new check needs its row
// at the matching place.
const CheckText kCheckTexts[] = {
    {"fromClient.GetLastElementType() == PipeMessage::BEGIN_GROUP", nullptr},
    {"fromClient.GetLastElementType() == PipeMessage::STRING", nullptr},
    {"fromClient.GetLastElementType() == PipeMessage::END_GROUP", nullptr},
    {"messageSize > 0", nullptr},
    {"size_t(messageSize) == dataLength", "Message size does not match the data."},
    {"header->signature == MessageHeaderSignature", "Header signature does not match. Message is corrupt."},
    {"size_t(messageSize) > header->headerLength", "Message size not sufficient."},
    {"messageBodyLength <= remainingMessageLength", "Message body length exceeds remaining buffer length."},
};

// A size element is a plain decimal: digits only, no sign, no blanks, no more than fit a payload.
bool ParseSize(const char* text, long& size)
{
    // strtol alone would take " 12", "+12" and "-12"; looking at the first character rules these
    // out. Nine digits give at most 999999999, which fits even a 32-bit long, so the conversion
    // cannot overflow. Further down "12x" fails at the x and "0" for not being positive.
    if (text == nullptr || text[0] < '0' || text[0] > '9' || std::strlen(text) > 9)
    {
        return false;
    }
    char* end = nullptr;
    size = std::strtol(text, &end, 10);
    return end != nullptr && *end == 0 && size > 0;
}

using Clock = std::chrono::steady_clock;
} // namespace

UnixSocketHandler::UnixSocketHandler(const AsciiString& name, bool server, CommsManager& manager)
    : m_name(name), m_server(server), m_manager(manager)
{
}

UnixSocketHandler::~UnixSocketHandler()
{
    // The explicit reset ends the bridge while the other members still exist; left to member order
    // it would outlive m_outgoing, m_name and m_incoming, which are declared after it.
    m_bridge.reset(); // waits for the worker
}

bool UnixSocketHandler::Init()
{
    m_updateCounter = 0;
    if (m_bridge != nullptr && m_bridge->IsServer() == m_server)
    {
        return m_connected;
    }
    // The old bridge must go first: make_unique finishes the new one before the assignment frees
    // the old, so without this line two bridges of one name would exist at once.
    m_bridge.reset();
    m_bridge = std::make_unique<UnixSocketDebugBridge>(m_name.c_str());
    if (m_server)
    {
        m_bridge->StartServer();
    }
    else
    {
        m_bridge->StartClient();
    }
    m_connected = m_bridge->IsConnected();
    return m_connected;
}

void UnixSocketHandler::Update()
{
    if (m_bridge == nullptr)
    {
        return;
    }
    m_bridge->DiscardIfDisconnected();
    m_connected = m_bridge->IsConnected();
    // Only the incoming side is cleared below. m_outgoing is left alone, so payloads queued before
    // or during the break wait for the first connected update.
    if (!m_connected)
    {
        // What was received before the break goes with it.
        m_incoming = PipeMessage();
        m_hasIncoming = false;
        m_beginPending = false;
        if (m_server && ++m_updateCounter >= kReinitUpdates)
        {
            Init();
            m_updateCounter = 0;
        }
        return;
    }
    m_updateCounter = 0;
    m_dropLogged = false;
    const u32 serial = m_bridge->GetConnectionSerial();
    // A connection can be replaced between two updates, with m_connected true both times. The
    // changed serial shows it: the report limits start afresh, and the half-parsed batch of the
    // old connection is discarded.
    if (serial != m_connectionSerial)
    {
        m_connectionSerial = serial;
        for (ReportLimiter& reports : m_reports)
        {
            reports.Reset();
        }
        m_incoming = PipeMessage();
        m_hasIncoming = false;
        m_beginPending = false;
    }
    // Parsing comes before the write, so a payload that Send queues while groups are being routed
    // leaves in this same update, and no heartbeat is needed.
    ParseIncoming();
    if (m_outgoing.GetBuffer().IsEmpty())
    {
        m_outgoing.BeginGroup().WriteString("HB").EndGroup();
    }
    m_bridge->Write(m_outgoing, true);
}

// Runs ParseGroup over batch after batch until the bridge has none left or the time is up. The
// clock is read between groups, not within one, so a slow RouteMessage can overrun the budget.
void UnixSocketHandler::ParseIncoming()
{
    const Clock::time_point deadline = Clock::now() + std::chrono::microseconds(kParseBudgetMicroseconds);
    for (;;)
    {
        if (!m_hasIncoming)
        {
            if (!m_bridge->ReadBatch(m_incoming))
            {
                return;
            }
            m_hasIncoming = true;
            m_beginPending = false;
        }
        if (!ParseGroup())
        {
            m_incoming = PipeMessage();
            m_hasIncoming = false;
            continue;
        }
        // At least one group per update; the rest waits for the next one, in order.
        if (Clock::now() >= deadline)
        {
            return;
        }
    }
}

const char* UnixSocketHandler::NextElement()
{
    return m_incoming.ReadElement();
}

// A rejected group also returns true, so that ParseIncoming goes on with the same batch; false
// means that no element was left where a group should begin.
bool UnixSocketHandler::ParseGroup()
{
    if (!m_beginPending)
    {
        if (NextElement() == nullptr)
        {
            return false;
        }
        if (m_incoming.GetLastElementType() != PipeMessage::BEGIN_GROUP)
        {
            Reject(kCheckGroupBegin); // a stray element outside any group
            return true;
        }
    }
    m_beginPending = false;
    ++m_statistics.groupsReceived;

    const char* name = NextElement();
    if (m_incoming.GetLastElementType() != PipeMessage::STRING)
    {
        Reject(kCheckString);
        SkipGroup();
        return true;
    }
    // Cleared for each group: one that passed ParseData but lost its end leaves the pointer set,
    // and the next heartbeat would otherwise route that payload.
    m_routeData = nullptr;
    if (std::strlen(name) >= 4 && strncasecmp(name, "DATA", 4) == 0)
    {
        if (!ParseData())
        {
            SkipGroup();
            return true;
        }
    }
    // A heartbeat ("HB...") and any other name carry nothing more.
    NextElement();
    if (m_incoming.GetLastElementType() != PipeMessage::END_GROUP)
    {
        Reject(kCheckGroupEnd);
        SkipGroup();
        return true;
    }
    // Only a whole group is routed: a payload whose group lost its end is dropped with it.
    if (m_routeData != nullptr)
    {
        ++m_statistics.groupsRouted;
        // The pointer leads into m_incoming's block, so the payload must not be used through it
        // once the batch has been replaced.
        m_manager.RouteMessage(m_name.Hash(), m_routeData, m_routeLength);
        m_routeData = nullptr;
    }
    return true;
}

// The result tells ParseGroup where the reader stands, not whether the payload is good. False
// means an element was missing and SkipGroup must look for the end; true means both elements were
// read and the end is due next. After a failed value check m_routeData stays null, so nothing is
// routed.
bool UnixSocketHandler::ParseData()
{
    const char* sizeText = NextElement();
    if (m_incoming.GetLastElementType() != PipeMessage::STRING)
    {
        Reject(kCheckString);
        return false;
    }
    const u8* data = reinterpret_cast<const u8*>(NextElement());
    if (m_incoming.GetLastElementType() != PipeMessage::STRING)
    {
        Reject(kCheckString);
        return false;
    }
    long messageSize = 0;
    if (!ParseSize(sizeText, messageSize))
    {
        Reject(kCheckSize);
        return true; // the group's end follows
    }
    const s32 dataLength = m_incoming.GetLastElementLength();
    // A plain text has length -1 and fails here. So does raw data cut short by the end of the
    // batch: "(d20)" with 15 bytes behind it reports 15, not 20.
    if (dataLength < 0 || long(dataLength) != messageSize)
    {
        Reject(kCheckSizeMatches);
        return true;
    }
    if (size_t(messageSize) < sizeof(PipePayloadHeader))
    {
        Reject(kCheckHeaderLength);
        return true;
    }
    PipePayloadHeader header;
    // Copied out because the data starts at whatever offset the text before it left, which need
    // not be aligned for a u32.
    std::memcpy(&header, data, sizeof(header));
    if (header.signature != PipePayloadHeader::MessageHeaderSignature)
    {
        Reject(kCheckSignature);
        return true;
    }
    // A longer header is accepted and its extra bytes are skipped. Equality with messageSize
    // passes too: for an empty payload both are 12.
    if (header.headerLength < sizeof(PipePayloadHeader) || u64(header.headerLength) > u64(messageSize))
    {
        Reject(kCheckHeaderLength);
        return true;
    }
    // The check above keeps this subtraction from wrapping. With a message of 20 and a header of
    // 12, a body of up to 8 passes; bytes behind a shorter body are ignored.
    if (u64(header.bodyLength) > u64(messageSize) - header.headerLength)
    {
        Reject(kCheckBodyLength);
        return true;
    }
    m_routeData = data + header.headerLength;
    m_routeLength = header.bodyLength;
    return true;
}

// Starts from the element already read, since that one may itself be the end or a new beginning.
// In "{DATA,5,{HB,}" the second "{" stands where the data is due: m_beginPending is set, and the
// next ParseGroup goes straight on to HB.
void UnixSocketHandler::SkipGroup()
{
    for (;;)
    {
        const PipeMessage::ElementType type = m_incoming.GetLastElementType();
        if (type == PipeMessage::END_GROUP || type == PipeMessage::END_OF_DATA)
        {
            return;
        }
        if (type == PipeMessage::BEGIN_GROUP)
        {
            // The group lost its end: the next one starts here.
            m_beginPending = true;
            return;
        }
        NextElement();
    }
}

void UnixSocketHandler::Reject(Check check)
{
    ++m_statistics.groupsMalformed;
    const ReportLimiter::Verdict verdict = m_reports[check].Next();
    const CheckText& text = kCheckTexts[check];
    if (verdict == ReportLimiter::Verdict::Print)
    {
        DEBUG_WARNING("UnixSocketHandler::Update> '%s': %s", m_name.c_str(),
                      text.message != nullptr ? text.message : text.condition);
    }
    else if (verdict == ReportLimiter::Verdict::PrintSuppressed)
    {
        DEBUG_WARNING("UnixSocketHandler::Update> '%s': further reports suppressed (%s) for this connection.",
                      m_name.c_str(), text.condition);
    }
}

void UnixSocketHandler::Send(const void* data, u32 n)
{
    const u32 total = n + u32(sizeof(PipePayloadHeader));
    // An n large enough to wrap total is also above kMaxPayload, so it is dropped before total
    // sizes the block.
    const bool tooLarge = n > kMaxPayload;
    // The group's framing adds at most the name, two decimal sizes and the punctuation.
    const bool holdFull = !m_connected && u64(m_outgoing.GetBuffer().GetSize()) + total + 40 > kMaxDisconnectedOutput;
    // For the largest payload the framing is 28 bytes: 6 for "{DATA,", 9 for the size and its
    // comma, 11 for the raw data's prefix and 2 for ",}". The 40 in holdFull covers that.
    if (tooLarge || holdFull)
    {
        ++m_statistics.outputDropped;
        if (tooLarge)
        {
            DEBUG_WARNING("UnixSocketHandler::Send> '%s': a payload of %u bytes is above the limit of %u; dropped.",
                          m_name.c_str(), n, kMaxPayload);
        }
        else if (!m_dropLogged)
        {
            m_dropLogged = true;
            DEBUG_WARNING("UnixSocketHandler::Send> '%s': no peer is connected and %u bytes wait already; payloads "
                          "are dropped until one connects.",
                          m_name.c_str(), u32(m_outgoing.GetBuffer().GetSize()));
        }
        return;
    }
    PipePayloadHeader header;
    header.bodyLength = n;
    std::unique_ptr<u8[]> block(new u8[total]);
    std::memcpy(block.get(), &header, sizeof(header));
    if (n > 0)
    {
        std::memcpy(block.get() + sizeof(header), data, n);
    }
    char size[16];
    std::snprintf(size, sizeof(size), "%u", total);
    // A payload of 5 bytes gives a total of 17: "{DATA,17,(d17)", then 12 header bytes, the 5
    // bytes and ",}". ParseData requires the two sizes to agree.
    m_outgoing.BeginGroup().WriteString("DATA").WriteString(size).WriteData(block.get(), total).EndGroup();
}

CommsStatistics UnixSocketHandler::GetStatistics() const
{
    CommsStatistics statistics = m_statistics;
    if (m_bridge != nullptr)
    {
        statistics += m_bridge->GetStatistics();
    }
    return statistics;
}
} // namespace Vellum
