// The decoding of pictures from outside the package (inner-ad icons and update pictures downloaded
// from the server) through the engine's image wrapper: whatever decodes is whole RGBA of its size.

#include <vector>

#include "FuzzSupport.h"
#include "engine/core/RefPtr.h"
#include "engine/draw/Image.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<unsigned char> bytes(data, data + size);
    engine::RefPtr<engine::Image> image(engine::Image::createWithImageData(bytes, "icon.png"));
    if (image) {
        const size_t expected = static_cast<size_t>(image->getWidth()) * image->getHeight() * 4;
        if (image->getWidth() <= 0 || image->getHeight() <= 0 || image->getData().size() != expected)
            __builtin_trap();
        const engine::Color4B corner = image->getPixel(image->getWidth() - 1, image->getHeight() - 1);
        (void)corner;
    }
    fuzzsupport::drainPool();
    return 0;
}
