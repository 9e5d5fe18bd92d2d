// The owning handle of a registered variable: registration on construction, removal on destruction and
// direct access to the value, built for the five value types.
#include "engine/types/registeredvar/registeredvarhandle.h"

#include "engine/debug/debugreport.h"
#include "engine/types/registeredvar/registeredvarmanager.h"

#include <utility>

namespace Vellum
{
template <typename T>
RegisteredVarHandle<T>::RegisteredVarHandle(const AsciiString& name, T value) : m_name(name), m_value(nullptr)
{
    DEBUG_ASSERT_MSG(RegisteredVarManager::GetInstance().HasValue(name) == false,
                     "Registered variable of (%s) already exists.", name.c_str());
    m_value = new RegisteredVarNode(std::move(value));
    RegisteredVarManager::GetInstance().Register(m_name, m_value);
}

template <typename T> RegisteredVarHandle<T>::~RegisteredVarHandle()
{
    if (m_value)
    {
        RegisteredVarManager::GetInstance().Remove(m_name, m_value);
    }
    // The registry's reference went with the entry, so this frees the node and the value.
    m_value = nullptr;
}

template <typename T> T& RegisteredVarHandle<T>::Value() const
{
    // The report prints the condition as written here; keep its spacing.
    // clang-format off
    DEBUG_ASSERT_MSG(m_name.Length()>0 && m_value,
                     "Ensure RegisterVariables have Init() called or appropriate constructor called.");
    // clang-format on
    T* value = m_value ? m_value->template GetValuePointer<T>() : nullptr;
    if (value == nullptr)
    {
        // Only a handle without a node gets here; its reads and writes go to a scratch value that no
        // reader sees.
        static T s_detached{};
        s_detached = T{};
        return s_detached;
    }
    return *value;
}

template <typename T> RegisteredVarHandle<T>& RegisteredVarHandle<T>::operator=(const T& value)
{
    Value() = value;
    return *this;
}

template <typename T> RegisteredVarHandle<T>::operator T&()
{
    return Value();
}

template <typename T> RegisteredVarHandle<T>::operator const T&() const
{
    return Value();
}

template class RegisteredVarHandle<s32>;
template class RegisteredVarHandle<u32>;
template class RegisteredVarHandle<dec32>;
template class RegisteredVarHandle<AsciiString>;
template class RegisteredVarHandle<bool>;
} // namespace Vellum
