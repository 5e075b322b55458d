#pragma once

#include <string>
#include <vector>

namespace engine {
class Animate;
class Sprite;
}  // namespace engine

// Sprites and frame animations of the zombies and their drops, from the preloaded sprite sheets.
// A missing frame never stops the game: the sprite is then an empty one (it draws nothing, still
// runs its actions, so the payout logic that hangs on it still runs) and one log line names it.
class ZombieArt {
public:
    // A sprite showing frame `name`; an empty sprite when the frame is not loaded.
    static engine::Sprite* frameSprite(const std::string& name);
    // A sprite showing the picture file `path`; an empty sprite when it cannot be loaded.
    static engine::Sprite* pictureSprite(const std::string& path);
    // The frames `format` % first .. first + count - 1, `delay` seconds each, played `loops`
    // times; frames that are missing are skipped (null when none is there).
    static engine::Animate* frameAnimate(const std::string& format, int first, int count, float delay,
                                         unsigned loops = 1);
    // The frames named in `names`, in that order.
    static engine::Animate* namedAnimate(const std::vector<std::string>& names, float delay,
                                         unsigned loops = 1);
    // The jumping amount of a drop: `number` on the coin strip ("JumpNumber.png", 33 x 38 points
    // a glyph) or the crystal strip ("ManiNumber.png", 19 x 33); null when it cannot be drawn.
    static engine::Sprite* jumpNumber(int number, bool crystals);
};
