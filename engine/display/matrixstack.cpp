// The four global matrix stacks and their hand-over to the shader manager.
#include "engine/display/matrixstack.h"

#include "engine/display/gles2shadermanager.h"
#include "engine/containers/matrixbuilders.h"
#include "engine/debug/debugreport.h"
#include "engine/math/enginemath_common.h"

#include <cmath>

namespace Vellum
{
// Keeps four stacks of 4x4 matrices and passes their tops to the shader manager. The public
// methods look a stack up through Get, which turns a bad id into null and so into no operation,
// and then change its top or copy it to and from the slots. Changes stay on the CPU side until
// Apply hands the tops over; Perspective and Ortho do that themselves, while LookAt leaves it to a
// later call. Rotations first turn degrees into the 16-bit angle that indexes the sine and cosine
// lookups.
u16 DegreesToAngle16(float degrees)
{
    if (!std::isfinite(degrees))
    {
        return 0;
    }
    // Truncate toward zero, then keep the low 16 bits; fmod keeps huge angles inside the integer range.
    const double units = std::trunc(double(degrees) * 182.0);
    // The remainder keeps the sign of units, and the mask brings a negative one into 0 to 65535:
    // 400 degrees is 72800 units and wraps to 7264, while -400 degrees leaves -7264, which becomes
    // 58272.
    const long long wrapped = static_cast<long long>(std::fmod(units, 65536.0));
    return static_cast<u16>(static_cast<unsigned long long>(wrapped) & 0xFFFFu);
}

// ---- one stack --------------------------------------------------------------------------------------------

void MatrixStack::Stack::Reset()
{
    DEBUG_ASSERT(m_currentStackIndex == 0);
    m_currentStackIndex = 0;
    // Only slot 0 is cleared. The slots above it keep their old matrices, which LoadMatrix can
    // still bring back.
    slots[0] = Matrix44::Identity;
    top = Matrix44::Identity;
    ++changes;
}

void MatrixStack::Stack::Push()
{
    DEBUG_ASSERT(m_currentStackIndex < MAX_STACK_SIZE);
    if (m_currentStackIndex >= MAX_STACK_SIZE)
    {
        return;
    }
    // m_currentStackIndex is both the pushed count and the next free slot, so 32 means full. The
    // top itself stays as it is, which is why changes is not raised.
    slots[m_currentStackIndex] = top;
    ++m_currentStackIndex;
}

void MatrixStack::Stack::Pop(u8 num)
{
    DEBUG_ASSERT(m_currentStackIndex >= num);
    if (m_currentStackIndex < num)
    {
        return;
    }
    // Pop (0) on a full stack would load the slot past the last one.
    const u32 remaining = u32(m_currentStackIndex) - num;
    DEBUG_ASSERT(remaining < MAX_STACK_SIZE);
    if (remaining >= MAX_STACK_SIZE)
    {
        return;
    }
    // After pushes of A, B and C the index is 3; Pop(2) makes it 1 and loads slot 1, which holds
    // B. Pop(0) on a stack that is not full loads the next free slot, so right after a Pop it
    // restores the matrix just popped.
    m_currentStackIndex = u8(remaining);
    top = slots[m_currentStackIndex];
    ++changes;
}

void MatrixStack::Stack::StoreMatrix(u8 num)
{
    DEBUG_ASSERT(num < MAX_STACK_SIZE);
    if (num >= MAX_STACK_SIZE)
    {
        return;
    }
    // Writing a slot below the pushed count replaces what a later Pop to that slot restores.
    slots[num] = top;
}

void MatrixStack::Stack::LoadMatrix(u8 num)
{
    DEBUG_ASSERT(num < MAX_STACK_SIZE);
    if (num >= MAX_STACK_SIZE)
    {
        return;
    }
    top = slots[num];
    ++changes;
}

// ---- the four stacks --------------------------------------------------------------------------------------

MatrixStack& MatrixStack::GetInstance()
{
    static MatrixStack s_instance;
    return s_instance;
}

MatrixStack::MatrixStack() : m_scratchTop(Matrix44::Identity)
{
    // The index needs a value before ResetAll, since Stack::Reset asserts that it is 0 and the
    // struct gives it no initial value. ResetAll then raises each change count to 1.
    for (Stack& stack : m_stacks)
    {
        stack.m_currentStackIndex = 0;
        stack.changes = 0;
    }
    ResetAll();
}

MatrixStack::Stack* MatrixStack::Get(int stack)
{
    DEBUG_ASSERT_MSG(stack >= 0 && stack < kStackCount, "MatrixStack: there is no stack %d", stack);
    return stack >= 0 && stack < kStackCount ? &m_stacks[stack] : nullptr;
}

const MatrixStack::Stack* MatrixStack::Get(int stack) const
{
    DEBUG_ASSERT_MSG(stack >= 0 && stack < kStackCount, "MatrixStack: there is no stack %d", stack);
    return stack >= 0 && stack < kStackCount ? &m_stacks[stack] : nullptr;
}

void MatrixStack::Reset(int stack)
{
    if (Stack* s = Get(stack))
    {
        s->Reset();
    }
}

void MatrixStack::ResetAll()
{
    for (int stack = 0; stack < kStackCount; ++stack)
    {
        Reset(stack);
    }
}

// Writes made through the returned reference do not raise the change count; SetTopMatrix does.
Matrix44& MatrixStack::GetTopMatrix(int stack)
{
    if (Stack* s = Get(stack))
    {
        return s->top;
    }
    // Set again on each such call, because an earlier caller may have written to the shared
    // scratch matrix.
    m_scratchTop = Matrix44::Identity;
    return m_scratchTop;
}

void MatrixStack::SetTopMatrix(const Matrix44& matrix, int stack)
{
    if (Stack* s = Get(stack))
    {
        s->top = matrix;
        ++s->changes;
    }
}

void MatrixStack::Translate(const Vector3& t, int stack)
{
    if (Stack* s = Get(stack))
    {
        s->top.Translate(t);
        ++s->changes;
    }
}

void MatrixStack::Scale(const Vector3& scale, int stack)
{
    if (Stack* s = Get(stack))
    {
        s->top.Scale(scale.x, scale.y, scale.z);
        ++s->changes;
    }
}

void MatrixStack::RotateX(float degrees, int stack)
{
    if (Stack* s = Get(stack))
    {
        // Steps under 1/182 of a degree truncate to angle 0, so many tiny turns do not add up:
        // 0.005 degrees is 0.91 units and becomes 0. The change is counted all the same.
        const u16 angle = DegreesToAngle16(degrees);
        s->top.RotateX(SinIdx(angle), CosIdx(angle));
        ++s->changes;
    }
}

void MatrixStack::RotateY(float degrees, int stack)
{
    if (Stack* s = Get(stack))
    {
        const u16 angle = DegreesToAngle16(degrees);
        s->top.RotateY(SinIdx(angle), CosIdx(angle));
        ++s->changes;
    }
}

void MatrixStack::RotateZ(float degrees, int stack)
{
    if (Stack* s = Get(stack))
    {
        const u16 angle = DegreesToAngle16(degrees);
        s->top.RotateZ(SinIdx(angle), CosIdx(angle));
        ++s->changes;
    }
}

void MatrixStack::Push(int stack)
{
    if (Stack* s = Get(stack))
    {
        s->Push();
    }
}

void MatrixStack::Pop(u8 num, int stack)
{
    if (Stack* s = Get(stack))
    {
        s->Pop(num);
    }
}

void MatrixStack::StoreMatrix(u8 num, int stack)
{
    if (Stack* s = Get(stack))
    {
        s->StoreMatrix(num);
    }
}

void MatrixStack::LoadMatrix(u8 num, int stack)
{
    if (Stack* s = Get(stack))
    {
        s->LoadMatrix(num);
    }
}

u8 MatrixStack::GetPushedCount(int stack) const
{
    const Stack* s = Get(stack);
    return s != nullptr ? s->m_currentStackIndex : 0;
}

void MatrixStack::Apply(bool worldOnly)
{
    GLES2ShaderManager& shaders = GLES2ShaderManager::GetInstance();
    if (!worldOnly)
    {
        shaders.SetViewMatrix(m_stacks[STACK_VIEW].top);
        shaders.SetProjectionMatrix(m_stacks[STACK_PROJECTION].top);
    }
    shaders.SetWorldMatrix(m_stacks[STACK_WORLD].top);
    shaders.SetTextureMatrix(m_stacks[STACK_TEXTURE].top);
}

void MatrixStack::Perspective(float fovySin, float fovyCos, float aspect, float nearPlane, float farPlane,
                              Matrix44* out)
{
    Matrix44 local;
    Matrix44* result = out != nullptr ? out : &local;
    G3_Perspective(fovySin, fovyCos, aspect, nearPlane, farPlane, 1.0f, result);
    SetTopMatrix(*result, STACK_PROJECTION);
    // This hands over the view top as well, so a new view has to be loaded before this call to go
    // out with the projection; VellumCamera calls LookAt first for that reason.
    Apply(false);
}

void MatrixStack::Ortho(float top, float bottom, float left, float right, float nearPlane, float farPlane,
                        Matrix44* out)
{
    Matrix44 local;
    Matrix44* result = out != nullptr ? out : &local;
    OrthoW(top, bottom, left, right, nearPlane, farPlane, 1.0f, result);
    SetTopMatrix(*result, STACK_PROJECTION);
    Apply(false);
}

void MatrixStack::LookAt(const Vector3& eye, const Vector3& up, const Vector3& target, Matrix43* out)
{
    Matrix43 local;
    Matrix43* result = out != nullptr ? out : &local;
    LookAtMatrix(eye, up, target, result);
    SetTopMatrix(result->ToMatrix44(), STACK_VIEW);
}

u32 MatrixStack::GetChangeCount(int stack) const
{
    const Stack* s = Get(stack);
    return s != nullptr ? s->changes : 0;
}
} // namespace Vellum
