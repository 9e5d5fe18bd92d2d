// The listener list and its message walk.
#include "game/entity/messagelistenerlist.h"

#include "engine/debug/debugreport.h"
#include "game/entity/entity.h"
#include "game/entity/entitymessage.h"
#include "game/entity/messagelistener.h"

#include <algorithm>

namespace Pulpstrike
{
// Stores subscriptions and hands each message to those that match, using up the whole list every
// time. Notify moves the records into a local vector and walks them there, while m_inFlight points
// at that vector so that Remove and Clear, called from a handler, can blank records the walk has
// yet to reach.
void MessageListenerList::Add(MessageListener* listen)
{
    DEBUG_ASSERT(listen);
    if (listen != nullptr)
    {
        m_listeners.push_back(listen);
    }
}

void MessageListenerList::Remove(MessageListener* listen)
{
    DEBUG_ASSERT(listen);
    std::erase(m_listeners, listen);
    if (m_inFlight != nullptr)
    {
        // Still in the walk's copy: blanked so that it is neither called nor deleted.
        std::replace(m_inFlight->begin(), m_inFlight->end(), listen, static_cast<MessageListener*>(nullptr));
    }
}

void MessageListenerList::Clear()
{
    std::vector<MessageListener*> records;
    records.swap(m_listeners);
    // Sorting brings equal pointers together for unique; a record listed twice would otherwise be
    // deleted twice.
    std::sort(records.begin(), records.end());
    records.erase(std::unique(records.begin(), records.end()), records.end());
    for (MessageListener* listen : records)
    {
        if (m_inFlight != nullptr)
        {
            // Blanked before the delete, or the walk would go on to read a freed record.
            std::replace(m_inFlight->begin(), m_inFlight->end(), listen,
                         static_cast<MessageListener*>(nullptr));
        }
        delete listen;
    }
}

void MessageListenerList::Notify(u32 key, Entity* sender, Entity* target, const EntityMessage* msg)
{
    // A listener's handler may subscribe again: those records wait for the next message.
    std::vector<MessageListener*> records;
    records.swap(m_listeners);
    // A handler may send another message, which runs Notify inside this one; the outer vector is
    // put back at the end so that blanking works on it again.
    std::vector<MessageListener*>* const outer = m_inFlight;
    m_inFlight = &records;
    for (size_t i = 0; i < records.size(); ++i)
    {
        const MessageListener* listen = records[i];
        if (listen == nullptr)
        {
            continue;
        }
        const bool kindMatches = listen->kind == msg->kind;
        const bool targetMatches = listen->targetKey == 0 || listen->targetKey == key;
        const bool senderMatches =
            listen->senderKey == 0 || (sender != nullptr && sender->m_key == listen->senderKey);
        if (kindMatches && targetMatches && senderMatches && listen->listener != nullptr)
        {
            // The record is not read after this call, since the handler may have had it deleted
            // through Clear.
            listen->listener->OnListenedMessage(sender, target, msg);
        }
    }
    m_inFlight = outer;
    if (m_dropped == DroppedRecords::Deleted)
    {
        DeleteDropped(records);
    }
}

void MessageListenerList::DeleteDropped(std::vector<MessageListener*>& records) const
{
    std::sort(records.begin(), records.end());
    records.erase(std::unique(records.begin(), records.end()), records.end());
    for (MessageListener* listen : records)
    {
        // A record that a handler added again now waits in m_listeners for the next message and
        // must survive.
        const bool listedAgain =
            std::find(m_listeners.begin(), m_listeners.end(), listen) != m_listeners.end();
        if (listen != nullptr && !listedAgain)
        {
            delete listen;
        }
    }
}
} // namespace Pulpstrike
