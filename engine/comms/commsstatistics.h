// What the editor link has seen since it started: counts for tests, benchmarks and the debug overlay.
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum
{
struct CommsStatistics
{
    u64 batchesReceived = 0;      // complete batches taken from peers
    u64 groupsReceived = 0;       // groups begun in them
    u64 groupsRouted = 0;         // DATA payloads handed to a channel (or offered, when it was disconnected)
    u64 groupsMalformed = 0;      // groups and stray elements dropped by a failed check
    u64 peersRefused = 0;         // connections closed at once (a second peer, another user)
    u64 oversizedDisconnects = 0; // peers dropped for announcing a batch above the limit
    u64 stalledDisconnects = 0;   // peers dropped for leaving too much output unread
    u64 outputDropped = 0;        // payloads dropped while no peer was connected and the hold was full
    u64 messagesDispatched = 0;   // editor messages decoded and handed to their event
    u64 messagesMalformed = 0;    // editor messages dropped whole by a failed check
    u64 messagesUnknown = 0;      // editor messages of an id outside the catalogue

    CommsStatistics& operator+=(const CommsStatistics& other)
    {
        batchesReceived += other.batchesReceived;
        groupsReceived += other.groupsReceived;
        groupsRouted += other.groupsRouted;
        groupsMalformed += other.groupsMalformed;
        peersRefused += other.peersRefused;
        oversizedDisconnects += other.oversizedDisconnects;
        stalledDisconnects += other.stalledDisconnects;
        outputDropped += other.outputDropped;
        messagesDispatched += other.messagesDispatched;
        messagesMalformed += other.messagesMalformed;
        messagesUnknown += other.messagesUnknown;
        return *this;
    }
};
} // namespace Vellum
