// The entry points a host process calls to reach the game's end of the editor link. They keep C names and
// stay in the program's dynamic symbol table.
#include "engine/comms/commsmanager.h"
#include "engine/userinterface/comms/quilluicommsbase.h"

#define VELLUM_EXPORT extern "C" __attribute__((visibility("default"), used))

// Makes the instance, initialises it, registers it once more and connects it; true when connected.
VELLUM_EXPORT bool Vellum_QuillUICommsBase_Init()
{
    Vellum::QuillUICommsBase& comms = Vellum::QuillUICommsBase::GetInstance();
    comms.Init();
    Vellum::CommsManager::GetInstance().RegisterCommsHandle(&comms);
    return comms.Connect();
}

VELLUM_EXPORT bool Vellum_QuillUICommsBase_Connect()
{
    return Vellum::QuillUICommsBase::GetInstance().Connect();
}

// Makes the instance on the first call.
VELLUM_EXPORT bool Vellum_QuillUICommsBase_IsConnected()
{
    return Vellum::QuillUICommsBase::GetInstance().IsConnected();
}
