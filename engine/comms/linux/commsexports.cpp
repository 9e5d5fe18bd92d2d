// The entry points a host process that loads the engine calls to drive the editor link as a client. They
// keep C names and stay in the program's dynamic symbol table.
#include "engine/comms/commsmanager.h"
#include "engine/types/asciistring.h"

#include <cstdio>
#include <unistd.h>

#define VELLUM_EXPORT extern "C" __attribute__((visibility("default"), used))

// Channels registered afterwards connect to the link's sockets as clients.
VELLUM_EXPORT void Vellum_InitComms()
{
    Vellum::CommsManager::GetInstance().Init(false);
}

// The link's frame update; the host calls it once per frame.
VELLUM_EXPORT void Vellum_UpdateCommsManager()
{
    Vellum::CommsManager::GetInstance().Update();
}

// Whether the channel of this name is connected (an unknown name is reported and gives false).
VELLUM_EXPORT bool Vellum_CommsManager_IsConnected(const char* name)
{
    return Vellum::CommsManager::GetInstance().IsConnectedByName(Vellum::AsciiString(name != nullptr ? name : ""));
}

// Makes the host's descriptor the process's standard output (the engine's log goes there from now on).
// True on success.
VELLUM_EXPORT bool SetStdOut(int fd)
{
    std::fflush(stdout);
    return fd >= 0 && dup2(fd, STDOUT_FILENO) >= 0;
}
