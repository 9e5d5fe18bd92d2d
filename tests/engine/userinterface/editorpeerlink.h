// An editor peer beside the editor manager in the test's process: two links that keep what they carry
// instead of using a socket, the game's comms on one and the peer's on the other. Receive hands what the
// peer sent to the game, Deliver what the game sent to the peer, whose events the test listens to.
#pragma once

#include "engine/userinterface/uimanagereditor.h"
#include "tests/support/editorcommstesting.h"

#include <vector>

namespace VellumTest
{
struct EditorPeerLink
{
    // Gives editor the game's link and greets it, so that it counts as connected; what that sent is dropped.
    void Connect(Vellum::UIManagerEditor* editor)
    {
        editor->SetEditorLink(&comms);
        peer.SendCustom("CONNECTED");
        Receive();
        link.sent.clear();
    }
    void Receive()
    {
        for (const auto& bytes : peerLink.sent)
        {
            comms.OnMessage(bytes.data(), Vellum::u32(bytes.size()));
        }
        peerLink.sent.clear();
    }
    void Deliver()
    {
        for (const auto& bytes : link.sent)
        {
            peer.OnMessage(bytes.data(), Vellum::u32(bytes.size()));
        }
        link.sent.clear();
    }
    // The ids of the messages the game sent since they were last handed on or dropped; they stay.
    std::vector<Vellum::u32> PendingIds() const
    {
        std::vector<Vellum::u32> ids;
        for (const auto& bytes : link.sent)
        {
            ids.push_back(Vellum::u32(bytes[12]) << 24 | Vellum::u32(bytes[13]) << 16 |
                          Vellum::u32(bytes[14]) << 8 | bytes[15]);
        }
        return ids;
    }
    // The same, and then they are dropped.
    std::vector<Vellum::u32> SentIds()
    {
        std::vector<Vellum::u32> ids = PendingIds();
        link.sent.clear();
        return ids;
    }

    KeepingCommsManager link;
    Vellum::QuillUICommsBase comms{&link};
    KeepingCommsManager peerLink;
    Vellum::QuillUICommsBase peer{&peerLink};
};
} // namespace VellumTest
