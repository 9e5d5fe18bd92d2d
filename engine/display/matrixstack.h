// The four global matrix stacks (projection, view, world, texture) through which every transform reaches
// the shaders: code that draws changes a stack's top, then applies the stacks.
#pragma once

#include "engine/containers/matrix.h"
#include "engine/types/basictypes.h"

namespace Vellum
{
// The engine's 16-bit angle (65536 units a full turn) of an angle in degrees: degrees x 182, truncated
// toward zero, low 16 bits (so -1 degree is 65354 and 90 degrees is 16380). A value that is not finite
// gives 0.
u16 DegreesToAngle16(float degrees);

// Matrices follow the row-vector convention; every change multiplies onto the right of a top
// (top <- top x change), so it acts on a point after everything already in the top: to scale, rotate, then
// move a point, call Scale, the rotations, then Translate.
//
// Each stack has a top (the current matrix) and 32 slots that Push, Pop, StoreMatrix and LoadMatrix save to
// and restore from. Misuse (a stack id outside 0 to 3, a Push onto a full stack, a Pop of more matrices than
// are saved, a slot number of 32 or more) is reported and the operation is ignored: nothing outside the
// stacks is ever read or written. Main thread only; no allocation.
class MatrixStack
{
public:
    enum StackId
    {
        STACK_PROJECTION = 0,
        STACK_VIEW = 1,
        STACK_WORLD = 2,
        STACK_TEXTURE = 3,
    };
    static constexpr int kStackCount = 4;
    static constexpr u8 MAX_STACK_SIZE = 32;

    // The process-wide stacks, built on first use with every top and slot 0 the identity.
    static MatrixStack& GetInstance();

    virtual ~MatrixStack() = default;

    // Loads the identity into the stack's top and slot 0 and forgets every pushed matrix. A reset while
    // matrices are pushed is reported ("m_currentStackIndex == 0") and resets anyway.
    void Reset(int stack);
    // Reset of stacks 0, 1, 2 and 3 in that order. Run once during the game's initialisation.
    void ResetAll();

    // The top, for reading or changing in place. For an invalid id: a scratch identity matrix that nothing
    // else reads.
    Matrix44& GetTopMatrix(int stack);
    void SetTopMatrix(const Matrix44& matrix, int stack);
    // Adds t to the top's translation row (elements 12, 13, 14).
    void Translate(const Vector3& t, int stack);
    // Multiplies columns 0, 1 and 2 of the top (translation row included) by s.x, s.y and s.z.
    void Scale(const Vector3& s, int stack);
    // top <- top x rotation about the axis, by the 16-bit angle of degrees (DegreesToAngle16) with the
    // engine's table sine and cosine; every row changes, the translation row too.
    void RotateX(float degrees, int stack);
    void RotateY(float degrees, int stack);
    void RotateZ(float degrees, int stack);

    // Saves the top in the next free slot; the top is unchanged.
    void Push(int stack);
    // Drops num saved matrices and makes the newest remaining slot (the one the next Push writes) the top.
    void Pop(u8 num, int stack);
    // Copies the top into slot num, whether or not that slot is in use; the pushed count is unchanged.
    void StoreMatrix(u8 num, int stack);
    // Copies slot num into the top; the pushed count is unchanged.
    void LoadMatrix(u8 num, int stack);
    // Matrices saved by Push and not yet popped.
    u8 GetPushedCount(int stack) const;

    // Hands the tops to the GLES2 shader manager: unless worldOnly, the view then the projection top; then
    // always the world top (from which the manager derives the world rotation) and the texture top. The
    // manager uploads them when a program is bound. The shader manager must already exist (it is made by the
    // display's start-up, with a GL context).
    void Apply(bool worldOnly);

    // Builds G3_Perspective (scale 1) into out (or a local matrix), copies it to the projection top and
    // applies all stacks.
    void Perspective(float fovySin, float fovyCos, float aspect, float nearPlane, float farPlane,
                     Matrix44* out = nullptr);
    // Builds OrthoW into out (or a local matrix), copies it to the projection top and applies all stacks.
    void Ortho(float top, float bottom, float left, float right, float nearPlane, float farPlane,
               Matrix44* out = nullptr);
    // Builds LookAtMatrix into out (or a local matrix) and copies it, as a 4x4 matrix with the fourth column
    // (0, 0, 0, 1), to the view top. Does not apply.
    void LookAt(const Vector3& eye, const Vector3& up, const Vector3& target, Matrix43* out = nullptr);

    // How many changes the stack's top has seen; lets callers and tests see that a stack was touched.
    u32 GetChangeCount(int stack) const;

private:
    struct Stack
    {
        Matrix44 slots[MAX_STACK_SIZE];
        Matrix44 top;
        u8 m_currentStackIndex;
        u32 changes;

        void Reset();
        void Push();
        void Pop(u8 num);
        void StoreMatrix(u8 num);
        void LoadMatrix(u8 num);
    };

    MatrixStack();
    // The stack for an id, or null (reported) for an id outside 0 to 3.
    Stack* Get(int stack);
    const Stack* Get(int stack) const;

    Stack m_stacks[kStackCount];
    Matrix44 m_scratchTop; // handed out by GetTopMatrix for an invalid id
};
} // namespace Vellum
