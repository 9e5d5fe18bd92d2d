// The product and platform filter of the provider settings file's blocks, shared by the providers' reader
// and the manager's.
#pragma once

class TiXmlElement;

namespace Vellum
{
// Whether one entry of the comma-separated list equals name: same bytes, same length, nothing trimmed. An
// empty name matches no entry; a null list or name matches nothing.
bool SocialNetworkListContains(const char* list, const char* name);
// Whether a block passes: its "product" attribute is absent or empty or lists product, and its "platform"
// attribute is absent or empty or lists platform. Null names are taken as "".
bool SocialNetworkBlockPasses(const TiXmlElement* block, const char* product, const char* platform);
} // namespace Vellum
