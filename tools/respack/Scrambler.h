#pragma once

#include <string>

#include "respack/ImageCodec.h"

namespace respack {

// The package's block XOR (1024-byte blocks, key index restarting in every block), the same routine
// the game descrambles with. Scrambling and unscrambling are one operation.
class Scrambler {
public:
    explicit Scrambler(std::string key) : key_(std::move(key)) {}

    void apply(Bytes& bytes) const;
    // Files under Sound/ stay plain: the audio engine opens them by path, past the descrambler.
    static bool staysPlain(const std::string& packagePath);

    // Scrambles a file, or every file of a folder tree, from `in` to `out` (which may be equal).
    // Answers false with a message on the first failure.
    bool applyToPath(const std::string& in, const std::string& out, std::string& error) const;

private:
    std::string key_;
};

}  // namespace respack
