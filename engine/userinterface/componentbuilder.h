// Factories of components by type name. The UI manager keeps one builder per type name (the first one
// registered stays) and creates every component through one. ComponentBuilder<T> makes default-constructed
// T; RegisterComponentBuilder<T> builds T's builder once, as a function-local static that lives until
// exit, and offers it to the manager under the name of T's type record. Builders register only when asked:
// the engine's own when the manager initialises, the game's in its UI set-up.
#pragma once

#include "engine/types/asciistring.h"
#include "engine/userinterface/componenttype.h"

#include <new>

namespace Vellum
{
class Component;

class IComponentBuilder
{
public:
    virtual ~IComponentBuilder() = default;
    // A new component, parentless and without a definition, owned by the caller; null when out of memory.
    virtual Component* Create() = 0;
};

class ComponentBuilderGeneric : public IComponentBuilder
{
public:
    // Keeps a copy of typeName and registers with the UI manager (first registration of a name wins).
    explicit ComponentBuilderGeneric(const char* typeName);
    const AsciiString& GetTypeName() const { return m_typeName; }
    // Offers the builder to the UI manager again (after its builder table was cleared); a name that has a
    // builder already keeps it.
    void Register();

private:
    AsciiString m_typeName;
};

template <typename T> class ComponentBuilder final : public ComponentBuilderGeneric
{
public:
    explicit ComponentBuilder(const char* typeName) : ComponentBuilderGeneric(typeName) {}
    Component* Create() override { return new (std::nothrow) T(); }
};

// Whether a class of that record may get a builder: an id past the custom pool is reported and refused.
bool CanRegisterBuilderFor(const ComponentType& type);

// Builds T's builder on the first call and registers it; later calls construct nothing and only offer the
// same builder again, which changes nothing while the manager still holds a builder for the name.
template <typename T> void RegisterComponentBuilder()
{
    const ComponentType& type = T::GetStaticType();
    if (!CanRegisterBuilderFor(type))
    {
        return;
    }
    static bool s_constructed = false;
    static ComponentBuilder<T> s_builder(type.GetName().c_str());
    if (s_constructed)
    {
        s_builder.Register();
    }
    s_constructed = true;
}

} // namespace Vellum
