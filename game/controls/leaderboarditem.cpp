// The leaderboard row's label and its two prints.
#include "game/controls/leaderboarditem.h"

#include "engine/containers/rectangle.h"
#include "engine/file/stringfunctions_common.h"
#include "engine/font/font.h"
#include "game/controls/scrollingmenu.h"
#include "game/core/gamework.h"
#include "game/hud/widgetparts.h"
#include "game/utils/stringhelpers.h"

namespace Pulpstrike
{
// Turns a rank, name and score into one list row. The constructor builds the upper-case label
// once, while Draw formats the score on every call and places both texts from the owner's
// rectangle, taking only y from the row's own position. The row therefore follows its owner
// sideways without its own x being updated.
LeaderboardItem::LeaderboardItem(const char* name, int rank, int score) : m_score(score), m_rank(rank)
{
    char label[128];
    Vellum::StrPrintf(label, sizeof(label), "%i. %s", rank, name != nullptr ? name : "");
    StringToUpper(label);
    SetLabel(label);
    m_height = 25.0f;
    m_colour = Colour(116, 93, 59, 255);
}

void LeaderboardItem::Draw()
{
    if (m_label == nullptr || hudFont == nullptr || m_owner == nullptr)
    {
        return;
    }
    const Vector3& centre = m_owner->m_position;
    const float width = m_owner->GetWidth();
    const float left = centre.x - width / 2.0f;
    const float right = centre.x + width / 2.0f;
    // The top edge adds half the height because y grows upwards. With the centre at x 0 and a
    // width of 400, the label is anchored at -200 and the score at 160, before the label offset.
    const VellumRectangleT<float> clip(left, centre.y + m_owner->GetHeight() / 2.0f, right,
                                       centre.y - m_owner->GetHeight() / 2.0f);
    const float y = m_position.y;
    PrintHudText(hudFont, m_label.get(), Vector3(left, y, 0.0f) + m_labelOffset, m_colour, 18.0f, 13, &clip);
    char score[128];
    Vellum::StrPrintf(score, sizeof(score), "%i", m_score);
    PrintHudText(hudFont, score, Vector3(right - width * 0.1f, y, 0.0f) + m_labelOffset, m_colour, 18.0f, 14,
                 &clip);
}
} // namespace Pulpstrike
