// The batched 2D renderer against SDL2's own renderer on its OpenGL ES 2 driver: 5,000 textured, rotated,
// partly blended quads over 20 textures of 64 x 64 at 1280 x 720, per frame. Each side runs in a child
// process of its own, in a window on an Xvfb server of its own (started and stopped by process id), with
// llvmpipe pinned to LP_NUM_THREADS threads; the parent alternates the two sides rep by rep (A B A B ...) on
// the same seeded scene, after checking that both draw the same picture, and prints each side's median
// milliseconds per frame, and the ratios: for submission (recording and the flush, GL calls issued) the CPU
// time of the submitting thread alone, since llvmpipe's rasteriser threads start on the first draws and
// would otherwise be counted in it (the whole process's figure is printed beside it); for the whole frame
// up to a 1-pixel glReadPixels the whole process's CPU time.
//
// Both children also run with the same fixed malloc thresholds (GLIBC_TUNABLES): otherwise glibc adapts its
// trimming to each process's allocation history, and whether llvmpipe's per-scene buffers fault in fresh
// pages every frame (some 40,000 page faults per frame at LP_NUM_THREADS=0) then depends on that history
// rather than on the renderer being measured.
//
//   bench_simple2d_vs_sdl                       both sides, LP_NUM_THREADS 4 and 0, unsorted and by texture
//   bench_simple2d_vs_sdl --smoke               a few frames of each, for CI
//   bench_simple2d_vs_sdl --reps 30 --frames 5  more samples
//   valgrind --tool=callgrind --instr-atstart=no bench_simple2d_vs_sdl --impl project --callgrind [--sorted]
//                                               one counted frame of one side (submission only), the
//                                               quads in random texture order or sorted by texture
#include "engine/basicgraphics/simple2dsystem.h"
#include "engine/containers/matrixbuilders.h"
#include "engine/display/linux/displaymanagerpc_gles2.h"
#include "engine/file/filesystemmanager.h"
#include "engine/file/linux/hostfilesystem.h"
#include "engine/file/stringfunctions_common.h"
#include "engine/texture/memoryblocktexturesource.h"
#include "engine/texture/opengles2/texture2d_gles2.h"

#include "bench/framecompare.h"
#include "bench/privatexserver.h"
#include "bench/sdlrendererpeer.h"

#include <GLES2/gl2.h>
#include <SDL2/SDL.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

// Run without --callgrind, the program is a parent that starts copies of itself as children, one
// per renderer, and drives them over two pipes with one-line text commands. A child builds the
// scene from the fixed seed, starts its Side, answers "ready", then serves "run" and "dump" until
// "quit". For each thread count and sprite order the parent first compares a dumped frame from
// both children, then warms them up and collects timings by turns. A Side's calls go in the order
// Clear, Record, Flush, an optional read, Swap. With --callgrind a single Side runs in the calling
// process and no child is started.
extern char** environ;

namespace
{
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kQuads = 5000;
constexpr int kTextures = 20;
// MakeScene draws its discs around a fixed centre of 32 with radius 30, so a change of this size
// has to be carried over to those numbers too.
constexpr int kTextureSize = 64;
// Each child builds the scene for itself and nothing of it crosses the pipes. The fixed seed, in
// the same executable, is what makes the two scenes equal.
constexpr Vellum::u32 kSeed = 0x5EED2D;
// Child side of the command pipes.
constexpr int kCommandFd = 3;
// Replies have a descriptor of their own because stdout and stderr go to the log; anything a
// library prints there cannot get mixed into the protocol.
constexpr int kReplyFd = 4;

// ---- clocks and statistics ------------------------------------------------------------------------------

double CpuMs()
{
    timespec t{};
    // This clock adds up the CPU time of every thread in the process, so with raster threads
    // running a difference can exceed the wall time that passed.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// The calling thread alone: the application's and the driver's front end, without llvmpipe's raster threads.
double ThreadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

double WallMs()
{
    timespec t{};
    // Monotonic, so that setting the system clock during a run does not distort a difference.
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// Median and quartiles rather than mean and deviation, so a few disturbed reps move the figures
// little.
struct Spread
{
    double median = 0;
    double low = 0;  // 25th percentile
    double high = 0; // 75th percentile
};

// Takes its samples by value because it sorts them; the caller's vector keeps its rep order. No
// samples give a Spread of zeros.
Spread Summarise(std::vector<double> values)
{
    Spread s;
    if (values.empty())
    {
        return s;
    }
    std::sort(values.begin(), values.end());
    // Picks the nearest sample without interpolating. With 12 values q = 0.25 gives 0.25 x 11 =
    // 2.75, so index 3, and q = 0.75 gives 8.25, so index 8.
    auto at = [&](double q) { return values[size_t(std::lround(q * double(values.size() - 1)))]; };
    // An even count averages the two middle samples: indices 5 and 6 of 12.
    s.median = values.size() % 2 == 1 ? values[values.size() / 2]
                                      : 0.5 * (values[values.size() / 2 - 1] + values[values.size() / 2]);
    s.low = at(0.25);
    s.high = at(0.75);
    return s;
}

// ---- the scene ----------------------------------------------------------------------------------------

struct Sprite
{
    float x, y;   // centre, screen pixels, y down
    float vx, vy; // pixels per frame
    // Side of the square quad in pixels, from 24 up to 72.
    float size;
    float angle; // degrees, clockwise on screen
    float spin;  // degrees per frame
    // Index into Scene::textures, and equally into each side's m_textures, which is filled in the
    // same order.
    int texture;
    Vellum::u8 alpha;
};

// Texels are packed without row padding: 64 x 4 = 256 bytes a row with alpha, 64 x 3 = 192
// without. Both uploads depend on this.
struct TextureImage
{
    bool hasAlpha;
    std::vector<Vellum::u8> texels; // RGBA, or RGB without alpha; top row first
};

// The order of the sprites is the order of drawing. Blended quads overlap, so both sides must walk
// the vector front to back to get the same picture.
struct Scene
{
    std::vector<Sprite> sprites;
    std::vector<TextureImage> textures;
};

// Half the textures are opaque patterns, half discs with soft edges; every fourth sprite is drawn at alpha
// 192, so about 60% of the quads blend.
Scene MakeScene(bool sortedByTexture)
{
    Scene scene;
    // One generator feeds all the sprites in turn, so adding, removing or moving a draw from it
    // changes every sprite after that point.
    std::mt19937 random(kSeed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int t = 0; t < kTextures; ++t)
    {
        TextureImage image;
        image.hasAlpha = t >= kTextures / 2;
        // Each channel lands in 60..255. Texture 6 gets r = 60 + 222 % 196 = 86, g = 60 + 546 %
        // 196 = 214, b = 60 + 318 % 196 = 182. As 37 and 196 share no factor, r differs between
        // all the textures, and a mixed-up texture shows in the comparison.
        const int r = 60 + (t * 37) % 196, g = 60 + (t * 91) % 196, b = 60 + (t * 53) % 196;
        for (int y = 0; y < kTextureSize; ++y)
        {
            for (int x = 0; x < kTextureSize; ++x)
            {
                // Squares of 8 x 8 texels, alternating between the full colour and 150/255 of it,
                // give the picture detail that shows a flipped or shifted texture.
                const bool check = ((x / 8) + (y / 8)) % 2 == 0;
                const int shade = check ? 255 : 150;
                image.texels.push_back(Vellum::u8(r * shade / 255));
                image.texels.push_back(Vellum::u8(g * shade / 255));
                image.texels.push_back(Vellum::u8(b * shade / 255));
                if (image.hasAlpha)
                {
                    // The half texel measures from the texel's centre, which makes the disc
                    // symmetric about the middle of the image.
                    const float dx = float(x) + 0.5f - 32.0f, dy = float(y) + 0.5f - 32.0f;
                    const float edge = 30.0f - std::sqrt(dx * dx + dy * dy);
                    // Alpha climbs from 0 at radius 30 to 255 about four texels further in: at
                    // radius 28 it is 2 x 64 = 128. The clamp comes before the cast because a
                    // negative float does not convert to an unsigned byte in a defined way. The
                    // outermost texels all lie beyond radius 30 and stay transparent.
                    image.texels.push_back(Vellum::u8(std::clamp(edge * 64.0f, 0.0f, 255.0f)));
                }
            }
        }
        scene.textures.push_back(std::move(image));
    }
    for (int i = 0; i < kQuads; ++i)
    {
        Sprite s;
        s.x = unit(random) * kWidth;
        s.y = unit(random) * kHeight;
        // Velocities lie within 3 pixels a frame either way, and the spin below within 4 degrees.
        s.vx = (unit(random) - 0.5f) * 6.0f;
        s.vy = (unit(random) - 0.5f) * 6.0f;
        s.size = 24.0f + unit(random) * 48.0f;
        s.angle = unit(random) * 360.0f;
        s.spin = (unit(random) - 0.5f) * 8.0f;
        s.texture = int(random() % kTextures);
        // Chosen by the index before sorting, so both orders hold the same sprites with the same
        // alphas. An opaque texture at 192 has to blend as well, which makes the expected share
        // 0.5 + 0.5 x 0.25 = 62.5%.
        s.alpha = i % 4 == 0 ? 192 : 255;
        scene.sprites.push_back(s);
    }
    if (sortedByTexture)
    {
        // The stable sort keeps sprites of one texture in their generated order. Overlaps between
        // textures do change, so a sorted frame is comparable only with the other side's sorted
        // frame.
        std::stable_sort(scene.sprites.begin(), scene.sprites.end(),
                         [](const Sprite& a, const Sprite& b) { return a.texture < b.texture; });
    }
    return scene;
}

float Wrap(float v, float range)
{
    const float margin = 40.0f;
    const float span = range + 2.0f * margin;
    // The result lies from -40 up to range + 40. The inner fmod keeps the sign of its argument, so
    // adding span and reducing again brings negative values into range: for v = -50 and range
    // 1280, span is 1360, -10 becomes 1350, and the result is 1310.
    return std::fmod(std::fmod(v + margin, span) + span, span) - margin;
}

// Where a sprite is in a frame: moved along its velocity (wrapping around the screen) and turned.
void Place(const Sprite& s, int frame, float& x, float& y, float& angle)
{
    // Computed from the frame number alone, with nothing carried from frame to frame. A side can
    // therefore draw frame 7 for the comparison and then go back to frame 0, and both sides agree
    // on any frame.
    x = Wrap(s.x + s.vx * float(frame), float(kWidth));
    y = Wrap(s.y + s.vy * float(frame), float(kHeight));
    // fmod keeps the sign, so a sprite spinning backwards may have an angle down to just above
    // -360; as a rotation that is equally valid.
    angle = std::fmod(s.angle + s.spin * float(frame), 360.0f);
}

// ---- the two sides --------------------------------------------------------------------------------------

class Side
{
public:
    // The callers hold a side as unique_ptr<Side>, so deleting it has to reach the derived
    // destructor.
    virtual ~Side() = default;
    // False means that the side could not start; the callers then draw nothing with it and give
    // up.
    virtual bool Init(const Scene& scene) = 0;
    virtual void Clear() = 0;
    virtual void Record(const Scene& scene, int frame) = 0;
    // Hands the recorded frame to GL. Work a side puts off past this point would be charged to the
    // read instead of to submission.
    virtual void Flush() = 0;
    // Reading back even one pixel makes GL finish the frame's drawing first, which brings the
    // rasterising into the whole-frame time.
    virtual void ReadOnePixel() = 0;
    // Comes after any read: once the buffers are swapped, the back buffer's contents can no longer
    // be relied on.
    virtual void Swap() = 0;
    // The whole frame, RGBA, top row first.
    virtual void ReadFrame(std::vector<Vellum::u8>& rgba) = 0;
    virtual std::string Describe() = 0;
    // Optional: a side with no counters keeps the empty string, and its "dumped" reply then
    // carries no text.
    virtual std::string Stats() { return ""; }
};

// The engine: its EGL display manager in an SDL window, Simple2DSystem recording and flushing.
class ProjectSide : public Side
{
public:
    bool Init(const Scene& scene) override
    {
        // The data folder is found from the executable and not from the working directory, because
        // the parent starts its children in a temporary folder.
        const std::string folder = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
        Vellum::FileSystem_Direct* base = new Vellum::FileSystem_Direct();
        base->SetRoot(folder.c_str(), true);
        Vellum::FileSystemManager::GetInstance()->Mount(base, Vellum::HashStringNoCase("base"), 0);

        m_display = Vellum::GetPCDisplayManager();
        m_display->SetSurfaceMode(Vellum::DisplayManagerPC_GLES2::SurfaceMode::Window);
        m_display->SetViewport(0, kHeight, 0, kWidth);
        if (!m_display->Init(nullptr, "Simple2DSystem benchmark", false))
        {
            return false;
        }
        // The peer samples linearly without mip maps and clamps at the edges.
        m_display->m_textureMagFilter = 1;
        m_display->m_textureMinFilter = 1;
        m_display->m_textureWrap_s = 1;
        m_display->m_textureWrap_t = 1;
        m_display->SetClearColour(Colour(0, 0, 0, 255));
        m_display->SetDepthTest(false);
        // The same colour equation as SDL_BLENDMODE_BLEND on the other side: source times its
        // alpha plus destination times one minus it.
        m_display->SetSrcDestBlend(Vellum::BLEND_SRCALPHA, Vellum::BLEND_INVSRCALPHA);

        for (const TextureImage& image : scene.textures)
        {
            const Vellum::TextureInfo info(Vellum::TextureInfo::TT_2D,
                                           image.hasAlpha ? Vellum::TextureInfo::kFormatRGBA8888
                                                          : Vellum::TextureInfo::kFormatRGB888,
                                           kTextureSize, kTextureSize, 1, 1);
            Vellum::SmartPtr<Vellum::TextureSource> source(new Vellum::MemoryBlockTextureSource(
                info, image.texels.data(), Vellum::u32(image.texels.size()), true, "bench"));
            m_textures.push_back(Vellum::Texture2D_GLES2::Create(source, 0, 1));
            // GL never gives a texture the name 0, so a 0 here means that none was created.
            if (!m_textures.back() || m_textures.back()->GetGLName() == 0)
            {
                return false;
            }
        }
        // Record issues one DrawQuad per sprite, so kQuads is exactly what a frame needs.
        const int capacity[] = {kQuads};
        m_system.Init(1, capacity);
        // Pixels with y up: a sprite's screen y (down) becomes height - y, and its clockwise screen angle a
        // counter-clockwise angle of the opposite sign.
        Vellum::OrthoW(float(kHeight), 0.0f, 0.0f, float(kWidth), -1.0f, 1000.0f, 1.0f, &m_transform);
        return true;
    }

    void Clear() override { m_display->BeginFrame(); }

    void Record(const Scene& scene, int frame) override
    {
        m_system.Begin();
        m_system.SetGlobalTransform(0, m_transform);
        m_system.SetCurrentGlobalTransform(0);
        for (const Sprite& s : scene.sprites)
        {
            float x, y, angle;
            Place(s, frame, x, y, angle);
            // A sprite at y = 100 turned by 30 degrees goes in as y = 620 and -30. The sprite's
            // alpha travels in the quad's colour, with white leaving the texels' own colours
            // unchanged.
            m_system.DrawQuad(m_textures[size_t(s.texture)], Vector2(x, float(kHeight) - y),
                              Vector2(s.size, s.size), -angle, 0.0f, 1.0f, 0.0f, 1.0f,
                              Colour(255, 255, 255, s.alpha), nullptr, Vellum::BLENDMODE_AUTO, -1, -1, -1,
                              -1);
        }
    }

    void Flush() override { m_system.End(false, &Vellum::kFullDepthRange); }

    void ReadOnePixel() override
    {
        unsigned char pixel[4];
        // RGBA with unsigned bytes is the one format pair that OpenGL ES 2 accepts for every
        // framebuffer.
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    }

    void Swap() override
    {
        m_display->EndFrame();
        m_display->Present();
    }

    void ReadFrame(std::vector<Vellum::u8>& rgba) override
    {
        std::vector<Vellum::u8> bottomUp(size_t(kWidth) * kHeight * 4);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
        rgba.resize(bottomUp.size());
        for (int row = 0; row < kHeight; ++row)
        {
            // glReadPixels delivers the bottom row first, while ReadFrame promises the top row
            // first; row 0 is therefore taken from row 719 of the buffer.
            std::memcpy(&rgba[size_t(row) * kWidth * 4], &bottomUp[size_t(kHeight - 1 - row) * kWidth * 4],
                        size_t(kWidth) * 4);
        }
    }

    std::string Describe() override
    {
        // glGetString needs a current context, so this is of use only after Init has succeeded.
        return std::string("Simple2DSystem on ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    }

    std::string Stats() override
    {
        // The numbers are those of the latest flush; the child asks for them right after drawing
        // the dumped frame.
        const Vellum::Simple2DFlushStats& stats = m_system.GetLastFlushStats();
        return std::to_string(stats.drawCalls) + " draw calls, " + std::to_string(stats.textureSets) +
               " texture sets, " + std::to_string(stats.programBinds) + " program binds per frame";
    }

private:
    Vellum::DisplayManagerPC_GLES2* m_display = nullptr;
    Vellum::Simple2DSystem m_system;
    std::vector<Vellum::SmartPtr<Vellum::Texture2D>> m_textures;
    Matrix44 m_transform;
};

// SDL2's renderer on its opengles2 driver with batching, in an SDL window whose context comes from EGL.
class SdlSide : public Side
{
public:
    // This body runs before the members are destroyed, so the textures go while m_peer's renderer
    // still exists. Destroying the renderer first would free them along with it and leave these
    // pointers dangling.
    ~SdlSide() override
    {
        for (SDL_Texture* texture : m_textures)
        {
            SDL_DestroyTexture(texture);
        }
    }

    bool Init(const Scene& scene) override
    {
        if (!m_peer.Start("x11", "SDL renderer benchmark", kWidth, kHeight))
        {
            return false;
        }
        m_renderer = m_peer.GetRenderer();
        for (const TextureImage& image : scene.textures)
        {
            // SDL names packed formats from the highest bits down, so on a little-endian machine
            // ABGR8888 lies in memory as R, G, B, A, the order of the scene's texels.
            SDL_Texture* texture = SDL_CreateTexture(
                m_renderer, image.hasAlpha ? SDL_PIXELFORMAT_ABGR8888 : SDL_PIXELFORMAT_RGB24,
                SDL_TEXTUREACCESS_STATIC, kTextureSize, kTextureSize);
            if (texture == nullptr || SDL_UpdateTexture(texture, nullptr, image.texels.data(),
                                                        kTextureSize * (image.hasAlpha ? 4 : 3)) != 0)
            {
                return false;
            }
            m_textures.push_back(texture);
            m_hasAlpha.push_back(image.hasAlpha);
        }
        return true;
    }

    void Clear() override
    {
        // SDL_RenderClear fills with the current draw colour; opaque black matches the clear
        // colour of the other side.
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
    }

    void Record(const Scene& scene, int frame) override
    {
        for (const Sprite& s : scene.sprites)
        {
            float x, y, angle;
            Place(s, frame, x, y, angle);
            SDL_Texture* texture = m_textures[size_t(s.texture)];
            // Blending is left off only when neither the texture nor the sprite is translucent, so
            // opaque quads are not charged for it.
            const bool blend = m_hasAlpha[size_t(s.texture)] || s.alpha != 255;
            // SDL keeps the blend mode and alpha on the texture, which many sprites share. Both
            // are set before each copy, or a sprite would inherit those of the previous one with
            // that texture.
            SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            SDL_SetTextureAlphaMod(texture, s.alpha);
            // SDL wants the top-left corner: a centre of 100 with size 40 starts at 80. The null
            // centre in the call below turns the quad about its middle, clockwise, as the scene's
            // angles are meant.
            const SDL_FRect rect{x - s.size * 0.5f, y - s.size * 0.5f, s.size, s.size};
            SDL_RenderCopyExF(m_renderer, texture, nullptr, &rect, double(angle), nullptr, SDL_FLIP_NONE);
        }
    }

    // With batching on, the copies have only been queued until now; this turns the queue into GL
    // calls.
    void Flush() override { SDL_RenderFlush(m_renderer); }

    void ReadOnePixel() override
    {
        const SDL_Rect one{0, 0, 1, 1};
        unsigned char pixel[4];
        // This is the top-left pixel and the project's is the bottom-left one. The value is thrown
        // away, and either read waits for the whole frame.
        SDL_RenderReadPixels(m_renderer, &one, SDL_PIXELFORMAT_ABGR8888, pixel, 4);
    }

    void Swap() override { SDL_RenderPresent(m_renderer); }

    void ReadFrame(std::vector<Vellum::u8>& rgba) override
    {
        rgba.resize(size_t(kWidth) * kHeight * 4);
        // SDL already returns the top row first, so no flip is needed here.
        SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, rgba.data(), kWidth * 4);
    }

    std::string Describe() override
    {
        // These macros give the version of the headers compiled against, which need not be that of
        // the library loaded.
        return std::string("SDL ") + std::to_string(SDL_MAJOR_VERSION) + "." +
               std::to_string(SDL_MINOR_VERSION) + "." + std::to_string(SDL_PATCHLEVEL) +
               " renderer \"opengles2\", batching on";
    }

private:
    SdlRendererPeer m_peer;
    // Borrowed from m_peer, which destroys it.
    SDL_Renderer* m_renderer = nullptr;
    std::vector<SDL_Texture*> m_textures;
    std::vector<bool> m_hasAlpha;
};

// ---- the child: one side, driven through its command pipe ----------------------------------------------

// Milliseconds per frame. Recording and flush are the submitting thread's CPU time; the rest the process's.
struct FrameTimes
{
    // The order of the fields matters: RunFrames fills them by position. The whole* figures run
    // from the clear to the end of the 1-pixel read, and the swap is left out.
    double recordCpu = 0, flushCpu = 0, readCpu = 0, swapCpu = 0, wholeCpu = 0, wholeWall = 0;
    double submitProcessCpu = 0; // recording and flush, every thread of the process
};

// Returns averages over the frames, so frames must be at least 1; the parent's option parsing sees
// to that.
FrameTimes RunFrames(Side& side, const Scene& scene, int firstFrame, int frames)
{
    FrameTimes sum;
    for (int f = 0; f < frames; ++f)
    {
        const double wall0 = WallMs();
        const double c0 = CpuMs();
        side.Clear();
        const double c1 = CpuMs();
        // The thread clock is read innermost, around recording and flush only. The process clock
        // brackets the same stretch from c1 to c3, so the difference between the two is mostly the
        // work of other threads.
        const double t1 = ThreadCpuMs();
        side.Record(scene, firstFrame + f);
        const double t2 = ThreadCpuMs();
        side.Flush();
        const double t3 = ThreadCpuMs();
        const double c3 = CpuMs();
        side.ReadOnePixel();
        const double c4 = CpuMs();
        // Taken before the swap, so that presenting the window does not count as part of the
        // frame.
        const double wall4 = WallMs();
        side.Swap();
        const double c5 = CpuMs();
        sum.recordCpu += t2 - t1;
        sum.flushCpu += t3 - t2;
        sum.readCpu += c4 - c3;
        sum.wholeCpu += c4 - c0;
        sum.wholeWall += wall4 - wall0;
        sum.swapCpu += c5 - c4;
        sum.submitProcessCpu += c3 - c1;
    }
    const double n = double(frames);
    // Positional initialisation in the order FrameTimes declares its fields; swapping two of the
    // doubles would compile and mislabel the results.
    return {sum.recordCpu / n, sum.flushCpu / n,  sum.readCpu / n,         sum.swapCpu / n,
            sum.wholeCpu / n,  sum.wholeWall / n, sum.submitProcessCpu / n};
}

std::unique_ptr<Side> MakeSide(const std::string& impl)
{
    if (impl == "project")
    {
        return std::make_unique<ProjectSide>();
    }
    if (impl == "sdl")
    {
        return std::make_unique<SdlSide>();
    }
    // An unknown name gives null, which both callers treat like a failed Init.
    return nullptr;
}

void Reply(const std::string& line)
{
    const std::string text = line + "\n";
    const ssize_t written = write(kReplyFd, text.data(), text.size());
    (void)written;
}

int ChildMain(const std::string& impl, bool sorted)
{
    const Scene scene = MakeScene(sorted);
    std::unique_ptr<Side> side = MakeSide(impl);
    if (!side || !side->Init(scene))
    {
        // Lacks the "ready " prefix, so Child::Start takes it as a failure and prints the line.
        Reply("fail could not start the " + impl + " side");
        return 1;
    }
    Reply("ready " + side->Describe());
    std::string command;
    // The loop ends on "quit" or when ReadLine returns false. A line that matches no command gets
    // no reply.
    while (ReadLine(kCommandFd, command))
    {
        // The scan below takes at most 511 characters, leaving room for the terminator, and stops
        // at white space, so a dump path must not contain blanks.
        char path[512] = {};
        int first = 0, frames = 0;
        if (std::sscanf(command.c_str(), "run %d %d", &first, &frames) == 2)
        {
            const FrameTimes t = RunFrames(*side, scene, first, frames);
            char text[256];
            // The field order is the one Child::Run scans. Four decimals of a millisecond resolve
            // 0.1 microseconds.
            std::snprintf(text, sizeof(text), "times %.4f %.4f %.4f %.4f %.4f %.4f %.4f", t.recordCpu,
                          t.flushCpu, t.readCpu, t.swapCpu, t.wholeCpu, t.wholeWall, t.submitProcessCpu);
            Reply(text);
        }
        else if (std::sscanf(command.c_str(), "dump %d %511s", &first, path) == 2)
        {
            side->Clear();
            side->Record(scene, first);
            side->Flush();
            std::vector<Vellum::u8> rgba;
            // Read before the swap, while the frame is still in the back buffer.
            side->ReadFrame(rgba);
            side->Swap();
            FILE* file = std::fopen(path, "wb");
            const bool ok = file != nullptr && std::fwrite(rgba.data(), 1, rgba.size(), file) == rgba.size();
            if (file != nullptr)
            {
                std::fclose(file);
            }
            // Sent after the file is closed, since the parent opens it as soon as this reply
            // arrives.
            Reply(ok ? "dumped " + side->Stats() : "fail dump");
        }
        else if (command == "quit")
        {
            break;
        }
    }
    return 0;
}

// ---- processes ---------------------------------------------------------------------------------------

// The environment with NAME=value entries replaced or added.
std::vector<std::string> Environment(const std::vector<std::string>& changes)
{
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e)
    {
        const std::string entry = *e;
        bool replaced = false;
        for (const std::string& change : changes)
        {
            // The comparison includes the '=', so "LP_NUM_THREADS=0" replaces the entry of exactly
            // that name and not one whose name merely starts with it.
            replaced =
                replaced || entry.compare(0, change.find('=') + 1, change, 0, change.find('=') + 1) == 0;
        }
        // The old entry is dropped and not just followed by the new one, because getenv would find
        // the first of two.
        if (!replaced)
        {
            env.push_back(entry);
        }
    }
    env.insert(env.end(), changes.begin(), changes.end());
    return env;
}

// One side in a child process of this program, on its own X server, talking through two pipes.
class Child
{
public:
    ~Child() { Stop(); }

    // On failure it simply returns; whatever has been started or opened by then is cleaned up by
    // Stop, through the destructor.
    bool Start(const std::string& impl, bool sorted, const std::string& threads, const std::string& folder)
    {
        // The server has to be up first, as its display name goes into the child's environment.
        if (!m_server.Start())
        {
            std::fprintf(stderr, "Xvfb did not start\n");
            return false;
        }
        int commands[2], replies[2];
        if (!PrivatePipe(commands) || !PrivatePipe(replies))
        {
            return false;
        }
        const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        // The form that main expects: --child followed by two values.
        std::vector<std::string> args = {self, "--child", impl, sorted ? "sorted" : "unsorted"};
        std::vector<std::string> env = Environment(
            {"DISPLAY=" + m_server.Display(), "LP_NUM_THREADS=" + threads, "SDL_AUDIODRIVER=dummy",
             "GLIBC_TUNABLES=glibc.malloc.mmap_threshold=67108864:glibc.malloc.trim_threshold=268435456"});
        m_log = folder + "/" + impl + ".log";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, commands[0], kCommandFd);
        posix_spawn_file_actions_adddup2(&actions, replies[1], kReplyFd);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        // The log is named after the side alone and the folder serves every configuration, so
        // appending keeps the output of earlier children.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, m_log.c_str(),
                                         O_WRONLY | O_CREAT | O_APPEND, 0600);
        // File actions run in the order they are added. Placed before the open above, this would
        // send stderr to the parent's stdout.
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        // The display manager remembers its window position in the working folder: keep that out of the
        // build.
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        // The arrays only point into args and env, so both vectors must stay alive and unchanged
        // until posix_spawn returns.
        std::vector<char*> argv = Pointers(args);
        std::vector<char*> envp = Pointers(env);
        const int error = posix_spawn(&m_pid, self.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        // The parent gives up its copies of the child's ends. While it held the writing end of the
        // replies, a child that died would never produce an end of file, and the parent would wait
        // forever.
        close(commands[0]);
        close(replies[1]);
        m_commands = commands[1];
        m_replies = replies[0];
        if (error != 0)
        {
            // After a failed spawn the process id is unspecified; -1 keeps Stop from signalling or
            // waiting for it.
            m_pid = -1;
            return false;
        }
        std::string line;
        // Blocks until the child has finished its whole Init, so start-up work does not run into
        // the timings.
        if (!ReadLine(m_replies, line) || line.rfind("ready ", 0) != 0)
        {
            std::fprintf(stderr, "the %s side did not start: %s (log: %s)\n", impl.c_str(), line.c_str(),
                         m_log.c_str());
            return false;
        }
        m_description = line.substr(6);
        return true;
    }

    bool Run(int first, int frames, FrameTimes& times)
    {
        std::string line;
        // Waits for the answer before returning. As the parent calls the two children in turn, one
        // sits idle on its pipe while the other is timed.
        if (!Send("run " + std::to_string(first) + " " + std::to_string(frames)) ||
            !ReadLine(m_replies, line))
        {
            return false;
        }
        // Only a reply with all seven numbers counts, so a failure line or a cut-off one makes
        // this false.
        return std::sscanf(line.c_str(), "times %lf %lf %lf %lf %lf %lf %lf", &times.recordCpu,
                           &times.flushCpu, &times.readCpu, &times.swapCpu, &times.wholeCpu, &times.wholeWall,
                           &times.submitProcessCpu) == 7;
    }

    bool Dump(int frame, const std::string& path, std::string& stats)
    {
        std::string line;
        if (!Send("dump " + std::to_string(frame) + " " + path) || !ReadLine(m_replies, line) ||
            line.rfind("dumped", 0) != 0)
        {
            return false;
        }
        // "dumped " is 7 characters long; what follows is the text from Side::Stats, which may be
        // empty.
        stats = line.size() > 7 ? line.substr(7) : "";
        return true;
    }

    void Stop()
    {
        if (m_pid > 0)
        {
            Send("quit");
            int status = 0;
            // Gives the child up to 100 x 50 ms = 5 seconds to leave by itself.
            for (int i = 0; i < 100 && waitpid(m_pid, &status, WNOHANG) == 0; ++i)
            {
                usleep(50000);
            }
            // If the loop has already collected the child, this returns -1 and not 0, so the kill
            // is skipped. Only a child still running gets SIGKILL, and the blocking wait then
            // collects it.
            if (waitpid(m_pid, &status, WNOHANG) == 0)
            {
                kill(m_pid, SIGKILL);
                waitpid(m_pid, &status, 0);
            }
            m_pid = -1;
        }
        if (m_commands >= 0)
        {
            close(m_commands);
            m_commands = -1;
        }
        if (m_replies >= 0)
        {
            close(m_replies);
            m_replies = -1;
        }
        // Last, because the child's window lives on this server until the child has exited. The
        // checks above make a second Stop harmless for the child and the pipes.
        m_server.Stop();
    }

    const std::string& Description() const { return m_description; }

private:
    bool Send(const std::string& command)
    {
        const std::string text = command + "\n";
        return m_commands >= 0 && write(m_commands, text.data(), text.size()) == ssize_t(text.size());
    }

    PrivateXServer m_server{kWidth, kHeight};
    pid_t m_pid = -1;
    int m_commands = -1;
    int m_replies = -1;
    std::string m_log;
    std::string m_description;
};

// ---- the parent ---------------------------------------------------------------------------------------

struct Options
{
    // With 5 frames a rep, the defaults time 60 frames per side in each of the four
    // configurations.
    int reps = 12;
    int frames = 5;
    bool smoke = false;
    bool check = true;
    std::vector<std::string> threads = {"4", "0"};
    // False keeps the random texture order, true sorts by texture.
    std::vector<bool> orders = {false, true};
};

void PrintRow(const char* what, const std::vector<double>& project, const std::vector<double>& peer)
{
    const Spread p = Summarise(project);
    const Spread s = Summarise(peer);
    // A ratio below 1 means the project needs less: 2 ms against 4 ms prints 0.500. A peer median
    // of zero prints 0 and avoids the division.
    std::printf("  %-26s project %8.3f [%8.3f..%8.3f]   peer %8.3f [%8.3f..%8.3f]   ratio %6.3f\n", what,
                p.median, p.low, p.high, s.median, s.low, s.high, s.median > 0 ? p.median / s.median : 0.0);
}

bool Compare(const Options& options, const std::string& threads, bool sorted, const std::string& folder)
{
    // Both children live for the whole comparison, and their destructors stop them on every return
    // path.
    Child project;
    Child peer;
    if (!project.Start("project", sorted, threads, folder) || !peer.Start("sdl", sorted, threads, folder))
    {
        return false;
    }
    std::printf("\nLP_NUM_THREADS=%s, %d quads %s, %d reps x %d frames, alternating project and peer\n",
                threads.c_str(), kQuads, sorted ? "sorted by texture" : "in random texture order",
                options.reps, options.frames);
    std::printf("  project: %s\n  peer:    %s\n", project.Description().c_str(), peer.Description().c_str());

    // Both draw the same picture before anything is timed.
    std::string projectStats, peerStats;
    const std::string projectFrame = folder + "/project.rgba", peerFrame = folder + "/peer.rgba";
    if (!project.Dump(7, projectFrame, projectStats) || !peer.Dump(7, peerFrame, peerStats))
    {
        std::fprintf(stderr, "could not read the frames back\n");
        return false;
    }
    const double agreement = FrameCompare::Agreement(FrameCompare::ReadFrameFile(projectFrame),
                                                     FrameCompare::ReadFrameFile(peerFrame), 24);
    std::printf(
        "  same picture: %.1f%% of the pixels agree within 24 levels (edges differ: table sine, half-texel "
        "inset); project: %s\n",
        agreement * 100.0, projectStats.c_str());
    // With --no-check the agreement is still measured and printed, but a low one no longer ends
    // the comparison.
    if (options.check && agreement < 0.9)
    {
        std::fprintf(stderr, "the two sides do not draw the same picture\n");
        return false;
    }

    // Warm-up, then A B A B ...
    FrameTimes warm;
    // The results are dropped, as first draws include one-time work such as building shaders. A
    // side that fails here is noticed in the first rep.
    project.Run(0, 2, warm);
    peer.Run(0, 2, warm);
    std::vector<double> pProcess, sProcess, pSubmit, sSubmit, pRecord, sRecord, pFlush, sFlush, pRead, sRead,
        pWhole, sWhole, pWall, sWall, pSwap, sSwap;
    for (int rep = 0; rep < options.reps; ++rep)
    {
        // Both sides get the same frame numbers, and each rep moves on: with 5 frames, rep 0 draws
        // 10..14 and rep 1 draws 15..19.
        const int first = 10 + rep * options.frames;
        FrameTimes p, s;
        if (!project.Run(first, options.frames, p) || !peer.Run(first, options.frames, s))
        {
            std::fprintf(stderr, "a side stopped answering\n");
            return false;
        }
        pProcess.push_back(p.submitProcessCpu);
        sProcess.push_back(s.submitProcessCpu);
        pSubmit.push_back(p.recordCpu + p.flushCpu);
        sSubmit.push_back(s.recordCpu + s.flushCpu);
        pRecord.push_back(p.recordCpu);
        sRecord.push_back(s.recordCpu);
        pFlush.push_back(p.flushCpu);
        sFlush.push_back(s.flushCpu);
        pRead.push_back(p.readCpu);
        sRead.push_back(s.readCpu);
        pWhole.push_back(p.wholeCpu);
        sWhole.push_back(s.wholeCpu);
        pWall.push_back(p.wholeWall);
        sWall.push_back(s.wholeWall);
        pSwap.push_back(p.swapCpu);
        sSwap.push_back(s.swapCpu);
    }
    std::printf("  median ms per frame [25th..75th percentile]\n");
    PrintRow("submission CPU (thread)", pSubmit, sSubmit);
    PrintRow("  recording CPU (thread)", pRecord, sRecord);
    PrintRow("  flush CPU (thread)", pFlush, sFlush);
    PrintRow("  whole process", pProcess, sProcess);
    PrintRow("1-pixel read CPU", pRead, sRead);
    PrintRow("whole frame CPU", pWhole, sWhole);
    PrintRow("whole frame wall", pWall, sWall);
    PrintRow("swap CPU (not in frame)", pSwap, sSwap);
    return true;
}

int ParentMain(const Options& options)
{
    // mkdtemp writes the final name over the X characters, so this must be a writable array;
    // folder points into it.
    char pattern[] = "/tmp/simple2d_vs_sdl.XXXXXX";
    const char* folder = mkdtemp(pattern);
    if (folder == nullptr)
    {
        return 1;
    }
    bool ok = true;
    for (const std::string& threads : options.threads)
    {
        for (bool sorted : options.orders)
        {
            // Compare stands first, so a failed configuration does not keep the remaining ones
            // from running.
            ok = Compare(options, threads, sorted, folder) && ok;
        }
    }
    std::filesystem::remove_all(folder);
    return ok ? 0 : 1;
}

// One side alone on the current display (or a private Xvfb): one frame of submission counted by callgrind.
int CallgrindMain(const std::string& impl, bool sorted)
{
    // Declared before the side, so it is destroyed after it, when the side's window is already
    // closed. It is started only if DISPLAY is not set.
    PrivateXServer server(kWidth, kHeight);
    if (std::getenv("DISPLAY") == nullptr)
    {
        if (!server.Start())
        {
            return 1;
        }
        // Must precede the side's Init, which opens its window on the display named here.
        setenv("DISPLAY", server.Display().c_str(), 1);
    }
    const Scene scene = MakeScene(sorted);
    std::unique_ptr<Side> side = MakeSide(impl);
    if (!side || !side->Init(scene))
    {
        return 1;
    }
    // Two uncounted frames get the one-time work of the first draws out of the way, so the counted
    // frame 2 is a steady one.
    RunFrames(*side, scene, 0, 2);
    side->Clear();
    // Only recording and flush are counted. The clear comes before this, the read and swap after
    // the stop. Outside valgrind these macros do nothing and the frame just runs.
    CALLGRIND_START_INSTRUMENTATION;
    side->Record(scene, 2);
    side->Flush();
    CALLGRIND_STOP_INSTRUMENTATION;
    side->ReadOnePixel();
    side->Swap();
    std::printf("%s: one frame of submission counted\n", side->Describe().c_str());
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    Options options;
    std::string impl;
    bool callgrind = false;
    bool sorted = false;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if (arg == "--child" && i + 2 < argc)
        {
            // Returns at once, so a child ignores any further arguments.
            return ChildMain(argv[i + 1], std::strcmp(argv[i + 2], "sorted") == 0);
        }
        if (arg == "--smoke")
        {
            // Options apply from left to right: "--smoke --reps 5" runs 5 reps, while "--reps 5
            // --smoke" runs 2.
            options.smoke = true;
            options.reps = 2;
            options.frames = 1;
            options.threads = {"4"};
            options.orders = {false};
        }
        else if (arg == "--reps" && i + 1 < argc)
        {
            // atoi returns 0 for text that is not a number; the lower bound turns that and
            // negative values into 1.
            options.reps = std::max(1, std::atoi(argv[++i]));
        }
        else if (arg == "--frames" && i + 1 < argc)
        {
            options.frames = std::max(1, std::atoi(argv[++i]));
        }
        else if (arg == "--threads" && i + 1 < argc)
        {
            // Replaces both default thread counts with the single one given.
            options.threads = {argv[++i]};
        }
        else if (arg == "--no-check")
        {
            options.check = false;
        }
        else if (arg == "--impl" && i + 1 < argc)
        {
            // This and --sorted take effect only together with --callgrind; the normal run
            // measures both sides in both orders.
            impl = argv[++i];
        }
        else if (arg == "--callgrind")
        {
            callgrind = true;
        }
        else if (arg == "--sorted")
        {
            sorted = true;
        }
        else
        {
            // An option whose value is missing ends up here too. The exit status 2 tells a usage
            // error apart from a failed run, which gives 1.
            std::fprintf(stderr,
                         "usage: %s [--smoke] [--reps N] [--frames N] [--threads N] [--no-check]\n"
                         "       %s --impl project|sdl --callgrind [--sorted]\n",
                         argv[0], argv[0]);
            return 2;
        }
    }
    if (callgrind)
    {
        return CallgrindMain(impl.empty() ? "project" : impl, sorted);
    }
    return ParentMain(options);
}
