// The defaults of the text-entry keyboard that every platform keyboard inherits.
#include "engine/keyboard/keyboard.h"

#include "engine/debug/debugreport.h"

namespace Vellum
{
// Stores a keyboard's placement and readiness, and hands edited text to one optional callback. Key
// handling and value filtering are neutral defaults here, left for a derived class to override.
void Keyboard::Init(const Vector2T<float>& position, const Vector2T<float>& size)
{
    DEBUG_ASSERT(m_initialised == false);
    m_position = position;
    m_size = size;
    m_initialised = true;
}

void Keyboard::InitDefault()
{
    // Init receives the members themselves by reference, so the base version leaves the placement
    // unchanged and only sets the flag.
    Init(m_position, m_size);
}

void Keyboard::Hook(u32 value)
{
    (void)value;
}

void Keyboard::CheckInitialised()
{
    DEBUG_ASSERT(m_initialised);
}

void Keyboard::SetPosition(const Vector2T<float>& position)
{
    m_position = position;
}

bool Keyboard::AcceptsValue(u32 value)
{
    (void)value;
    return true;
}

void Keyboard::OnKey(KCKey key)
{
    (void)key;
}

void Keyboard::NotifyTextChanged(const char* text) const
{
    if (!m_textChanged.IsEmpty())
    {
        m_textChanged(text);
    }
}
} // namespace Vellum
