#pragma once
// A decoded picture in memory: RGBA, 8 bits per channel, rows from the top.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace engine {

class Image : public Ref {
public:
    Image() = default;

    /// Decodes PNG or JPEG bytes. `origin` names the source in the log line on failure.
    static Image* createWithImageData(const std::vector<unsigned char>& bytes,
                                      const std::string& origin = "");
    /// Reads `name` through FileUtils (package files pass the read filter) and decodes it.
    static Image* createWithFile(const std::string& name);
    /// Wraps RGBA pixels (width * height * 4 bytes, rows from the top).
    static Image* createWithRawData(std::vector<std::uint8_t> rgba, int width, int height);

    bool initWithImageData(const std::vector<unsigned char>& bytes, const std::string& origin);
    bool initWithRawData(std::vector<std::uint8_t> rgba, int width, int height);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    const std::vector<std::uint8_t>& getData() const { return rgba_; }
    std::vector<std::uint8_t>& getMutableData() { return rgba_; }
    /// The pixel at (x, y) counted from the top left; transparent black outside.
    Color4B getPixel(int x, int y) const;
    void setPixel(int x, int y, const Color4B& color);

    /// Writes the image as PNG (the writable folder for relative paths is NOT implied: the path
    /// is used as given). False, with a log line, on failure.
    bool saveToFile(const std::string& path) const;

private:
    std::vector<std::uint8_t> rgba_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
