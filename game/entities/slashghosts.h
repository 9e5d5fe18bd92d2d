// The ghost trails: eight shared, fading white copies of finished or cutting strokes, drawn with the glow
// texture behind the play field.
#pragma once

#include "engine/mesh/gles2/immediatevertex.h"

namespace Pulpstrike
{
inline constexpr int kSlashGhostCount = 8;

// Makes and frees the store of the eight ghosts (two half-strips of kSlashHalfStripSize vertices each).
// Without the store the calls below do nothing.
void CreateSlashGhosts();
void DestroySlashGhosts();
bool HaveSlashGhosts();
// Copies a stroke's two half-strips (count vertices in use plus the tip) into the next ghost in turn, at
// full fade, white and transparent until the next update gives it its alpha.
void SpawnGhost(const Vellum::ImmediateVertex* left, const Vellum::ImmediateVertex* right, int count);
// Once a frame (dt seconds): the LERP colour cycle moves on, every ghost fades by half a unit a second and
// takes alpha growing along its length, and the frame's strongest stroke goes to the item manager.
void UpdateSlashGhosts(float dt);
// Draws every ghost still fading, as two triangle strips at depth -5400 with the glow texture.
void DrawSlashGhosts();

// Inspection: the ghost's fade (0 when gone) and its vertices; null without the store.
float GetGhostFade(int index);
const Vellum::ImmediateVertex* GetGhostHalf(int index, int half);
} // namespace Pulpstrike
