// The screen record's readers and its screen XML writer.
#include "engine/userinterface/screenxmldata.h"

#include "engine/debug/debugreport.h"
#include "engine/tinyxml/xmldocument.h"
#include "engine/userinterface/componentinstantiationdefinition.h"
#include "engine/userinterface/userinterfacemanager.h"

#include <utility>

namespace Vellum
{
ScreenXmlData::~ScreenXmlData()
{
    ReplaceData(nullptr);
}

ScreenXmlData::ScreenXmlData(ScreenXmlData&& other) noexcept
    : path(std::move(other.path)), screen(other.screen), screenData(other.screenData)
{
    // Without these resets the source's destructor could delete the tree this record now holds.
    other.screen = nullptr;
    other.screenData = nullptr;
}

ScreenXmlData& ScreenXmlData::operator=(ScreenXmlData&& other) noexcept
{
    // A self-move would otherwise delete the record's own tree and then null its pointers.
    if (this != &other)
    {
        // Must come before screen is overwritten: ReplaceData looks at the old screen to decide
        // whether the old tree is ours to delete.
        ReplaceData(nullptr);
        path = std::move(other.path);
        screen = other.screen;
        screenData = other.screenData;
        other.screen = nullptr;
        other.screenData = nullptr;
    }
    return *this;
}

// Every change of tree except a move goes through here, so the ownership test sits in one place.
// It leaves screen as it is.
void ScreenXmlData::ReplaceData(ComponentInstantiationDefinition* data)
{
    if (screen == nullptr)
    {
        delete screenData; // a live screen owns its tree; otherwise it is ours
    }
    screenData = data;
}

void ScreenXmlData::WriteXml(TiXmlNode* parent) const
{
    DEBUG_ASSERT_MSG(this->screenData != nullptr, "this->screenData != NULL");
    if (screenData == nullptr || parent == nullptr)
    {
        return;
    }
    TiXmlElement element("screen");
    element.SetAttribute("version", UserInterfaceManager::GetInstance()->GetVersion().ToString().c_str());
    screenData->WriteXmlContents(&element);
    // InsertEndChild stores a copy of the element, so the contents have to be written before this
    // call, and the local may then go out of scope.
    parent->InsertEndChild(element);
}

bool ScreenXmlData::ReadXml(const TiXmlElement* element)
{
    // The new definition is in place before parsing starts, so a failed read does not bring the
    // previous tree back.
    ReplaceData(ComponentInstantiationDefinition::CreateScreen());
    return screenData->ParseXml(element, false);
}

bool ScreenXmlData::ReadScreenFile(const QuillUI::Serialization::ScreenFileLoader& loader)
{
    ReplaceData(ComponentInstantiationDefinition::CreateScreen());
    return screenData->BuildFromPackets(loader);
}
} // namespace Vellum
