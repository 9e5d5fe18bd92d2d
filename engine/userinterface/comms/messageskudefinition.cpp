// Stream form of an SKU layout for the editor.
#include "engine/userinterface/comms/messageskudefinition.h"

namespace Vellum::QuillUI::Comms
{
DataStreamReader& operator>>(DataStreamReader& reader, MessageSkuDefinition& definition)
{
    return reader >> definition.name >> definition.viewportWidth >> definition.viewportHeight >> definition.fallback;
}

DataStreamWriter& operator<<(DataStreamWriter& writer, const MessageSkuDefinition& definition)
{
    return writer << definition.name << definition.viewportWidth << definition.viewportHeight << definition.fallback;
}
} // namespace Vellum::QuillUI::Comms
