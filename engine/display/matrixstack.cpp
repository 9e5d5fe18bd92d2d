// The four global matrix stacks.
#include "engine/display/matrixstack.h"

#include "engine/debug/debugreport.h"

namespace Vellum
{
MatrixStack& MatrixStack::GetInstance()
{
    static MatrixStack s_instance;
    return s_instance;
}

MatrixStack::MatrixStack()
{
    for (Stack& stack : m_stacks)
    {
        stack.m_currentStackIndex = 0;
        stack.changes = 0;
    }
    ResetAll();
}

MatrixStack::Stack& MatrixStack::Get(int stack)
{
    const bool validStack = stack >= 0 && stack < kStackCount;
    DEBUG_ASSERT(validStack);
    return m_stacks[validStack ? stack : STACK_WORLD];
}

const MatrixStack::Stack& MatrixStack::Get(int stack) const
{
    const bool validStack = stack >= 0 && stack < kStackCount;
    DEBUG_ASSERT(validStack);
    return m_stacks[validStack ? stack : STACK_WORLD];
}

void MatrixStack::Reset(int stack)
{
    Stack& s = Get(stack);
    const u8 m_currentStackIndex = s.m_currentStackIndex;
    DEBUG_ASSERT(m_currentStackIndex == 0);
    s.m_currentStackIndex = 0;
    s.slots[0] = Matrix44::Identity;
    s.top = Matrix44::Identity;
    ++s.changes;
}

void MatrixStack::ResetAll()
{
    for (int stack = 0; stack < kStackCount; ++stack)
    {
        Reset(stack);
    }
}

Matrix44& MatrixStack::GetTopMatrix(int stack)
{
    return Get(stack).top;
}

void MatrixStack::SetTopMatrix(const Matrix44& matrix, int stack)
{
    Stack& s = Get(stack);
    s.top = matrix;
    ++s.changes;
}

void MatrixStack::Translate(const Vector3& t, int stack)
{
    Stack& s = Get(stack);
    s.top.Translate(t);
    ++s.changes;
}

void MatrixStack::Scale(const Vector3& scale, int stack)
{
    Stack& s = Get(stack);
    s.top.Scale(scale.x, scale.y, scale.z);
    ++s.changes;
}

void MatrixStack::Apply(bool worldOnly)
{
    (void)worldOnly;
}

u32 MatrixStack::GetChangeCount(int stack) const
{
    return Get(stack).changes;
}
} // namespace Vellum
