// The screen binder: binding and unbinding as screens load and go, and the shortcuts to its screen.
#include "engine/userinterface/uiscreen.h"

#include "engine/debug/debugreport.h"
#include "engine/userinterface/componentscreen.h"
#include "engine/userinterface/componenttrigger.h"
#include "engine/userinterface/userinterfacemanager.h"

namespace Vellum
{
// Ties a binder to the screen whose id matches its name, across loads and removals. While unbound
// it listens for loads, while bound for removals; Rebind swaps the two listeners and keeps the
// screen's binder pointer in step with m_screen. If the screen is already loaded the constructor
// binds at once, but OnBound waits for FinishConstruction, which has to run after the derived
// constructor. The shortcuts act on the bound screen or ask UserInterfaceManager for it by name.
UIScreen::UIScreen(const AsciiString& name) : m_name(name)
{
    BindIfLoaded();
}

UIScreen::~UIScreen()
{
    // The screen and the manager's events hold pointers to this binder, so they are cleared before
    // it goes. OnUnbound is not called, as the derived part is already destroyed.
    if (m_screen != nullptr)
    {
        m_screen->SetBinder(nullptr);
        m_screen = nullptr;
        UnhookRemoved();
    }
    else
    {
        UnhookLoaded();
    }
}

bool UIScreen::IsActive() const
{
    return m_screen != nullptr && m_screen->IsEnabled();
}

bool UIScreen::Display()
{
    // True here means loaded, not enabled: a bound but disabled screen is left disabled.
    if (m_screen != nullptr)
    {
        return true;
    }
    return UserInterfaceManager::GetInstance()->DisplayScreen(m_name) != nullptr;
}

bool UIScreen::Remove()
{
    if (m_screen == nullptr)
    {
        return false;
    }
    // m_screen is not cleared here; that happens in Rebind, when the removal or deletion is
    // reported.
    return UserInterfaceManager::GetInstance()->RemoveActiveScreen(m_name);
}

void UIScreen::SetActive(bool on)
{
    // Switching off without a screen ends here, because IsActive is then false, so it does not
    // load one.
    if (on == IsActive())
    {
        return;
    }
    if (m_screen != nullptr)
    {
        m_screen->SetEnabled(on);
    }
    else if (on)
    {
        UserInterfaceManager::GetInstance()->DisplayScreenAndEnable(m_name);
    }
}

bool UIScreen::InvokeTrigger(const AsciiString& path)
{
    return m_screen != nullptr && ComponentTrigger::FireIfTrigger(m_screen->GetComponent(path));
}

void UIScreen::BindIfLoaded()
{
    ComponentScreen* screen = UserInterfaceManager::GetInstance()->FindLoadedScreen(m_name);
    if (screen == nullptr)
    {
        HookLoaded();
        return;
    }
    DEBUG_LOG("UIScreen::CallbackScreenLoaded> Screen already loaded, bound. \"%s\"", m_name.c_str());
    m_screen = screen;
    HookRemoved();
    screen->SetBinder(this);
    // A virtual call here would reach UIScreen's own hook, never a derived one: FinishConstruction runs it.
    m_onBoundPending = true;
}

void UIScreen::FinishConstruction()
{
    // The flag is cleared before the call, so OnBound runs once even if this method is entered
    // again from inside it.
    if (m_onBoundPending)
    {
        m_onBoundPending = false;
        OnBound();
    }
}

void UIScreen::Rebind(ComponentScreen* screen)
{
    // Makes a repeated report harmless: no hook runs twice for the same screen, or for null while
    // already unbound.
    if (screen == m_screen)
    {
        return;
    }
    if (m_screen != nullptr)
    {
        m_screen->SetBinder(nullptr);
        UnhookRemoved();
    }
    else
    {
        UnhookLoaded();
    }
    m_screen = screen;
    if (screen != nullptr)
    {
        UnhookLoaded();
        HookRemoved();
        screen->SetBinder(this);
        // OnBound is called right below, so FinishConstruction must not call it again. Pointer,
        // listeners and binder are already set, so the hook sees a fully bound state.
        m_onBoundPending = false;
        OnBound();
    }
    else
    {
        UnhookRemoved();
        HookLoaded();
        // An OnBound still owed is dropped, and with it the OnUnbound that would have answered it.
        const bool heardBound = !m_onBoundPending;
        m_onBoundPending = false;
        if (heardBound)
        {
            OnUnbound();
        }
    }
}

void UIScreen::HookLoaded()
{
    // The flag keeps at most one registration, so Rebind may call the hook and unhook methods
    // without checking which are in place.
    if (!m_loadedListenerRegistered)
    {
        UserInterfaceManager::GetInstance()->m_onScreenLoaded.Add(this, &UIScreen::CallbackScreenLoaded);
        m_loadedListenerRegistered = true;
    }
}

void UIScreen::UnhookLoaded()
{
    if (m_loadedListenerRegistered)
    {
        UserInterfaceManager::GetInstance()->m_onScreenLoaded.Remove(this, &UIScreen::CallbackScreenLoaded);
        m_loadedListenerRegistered = false;
    }
}

void UIScreen::HookRemoved()
{
    if (!m_removedListenerRegistered)
    {
        UserInterfaceManager::GetInstance()->m_onScreenRemoved.Add(this, &UIScreen::CallbackScreenRemoved);
        m_removedListenerRegistered = true;
    }
}

void UIScreen::UnhookRemoved()
{
    if (m_removedListenerRegistered)
    {
        UserInterfaceManager::GetInstance()->m_onScreenRemoved.Remove(this, &UIScreen::CallbackScreenRemoved);
        m_removedListenerRegistered = false;
    }
}

void UIScreen::CallbackScreenLoaded(ComponentScreen* screen)
{
    if (m_screen != nullptr)
    {
        DEBUG_WARNING(
            "UIScreen::CallbackScreenLoaded> Screen is alread loaded. The callback is out of sync.");
        return;
    }
    // The event also reports other screens, so the id is compared with the name, ignoring case.
    if (screen != nullptr && screen->GetId().EqualsNoCase(m_name))
    {
        DEBUG_LOG("UIScreen::CallbackScreenLoaded> Screen loaded. \"%s\"", m_name.c_str());
        Rebind(screen);
    }
}

void UIScreen::CallbackScreenRemoved(ComponentScreen* screen)
{
    if (m_screen == nullptr)
    {
        DEBUG_WARNING(
            "UIScreen::CallbackScreenRemoved> Screen is alread removed. The callback is out of sync.");
        return;
    }
    // Compared by pointer, so the removal of another screen with the same id does not unbind this
    // one.
    if (screen == m_screen)
    {
        DEBUG_LOG("UIScreen::CallbackScreenRemoved> Screen unloaded. \"%s\"", m_name.c_str());
        Rebind(nullptr);
    }
}

// Does the same as the removal callback. Rebind still calls SetBinder on the old screen, so that
// object must be usable during this call. Whichever report comes second finds m_screen null and
// only warns.
void UIScreen::OnScreenDeleted(ComponentScreen* screen)
{
    if (m_screen == nullptr)
    {
        DEBUG_WARNING("UIScreen::OnScreenDeleted> Screen is alread removed. The pointers are out of sync.");
        return;
    }
    if (screen == m_screen)
    {
        DEBUG_LOG("UIScreen::OnScreenDeleted> Screen unloaded. \"%s\"", m_name.c_str());
        Rebind(nullptr);
    }
}
} // namespace Vellum
