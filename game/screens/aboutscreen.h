// The about page behind the extras page: the UI screen "about" with the credits roll (from the string table:
// "CREDITS_NUM" entries "CREDIT_000".., a text beginning "<1>" is a heading), the build's version from
// "buildNumber.xml" and a cycle of animated facts ("fact_0", "fact_1".. under "@about"). Its back fruit
// returns to a new extras page. The HUD owns and deletes it.
#pragma once

#include "game/hud/hudcontrolscreen.h"

namespace Pulpstrike
{
// Main thread only.
class AboutScreen : public HUDControlScreen
{
public:
    static constexpr const char* kScreenName = "about";
    static constexpr const char* kBuildNumberFile = "buildNumber.xml";
    // The most credit entries shown; "CREDITS_NUM" outside 0..kMaxCredits is clamped.
    static constexpr int kMaxCredits = 999;
    // The credits roll upwards; an entry fades out over this many units before it reaches the top or bottom
    // edge of the roll's view, so that no entry is ever seen cut by an edge. The roll starts this far down.
    static constexpr float kCreditFadeLength = 12.0f;

    AboutScreen();
    ~AboutScreen() override;

    void Init() override { Reset(); }
    void Release() override;
    void Update(float dt) override;
    int GetControlType() const override { return kType3d; }

    void Build();
    void OnBack(Vellum::Component* fruit, const Vellum::AsciiString& name, bool& handled);
    int GetFactIndex() const { return m_factIndex; }

    // The entry count of a "CREDITS_NUM" text: its decimal value, 0 for a text that is not a number, clamped
    // to 0..kMaxCredits (logged).
    static int ParseCreditCount(const char* text);
    // The string key of credit entry index: "CREDIT_" and three digits, zero-padded.
    static Vellum::AsciiString CreditKey(int index);
    // The version text of a "buildNumber.xml" document read from file ("version: <v>", at most 255
    // characters), or empty when the file is missing or damaged (logged).
    static Vellum::AsciiString ReadVersionText(const char* file);

private:
    void FillCredits();
    void FillVersion();
    void AnimateNextFact();
    // Each credit entry's alpha by its distance inside the roll's view.
    void FadeCreditsAtTheEdges();

    int m_factIndex = 0;
    bool m_leaving = false; // back was taken; a further cut changes nothing
};
} // namespace Pulpstrike
