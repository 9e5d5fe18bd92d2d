// The four global matrix stacks (projection, view, world, texture) through which every transform reaches
// the shaders: code that draws changes a stack's top, then applies the stacks.
#pragma once

#include "engine/containers/matrix.h"
#include "engine/types/basictypes.h"

namespace Vellum
{
// Matrices follow the row-vector convention; every change multiplies onto the right of a top, so it acts
// on a point after everything already in the top. Main thread only; no allocation.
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

    // The process-wide stacks, built on first use with every top the identity.
    static MatrixStack& GetInstance();

    virtual ~MatrixStack() = default;

    // Loads the identity into the stack's top and its first slot. Reports a reset while slots are in use
    // and resets anyway.
    void Reset(int stack);
    void ResetAll();

    Matrix44& GetTopMatrix(int stack);
    void SetTopMatrix(const Matrix44& matrix, int stack);
    // Adds t to the top's translation row.
    void Translate(const Vector3& t, int stack);
    // Multiplies columns 0, 1 and 2 of the top (translation row included) by s.x, s.y and s.z.
    void Scale(const Vector3& s, int stack);

    // Hands the world and texture tops (and, unless worldOnly, the view and projection tops) to the
    // shaders. Nothing receives them yet: there is no shader manager in this build.
    void Apply(bool worldOnly);

    // How many changes the stack's top has seen; lets callers and tests see that a stack was touched.
    u32 GetChangeCount(int stack) const;

private:
    struct Stack
    {
        Matrix44 slots[MAX_STACK_SIZE];
        Matrix44 top;
        u8 m_currentStackIndex;
        u32 changes;
    };

    MatrixStack();
    // The stack for an id; an id outside 0 to 3 is reported and the world stack is used.
    Stack& Get(int stack);
    const Stack& Get(int stack) const;

    Stack m_stacks[kStackCount];
};
} // namespace Vellum
