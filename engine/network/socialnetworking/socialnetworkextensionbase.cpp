// Extension objects free themselves through their virtual destructor.
#include "engine/network/socialnetworking/socialnetworkextensionbase.h"

namespace Vellum
{
void SocialNetworkExtensionBase::Destroy()
{
    delete this;
}
} // namespace Vellum
