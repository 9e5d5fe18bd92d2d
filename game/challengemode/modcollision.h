// The collision mod: walls, balls and bowls that fruit and bombs bounce off, slide in or die on.
#pragma once

#include "game/challengemode/modbase.h"

#include <vector>

namespace Pulpstrike
{
class ModCollision final : public ModBase
{
public:
    enum Kind
    {
        kLine = 0,     // the infinite x-y line through the centre and the direction point
        kSphere = 1,   // a ball of the radius about the centre
        kHalfpipe = 2, // the lower half of a circle of the radius: a bowl
    };
    // Which movers a line stops: every one, those moving left (x velocity <= 0), or right (x >= 0).
    enum Direction
    {
        kAll = 0,
        kLeft = 1,
        kRight = 2,
    };
    struct Shape
    {
        Kind kind = kLine;
        Vector3 centre = Vector3::Zero;
        Vector3 directionPoint = Vector3(1.0f, 0.0f, 0.0f); // lines: a second point of the line
        float radius = 1.0f;                                // spheres and halfpipes
        float friction = 0.0f;
        float maxSpeed = 0.0f;
        bool killOnTouch = false;
        Direction direction = kAll;
    };
    // A halfpipe's fixed exit speed, units per 1/60 s.
    static constexpr float kHalfpipeExitSpeed = 7.3f;
    // How wide a wall's band is drawn, play-field units, from the face the fruit touch.
    static constexpr float kWallWidth = 16.0f;

    explicit ModCollision(const char* name) : ModBase(kModTypeCollision, name) {}
    ModCollision() : ModBase(kModTypeCollision) {}

    // The name, then a shape per "collision" child. A child without "shape" ends the reading (false); one
    // of an unknown shape is reported and dropped.
    bool Load(const TiXmlElement* element) override;

    // Adds a shape; one with a value that is not a finite number (or a sphere or halfpipe radius of 0 or
    // less) is refused with a log line. Returns whether it was added.
    bool AddShape(const Shape& shape);
    const std::vector<Shape>& GetShapes() const { return m_shapes; }

    // The walls' response for one fruit or bomb with a collision sphere: pushes it out, bends or reflects
    // its velocity and plays the bounce sound. A bomb collides as if twice its radius. normal receives the
    // last sphere or halfpipe contact's unit normal. An entity without a sphere is left alone. A wall that
    // kills on touch fails the running challenge. Always false.
    bool Apply(Entity* entity, bool isBomb, bool isMega, Vector3& normal) const;
    // While gameWork.drawCollision is set: each line as a debug line, each sphere as a debug sphere.
    void DebugDraw() const;
    // The walls as the player sees them, in play-field units under the play field's camera (the caller's),
    // with the world stack reset: a band of kWallWidth along each line on the side away from the field's
    // middle, a ring inside each ball's radius, an arc under each bowl. Nothing without the wall texture.
    void Draw() const;

private:
    std::vector<Shape> m_shapes;
};

// The walls' texture, loaded at start-up with the game's other play-field textures and released at exit.
void LoadChallengeWallTexture();
void ReleaseChallengeWallTexture();
// The walls of the challenge round in play (the first active collision mod's, the one whose walls act), drawn
// under the play field's camera before the fruit; nothing outside a challenge or between its rounds.
void DrawActiveChallengeWalls();
} // namespace Pulpstrike
