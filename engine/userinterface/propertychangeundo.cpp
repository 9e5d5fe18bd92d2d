// A property's text for one SKU, set back (and forth) through the editor's property edit.
#include "engine/userinterface/propertychangeundo.h"

#include "engine/userinterface/component.h"
#include "engine/userinterface/uimanagereditor.h"

#include <utility>

namespace Vellum
{
// Holds one property edit as two texts, so a single record can serve both undo and redo: each
// Apply writes one text through the manager and leaves the other ready.
PropertyChangeUndo::PropertyChangeUndo(const AsciiString& path, const AsciiString& property,
                                       const AsciiString& sku, const AsciiString& textToApply,
                                       const AsciiString& otherText)
    : m_path(path), m_property(property), m_sku(sku), m_textToApply(textToApply), m_otherText(otherText)
{
}

EditorUndoAction* PropertyChangeUndo::Apply(bool isRedo, UIManagerEditor& manager)
{
    (void)isRedo;
    if (Component* component = manager.FindComponentByPath(m_path.c_str()))
    {
        manager.EditProperty(component, m_property, m_sku, m_textToApply, component->GetLoadedData());
    }
    // The swap also happens when the path did not resolve, which keeps undo and redo in step.
    std::swap(m_textToApply, m_otherText);
    return this;
}
} // namespace Vellum
