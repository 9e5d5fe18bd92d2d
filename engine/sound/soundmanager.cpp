// The sound manager's shared part: the singleton, effects played through instances, and the instance list.
#include "engine/sound/soundmanager.h"

#include "engine/debug/debugreport.h"
#include "engine/sound/soundmanager_vam.h"
#include "engine/sound/vellumsound.h"

namespace Vellum
{
SoundManager* SoundManager::GetInstance()
{
    static SoundManagerVAM s_instance;
    return &s_instance;
}

void SoundManager::PlaySound(const char* name, s32 /*intArg*/, VellumSound* instance, u8 /*byteArg*/,
                             float pitch)
{
    if (instance != nullptr)
    {
        // Loading always starts afresh: a playing instance stops and plays the new sound.
        instance->Load(name);
        // A name that loads nothing is silent: the instance's warnings are for callers that misuse it.
        if (!instance->IsLoaded())
        {
            return;
        }
        instance->SetPitch(pitch);
        instance->Play();
        return;
    }
    // A one-shot: the effects mixer holds the voice until the sound ends; nothing else refers to it.
    VellumSound oneShot(this);
    oneShot.Load(name);
    if (!oneShot.IsLoaded())
    {
        return;
    }
    oneShot.SetPitch(pitch);
    oneShot.Play();
    oneShot.Detach();
}

void SoundManager::PlaySoundByIndex(s32 /*index*/, s32 /*intArg*/, VellumSound* /*instance*/, u8 /*byteArg*/,
                                    float /*pitch*/)
{
    DEBUG_PANIC("Not implemented (also 'index' doesn't really make much sense, index into what?)");
}

void SoundManager::Preload(const char* /*name*/) {}
void SoundManager::PauseEffects() {}
void SoundManager::ResumeEffects() {}
void SoundManager::SuspendOutput() {}
void SoundManager::ResumeOutput() {}

VellumSound* SoundManager::CreateSound()
{
    VellumSound* sound = new VellumSound(this);
    m_sounds.Create(sound);
    return sound;
}

void SoundManager::ReleaseSound(VellumSound* instance)
{
    if (instance == nullptr)
    {
        return;
    }
    for (List<VellumSound*>::Iterator it = m_sounds.Begin(); it.IsValid(); ++it)
    {
        if (it.Current() == instance)
        {
            m_sounds.Remove(it.GetNode());
            instance->Release();
            delete instance;
            return;
        }
    }
    // Deleting what this manager did not hand out (or already took back) would free it a second time.
    DEBUG_LOG("SoundManager::ReleaseSound> Error: the instance was not made by CreateSound or was released "
              "already; left alone");
}

void SoundManager::ReleaseAllSounds()
{
    while (ListNode<VellumSound*>* head = m_sounds.GetHead())
    {
        ReleaseSound(head->value);
    }
    m_sounds.Clear();
}
} // namespace Vellum
