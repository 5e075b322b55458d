#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/draw/Renderer.h"

namespace engine {

// The vertices a backend collects for its open batch. Unlike a vector it keeps its storage at the
// largest size seen: a batch node reserves room for all its sprites every frame and gives back
// what it did not write, and a vector would fill that room with zeros each time.
class VertexBuffer {
public:
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    void clear() { size_ = 0; }
    Vertex* data() { return storage_.data(); }
    const Vertex* data() const { return storage_.data(); }
    Vertex* begin() { return storage_.data(); }
    Vertex* end() { return storage_.data() + size_; }

    /// Room for `count` more vertices at the end (holding whatever an earlier batch left there).
    Vertex* grow(std::size_t count) {
        if (storage_.size() < size_ + count) storage_.resize(std::max(size_ + count, storage_.size() * 2));
        Vertex* room = storage_.data() + size_;
        size_ += count;
        return room;
    }
    void append(const Vertex* vertices, std::size_t count) {
        std::copy(vertices, vertices + count, grow(count));
    }
    /// Drops the vertices from `count` on.
    void shrinkTo(std::size_t count) { size_ = std::min(size_, count); }
    void reserve(std::size_t count) {
        if (storage_.size() < count) storage_.resize(count);
    }

private:
    std::vector<Vertex> storage_;
    std::size_t size_ = 0;
};

}  // namespace engine
