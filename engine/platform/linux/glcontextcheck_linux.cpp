// The GL context check: the engine's GL entry points are defined here, in the program, in front of the
// driver's; each checks for a current context while the check is on and calls the driver's own.
#include "engine/platform/glcontextcheck.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

#include <dlfcn.h>
#include <unistd.h>

namespace Vellum
{
namespace
{
// Puts a checking function in front of each GL call listed at the end. Such a function looks up
// the driver's own function on its first call, lets CheckContext report a missing context, and
// then forwards the call whether or not it was reported. The switch and the counter are atomics
// shared by all threads: the environment gives the switch its first value, SetGLContextCheck
// changes it later, and ReportCallWithoutContext raises the counter and writes one line to stderr.
bool CheckFromEnvironment()
{
    const char* value = std::getenv("VELLUM_GL_CONTEXT_CHECK");
    // Only the exact text 1 turns the check on; an unset variable, "true" or "01" leaves it off.
    return value != nullptr && std::strcmp(value, "1") == 0;
}

// The environment is read once, while the program's static objects are built. Changing the
// variable later has no effect; SetGLContextCheck does that job.
std::atomic<bool> g_checkOn{CheckFromEnvironment()};
// Nothing resets this, so a caller interested in one stretch of code compares the value before and
// after it.
std::atomic<u32> g_callsWithoutContext{0};

// Plain system calls: the report may come while the process's static objects are being destroyed.
void ReportCallWithoutContext(const char* name)
{
    // Relaxed order is enough, as the count guards no other data; increments from several threads
    // at once are still all counted.
    g_callsWithoutContext.fetch_add(1, std::memory_order_relaxed);
    constexpr const char kStart[] = "GL call ";
    constexpr const char kEnd[] = " with no current context\n";
    // On the stack, so a report allocates nothing. The fixed texts take 8 and 25 characters, which
    // leaves 95 for the name; the longest one listed below, glDisableVertexAttribArray, has 26.
    char line[128];
    size_t length = 0;
    const auto append = [&](const char* text, size_t size)
    {
        // Cuts the text to the room left, so length never passes 128 and the copy stays inside the
        // buffer. With 120 characters used, a text of 25 is cut to 8.
        size = size < sizeof(line) - length ? size : sizeof(line) - length;
        std::memcpy(line + length, text, size);
        length += size;
    };
    // sizeof counts an array's terminating zero, hence the - 1; a zero in the middle of the line
    // would be written out with it.
    append(kStart, sizeof(kStart) - 1);
    append(name, std::strlen(name));
    append(kEnd, sizeof(kEnd) - 1);
    // The whole line goes out in one call with its length given, so it needs no terminating zero.
    // The result is taken but not acted on: a failed write loses the line, while the count above
    // already includes the call.
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line, length);
}

inline void CheckContext(const char* name)
{
    // The switch is tested first, so with the check off a GL call costs one atomic load and no
    // call into EGL. EGL answers for the calling thread: a context that is current on another
    // thread does not count.
    if (g_checkOn.load(std::memory_order_relaxed) && eglGetCurrentContext() == EGL_NO_CONTEXT)
    {
        ReportCallWithoutContext(name);
    }
}

// The driver's definition of name: the next one after the program's where the GL library is linked, else
// EGL's entry for it (a program whose every GL call is defined here need not load the GL library itself).
template <typename Function> Function Driver(const char* name)
{
    // RTLD_NEXT starts the search after the object this code is in. An ordinary lookup could find
    // the program's own function of that name, which would then forward to itself without end.
    if (void* next = dlsym(RTLD_NEXT, name))
    {
        return reinterpret_cast<Function>(next);
    }
    // Both lookups give a pointer without the real signature, so Function has to be the exact type
    // of the named entry point; the macro below takes it from the GL header.
    return reinterpret_cast<Function>(eglGetProcAddress(name));
}
} // namespace

void SetGLContextCheck(bool on)
{
    // The flag orders no other memory between threads. The calling thread sees the new value from
    // its next GL call on.
    g_checkOn.store(on, std::memory_order_relaxed);
}

bool IsGLContextCheckOn()
{
    return g_checkOn.load(std::memory_order_relaxed);
}

u32 GetGLCallsWithoutContext()
{
    // The total over all threads; it stays readable after the check is turned off.
    return g_callsWithoutContext.load(std::memory_order_relaxed);
}

bool IsGLContextCurrent()
{
    // Like CheckContext, this asks EGL, so a context counts only when it was made current through
    // EGL.
    return eglGetCurrentContext() != EGL_NO_CONTEXT;
}
} // namespace Vellum

// Defines one checked GL function. The parameter and argument lists come in their own parentheses,
// so their commas do not split the macro's arguments; glClear, for example, ends in return
// s_driver(mask), which C++ also allows for a void result. extern "C" gives the function the plain
// name that callers link to, and decltype takes its type from the GL header. The static makes the
// lookup happen once per function, also when threads race to the first call. The check comes
// before the driver's call, so the report is out even if that call crashes. A GL function without
// such a line goes unchecked.
#define VELLUM_CHECKED_GL(result, name, parameters, arguments)                                               \
    extern "C" result GL_APIENTRY name parameters                                                            \
    {                                                                                                        \
        static const auto s_driver = Vellum::Driver<decltype(&name)>(#name);                                 \
        Vellum::CheckContext(#name);                                                                         \
        return s_driver arguments;                                                                           \
    }

// Every GL call of the engine and the game.
VELLUM_CHECKED_GL(void, glActiveTexture, (GLenum texture), (texture))
VELLUM_CHECKED_GL(void, glAttachShader, (GLuint program, GLuint shader), (program, shader))
VELLUM_CHECKED_GL(void, glBindBuffer, (GLenum target, GLuint buffer), (target, buffer))
VELLUM_CHECKED_GL(void, glBindTexture, (GLenum target, GLuint texture), (target, texture))
VELLUM_CHECKED_GL(void, glBlendFunc, (GLenum sfactor, GLenum dfactor), (sfactor, dfactor))
VELLUM_CHECKED_GL(void, glBufferData, (GLenum target, GLsizeiptr size, const void* data, GLenum usage),
                  (target, size, data, usage))
VELLUM_CHECKED_GL(void, glBufferSubData, (GLenum target, GLintptr offset, GLsizeiptr size, const void* data),
                  (target, offset, size, data))
VELLUM_CHECKED_GL(void, glClear, (GLbitfield mask), (mask))
VELLUM_CHECKED_GL(void, glClearColor, (GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha),
                  (red, green, blue, alpha))
VELLUM_CHECKED_GL(void, glClearDepthf, (GLfloat d), (d))
VELLUM_CHECKED_GL(void, glCompileShader, (GLuint shader), (shader))
VELLUM_CHECKED_GL(void, glCompressedTexImage2D,
                  (GLenum target, GLint level, GLenum internalformat, GLsizei width, GLsizei height,
                   GLint border, GLsizei imageSize, const void* data),
                  (target, level, internalformat, width, height, border, imageSize, data))
VELLUM_CHECKED_GL(GLuint, glCreateProgram, (void), ())
VELLUM_CHECKED_GL(GLuint, glCreateShader, (GLenum type), (type))
VELLUM_CHECKED_GL(void, glCullFace, (GLenum mode), (mode))
VELLUM_CHECKED_GL(void, glDeleteBuffers, (GLsizei n, const GLuint* buffers), (n, buffers))
VELLUM_CHECKED_GL(void, glDeleteProgram, (GLuint program), (program))
VELLUM_CHECKED_GL(void, glDeleteShader, (GLuint shader), (shader))
VELLUM_CHECKED_GL(void, glDeleteTextures, (GLsizei n, const GLuint* textures), (n, textures))
VELLUM_CHECKED_GL(void, glDepthFunc, (GLenum func), (func))
VELLUM_CHECKED_GL(void, glDepthMask, (GLboolean flag), (flag))
VELLUM_CHECKED_GL(void, glDisable, (GLenum cap), (cap))
VELLUM_CHECKED_GL(void, glDisableVertexAttribArray, (GLuint index), (index))
VELLUM_CHECKED_GL(void, glDrawArrays, (GLenum mode, GLint first, GLsizei count), (mode, first, count))
VELLUM_CHECKED_GL(void, glDrawElements, (GLenum mode, GLsizei count, GLenum type, const void* indices),
                  (mode, count, type, indices))
VELLUM_CHECKED_GL(void, glEnable, (GLenum cap), (cap))
VELLUM_CHECKED_GL(void, glEnableVertexAttribArray, (GLuint index), (index))
VELLUM_CHECKED_GL(void, glFinish, (void), ())
VELLUM_CHECKED_GL(void, glFrontFace, (GLenum mode), (mode))
VELLUM_CHECKED_GL(void, glGenBuffers, (GLsizei n, GLuint* buffers), (n, buffers))
VELLUM_CHECKED_GL(void, glGenTextures, (GLsizei n, GLuint* textures), (n, textures))
VELLUM_CHECKED_GL(void, glGenerateMipmap, (GLenum target), (target))
VELLUM_CHECKED_GL(GLint, glGetAttribLocation, (GLuint program, const GLchar* name), (program, name))
VELLUM_CHECKED_GL(GLenum, glGetError, (void), ())
VELLUM_CHECKED_GL(void, glGetIntegerv, (GLenum pname, GLint* data), (pname, data))
VELLUM_CHECKED_GL(void, glGetProgramInfoLog,
                  (GLuint program, GLsizei bufSize, GLsizei* length, GLchar* infoLog),
                  (program, bufSize, length, infoLog))
VELLUM_CHECKED_GL(void, glGetProgramiv, (GLuint program, GLenum pname, GLint* params),
                  (program, pname, params))
VELLUM_CHECKED_GL(void, glGetShaderInfoLog,
                  (GLuint shader, GLsizei bufSize, GLsizei* length, GLchar* infoLog),
                  (shader, bufSize, length, infoLog))
VELLUM_CHECKED_GL(void, glGetShaderiv, (GLuint shader, GLenum pname, GLint* params), (shader, pname, params))
VELLUM_CHECKED_GL(const GLubyte*, glGetString, (GLenum name), (name))
VELLUM_CHECKED_GL(GLint, glGetUniformLocation, (GLuint program, const GLchar* name), (program, name))
VELLUM_CHECKED_GL(void, glLinkProgram, (GLuint program), (program))
VELLUM_CHECKED_GL(void, glPixelStorei, (GLenum pname, GLint param), (pname, param))
VELLUM_CHECKED_GL(void, glShaderSource,
                  (GLuint shader, GLsizei count, const GLchar* const* string, const GLint* length),
                  (shader, count, string, length))
VELLUM_CHECKED_GL(void, glTexImage2D,
                  (GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height,
                   GLint border, GLenum format, GLenum type, const void* pixels),
                  (target, level, internalformat, width, height, border, format, type, pixels))
VELLUM_CHECKED_GL(void, glTexParameteri, (GLenum target, GLenum pname, GLint param), (target, pname, param))
VELLUM_CHECKED_GL(void, glUniform1f, (GLint location, GLfloat v0), (location, v0))
VELLUM_CHECKED_GL(void, glUniform1i, (GLint location, GLint v0), (location, v0))
VELLUM_CHECKED_GL(void, glUniform2f, (GLint location, GLfloat v0, GLfloat v1), (location, v0, v1))
VELLUM_CHECKED_GL(void, glUniform3f, (GLint location, GLfloat v0, GLfloat v1, GLfloat v2),
                  (location, v0, v1, v2))
VELLUM_CHECKED_GL(void, glUniform3fv, (GLint location, GLsizei count, const GLfloat* value),
                  (location, count, value))
VELLUM_CHECKED_GL(void, glUniform4f, (GLint location, GLfloat v0, GLfloat v1, GLfloat v2, GLfloat v3),
                  (location, v0, v1, v2, v3))
VELLUM_CHECKED_GL(void, glUniformMatrix3fv,
                  (GLint location, GLsizei count, GLboolean transpose, const GLfloat* value),
                  (location, count, transpose, value))
VELLUM_CHECKED_GL(void, glUniformMatrix4fv,
                  (GLint location, GLsizei count, GLboolean transpose, const GLfloat* value),
                  (location, count, transpose, value))
VELLUM_CHECKED_GL(void, glUseProgram, (GLuint program), (program))
VELLUM_CHECKED_GL(void, glVertexAttrib4fv, (GLuint index, const GLfloat* v), (index, v))
VELLUM_CHECKED_GL(void, glVertexAttribPointer,
                  (GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride,
                   const void* pointer),
                  (index, size, type, normalized, stride, pointer))
VELLUM_CHECKED_GL(void, glViewport, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))
