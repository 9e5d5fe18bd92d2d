// Pulpstrike's program entry. For now it only states its version; the game grows around it.
#include "engine/debug/debugreport.h"

int main()
{
    DEBUG_LOG("Pulpstrike %s", PULPSTRIKE_VERSION);
    return 0;
}
