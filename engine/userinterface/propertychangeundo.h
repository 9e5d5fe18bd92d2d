// A property's text for one SKU, set back (and forth) through the editor's property edit.
#pragma once

#include "engine/types/asciistring.h"
#include "engine/userinterface/editorundoaction.h"

namespace Vellum
{
class PropertyChangeUndo : public EditorUndoAction
{
public:
    PropertyChangeUndo(const AsciiString& path, const AsciiString& property, const AsciiString& sku,
                       const AsciiString& textToApply, const AsciiString& otherText);
    // Sets the property at path for the SKU from the text to apply (the live component updates and a connected
    // editor hears message 5), then swaps the two texts. A path that no longer resolves changes nothing.
    EditorUndoAction* Apply(bool isRedo, UIManagerEditor& manager) override;

    const AsciiString& GetPath() const { return m_path; }
    const AsciiString& GetProperty() const { return m_property; }
    const AsciiString& GetTextToApply() const { return m_textToApply; }
    // A drag keeps one record per component and updates the text its undo will restore from on every step.
    void SetOtherText(const AsciiString& text) { m_otherText = text; }
    const AsciiString& GetOtherText() const { return m_otherText; }

private:
    AsciiString m_path;
    AsciiString m_property;
    AsciiString m_sku;
    AsciiString m_textToApply;
    AsciiString m_otherText;
};
} // namespace Vellum
