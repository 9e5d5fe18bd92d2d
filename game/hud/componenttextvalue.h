// A text component that shows one integer inside its text: the "text" property is a format such as "x%d"
// and the component fills in its value. A text that is not exactly one integer conversion shows as it
// stands. Main thread only.
#pragma once

#include "engine/userinterface/componenttext.h"

namespace Pulpstrike
{
class ComponentTextValue : public Vellum::ComponentText
{
public:
    // Longest text shown (the formatted result is cut there).
    static constexpr int kMaxTextLength = 31;

    ComponentTextValue();
    ~ComponentTextValue() override = default;

    static const Vellum::ComponentType& GetStaticType();

    // The value becomes shown at once.
    void SetValue(int value);
    int GetValue() const { return m_value; }

    Vellum::AsciiString GetDisplayText() override;

    // format with value in place of its one integer conversion (%d or %i, with the usual flags, width and
    // precision), cut at kMaxTextLength characters; any other text (no conversion, two, a non-integer one)
    // comes back verbatim, cut the same way. "%%" is a plain percent sign in a format.
    static Vellum::AsciiString FormatValue(const char* format, int value);

private:
    void OnValueFinishedLoading(Vellum::Component* component, bool& handled);

    int m_value = 1;
};
} // namespace Pulpstrike
