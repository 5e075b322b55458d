#include "SpriteScene.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "draw/GlesRenderer.h"
#include "draw/SdlRenderer.h"
#include "engine/core/Director.h"
#include "engine/draw/Image.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteBatchNode.h"
#include "engine/draw/Texture2D.h"

using namespace engine;

namespace spritebench {
namespace {

std::vector<std::uint8_t> sheetPixels() {
    // 25 frames, each a soft disc of its own colour.
    std::vector<std::uint8_t> pixels(kSheet * kSheet * 4);
    for (int y = 0; y < kSheet; ++y)
        for (int x = 0; x < kSheet; ++x) {
            const int fx = x % kFrameSize, fy = y % kFrameSize,
                      cell = (y / kFrameSize) * kFramesPerRow + x / kFrameSize;
            const float d = std::hypot(fx - 24.0f, fy - 24.0f) / 24.0f;
            std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * kSheet + x) * 4];
            p[0] = static_cast<std::uint8_t>(80 + cell * 7);
            p[1] = static_cast<std::uint8_t>(255 - cell * 9);
            p[2] = static_cast<std::uint8_t>(120 + cell * 5);
            p[3] = static_cast<std::uint8_t>(d < 1 ? 255 * (1 - d * d) : 0);
        }
    return pixels;
}

class SdlBackend : public Backend {
public:
    SdlBackend() {
        renderer_ = Renderer::createOffscreen(kWidth, kHeight, RenderBackend::Accelerated);
        if (!renderer_) return;
        sdl_ = static_cast<SdlRenderer*>(renderer_.get())->sdl();
        const std::vector<std::uint8_t> pixels = sheetPixels();
        texture_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kSheet, kSheet);
        SDL_UpdateTexture(texture_, nullptr, pixels.data(), kSheet * 4);
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);  // what the engine picks for these
    }
    ~SdlBackend() override {
        if (texture_) SDL_DestroyTexture(texture_);
    }
    bool ready() const override { return renderer_ != nullptr; }
    Renderer* renderer() const override { return renderer_.get(); }
    void plainFrame(const Motion& motion) override {
        const int n = static_cast<int>(motion.positions.size());
        vertices_.resize(static_cast<std::size_t>(n) * 4);
        if (indices_.size() < static_cast<std::size_t>(n) * 6) {
            indices_.clear();
            for (int i = 0; i < n; ++i)
                for (int k : {0, 1, 2, 2, 1, 3}) indices_.push_back(i * 4 + k);
        }
        for (int i = 0; i < n; ++i)
            writeQuad(motion, i, reinterpret_cast<float*>(&vertices_[static_cast<std::size_t>(i) * 4]), true);
        SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
        SDL_RenderClear(sdl_);
        SDL_RenderGeometry(sdl_, texture_, vertices_.data(), n * 4, indices_.data(), n * 6);
        SDL_RenderFlush(sdl_);
    }
    void sync() override {
        Uint32 pixel = 0;
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(sdl_, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    }

private:
    std::unique_ptr<Renderer> renderer_;
    SDL_Renderer* sdl_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

// The least a hand-written GLES2 sprite loop does.
class GlesBackend : public Backend {
public:
    GlesBackend() {
        renderer_ = Renderer::createOffscreen(kWidth, kHeight, RenderBackend::Gles2);
        if (!renderer_) return;
        program_ = link();
        transform_ = glGetUniformLocation(program_, "u_transform");
        glGenBuffers(1, &vertexBuffer_);
        glGenBuffers(1, &indexBuffer_);
        std::vector<std::uint16_t> pattern(kQuadsPerDraw * 6);
        for (std::size_t q = 0; q < kQuadsPerDraw; ++q)
            for (int k = 0; k < 6; ++k)
                pattern[q * 6 + static_cast<std::size_t>(k)] =
                    static_cast<std::uint16_t>(q * 4 + static_cast<std::size_t>("\0\1\2\2\1\3"[k]));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(pattern.size() * 2), pattern.data(),
                     GL_STATIC_DRAW);
        const std::vector<std::uint8_t> pixels = sheetPixels();
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);  // what the engine picks
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSheet, kSheet, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
    ~GlesBackend() override {
        if (!renderer_) return;
        glDeleteTextures(1, &texture_);
        const GLuint buffers[] = {vertexBuffer_, indexBuffer_};
        glDeleteBuffers(2, buffers);
        glDeleteProgram(program_);
    }
    bool ready() const override { return renderer_ != nullptr && program_ != 0; }
    Renderer* renderer() const override { return renderer_.get(); }
    void plainFrame(const Motion& motion) override {
        const std::size_t n = motion.positions.size();
        vertices_.resize(n * 20);
        for (std::size_t i = 0; i < n; ++i) writeQuad(motion, static_cast<int>(i), &vertices_[i * 20], false);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, kWidth, kHeight);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(program_);
        glUniform4f(transform_, 2.0f / kWidth, 2.0f / kHeight, -1, -1);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * 4), vertices_.data(),
                     GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        for (std::size_t done = 0; done < n; done += kQuadsPerDraw) {
            const std::size_t count = std::min(kQuadsPerDraw, n - done);
            const std::size_t at = done * 4 * 20;
            glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 20, reinterpret_cast<const void*>(at));
            glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, 20, reinterpret_cast<const void*>(at + 8));
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 20, reinterpret_cast<const void*>(at + 12));
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_SHORT, nullptr);
        }
    }
    void sync() override {
        std::uint8_t pixel[4];
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    }

private:
    static constexpr std::size_t kQuadsPerDraw = 16384;

    static GLuint compile(GLenum type, const char* source) {
        GLuint shader = glCreateShader(type);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        return shader;
    }
    static GLuint link() {
        const char* vertex =
            "attribute vec2 a_position; attribute vec4 a_color; attribute vec2 a_texCoord;\n"
            "uniform vec4 u_transform; varying lowp vec4 v_color; varying highp vec2 v_texCoord;\n"
            "void main() { gl_Position = vec4(a_position * u_transform.xy + u_transform.zw, 0.0, 1.0);\n"
            "  v_color = a_color; v_texCoord = a_texCoord; }\n";
        const char* fragment =
            "precision highp float; varying lowp vec4 v_color; varying vec2 v_texCoord;\n"
            "uniform sampler2D u_texture;\n"
            "void main() { gl_FragColor = texture2D(u_texture, v_texCoord) * v_color; }\n";
        GLuint program = glCreateProgram();
        GLuint vs = compile(GL_VERTEX_SHADER, vertex), fs = compile(GL_FRAGMENT_SHADER, fragment);
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glBindAttribLocation(program, 0, "a_position");
        glBindAttribLocation(program, 1, "a_color");
        glBindAttribLocation(program, 2, "a_texCoord");
        glLinkProgram(program);
        glDeleteShader(vs);
        glDeleteShader(fs);
        GLint ok = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        return ok ? program : 0;
    }

    std::unique_ptr<Renderer> renderer_;
    GLuint program_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0, texture_ = 0;
    GLint transform_ = -1;
    std::vector<float> vertices_;
};

}  // namespace

void writeQuad(const Motion& motion, int i, float* out, bool pixelsTopDown) {
    const Rect r = motion.frameRect(i);
    const float u0 = r.origin.x / kSheet, v0 = r.origin.y / kSheet;
    const float u1 = u0 + kFrameSize / float(kSheet), v1 = v0 + kFrameSize / float(kSheet);
    const Vec2 p = motion.positions[static_cast<std::size_t>(i)];
    const float x = p.x - 24;
    const float yBottom = pixelsTopDown ? kHeight - p.y + 24 : p.y - 24;
    const float yTop = pixelsTopDown ? yBottom - 48 : yBottom + 48;
    const float corners[4][4] = {
        {x, yBottom, u0, v1}, {x + 48, yBottom, u1, v1}, {x, yTop, u0, v0}, {x + 48, yTop, u1, v0}};
    for (int k = 0; k < 4; ++k) {
        float* v = out + k * 5;
        v[0] = corners[k][0];
        v[1] = corners[k][1];
        std::uint32_t white = 0xffffffffu;
        std::memcpy(&v[2], &white, 4);
        v[3] = corners[k][2];
        v[4] = corners[k][3];
    }
}

// The backend alive now: only one GL context at a time, so a new name replaces the old one.
Backend* backendNamed(const std::string& name) {
    static std::string current;
    static std::unique_ptr<Backend> backend;
    if (current != name) {
        backend.reset();
        Director::getInstance()->setDesignResolutionSize(kWidth, kHeight);
        if (name == "sdl")
            backend = std::make_unique<SdlBackend>();
        else
            backend = std::make_unique<GlesBackend>();
        current = name;
    }
    return backend->ready() ? backend.get() : nullptr;
}

EngineSprites::EngineSprites(Backend& backend, const Motion& motion) : backend_(backend) {
    const std::vector<std::uint8_t> pixels = sheetPixels();
    RefPtr<Image> image(Image::createWithRawData(std::vector<std::uint8_t>(pixels), kSheet, kSheet));
    sheet_ = Texture2D::createWithImage(image.get());
    batch_ = SpriteBatchNode::createWithTexture(sheet_.get(), static_cast<int>(motion.positions.size()));
    for (std::size_t i = 0; i < motion.positions.size(); ++i) {
        Sprite* s = Sprite::createWithTexture(sheet_.get(), motion.frameRect(static_cast<int>(i)));
        batch_->addChild(s);
        sprites_.push_back(s);
    }
}

void EngineSprites::frame(const Motion& motion, bool moved) {
    if (moved)
        for (std::size_t i = 0; i < sprites_.size(); ++i) sprites_[i]->setPosition(motion.positions[i]);
    Renderer* r = backend_.renderer();
    r->beginFrame();
    batch_->visit();
    r->endFrame();
}

}  // namespace spritebench
