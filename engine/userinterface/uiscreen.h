// A handle by name on a screen that may or may not be loaded. The binder listens to the UI manager's
// screen-loaded event while no screen is bound and binds to the screen whose id equals its name (ignoring
// case); while bound it listens to the screen-removed event only and the screen points back at it, so that
// removing or deleting the screen unbinds it. Game code derives from it and reacts through OnUpdate (called
// by the bound screen at the end of each of its updates, dt in seconds), OnBound and OnUnbound.
//
// Make derived binders with MakeScreenBinder: a binder whose screen is loaded already binds inside its
// constructor, where OnBound cannot reach the derived class, so the helper runs it once construction is
// over. A derived binder constructed any other way does not hear that first binding.
//
// Destroying a binder leaves no listener registered and no back pointer set. Main thread only.
#pragma once

#include "engine/containers/bool32.h"
#include "engine/types/asciistring.h"

#include <memory>
#include <type_traits>
#include <utility>

namespace Vellum
{
class ComponentScreen;

class UIScreen
{
public:
    // Binds at once when the screen is loaded already (IsBound is then true); OnBound waits for
    // MakeScreenBinder.
    explicit UIScreen(const AsciiString& name);
    virtual ~UIScreen();
    UIScreen(const UIScreen&) = delete;
    UIScreen& operator=(const UIScreen&) = delete;

    virtual void OnUpdate(float dt) { (void)dt; }
    virtual void OnBound() {}
    virtual void OnUnbound() {}

    const AsciiString& GetName() const { return m_name; }
    // The bound screen (owned by the UI manager) or null.
    ComponentScreen* GetScreen() const { return m_screen; }
    bool IsBound() const { return m_screen != nullptr; }
    // Bound and the screen enabled.
    bool IsActive() const;

    // True when bound; else whether the manager displays the screen (which binds this binder).
    bool Display();
    // False when unbound; else whether the manager removed the bound screen.
    bool Remove();
    void Enable() { SetActive(true); }
    void Disable() { SetActive(false); }
    // Enables or disables the bound screen; enabling an unbound binder displays and enables the screen by
    // name. Nothing when the state is already the one asked for.
    void SetActive(bool on);
    // Fires the trigger at path inside the bound screen; false when unbound or when the path names no
    // trigger.
    bool InvokeTrigger(const AsciiString& path);

    // The manager's screen-loaded and screen-removed listeners.
    void CallbackScreenLoaded(ComponentScreen* screen);
    void CallbackScreenRemoved(ComponentScreen* screen);
    // Called by the bound screen's destructor.
    void OnScreenDeleted(ComponentScreen* screen);

private:
    template <typename T, typename... Args> friend std::unique_ptr<T> MakeScreenBinder(Args&&... args);

    // The OnBound that the constructor's binding still owes the derived class, once.
    void FinishConstruction();
    void BindIfLoaded();
    void Rebind(ComponentScreen* screen);
    void HookLoaded();
    void UnhookLoaded();
    void HookRemoved();
    void UnhookRemoved();

    AsciiString m_name;
    ComponentScreen* m_screen = nullptr; // not owned
    Bool32 m_loadedListenerRegistered;
    Bool32 m_removedListenerRegistered;
    Bool32 m_onBoundPending; // bound by the constructor, OnBound not run yet
};

// A new binder of class T (derived from UIScreen), made with args; owned by the caller. When T's screen is
// loaded already, T's OnBound runs once, after T's constructor has finished.
template <typename T, typename... Args> std::unique_ptr<T> MakeScreenBinder(Args&&... args)
{
    static_assert(std::is_base_of_v<UIScreen, T>, "MakeScreenBinder makes screen binders");
    std::unique_ptr<T> binder = std::make_unique<T>(std::forward<Args>(args)...);
    binder->FinishConstruction();
    return binder;
}
} // namespace Vellum
