#include "GlesRenderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "EglContext.h"
#include "TextureNative.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/draw/Image.h"
#include "engine/draw/Texture2D.h"

namespace engine {
namespace {

constexpr const char* kModule = "Renderer";

// Quads per draw call: their vertices must stay addressable by 16-bit indices.
constexpr std::size_t kQuadsPerDraw = 65536 / 4;
constexpr std::size_t kMaxTriangleVertices = 65536;

// Both programs are linked with these same locations, so the arrays enabled once in buildObjects()
// and the pointers set in submit() suit either of them.
constexpr GLuint kPositionAttribute = 0;
constexpr GLuint kColorAttribute = 1;
constexpr GLuint kTexCoordAttribute = 2;

static_assert(sizeof(Vertex) == 20 && offsetof(Vertex, color) == 8 && offsetof(Vertex, texCoord) == 12,
              "vertices go to the GPU as the nodes wrote them");

// u_transform carries the scale in xy and the offset in zw, taking positions straight to clip
// space (-1 to 1). submit() computes it from the mapping of the current target.
const char* const kVertexShader = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform vec4 u_transform;
varying lowp vec4 v_color;
varying highp vec2 v_texCoord;
void main() {
    gl_Position = vec4(a_position * u_transform.xy + u_transform.zw, 0.0, 1.0);
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

// High precision is used where the GPU offers it, since medium precision may be too coarse to tell
// the texels of a large texture apart.
const char* const kTexturedFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying lowp vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

const char* const kFlatFragmentShader = R"(
precision mediump float;
varying lowp vec4 v_color;
void main() {
    gl_FragColor = v_color;
}
)";

// Returns 0 after logging the driver's message when the source does not compile; otherwise the
// caller owns the shader and must delete it.
GLuint compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[512] = {};
        glGetShaderInfoLog(shader, sizeof(info) - 1, nullptr, info);
        log(LogLevel::Error, kModule, "a shader does not compile: %s", info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint link(const char* fragmentSource) {
    GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader);
    GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource);
    if (!vertex || !fragment) {
        if (vertex) glDeleteShader(vertex);
        if (fragment) glDeleteShader(fragment);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Locations bound by name take effect at the next link, so these calls have to come before
    // glLinkProgram.
    glBindAttribLocation(program, kPositionAttribute, "a_position");
    glBindAttribLocation(program, kColorAttribute, "a_color");
    glBindAttribLocation(program, kTexCoordAttribute, "a_texCoord");
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here and go away together with the program, so
    // nobody has to keep their names.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[512] = {};
        glGetProgramInfoLog(program, sizeof(info) - 1, nullptr, info);
        log(LogLevel::Error, kModule, "the shaders do not link: %s", info);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// A factor of zero or less counts as 1, because pushRenderTarget() divides by the result.
float contentScale() {
    const float f = Director::getInstance()->getContentScaleFactor();
    return f > 0.0f ? f : 1.0f;
}

// Recognises the one index order that the shared quad index buffer holds. It reads six indices, so
// the caller checks the count first; four vertices in another order are drawn as a plain triangle
// list.
bool isQuadPattern(const int* indices) {
    static constexpr int kPattern[6] = {0, 1, 2, 2, 1, 3};
    return std::equal(indices, indices + 6, kPattern);
}

// Acts on the texture bound at the moment, so bind first. Neither filter uses mipmaps, which suits
// textures that have level 0 alone.
void setFilter(bool linear) {
    const GLint filter = linear ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

}  // namespace

// The context that made the names must be current. Clearing them makes a second call harmless and
// has textureFor() create the texture afresh.
void deleteGlTexture(Texture2D::Native& native) {
    if (native.glFramebuffer) glDeleteFramebuffers(1, &native.glFramebuffer);
    if (native.glTexture) glDeleteTextures(1, &native.glTexture);
    native.glFramebuffer = 0;
    native.glTexture = 0;
}

GlesRenderer::GlesRenderer(int frameWidth, int frameHeight, std::function<void()> present, bool headless)
    : present_(std::move(present)), headless_(headless) {
    // The frame's entry must exist before setFramePixels(), which reaches frameFitChanged() and
    // writes to targets_.front(). No GL call is made in this constructor; init() does that part.
    targets_.push_back(TargetState{});
    setFramePixels(frameWidth, frameHeight);
    vertices_.reserve(4096);
    setCurrent(this);
}

GlesRenderer::~GlesRenderer() {
    // A renderer created later may have taken the current place already, and must keep it.
    if (current() == this) setCurrent(nullptr);
    // A context of our own frees everything with itself, and may not be current any more.
    if (ready_ && !context_) {
        // The host's context lives on after this renderer, so its objects are deleted one by one;
        // that context has to be current here.
        if (textured_.id) glDeleteProgram(textured_.id);
        if (flat_.id) glDeleteProgram(flat_.id);
        const GLuint buffers[] = {vertexBuffer_, quadIndices_, triangleIndices_};
        glDeleteBuffers(3, buffers);
    }
    // The generation is 0 when buildObjects() never ran or forgetObjects() has retired it already.
    if (generation_) retireRendererGeneration(generation_);
}

bool GlesRenderer::init() {
    // glGetString gives null when no context is current, which makes it a cheap test before any
    // object is created.
    if (!glGetString(GL_VERSION)) {
        log(LogLevel::Error, kModule, "no GL context is current: the host makes one current before drawing");
        return false;
    }
    return buildObjects();
}

std::unique_ptr<GlesRenderer> GlesRenderer::createOffscreen(int width, int height) {
    std::unique_ptr<EglContext> context = EglContext::createPbuffer(width, height);
    if (!context) return nullptr;
    auto renderer = std::make_unique<GlesRenderer>(width, height, nullptr, true);
    // The renderer owns the context before init() runs, so a failed init() releases both together
    // on return.
    renderer->adoptContext(std::move(context));
    if (!renderer->init()) return nullptr;
    return renderer;
}

void GlesRenderer::adoptContext(std::unique_ptr<EglContext> context) {
    context_ = std::move(context);
}

bool GlesRenderer::buildObjects() {
    generation_ = registerRendererGeneration();
    textured_.id = link(kTexturedFragmentShader);
    flat_.id = link(kFlatFragmentShader);
    if (!textured_.id || !flat_.id) return false;
    for (Program* p : {&textured_, &flat_}) p->transform = glGetUniformLocation(p->id, "u_transform");
    glUseProgram(textured_.id);
    glUniform1i(glGetUniformLocation(textured_.id, "u_texture"), 0);

    GLuint buffers[3] = {};
    glGenBuffers(3, buffers);
    vertexBuffer_ = buffers[0];
    quadIndices_ = buffers[1];
    triangleIndices_ = buffers[2];
    std::vector<std::uint16_t> pattern(kQuadsPerDraw * 6);
    for (std::size_t q = 0; q < kQuadsPerDraw; ++q) {
        const auto b = static_cast<std::uint16_t>(q * 4);
        const std::uint16_t quad[6] = {b,
                                       static_cast<std::uint16_t>(b + 1),
                                       static_cast<std::uint16_t>(b + 2),
                                       static_cast<std::uint16_t>(b + 2),
                                       static_cast<std::uint16_t>(b + 1),
                                       static_cast<std::uint16_t>(b + 3)};
        std::copy(quad, quad + 6, pattern.begin() + static_cast<std::ptrdiff_t>(q * 6));
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(pattern.size() * 2), pattern.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    triangleIndexCapacity_ = 0;
    for (GLuint a : {kPositionAttribute, kColorAttribute, kTexCoordAttribute}) glEnableVertexAttribArray(a);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DITHER);
    glEnable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    blendApplied_ = false;
    ready_ = true;
    bindTarget();
    applyScissor();
    return true;
}

void GlesRenderer::forgetObjects() {
    // The names died with their context: forget them without touching GL.
    ready_ = false;
    textured_ = Program{};
    flat_ = Program{};
    vertexBuffer_ = quadIndices_ = triangleIndices_ = 0;
    triangleIndexCapacity_ = 0;
    blendApplied_ = false;
    batchOpen_ = false;
    pending_.clear();
    vertices_.clear();
    indices_.clear();
    targets_.resize(1);
    targets_.front().clips.clear();
    if (generation_) retireRendererGeneration(generation_);
    generation_ = 0;
}

// Until contextRecreated() succeeds, ready_ is false: draws are dropped, and readPixels() returns
// null.
void GlesRenderer::contextLost() {
    forgetObjects();
}

void GlesRenderer::contextRecreated(int frameWidth, int frameHeight) {
    // Repeats the work of contextLost() for hosts that did not call it; a second pass finds
    // everything cleared and changes nothing.
    forgetObjects();
    // The size is taken before the rebuild because buildObjects() sets the viewport from it.
    // Without a usable size the earlier one stays.
    if (frameWidth > 0 && frameHeight > 0) setFrameSize(frameWidth, frameHeight);
    if (!buildObjects())
        log(LogLevel::Error, kModule, "cannot rebuild the drawing state in the new GL context");
    else
        log(LogLevel::Info, kModule, "GL context re-created: shaders rebuilt, textures upload again on use");
}

// Updates the numbers alone. GL's viewport follows at the next bindTarget(), at the latest in
// beginFrame().
void GlesRenderer::setFrameSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    setFramePixels(width, height);
}

void GlesRenderer::frameFitChanged() {
    // The frame is the bottom entry and is written even while a render target is on top, so
    // popping back to it finds the new fit.
    TargetState& frame = targets_.front();
    frame.mapping = frameMapping();
    frame.size = designSize();
    frame.pixelsWide = frameWidth();
    frame.pixelsHigh = frameHeight();
}

Size GlesRenderer::getDesignSize() const {
    // While a render target is pushed this is that target's size in points, not the size of the
    // game's design area.
    return top().size;
}

GlesRenderer::Box GlesRenderer::viewportBox() const {
    // Rounded as the SDL backend rounds it, then turned into GL rows (bottom first).
    const PixelBox vp = viewportPixels();
    // In a frame 768 pixels high, a box at y 100 with height 500 ends at 600 from the top, so it
    // starts at GL row 168.
    return Box{vp.x, frameHeight() - (vp.y + vp.h), vp.w, vp.h};
}

void GlesRenderer::beginFrame() {
    if (!ready_) return;
    followWinSize();
    batchOpen_ = false;
    pending_.clear();
    vertices_.clear();
    indices_.clear();
    while (targets_.size() > 1) popRenderTarget();
    targets_.front().clips.clear();
    stats_ = Stats{};
    bindTarget();
    glDisable(GL_SCISSOR_TEST);
    if (isLetterboxed()) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        applyScissor();
        clearTarget(clearColor_);
    } else {
        glClearColor(clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
        glClear(GL_COLOR_BUFFER_BIT);
    }
}

void GlesRenderer::endFrame() {
    if (!ready_) return;
    // The last batch goes out before the statistics are copied, since submit() counts its draw
    // calls.
    flush();
    lastFrameStats_ = stats_;
    finishFrame();
    if (!pendingScreenshot_.empty()) {
        const std::string path = std::move(pendingScreenshot_);
        // A moved-from string has no guaranteed content; clearing it keeps the next frame from
        // saving again.
        pendingScreenshot_.clear();
        RefPtr<Image> shot(readPixels());
        if (shot) shot->saveToFile(path);
    }
    // Without a callback the frame is left for the host to show, as with
    // createForCurrentGlContext().
    if (present_) present_();
}

bool GlesRenderer::saveScreenshot(const std::string& path) {
    // When frames are presented here, the path is only noted and endFrame() writes the picture, so
    // true means accepted, not saved.
    if (headless_ || !present_) return Renderer::saveScreenshot(path);
    pendingScreenshot_ = path;  // the back buffer is gone after present: take the next frame
    return true;
}

bool GlesRenderer::releaseUploadedCopy(Texture2D& texture) {
    Texture2D::Native* n = texture.native();
    // Names of another generation are not this renderer's to delete. Render targets are refused
    // because their content was drawn on the GPU: textureFor() would bring them back cleared.
    if (!n->glTexture || n->glGeneration != generation_ || texture.isRenderTarget()) return false;
    deleteGlTexture(*n);
    return true;
}

void GlesRenderer::uploadTexture(Texture2D& texture) {
    if (ready_) textureFor(&texture);
}

// Returns the GL name for this context, uploading the picture or making the target's storage if
// needed. Zero means the texture cannot be drawn now, and callers skip the draw. It may bind
// another texture, which is harmless to the open batch because submit() binds its own.
unsigned GlesRenderer::textureFor(Texture2D* texture) {
    markUsed(*texture);
    Texture2D::Native* n = texture->native();
    if (n->glTexture && n->glGeneration == generation_) return n->glTexture;
    // Names of a lost context (or of another renderer's) are not ours to free.
    n->glTexture = n->glFramebuffer = 0;
    if (texture->isRenderTarget()) return ensureTargetStorage(*texture) ? n->glTexture : 0;
    if (texture->getPixels().empty()) return 0;
    glGenTextures(1, &n->glTexture);
    glBindTexture(GL_TEXTURE_2D, n->glTexture);
    // OpenGL ES 2 samples textures whose sides are not powers of two only when they clamp at the
    // edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    setFilter(true);
    // Mirrors the filter held by the GL texture, so submit() can skip setting it when it already
    // fits.
    n->glLinear = true;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture->getPixelsWide(), texture->getPixelsHigh(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, texture->getPixels().data());
    if (glGetError() != GL_NO_ERROR) {
        log(LogLevel::Error, kModule, "cannot upload a %d x %d texture (larger than the GPU takes?)",
            texture->getPixelsWide(), texture->getPixelsHigh());
        glDeleteTextures(1, &n->glTexture);
        n->glTexture = 0;
        return 0;
    }
    // A lost context takes the GL copy with it: the texture reads its file again then.
    texture->pixelsUploaded();
    // Stamped once the upload has succeeded; this is what lets the next call return early.
    n->glGeneration = generation_;
    return n->glTexture;
}

bool GlesRenderer::createTargetTexture(Texture2D& texture) {
    if (!ready_) {
        log(LogLevel::Error, kModule, "no GL context: cannot create a render target");
        return false;
    }
    return ensureTargetStorage(texture);
}

bool GlesRenderer::ensureTargetStorage(Texture2D& texture) {
    // Waiting draws are sent while their own framebuffer is still bound, before another one takes
    // its place.
    flush();
    Texture2D::Native* n = texture.native();
    glGenTextures(1, &n->glTexture);
    glBindTexture(GL_TEXTURE_2D, n->glTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    setFilter(true);
    n->glLinear = true;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture.getPixelsWide(), texture.getPixelsHigh(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &n->glFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, n->glFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, n->glTexture, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        // Start transparent: a fresh GPU texture holds whatever was in memory.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    n->glGeneration = generation_;
    // Goes back to the target on top of the stack and its scissor, whether or not the new
    // framebuffer is complete, so drawing carries on where it was.
    bindTarget();
    applyScissor();
    if (!complete) {
        log(LogLevel::Error, kModule, "cannot create a %d x %d render target", texture.getPixelsWide(),
            texture.getPixelsHigh());
        deleteGlTexture(*n);
        return false;
    }
    return true;
}

// Turns a blend and a texture into the state a batch shares, and returns false when the draw would
// change nothing. Factors are passed on to GL unconverted, so the blend constants have to hold
// GL's own values.
bool GlesRenderer::keyFor(Texture2D* texture, unsigned name, const BlendFunc& b, Kind kind,
                          BatchKey& key) const {
    if (b.src == blend::ZERO && b.dst == blend::ONE) return false;  // leaves the target as it is
    key.texture = name;
    key.source = texture;
    key.kind = kind;
    const bool premultiplied = texture && texture->hasPremultipliedAlpha();
    const bool plainSource = b.src == blend::ONE || b.src == blend::SRC_ALPHA;
    // Plain overwriting copies colour and alpha as they are, with no weighting by alpha, so it is
    // picked out before the cases below.
    if (b.src == blend::ONE && b.dst == blend::ZERO) {
        key.srcRgb = key.srcAlpha = GL_ONE;
        key.dstRgb = key.dstAlpha = GL_ZERO;
    } else if (premultiplied && b.src == blend::ONE) {
        // The colour already contains its alpha, so a source factor of ONE is taken literally;
        // multiplying by alpha again would darken soft edges.
        key.srcRgb = key.srcAlpha = GL_ONE;
        key.dstRgb = key.dstAlpha = b.dst;
    } else if (plainSource && b.dst == blend::ONE) {
        // Additive light: colour adds up, the target keeps its coverage.
        key.srcRgb = GL_SRC_ALPHA;
        key.dstRgb = GL_ONE;
        key.srcAlpha = GL_ZERO;
        key.dstAlpha = GL_ONE;
    } else {
        // Straight-alpha pictures: a source factor of ONE stands for premultiplied colour.
        // Alpha accumulates as "over" so render targets stay composable.
        key.srcRgb = b.src == blend::ONE ? GL_SRC_ALPHA : b.src;
        key.dstRgb = b.dst;
        // With SRC_ALPHA and ONE_MINUS_SRC_ALPHA, alpha 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
        // Weighting the source alpha by itself would give 0.25 + 0.25 = 0.5 and make the target
        // too transparent.
        key.srcAlpha = b.src == blend::ONE || b.src == blend::SRC_ALPHA ? GL_ONE : b.src;
        key.dstAlpha = b.dst;
    }
    return true;
}

void GlesRenderer::openBatch(const BatchKey& key) {
    if (batchOpen_ && !(key == batch_)) closeBatch();
    if (!batchOpen_) {
        batchExact_ = true;
        batch_ = key;
        batchOpen_ = true;
        batchFirstVertex_ = vertices_.size();
        batchFirstIndex_ = indices_.size();
    }
}

void GlesRenderer::closeBatch() {
    if (!batchOpen_) return;
    batchOpen_ = false;
    PendingBatch batch;
    batch.key = batch_;
    batch.exact = batchExact_;
    batch.firstVertex = batchFirstVertex_;
    batch.vertexCount = vertices_.size() - batchFirstVertex_;
    batch.firstIndex = batchFirstIndex_;
    batch.indexCount = indices_.size() - batchFirstIndex_;
    if (batch.vertexCount == 0 || (batch.key.kind == Kind::Triangles && batch.indexCount == 0)) return;
    batch.hold = batch_.source;
    pending_.push_back(std::move(batch));
}

void GlesRenderer::drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount,
                                 const int* indices, int indexCount, const BlendFunc& blend) {
    if (!ready_ || vertexCount <= 0 || indexCount <= 0) return;
    unsigned name = 0;
    if (texture && !(name = textureFor(texture))) return;
    const bool quad = vertexCount == 4 && indexCount == 6 && isQuadPattern(indices);
    BatchKey key;
    if (!keyFor(texture, name, blend, quad ? Kind::Quads : Kind::Triangles, key)) return;
    if (!quad && static_cast<std::size_t>(vertexCount) > kMaxTriangleVertices) {
        log(LogLevel::Error, kModule, "%d vertices in one triangle list are more than 16-bit indices reach",
            vertexCount);
        return;
    }
    openBatch(key);
    if (!quad &&
        vertices_.size() - batchFirstVertex_ + static_cast<std::size_t>(vertexCount) > kMaxTriangleVertices) {
        closeBatch();
        openBatch(key);
    }
    const std::size_t base = vertices_.size() - batchFirstVertex_;
    vertices_.append(vertices, static_cast<std::size_t>(vertexCount));
    if (quad) {
        if (texture && batchExact_)
            batchExact_ = isPixelExact(*reinterpret_cast<const Quad*>(vertices), *texture);
    } else {
        batchExact_ = false;
        for (int i = 0; i < indexCount; ++i) {
            const int index = indices[i] >= 0 && indices[i] < vertexCount ? indices[i] : 0;
            indices_.push_back(static_cast<std::uint16_t>(base + static_cast<std::size_t>(index)));
        }
    }
    stats_.triangles += indexCount / 3;
}

Quad* GlesRenderer::reserveQuads(Texture2D* texture, const BlendFunc& blend, int count) {
    if (!ready_ || !texture || count <= 0) return nullptr;
    const unsigned name = textureFor(texture);
    BatchKey key;
    if (!name || !keyFor(texture, name, blend, Kind::Quads, key)) return nullptr;
    openBatch(key);
    reservedAt_ = vertices_.size();
    return reinterpret_cast<Quad*>(vertices_.grow(static_cast<std::size_t>(count) * 4));
}

void GlesRenderer::commitQuads(int written, bool exact) {
    const std::size_t quads = written > 0 ? static_cast<std::size_t>(written) : 0;
    vertices_.shrinkTo(reservedAt_ + quads * 4);
    batchExact_ = batchExact_ && exact;
    stats_.triangles += static_cast<int>(quads * 2);
}

void GlesRenderer::flush() {
    closeBatch();
    if (pending_.empty()) {
        vertices_.clear();
        indices_.clear();
        return;
    }
    // One fresh store with everything since the last flush: the GPU may still read the last one.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    for (const PendingBatch& batch : pending_) submit(batch);
    pending_.clear();
    vertices_.clear();
    indices_.clear();
}

void GlesRenderer::submit(const PendingBatch& batch) {
    const BatchKey& key = batch.key;
    const std::size_t first = batch.firstVertex * sizeof(Vertex);
    const std::size_t vertexCount = batch.vertexCount;
    const std::uint16_t* indices = indices_.data() + batch.firstIndex;
    const std::size_t indexCount = batch.indexCount;
    const Program& program = key.texture ? textured_ : flat_;
    glUseProgram(program.id);
    const TargetState& t = top();
    const PixelMapping& m = t.mapping;
    const float w = static_cast<float>(t.pixelsWide), h = static_cast<float>(t.pixelsHigh);
    if (m.flipY) {
        glUniform4f(program.transform, 2 * m.scaleX / w, 2 * m.scaleY / h, 2 * m.offsetX / w - 1,
                    1 - 2 * (m.offsetY + m.height * m.scaleY) / h);
    } else {
        glUniform4f(program.transform, 2 * m.scaleX / w, 2 * m.scaleY / h, 2 * m.offsetX / w - 1,
                    2 * m.offsetY / h - 1);
    }
    if (!blendApplied_ ||
        !(appliedBlend_.srcRgb == key.srcRgb && appliedBlend_.dstRgb == key.dstRgb &&
          appliedBlend_.srcAlpha == key.srcAlpha && appliedBlend_.dstAlpha == key.dstAlpha)) {
        glBlendFuncSeparate(key.srcRgb, key.dstRgb, key.srcAlpha, key.dstAlpha);
        appliedBlend_ = key;
        blendApplied_ = true;
    }
    if (key.texture) {
        glBindTexture(GL_TEXTURE_2D, key.texture);
        Texture2D::Native* n = key.source->native();
        const bool linear = key.source->isAntiAliased() && !batch.exact;
        if (n->glLinear != linear) {
            setFilter(linear);
            n->glLinear = linear;
        }
    }
    auto pointAttributes = [](std::size_t offset) {
        const auto at = [offset](std::size_t field) { return reinterpret_cast<const void*>(offset + field); };
        glVertexAttribPointer(kPositionAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(0));
        glVertexAttribPointer(kColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                              at(offsetof(Vertex, color)));
        glVertexAttribPointer(kTexCoordAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              at(offsetof(Vertex, texCoord)));
    };
    if (key.kind == Kind::Quads) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices_);
        const std::size_t quads = vertexCount / 4;
        for (std::size_t done = 0; done < quads; done += kQuadsPerDraw) {
            const std::size_t n = std::min(kQuadsPerDraw, quads - done);
            pointAttributes(first + done * 4 * sizeof(Vertex));
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(n * 6), GL_UNSIGNED_SHORT, nullptr);
            ++stats_.drawCalls;
        }
        return;
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, triangleIndices_);
    const std::size_t indexBytes = indexCount * sizeof(std::uint16_t);
    if (indexBytes > triangleIndexCapacity_) {
        triangleIndexCapacity_ = std::max(indexBytes, triangleIndexCapacity_ * 2);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangleIndexCapacity_), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), indices);
    pointAttributes(first);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_SHORT, nullptr);
    ++stats_.drawCalls;
}

// Framebuffer 0 stands for the frame. The viewport covers the whole target; letterboxing comes
// from the transform and the scissor instead.
void GlesRenderer::bindTarget() {
    if (!ready_) return;
    const TargetState& t = top();
    glBindFramebuffer(GL_FRAMEBUFFER, t.texture ? t.texture->native()->glFramebuffer : 0);
    glViewport(0, 0, t.pixelsWide, t.pixelsHigh);
}

void GlesRenderer::applyScissor() {
    if (!ready_) return;
    const TargetState& t = top();
    Box box;
    // The innermost clip is enough, because clipFor() has already cut it to the ones around it.
    if (!t.clips.empty()) {
        box = t.clips.back();
    } else if (!t.texture && isLetterboxed()) {
        box = viewportBox();  // show-all: nothing is drawn over the letterbox bars
    } else {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(box.x, box.y, box.w, box.h);
}

GlesRenderer::Box GlesRenderer::clipFor(const Rect& worldRect) const {
    const TargetState& t = top();
    const PixelMapping& m = t.mapping;
    // In pixels from the top (frame) or from row 0 (targets), rounded as the SDL backend does.
    const float x0 = m.offsetX + worldRect.getMinX() * m.scaleX;
    const float x1 = m.offsetX + worldRect.getMaxX() * m.scaleX;
    float y0, y1;
    // In a frame 768 high at scale 1, world y 100 to 300 gives 468 to 668 from the top; the box
    // below turns that into GL row 100 with height 200.
    if (m.flipY) {
        y0 = m.offsetY + (m.height - worldRect.getMaxY()) * m.scaleY;
        y1 = m.offsetY + (m.height - worldRect.getMinY()) * m.scaleY;
    } else {
        y0 = m.offsetY + worldRect.getMinY() * m.scaleY;
        y1 = m.offsetY + worldRect.getMaxY() * m.scaleY;
    }
    const int left = static_cast<int>(std::lround(x0)), top = static_cast<int>(std::lround(y0));
    // Edges are rounded before subtracting, so neighbouring clips share an edge. Negative sizes
    // become 0, as glScissor rejects them.
    const int width = std::max(0, static_cast<int>(std::lround(x1)) - left);
    const int height = std::max(0, static_cast<int>(std::lround(y1)) - top);
    Box box{left, m.flipY ? t.pixelsHigh - (top + height) : top, width, height};
    // A nested clip can shrink the visible area but not widen it; the outermost one in a
    // letterboxed frame is cut to the design area.
    if (!t.clips.empty() || (!t.texture && isLetterboxed())) {
        const Box enclosing = t.clips.empty() ? viewportBox() : t.clips.back();
        const int bx0 = std::max(box.x, enclosing.x), by0 = std::max(box.y, enclosing.y);
        const int bx1 = std::min(box.x + box.w, enclosing.x + enclosing.w);
        const int by1 = std::min(box.y + box.h, enclosing.y + enclosing.h);
        // Clips that do not overlap give an empty box, which hides everything drawn; it is still
        // pushed, so pops stay paired.
        box = Box{bx0, by0, std::max(0, bx1 - bx0), std::max(0, by1 - by0)};
    }
    return box;
}

void GlesRenderer::pushClipRect(const Rect& worldRect) {
    // Waiting draws were made under the old clip and must go out before the scissor changes.
    flush();
    const Box box = clipFor(worldRect);
    top().clips.push_back(box);
    applyScissor();
}

void GlesRenderer::popClipRect() {
    flush();
    // A pop without a matching push is ignored.
    if (!top().clips.empty()) top().clips.pop_back();
    applyScissor();
}

bool GlesRenderer::pushRenderTarget(Texture2D* target) {
    if (!target || !target->isRenderTarget()) {
        log(LogLevel::Error, kModule, "pushRenderTarget needs a texture made with createRenderTarget");
        return false;
    }
    if (!ready_) return false;
    // Waiting draws belong to the target below and need its transform, so they leave before the
    // new entry goes on top.
    flush();
    // A target of a lost context comes back cleared.
    if (!textureFor(target)) return false;
    TargetState state;
    state.texture = target;
    // With a factor of 2, a texture 512 pixels wide is 256 points wide, and the mapping scales
    // those points back to 512 pixels.
    const float f = contentScale();
    state.size = Size(target->getPixelsWide() / f, target->getPixelsHigh() / f);
    state.mapping.scaleX = state.mapping.scaleY = f;
    state.mapping.height = state.size.height;
    state.mapping.flipY = false;  // bottom row first
    state.pixelsWide = target->getPixelsWide();
    state.pixelsHigh = target->getPixelsHigh();
    // The entry has its own list of clips, so those of the target below do not apply here and are
    // back in force after the pop.
    targets_.push_back(state);
    bindTarget();
    applyScissor();
    return true;
}

void GlesRenderer::popRenderTarget() {
    // The frame's own entry is not popped, so top() has something to return.
    if (targets_.size() <= 1) return;
    // Must run before pop_back(), while top() still describes the target these draws were meant
    // for.
    flush();
    targets_.pop_back();
    bindTarget();
    applyScissor();
}

void GlesRenderer::clearTarget(const Color4F& color) {
    if (!ready_) return;
    // Earlier draws go out first, so the clear covers them instead of ending up underneath.
    flush();
    auto channel = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    glClearColor(channel(color.r), channel(color.g), channel(color.b), channel(color.a));
    // The scissor holds the clip (or, for a letterboxed frame, the design area).
    glClear(GL_COLOR_BUFFER_BIT);
}

Image* GlesRenderer::readPixels() {
    if (!ready_) return nullptr;
    // Draws still waiting belong in the picture, so they are sent before it is read.
    flush();
    const TargetState& t = top();
    const int w = t.pixelsWide, h = t.pixelsHigh;
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    std::vector<std::uint8_t> rgba(row * static_cast<std::size_t>(h));
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (glGetError() != GL_NO_ERROR) {
        log(LogLevel::Error, kModule, "cannot read the frame back");
        return nullptr;
    }
    if (!t.texture) {
        // GL reads the frame bottom row first; pictures start at the top.
        std::vector<std::uint8_t> line(row);
        // Swaps rows from both ends inwards: with 5 rows, 0 and 4, then 1 and 3, and the middle
        // one stays. Render targets skip this and keep their stored row order.
        for (int y = 0; y < h / 2; ++y) {
            std::uint8_t* a = rgba.data() + static_cast<std::size_t>(y) * row;
            std::uint8_t* b = rgba.data() + static_cast<std::size_t>(h - 1 - y) * row;
            std::memcpy(line.data(), a, row);
            std::memcpy(a, b, row);
            std::memcpy(b, line.data(), row);
        }
    }
    return Image::createWithRawData(std::move(rgba), w, h);
}

std::unique_ptr<Renderer> Renderer::createForCurrentGlContext(int width, int height) {
    if (width <= 0 || height <= 0) {
        log(LogLevel::Error, kModule, "a surface of %d x %d pixels is empty", width, height);
        return nullptr;
    }
    // The host keeps the context, which must be current now, and shows the frames itself, so
    // neither a context nor a present callback is handed over.
    auto renderer = std::make_unique<GlesRenderer>(width, height, nullptr, false);
    if (!renderer->init()) return nullptr;
    return renderer;
}

}  // namespace engine
