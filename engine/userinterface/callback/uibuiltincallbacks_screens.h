// The screen callbacks of UI scripts (each goes on with the script, 0):
//   "DisplayScreen" (name)        loads the screen when needed ("screens/<name>.uiscreen") and enables it
//   "LoadScreen" (name)           loads the screen when needed, left disabled
//   "HideScreen" ([screen])       runs the transition out of the named screen ("this": the owner's screen),
//       or without a parameter of the owner's screen; the screen disables itself at its end
//   "RemoveScreen" (name)         removes the named screen ("this", so written: the owner's screen) at the
//       end of the UI update
//   "TransitionToScreen" (source, target)  runs the source's transition out ("this" in any case: the owner's
//       screen), then shows the target, loading it then when it is not loaded
// Names that find or load nothing are logged; the owner outside any screen where "this" needs one is
// reported.
#pragma once

#include "engine/userinterface/callback/uicallback.h"
#include "engine/userinterface/callback/uicallbackcustom.h"

namespace Vellum
{
class UICallback_DisplayScreen final : public UICallbackCustom<const AsciiString&>
{
public:
    UICallback_DisplayScreen();
    ~UICallback_DisplayScreen() override = default;

private:
    static int Run(Component* owner, const AsciiString& name);
};

class UICallback_LoadScreen final : public UICallbackCustom<const AsciiString&>
{
public:
    UICallback_LoadScreen();
    ~UICallback_LoadScreen() override = default;

private:
    static int Run(Component* owner, const AsciiString& name);
};

class UICallback_HideScreen final : public UICallbackCustom<UICallbackOptional<ComponentScreen*>>
{
public:
    UICallback_HideScreen();
    ~UICallback_HideScreen() override = default;

private:
    static int Run(Component* owner, UICallbackOptional<ComponentScreen*> screen);
};

class UICallback_RemoveScreen final : public UICallbackCustom<const AsciiString&>
{
public:
    UICallback_RemoveScreen();
    ~UICallback_RemoveScreen() override = default;

private:
    static int Run(Component* owner, const AsciiString& name);
};

class UICallback_TransitionToScreen final : public UICallback
{
public:
    const AsciiString& GetName(AsciiString& name) const override;
    u32 GetParamFlags() const override { return 2u | 2u << NPF_MAX_SHIFT; }
    const AsciiString* GetParamTypes(int& count) const override;
    int Execute(Component* owner, const std::vector<AsciiString>& param) override;
    // Run by the source screen when its transition out has ended: shows the target (param[1]).
    void OnTransitionOutComplete(Component* screen, std::vector<AsciiString>& param);
};
} // namespace Vellum
