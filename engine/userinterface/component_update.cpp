// A component's side of the UI manager's frame walk: finishing loading, first-update events, effective
// masks, change stamps, and how property changes become notifications (the enabled state travelling down).
#include "engine/userinterface/component.h"
#include "engine/userinterface/userinterfacemanager.h"

namespace Vellum
{
// Runs the one-off steps in a fixed order: loading, first update, first update after an enabled
// change. If one of the first two changes the enabled property, its event still comes in this same
// call, as OnPropertyChanged sets the flag that is tested last.
void Component::PrepareUpdate()
{
    if (!m_bInitialised)
    {
        FinishLoading();
    }
    if (m_bFirstUpdatePending)
    {
        m_bFirstUpdatePending = false;
        FirstUpdate();
        m_onFirstUpdate.Invoke(this);
    }
    if (m_bEnabledFirstUpdatePending)
    {
        // Cleared before the calls, so a handler that changes the enabled property sets the flag
        // again and gets another round at the next PrepareUpdate.
        m_bEnabledFirstUpdatePending = false;
        EnabledFirstUpdate();
        m_onEnabledFirstUpdate.Invoke(this);
    }
}

void Component::ComputeEffectiveMasks()
{
    const Component* parent = GetParent();
    m_effectiveUpdateMask = m_updateMask.GetValue();
    // -1 means inherit: under a parent whose effective mask is 4, an own value of -1 gives 4 and
    // an own value of 2 stays 2. The parent's effective mask must already be up to date, so
    // parents have to be computed before their children. Without a parent -1 remains.
    if (m_effectiveUpdateMask == -1 && parent != nullptr)
    {
        m_effectiveUpdateMask = parent->m_effectiveUpdateMask;
    }
    m_effectiveAnimationUpdateMask = m_animationUpdateMask.GetValue();
    if (m_effectiveAnimationUpdateMask == -1 && parent != nullptr)
    {
        m_effectiveAnimationUpdateMask = parent->m_effectiveAnimationUpdateMask;
    }
}

void Component::Update(float dt)
{
    (void)dt;
    const Component* parent = GetParent();
    if (parent == nullptr)
    {
        return;
    }
    // A changed parent transform dirties both transform and geometry, while a changed parent
    // geometry alone dirties just the geometry. Advancing this component's own stamp passes the
    // change on, since the children compare their copy with it in their own Update.
    if (StampChanged(m_parentTransformStamp, parent->m_transformStamp))
    {
        m_bTransformDirty = true;
        m_parentTransformStamp = parent->m_transformStamp;
        AdvanceStamp(m_transformStamp);
    }
    else if (!StampChanged(m_parentGeometryStamp, parent->m_geometryStamp))
    {
        return;
    }
    m_bGeometryDirty = true;
    m_parentGeometryStamp = parent->m_geometryStamp;
    AdvanceStamp(m_geometryStamp);
}

void Component::ApplyLayerName()
{
    const AsciiString& name = m_layerName.GetValue();
    if (name.IsEmpty())
    {
        return;
    }
    // An unknown name (the manager warns) gives -1: the component then draws on its parent's layer.
    SetLayer(UserInterfaceManager::GetInstance()->GetLayerIndex(name));
}

bool Component::IsSelectedInEditor()
{
    return UserInterfaceManager::GetInstance()->IsComponentSelected(this);
}

bool Component::IsAncestorSelectedInEditor()
{
    for (Component* at = GetParent(); at != nullptr; at = at->GetParent())
    {
        if (at->IsSelectedInEditor())
        {
            return true;
        }
    }
    return false;
}

// Until loading has finished, the editor, layer and data name steps are skipped, while the enabled
// handling and the event still run.
void Component::OnPropertyChanged(const UIPropertyMapEntryGeneric* entry)
{
    if (m_bInitialised)
    {
        if (IsSelectedInEditor())
        {
            SendPropertyChangeToEditor(entry);
        }
        if (m_layerName == entry)
        {
            ApplyLayerName();
        }
        if (!m_dataName.IsNull() && m_dataName == entry)
        {
            OnDataNameChanged(this);
            if (GetParent() != nullptr)
            {
                GetParent()->OnDataNameChanged(this);
            }
        }
    }
    // Forcing the stamps makes this component and its children recompute at the next Update. The
    // pending flag is set whether the component went on or off, and the children then take over
    // the new state through RefreshEnabled.
    if (m_enabled == entry)
    {
        ForceStamp(m_transformStamp);
        ForceStamp(m_parentTransformStamp);
        ForceStamp(m_geometryStamp);
        ForceStamp(m_parentGeometryStamp);
        m_bEnabledFirstUpdatePending = true;
        RefreshChildrenEnabled();
    }
    bool handled = false;
    m_onPropertyChangedEvent.Invoke(this, entry, handled);
}

// Compares IsEnabled before and after taking over the parent's state. A real change calls
// OnPropertyChanged, which refreshes the children in turn, so the state travels down a branch
// until it meets a component whose result stays the same.
void Component::RefreshEnabled()
{
    const Component* parent = GetParent();
    if (parent == nullptr)
    {
        return;
    }
    const bool before = IsEnabled();
    m_bParentEnabled = parent->IsEnabled();
    if (IsEnabled() != before)
    {
        OnPropertyChanged(m_enabled.GetEntry());
    }
}

void Component::RefreshChildrenEnabled()
{
    for (Component* child = GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        child->RefreshEnabled();
    }
}

// ---- dumps ----------------------------------------------------------------------------------------------

AsciiString Component::DumpTree()
{
    AsciiString out;
    AppendDumpTree(out, nullptr);
    return out;
}

void Component::AppendDumpTree(AsciiString& out, const char* extraLines)
{
    out += GetTypeInfo()->GetName();
    out += "\n{\n  id: \"";
    out += m_id;
    out += "\",\n";
    if (extraLines != nullptr)
    {
        out += extraLines;
    }
    out += "  Properties:\n  {\n";
    const u32 count = GetPropertyCount();
    for (u32 i = 0; i < count; ++i)
    {
        const UIPropertyMapEntryGeneric* entry = GetPropertyByIndex(i);
        out += "    \"";
        out += entry->GetName();
        out += "\"<";
        out += UIPropertyType::ToName(entry->GetType());
        out += "> = ";
        out += entry->ToString();
        out += ",\n";
    }
    out += "  },\n  Children:\n  {\n";
    u32 n = 0;
    for (Component* child = GetFirstChild(); child != nullptr; child = child->GetNextSibling(), ++n)
    {
        out += "    ";
        out += m_id;
        out += '[';
        out += n;
        out += "] = ";
        // The child's whole dump is indented by four spaces, and as the child did the same for its
        // own children, the indent grows with depth. The first line follows "] = " and so gets no
        // prefix.
        out += child->DumpTree().PrefixLines("    ", AsciiString::kPrefixAfterNewline);
        out += ", // ";
        out += m_id;
        out += '[';
        out += n;
        out += "]\n";
    }
    out += "  },\n}";
}

AsciiString Component::DumpMembers()
{
    AsciiString out("\nm_id = ");
    out += m_id;
    out += "\nm_bHasFocus = ";
    out += m_bHasFocus ? "true" : "false";
    return out;
}

AsciiString Component::DescribeMembers()
{
    AsciiString out = GetTypeInfo()->GetName();
    out += "\n{";
    out += DumpMembers().PrefixLines("  ", AsciiString::kPrefixAllLines);
    out += "\n}";
    return out;
}
} // namespace Vellum
