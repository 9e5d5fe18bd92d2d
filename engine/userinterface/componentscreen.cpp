// The screen component: its type, properties and events, the transition-type names, the notifications that
// follow its "enabled" state, its layer and its hit test.
#include "engine/userinterface/componentscreen.h"

#include "engine/debug/debugreport.h"
#include "engine/userinterface/uianimationlerp.h"
#include "engine/userinterface/uiscreen.h"
#include "engine/userinterface/userinterfacemanager.h"

namespace Vellum
{
namespace ScreenTransitionType
{
namespace
{
// Gives the name for a type by using the enum value itself as the index, so s_names must keep the
// enum's order. Both statics live as long as the program, which lets callers keep the returned
// reference. -1 and 3 fall outside the range check and give "Invalid".
const AsciiString& NameOf(s32 type)
{
    static const AsciiString s_names[] = {AsciiString("None"), AsciiString("Zoom"), AsciiString("SweepLeft")};
    static const AsciiString s_invalid("Invalid");
    return type >= None && type <= SweepLeft ? s_names[type] : s_invalid;
}
} // namespace

// Tries None, Zoom and SweepLeft in turn against NameOf, so "sweepleft" fails at 0 and 1 and
// returns 2. A new type needs its name in s_names and both upper bounds moved.
s32 FromName(const AsciiString& name)
{
    for (s32 type = None; type <= SweepLeft; ++type)
    {
        if (name.EqualsNoCase(NameOf(type)))
        {
            return type;
        }
    }
    return Invalid;
}

const AsciiString& GetName(s32 type)
{
    return NameOf(type);
}
} // namespace ScreenTransitionType

const ComponentType& ComponentScreen::GetStaticType()
{
    // A visual by its class, so that the walk and casts treat it as one.
    static const ComponentType s_type("ComponentScreen", UICT_ComponentScreen,
                                      &ComponentVisual::GetStaticType());
    return s_type;
}

ComponentScreen::ComponentScreen()
    : m_transitionInLerpType(UIAnimationLerp::EaseOutEaseIn),
      m_transitionOutLerpType(UIAnimationLerp::EaseOutEaseIn)
{
    m_typeInfo = &GetStaticType();
    m_screenPriority.Register(this, "screenPriority", 0);
    m_stringTable.Register(this, "stringtable", AsciiString());
    m_maintainViewportHeight.Register(this, "maintainViewportHeight", false);
    m_maintainViewportWidth.Register(this, "maintainViewportWidth", false);
    // The cached types start as None and the cached curves as EaseOutEaseIn, in step with these
    // default texts; change one and the other must follow.
    m_transitionIn.Register(this, "transitionIn", AsciiString("none"));
    m_transitionInTime.Register(this, "transitionInTime", 0.0f);
    m_transitionInLerp.Register(this, "transitionInLerp", AsciiString("EaseOutEaseIn"));
    m_transitionOut.Register(this, "transitionOut", AsciiString("none"));
    m_transitionOutTime.Register(this, "transitionOutTime", 0.0f);
    m_transitionOutLerp.Register(this, "transitionOutLerp", AsciiString("EaseOutEaseIn"));

    RegisterEvent("OnScreenLoaded", &m_onScreenLoaded);
    RegisterEvent("OnScreenDisplayed", &m_onScreenDisplayed);
    RegisterEvent("OnScreenRemoved", &m_onScreenRemoved);
    RegisterEvent("OnScreenEnabled", &m_onScreenEnabled);
    RegisterEvent("OnScreenDisabled", &m_onScreenDisabled);
    RegisterEvent("OnScreenTransitionInComplete", &m_onScreenTransitionInComplete);

    // Only makes room for the four corners. OnDisplayScaleChanged fills them, reached from the
    // first Update because m_displayScale starts at (-1, -1).
    m_screenQuad.Resize(4);
}

ComponentScreen::~ComponentScreen()
{
    // Before any member goes: the binder may still look at the screen while it lets go.
    if (m_binder != nullptr)
    {
        m_binder->OnScreenDeleted(this);
        m_binder = nullptr;
    }
}

int ComponentScreen::GetLayer() const
{
    // -1 stands for no layer of its own. The default is looked up on each call, so such a screen
    // follows the project settings.
    const int layer = ComponentVisual::GetLayer();
    return layer == -1 ? UserInterfaceManager::GetInstance()->GetProjectSettings().defaultLayer : layer;
}

VellumRectangleT<float> ComponentScreen::GetLocalRect()
{
    const UIProjectSettings& settings = UserInterfaceManager::GetInstance()->GetProjectSettings();
    return VellumRectangleT<float>(0.0f, 0.0f, float(settings.workspaceWidth),
                                   float(settings.workspaceHeight));
}

bool ComponentScreen::FindHitComponent(const Vector2T<float>& point, Component** out)
{
    const u32 managerMask = UserInterfaceManager::GetInstance()->GetUpdateMask();
    // The masks need just one bit in common: 4 against 6 passes, 4 against 3 does not.
    if (!IsEnabled() || (managerMask & u32(GetEffectiveUpdateMask())) == 0)
    {
        return false;
    }
    // Decided before the children are asked, so a true result does not mean that out was written.
    if (BlocksInputFromGame())
    {
        return true;
    }
    return ComponentVisual::FindHitComponent(point, out);
}

void ComponentScreen::GetSpecialAnimationNames(std::vector<AsciiString>& names)
{
    // These must stay the names StartTransition passes to PlayAnimation.
    names.push_back("TransitionIn");
    names.push_back("TransitionOut");
}

void ComponentScreen::OnFinishedLoading()
{
    ComponentVisual::OnFinishedLoading();
    NotifyLoaded();
    // OnPropertyChanged ignores "enabled" until the screen is initialised, so the state it loaded
    // with is announced here. A screen loaded disabled raises the disabled events.
    UpdateEnabledState();
    DEBUG_LOG_DETAIL("QuillUI Finished Loading Screen: %s", GetId().c_str());
}

void ComponentScreen::FirstUpdate()
{
    ComponentVisual::FirstUpdate();
    DEBUG_LOG_DETAIL("ComponentScreen.FirstUpdate completed. %s", GetId().c_str());
}

void ComponentScreen::OnPropertyChanged(const UIPropertyMapEntryGeneric* entry)
{
    ComponentVisual::OnPropertyChanged(entry);
    if (entry == nullptr)
    {
        return;
    }
    if (IsInitialised() && entry->GetName().Equals("enabled"))
    {
        UpdateEnabledState();
    }
    else if (m_maintainViewportHeight == entry || m_maintainViewportWidth == entry)
    {
        // The screen's own transform stays as it is; advancing the stamps makes the components
        // that read these flags recompute.
        InvalidateTransform();
    }
    else if (m_transitionIn == entry)
    {
        // Read only when a transition starts, so a running one keeps its course. An unknown name
        // gives Invalid, which animates neither position nor scale.
        m_transitionInType = ScreenTransitionType::FromName(m_transitionIn.GetValue());
        DEBUG_LOG("%s> TransitionIn changed to %s", GetId().c_str(),
                  ScreenTransitionType::GetName(m_transitionInType).c_str());
    }
    else if (m_transitionInLerp == entry)
    {
        // Unlike the type, the curve is read on every interpolated frame, so a change also bends a
        // transition in that is already running.
        m_transitionInLerpType = UIAnimationLerp::FromName(m_transitionInLerp.GetValue());
        DEBUG_LOG("%s> TransitionInLerp changed to %s", GetId().c_str(),
                  UIAnimationLerp::GetName(m_transitionInLerpType).c_str());
    }
    else if (m_transitionOut == entry)
    {
        m_transitionOutType = ScreenTransitionType::FromName(m_transitionOut.GetValue());
        DEBUG_LOG("%s> TransitionOut changed to %s", GetId().c_str(),
                  ScreenTransitionType::GetName(m_transitionOutType).c_str());
    }
    else if (m_transitionOutLerp == entry)
    {
        m_transitionOutLerpType = UIAnimationLerp::FromName(m_transitionOutLerp.GetValue());
        DEBUG_LOG("%s> TransitionOutLerp changed to %s", GetId().c_str(),
                  UIAnimationLerp::GetName(m_transitionOutLerpType).c_str());
    }
}

// ---- notifications: the manager's event first, then the screen's own ----

void ComponentScreen::NotifyLoaded()
{
    UserInterfaceManager::GetInstance()->m_onScreenLoaded.Invoke(this);
    m_onScreenLoaded.Invoke(this);
}

void ComponentScreen::NotifyDisplayed()
{
    // Cleared before the events, so a listener that leads back here through UpdateEnabledState
    // cannot raise them twice.
    m_displayPending = false;
    UserInterfaceManager::GetInstance()->m_onScreenDisplayed.Invoke(this);
    m_onScreenDisplayed.Invoke(this);
}

void ComponentScreen::NotifyEnabled()
{
    // Started before the events, so listeners already see the transition running. When an outer
    // TransitionIn did the enabling, this nested call starts the transition with an empty
    // callback, and the outer one then finds it running and only hands over its own.
    TransitionIn();
    UserInterfaceManager::GetInstance()->m_onScreenEnabled.Invoke(this);
    m_onScreenEnabled.Invoke(this);
}

void ComponentScreen::NotifyDisabled()
{
    UserInterfaceManager::GetInstance()->m_onScreenDisabled.Invoke(this);
    m_onScreenDisabled.Invoke(this);
}

void ComponentScreen::UpdateEnabledState()
{
    if (!IsEnabled())
    {
        NotifyDisabled();
        return;
    }
    // Still set after a disabled load, so the displayed events wait for the first enabling and
    // come before the enabled ones.
    if (m_displayPending)
    {
        NotifyDisplayed();
    }
    NotifyEnabled();
}
} // namespace Vellum
