// Sounds, music and messages from UI scripts.
#include "engine/userinterface/callback/uibuiltincallbacks_sound.h"

#include "engine/debug/debugreport.h"
#include "engine/sound/soundmanager.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/uimessage.h"
#include "engine/userinterface/uimessagedatastring.h"
#include "engine/userinterface/uipropertytype.h"
#include "engine/userinterface/userinterfacemanager.h"

namespace Vellum
{
namespace
{
// Turns script commands into calls on the sound manager and the UI manager. The two sound commands
// state their name, types and count bounds in code and test their parameters themselves, while the
// message command hands its metadata to UICallbackGeneric and uses the count test inherited from
// there. The sound commands return 0 on every path; only a posted message can stop the script.
const char* const kSendMessageHelp =
    "SendMessage\n"
    "  Used to send a message to the UIManager, which then broadcasts to all listeners.\n"
    "  Parameters:\n"
    "    MessageType        - The type of the message, one of the UIMessageType names from Draw to Command\n"
    "    (Optional) Message - The content of the message, passed to the listeners.";
} // namespace

// ---- PlaySound
// ---------------------------------------------------------------------------------------------

const AsciiString& UICallback_PlaySound::GetName(AsciiString& name) const
{
    name = "PlaySound";
    return name;
}

const AsciiString* UICallback_PlaySound::GetParamTypes(int& count) const
{
    // A function-local static, so the returned pointer outlives the callback, as the interface
    // asks. The count must agree with GetParamFlags, here 1 | 1 << 16 = 65537.
    static const AsciiString s_types[1] = {AsciiString("String")};
    count = 1;
    return s_types;
}

int UICallback_PlaySound::Execute(Component*, const std::vector<AsciiString>& param)
{
    const s32 PT_NUM_PARAMS = 1;
    DEBUG_ASSERT_MSG(
        PT_NUM_PARAMS == (s32)param.size(),
        "UICallback : Number of parameters passed for event PlaySound is incorrect. %i passed, %i "
        "needed.",
        int(param.size()), PT_NUM_PARAMS);
    // The empty test comes first and stands on its own, whatever the assertion above does, because
    // param[0] is read below. With sound off the command is skipped and the script still goes on.
    if (param.empty() || UserInterfaceManager::GetInstance()->IsSoundOff())
    {
        return 0;
    }
    // A one-shot, with the arguments game code uses for one-shots; pitch 0 plays at the normal speed.
    SoundManager::GetInstance()->PlaySound(param[0].c_str(), 0, nullptr, 64, 0.0f);
    return 0;
}

// ---- PlayMusic
// ---------------------------------------------------------------------------------------------

const AsciiString& UICallback_PlayMusic::GetName(AsciiString& name) const
{
    name = "PlayMusic";
    return name;
}

const AsciiString* UICallback_PlayMusic::GetParamTypes(int& count) const
{
    // Both types are listed although the second parameter is optional; the flags carry that
    // difference, with minimum 1 and maximum 2.
    static const AsciiString s_types[2] = {AsciiString("String"), AsciiString("Number")};
    count = 2;
    return s_types;
}

int UICallback_PlayMusic::Execute(Component*, const std::vector<AsciiString>& param)
{
    DEBUG_ASSERT_MSG(NPF_MIN_ONE <= (s32)param.size(),
                     "UICallback : Number of parameters passed for event PlayMusic is incorrect. %i passed, "
                     "minimum %i needed.",
                     int(param.size()), NPF_MIN_ONE);
    // NPF_MAX_TWO keeps its 2 in the high half (131072), so it is shifted down by 16 before it is
    // compared with a plain count.
    DEBUG_ASSERT_MSG((NPF_MAX_TWO >> NPF_MAX_SHIFT) >= (s32)param.size(),
                     "UICallback : Number of parameters passed for event PlayMusic is incorrect. %i passed, "
                     "maximum %i needed.",
                     int(param.size()), NPF_MAX_TWO >> NPF_MAX_SHIFT);
    if (param.empty())
    {
        return 0;
    }
    SoundManager* sound = SoundManager::GetInstance();
    // Without a second parameter the fade argument is left out, so PlayMusic applies its own
    // default. Parameters after the second are never read.
    if (param.size() == 1)
    {
        sound->PlayMusic(param[0].c_str());
    }
    else
    {
        sound->PlayMusic(param[0].c_str(), UIPropertyType::StringToValue<float>(param[1].c_str()));
    }
    return 0;
}

// ---- SendMessage
// -------------------------------------------------------------------------------------------

UICallback_SendMessage::UICallback_SendMessage()
    : UICallbackGeneric("SendMessage", UICallbackParamTypes(1, "String", "String"), kSendMessageHelp)
{
}

int UICallback_SendMessage::Execute(Component* owner, const std::vector<AsciiString>& param)
{
    // Two names with one optional give a range of 1 to 2, so param[0] exists after this test and
    // param[1] needs its own.
    if (!CheckParamCount(param))
    {
        return 0;
    }
    const UIMessageType type = UIMessageType::FromString(param[0]);
    if (!UIMessageType::IsValid(type))
    {
        DEBUG_LOG("Sorry, could not recognize message type '%s'. Ignored.", param[0].c_str());
        return 0;
    }
    UIMessageDataString text(param.size() > 1 ? param[1] : AsciiString());
    // An ownerless message carries 0 in place of the id hash.
    const s32 value = owner != nullptr ? s32(owner->GetIdHash()) : 0;
    // The message takes the address of the local text, so that payload is valid only until this
    // function returns.
    const UIMessage message(type, value, owner, &text);
    return UserInterfaceManager::GetInstance()->PostMessage(message) ? 0 : 2;
}
} // namespace Vellum
