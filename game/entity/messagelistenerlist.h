// The message listeners an entity manager keeps, in the order they were added, and the one walk that hands
// a message to those it matches.
#pragma once

#include "engine/types/basictypes.h"

#include <vector>

namespace Pulpstrike
{
class Entity;
struct EntityMessage;
struct MessageListener;

// The records belong to whoever added them until Clear deletes them; with DroppedRecords::Deleted a message
// also deletes the records it drops. A record listed twice is deleted once.
class MessageListenerList
{
public:
    enum class DroppedRecords
    {
        Kept,   // the subscriber still owns a record once a message has dropped it
        Deleted // a message deletes the records it drops
    };

    explicit MessageListenerList(DroppedRecords dropped) : m_dropped(dropped), m_inFlight(nullptr) {}
    // Deletes nothing: records still listed stay their subscribers'.
    ~MessageListenerList() = default;
    MessageListenerList(const MessageListenerList&) = delete;
    MessageListenerList& operator=(const MessageListenerList&) = delete;

    // Appends; null is reported and ignored.
    void Add(MessageListener* listen);
    // Takes out every occurrence, also from a message being handed out; the record is not deleted.
    void Remove(MessageListener* listen);
    // Deletes every listed record and empties the list.
    void Clear();
    size_t GetCount() const { return m_listeners.size(); }

    // Calls OnListenedMessage (sender, target, msg) on each listener of the message's kind whose target key
    // is 0 or key and whose sender key is 0 or the sender's key (a null sender matches only 0), then drops
    // every record: a listener hears one message. Records added while it runs wait for the next message;
    // one added again is kept.
    void Notify(Vellum::u32 key, Entity* sender, Entity* target, const EntityMessage* msg);

private:
    // Deletes each distinct record of records that is not listed again.
    void DeleteDropped(std::vector<MessageListener*>& records) const;

    DroppedRecords m_dropped;
    std::vector<MessageListener*> m_listeners;
    std::vector<MessageListener*>* m_inFlight; // the records Notify is walking, null outside it
};
} // namespace Pulpstrike
