// Test helpers for text fields: the text fixture with a loaded field (a red caret quad child unless told
// otherwise), the process-wide desktop keyboard emptied around each test, typing through the UI manager's
// key routing, clicks through its pointer routing, and a trace of the edit events in the order they fire.
#pragma once

#include "engine/keyboard/keyboarddesktop.h"
#include "engine/userinterface/components/componentquad.h"
#include "engine/userinterface/components/componenttextinput.h"
#include "tests/engine/userinterface/componenttexttesting.h"

#include <string>

namespace VellumTest
{
class UITextInputTest : public UITextTest
{
protected:
    explicit UITextInputTest(Vellum::u32 width = 480, Vellum::u32 height = 320) : UITextTest(width, height)
    {
        ResetKeyboard();
        ui->GetRoot()->SetInputEnabled(true);
        screen->SetInputEnabled(true);
        ui->m_onTextInputEdited.Add(this, &UITextInputTest::OnManagerEdited);
        ui->m_onTextInputFinishedEdit.Add(this, &UITextInputTest::OnManagerFinished);
    }
    ~UITextInputTest() override
    {
        ui->m_onTextInputEdited.Remove(this, &UITextInputTest::OnManagerEdited);
        ui->m_onTextInputFinishedEdit.Remove(this, &UITextInputTest::OnManagerFinished);
        // The fields go (and let go of the keyboard) before the keyboard is emptied for the next test.
        ResetUIManager();
        ResetKeyboard();
    }

    static Vellum::KeyboardDesktop& Keys()
    {
        return static_cast<Vellum::KeyboardDesktop&>(Vellum::Keyboard::GetInstance());
    }
    static void ResetKeyboard()
    {
        Keys().EndEditing();
        Keys().SetText("");
        Keys().SetTextChangedDelegate(Vellum::KeyboardTextChangedDelegate());
        Keys().SetTypePreference(0);
    }

    // A loaded field w x h at (x, y) under the screen in the test font (size 20), with a 2 x 20 red caret.
    Vellum::ComponentTextInput* Field(const char* id = "field", bool withCaret = true, float w = 200.0f,
                                      float h = 40.0f, float x = 10.0f, float y = 10.0f)
    {
        Vellum::ComponentTextInput* field = Unloaded(id, withCaret, w, h, x, y);
        field->FinishLoading();
        Watch(field);
        return field;
    }
    // The same, not yet loaded, for properties a definition would give.
    Vellum::ComponentTextInput* Unloaded(const char* id = "field", bool withCaret = true, float w = 200.0f,
                                         float h = 40.0f, float x = 10.0f, float y = 10.0f)
    {
        auto* field = Add(screen, id, "ComponentTextInput")->Cast<Vellum::ComponentTextInput>();
        field->SetInputEnabled(true);
        field->SetProperty<Vellum::AsciiString>("fontName", kTextFont);
        field->SetProperty<float>("fontSize", 20.0f);
        field->SetProperty<float>("width", w);
        field->SetProperty<float>("height", h);
        field->SetPosition(Vector3(x, y, 0.0f));
        // Where the shipped template is found, the field comes with its caret already.
        auto* caret = field->GetComponent<Vellum::ComponentQuad>("caret");
        if (caret != nullptr && !withCaret)
        {
            Delete(caret);
        }
        else if (withCaret)
        {
            caret = caret != nullptr ? caret
                                     : Add(field, "caret", "ComponentQuad")->Cast<Vellum::ComponentQuad>();
            caret->SetProperty<float>("width", 2.0f);
            caret->SetProperty<float>("height", 20.0f);
            caret->SetProperty<Colour>("colour", Colour(255, 0, 0, 255));
        }
        return field;
    }
    // Traces the field's own edit events.
    void Watch(Vellum::ComponentTextInput* field)
    {
        field->m_onTextInputEdited.Add(this, &UITextInputTest::OnEdited);
        field->m_onTextInputFinishedEdit.Add(this, &UITextInputTest::OnFinished);
    }

    // One key press per character of text, each through the manager's key routing (as a device's press
    // would go); '\b' presses Back and '\n' Enter.
    void Type(const char* text)
    {
        for (const char* c = text; *c != '\0'; ++c)
        {
            ui->RouteKeyPress(KeyFor(*c));
        }
    }
    static Vellum::KCKey KeyFor(char c)
    {
        if (c == '\b')
        {
            return Vellum::KC_BACKSPACE;
        }
        if (c == '\n')
        {
            return Vellum::KC_ENTER;
        }
        for (Vellum::KCKey key = 0; key < 108; ++key)
        {
            if (Vellum::KeyboardDesktop::CharacterForKey(key, false) == Vellum::u8(c))
            {
                return key;
            }
        }
        ADD_FAILURE() << "no key types '" << c << "'";
        return 0;
    }
    // One update (so that the components are placed), then a press and release at the display point (x, y)
    // through the manager's pointer routing.
    void Click(float x, float y)
    {
        ui->Update(1.0f / 60.0f);
        ui->RoutePointerPress(Vector2T<float>(x, y));
        ui->RoutePointerRelease(Vector2T<float>(x, y));
    }

    std::string trace; // "ui.edited field.edited ui.finished field.finished ..."

private:
    void OnManagerEdited(Vellum::ComponentTextInput* field) { Note("ui.edited", field); }
    void OnManagerFinished(Vellum::ComponentTextInput* field) { Note("ui.finished", field); }
    void OnEdited(Vellum::ComponentTextInput* field) { Note(field->GetId().c_str(), field, ".edited"); }
    void OnFinished(Vellum::ComponentTextInput* field) { Note(field->GetId().c_str(), field, ".finished"); }
    void Note(const char* name, Vellum::ComponentTextInput* field, const char* suffix = "")
    {
        (void)field;
        trace += std::string(name) + suffix + " ";
    }
};
} // namespace VellumTest
