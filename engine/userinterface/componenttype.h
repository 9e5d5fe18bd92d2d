// The static type record of a component class: its type name (the name its builder is registered under),
// its numeric type id and the record of its base class. Type tests compare ids along the parent chain and
// never names, so two records with one id are one type.
//
// Ids 1 to 27 are the engine's own classes (constants below; 3, 7, 8, 9, 10, 18 and 19 are unused). Ids 28
// to 1052 form the custom pool. The pool hands out ids from one fixed list first, so a class keeps its id
// whatever else is linked into the program: the game's classes 28 to 34, then "ComponentTrigger" 35 and
// "ComponentSwipiePage" 36. Any other class takes the next id after those.
//
// Records are function-local statics of their classes (Component::GetStaticType and its kin): built on
// first use, never changed, destroyed at exit. Main thread only.
#pragma once

#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"

namespace Vellum
{
enum UIComponentTypeId : u32
{
    UICT_Component = 1,
    UICT_ComponentVisual = 2,
    UICT_ComponentTexture = 4,
    UICT_ComponentText = 5,
    UICT_ComponentTextInput = 6,
    UICT_ComponentWindow = 11,
    UICT_ComponentButton = 12,
    UICT_ComponentButtonRadio = 13,
    UICT_ComponentButtonToggle = 14,
    UICT_ComponentScreen = 15,
    UICT_ComponentQuad = 16,
    UICT_ComponentModel = 17,
    UICT_ComponentExpandingItem = 20,
    UICT_ComponentGenericScrollingPane = 21,
    UICT_ComponentScrollableSpace = 22,
    UICT_ComponentSwipie = 23,
    UICT_ComponentCredits = 24,
    UICT_ComponentDebugger = 25,
    UICT_ComponentTimer = 26,
    UICT_ComponentSprite = 27,
    UICT_CustomPool_Min = 28,
    UICT_CustomPool_Max = 1052,
};

// Hands out custom type ids upwards from a first id; past UICT_CustomPool_Max it reports "Out of custom
// type id's." and still returns the next number.
class ComponentTypeIdPool
{
public:
    explicit ComponentTypeIdPool(u32 first) : m_next(first) {}
    u32 Allocate();
    u32 Peek() const { return m_next; }

private:
    u32 m_next;
};

class ComponentType
{
public:
    // parent may be null (only for Component) or a record not built yet: only its address is kept.
    ComponentType(const AsciiString& name, u32 typeId, const ComponentType* parent)
        : m_name(name), m_typeId(typeId), m_parent(parent)
    {
    }
    ComponentType(const ComponentType&) = delete;
    ComponentType& operator=(const ComponentType&) = delete;

    const AsciiString& GetName() const { return m_name; }
    u32 GetTypeId() const { return m_typeId; }
    const ComponentType* GetParent() const { return m_parent; }

    // True when this record or one of its ancestors has other's id.
    bool IsA(const ComponentType& other) const { return IsA(other.m_typeId); }
    bool IsA(u32 typeId) const;

    // The custom id of a class by its type name: its place on the fixed list (28 to 36), else the next id of
    // the process-wide pool (37 onwards).
    static u32 CustomTypeIdFor(const char* typeName);
    static u32 AllocateCustomTypeId();
    // Whether an id may carry a builder: the fixed ids and the pool, not ids handed out past its end.
    static bool IsUsableTypeId(u32 typeId) { return typeId >= 1 && typeId <= UICT_CustomPool_Max; }

private:
    AsciiString m_name;
    u32 m_typeId;
    const ComponentType* m_parent; // not owned
};
} // namespace Vellum
