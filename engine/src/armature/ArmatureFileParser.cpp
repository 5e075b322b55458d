/*
 * Turns the JSON text of an armature file into an ArmatureData, or into one error text that says
 * where the problem is. The entry function checks the format tag and version, then lets the
 * textures, bones and animations readers fill the same ArmatureData in turn. Animations have to
 * follow bones, because a track stores a bone index and its key frames take missing values from
 * that bone's setup pose. The small typed readers carry a "where" text for messages, and the first
 * failure ends the whole read by an exception that is caught in the entry function.
 */
#include "ArmatureFileParser.h"

#include <nlohmann/json.hpp>

#include <set>
#include <stdexcept>

// The "format" tag every armature file carries; the project that builds the engine names its
// format (ENGINE_ARMATURE_FORMAT in its build settings).
#ifndef ENGINE_ARMATURE_FORMAT
#define ENGINE_ARMATURE_FORMAT "engine-armature"
#endif

namespace engine {
namespace {

constexpr const char* kFormatName = ENGINE_ARMATURE_FORMAT;

using nlohmann::json;

// Validation failures travel as this exception inside the parser only; the public function
// turns them into an error text.
struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Does not return, so a reader may use its iterator right after the check that calls this. The
// message joins place and problem, as in: textures[0]: must be an object.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw FormatError(where + ": " + what);
}

// The reference points into the parsed document and is valid only while that document lives. On a
// value that is not an object, find gives end(), so the message is "missing".
const json& required(const json& object, const char* key, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) fail(where, std::string("missing \"") + key + "\"");
    return *it;
}

// The fallback stands in only for an absent key. A key that is present with another type, null
// included, fails even when it is optional.
std::string text(const json& object, const char* key, const std::string& where, bool mandatory,
                 const std::string& fallback = "") {
    auto it = object.find(key);
    if (it == object.end()) {
        if (mandatory) fail(where, std::string("missing \"") + key + "\"");
        return fallback;
    }
    if (!it->is_string()) fail(where, std::string("\"") + key + "\" must be a string");
    return it->get<std::string>();
}

// Whole numbers pass too: both 3 and 3.5 are accepted.
float number(const json& object, const char* key, const std::string& where, float fallback) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_number()) fail(where, std::string("\"") + key + "\" must be a number");
    return it->get<float>();
}

// Looks at how the number is written, not at its value: 3 passes, while 3.0 is held as floating
// point and is refused.
int integer(const json& object, const char* key, const std::string& where, int fallback,
            bool mandatory = false) {
    auto it = object.find(key);
    if (it == object.end()) {
        if (mandatory) fail(where, std::string("missing \"") + key + "\"");
        return fallback;
    }
    if (!it->is_number_integer()) fail(where, std::string("\"") + key + "\" must be a whole number");
    return it->get<int>();
}

bool boolean(const json& object, const char* key, const std::string& where, bool fallback) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_boolean()) fail(where, std::string("\"") + key + "\" must be true or false");
    return it->get<bool>();
}

// The empty array is static because a reference to it is returned. An optional list that is absent
// then simply gives a loop of zero rounds.
const json& array(const json& object, const char* key, const std::string& where, bool mandatory) {
    static const json empty = json::array();
    auto it = object.find(key);
    if (it == object.end()) {
        if (mandatory) fail(where, std::string("missing \"") + key + "\"");
        return empty;
    }
    if (!it->is_array()) fail(where, std::string("\"") + key + "\" must be an array");
    return *it;
}

void requireObject(const json& value, const std::string& where) {
    if (!value.is_object()) fail(where, "must be an object");
}

// The range check runs on the fallback as well. 0 and 255 pass, 256 fails.
int opacityValue(const json& object, const std::string& where, int fallback) {
    const int value = integer(object, "opacity", where, fallback);
    if (value < 0 || value > 255) fail(where, "\"opacity\" must be 0..255");
    return value;
}

// Each value absent from the object is taken from base. With a base of x 10 and rotation 30, an
// object holding only x 25 gives x 25 and rotation 30. Bones pass a default pose as base, key
// frames pass their bone's setup pose.
ArmaturePose readPose(const json& object, const std::string& where, const ArmaturePose& base) {
    ArmaturePose pose;
    pose.x = number(object, "x", where, base.x);
    pose.y = number(object, "y", where, base.y);
    pose.rotation = number(object, "rotation", where, base.rotation);
    pose.scaleX = number(object, "scaleX", where, base.scaleX);
    pose.scaleY = number(object, "scaleY", where, base.scaleY);
    pose.opacity = opacityValue(object, where, base.opacity);
    pose.display = integer(object, "display", where, base.display);
    pose.z = integer(object, "z", where, base.z);
    return pose;
}

// Keeps the trailing slash so that a name can be appended directly: "art/hero.json" gives "art/",
// and "hero.json" gives an empty string.
std::string folderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// An empty name stays empty instead of becoming the bare folder. The check for an empty plist
// relies on this, and so does the manager, which takes an empty image to mean that only the plist
// is passed on. Names starting with a slash are kept as they are.
std::string besideFile(const std::string& folder, const std::string& name) {
    if (name.empty() || name.front() == '/') return name;
    return folder + name;
}

void readTextures(const json& root, const std::string& folder, ArmatureData& data) {
    const json& textures = array(root, "textures", "textures", true);
    for (std::size_t i = 0; i < textures.size(); ++i) {
        const std::string where = "textures[" + std::to_string(i) + "]";
        requireObject(textures[i], where);
        ArmatureTextureData texture;
        texture.plist = besideFile(folder, text(textures[i], "plist", where, true));
        texture.image = besideFile(folder, text(textures[i], "image", where, false));
        if (texture.plist.empty()) fail(where, "\"plist\" is empty");
        data.textures.push_back(texture);
    }
}

void readBones(const json& root, ArmatureData& data) {
    const json& bones = array(root, "bones", "bones", true);
    if (bones.empty()) fail("bones", "an armature needs at least one bone");
    for (std::size_t i = 0; i < bones.size(); ++i) {
        // Not const, because the bone's name is appended once it is read. Later messages then give
        // both index and name.
        std::string where = "bones[" + std::to_string(i) + "]";
        requireObject(bones[i], where);
        ArmatureBoneData bone;
        bone.name = text(bones[i], "name", where, true);
        where += " \"" + bone.name + "\"";
        if (bone.name.empty()) fail(where, "\"name\" is empty");
        // The bone is added to data only at the end of its round, so this search sees just the
        // bones before it.
        if (data.boneIndex(bone.name) >= 0) fail(where, "a bone of this name comes earlier");
        const std::string parent = text(bones[i], "parent", where, false);
        if (!parent.empty()) {
            // Only earlier bones can be found, so a bone cannot be its own parent and no cycle can
            // form. A parent's index is lower than its child's: in the list root, arm, hand, with
            // each the parent of the next, arm gets parent 0 and hand gets parent 1.
            bone.parent = data.boneIndex(parent);
            if (bone.parent < 0) fail(where, "parent \"" + parent + "\" is not a bone listed before it");
        }
        bone.setup = readPose(bones[i], where, ArmaturePose{});
        const json& displays = array(bones[i], "displays", where, false);
        for (std::size_t d = 0; d < displays.size(); ++d) {
            const std::string displayWhere = where + " displays[" + std::to_string(d) + "]";
            requireObject(displays[d], displayWhere);
            ArmatureDisplayData display;
            display.frame = text(displays[d], "frame", displayWhere, true);
            display.pivotX = number(displays[d], "pivotX", displayWhere, 0.5f);
            display.pivotY = number(displays[d], "pivotY", displayWhere, 0.5f);
            bone.displays.push_back(display);
        }
        data.bones.push_back(bone);
    }
}

void readAnimations(const json& root, ArmatureData& data) {
    const json& animations = array(root, "animations", "animations", true);
    if (animations.empty()) fail("animations", "an armature needs at least one animation");
    for (std::size_t i = 0; i < animations.size(); ++i) {
        std::string where = "animations[" + std::to_string(i) + "]";
        requireObject(animations[i], where);
        ArmatureAnimationData animation;
        animation.name = text(animations[i], "name", where, true);
        where += " \"" + animation.name + "\"";
        if (data.animationIndex(animation.name) >= 0) fail(where, "an animation of this name comes earlier");
        animation.frameRate = number(animations[i], "frameRate", where, 24.0f);
        // Written as a negated comparison so that a NaN would fail too, along with 0 and negative
        // rates.
        if (!(animation.frameRate > 0.0f)) fail(where, "\"frameRate\" must be above 0");
        animation.duration = integer(animations[i], "duration", where, 0, true);
        if (animation.duration < 1) fail(where, "\"duration\" must be at least 1");
        animation.loop = boolean(animations[i], "loop", where, true);
        const json& tracks = array(animations[i], "tracks", where, false);
        // Holds the bone indices that already have a track in this animation. The set starts empty
        // for each animation, so the same bone may be moved by several animations.
        std::set<int> animatedBones;
        for (std::size_t t = 0; t < tracks.size(); ++t) {
            std::string trackWhere = where + " tracks[" + std::to_string(t) + "]";
            requireObject(tracks[t], trackWhere);
            const std::string boneName = text(tracks[t], "bone", trackWhere, true);
            ArmatureTrack track;
            track.bone = data.boneIndex(boneName);
            if (track.bone < 0) fail(trackWhere, "no bone \"" + boneName + "\"");
            // insert reports false in second when the index was already there, which means a
            // second track for that bone.
            if (!animatedBones.insert(track.bone).second)
                fail(trackWhere, "bone \"" + boneName + "\" has two tracks");
            const json& frames = array(tracks[t], "frames", trackWhere, true);
            if (frames.empty()) fail(trackWhere, "a track needs at least one key frame");
            // This reference stays valid through the loop because no bones are added while
            // animations are read.
            const ArmaturePose& setup = data.bones[static_cast<std::size_t>(track.bone)].setup;
            for (std::size_t k = 0; k < frames.size(); ++k) {
                const std::string keyWhere = trackWhere + " frames[" + std::to_string(k) + "]";
                requireObject(frames[k], keyWhere);
                ArmatureKeyFrame key;
                key.frame = integer(frames[k], "frame", keyWhere, 0, true);
                // A key may sit exactly on the duration: with duration 20, frames 0 to 20 pass and
                // 21 fails.
                if (key.frame < 0 || key.frame > animation.duration)
                    fail(keyWhere, "\"frame\" must be 0..duration");
                // Frames must rise strictly, so two keys of one track never share a frame. The
                // list 0, 10, 10 fails at its third key. The first key has nothing to compare with
                // and may start after 0.
                if (!track.frames.empty() && key.frame <= track.frames.back().frame) {
                    fail(keyWhere, "key frames must be in increasing frame order");
                }
                // Values left out of a key come from the setup pose, not from the key before it,
                // so a key that omits x returns the bone to its setup x.
                key.pose = readPose(frames[k], keyWhere, setup);
                key.tween = boolean(frames[k], "tween", keyWhere, true);
                track.frames.push_back(key);
            }
            animation.tracks.push_back(std::move(track));
        }
        data.animations.push_back(std::move(animation));
    }
}

}  // namespace

// The error text is written only on failure; on success the caller's string is left as it was.
std::shared_ptr<ArmatureData> parseArmatureFile(const std::string& source, const std::string& path,
                                                std::string& error) {
    // The last argument turns off parse exceptions, so bad JSON comes back as a discarded value
    // and is handled before the try block.
    const json root = json::parse(source, nullptr, false);
    if (root.is_discarded()) {
        error = "not valid JSON";
        return nullptr;
    }
    try {
        requireObject(root, "top level");
        if (text(root, "format", "top level", true) != kFormatName) {
            fail("top level", std::string("\"format\" must be \"") + kFormatName + "\"");
        }
        const int version = integer(root, "version", "top level", 0, true);
        if (version != 1)
            fail("top level", "version " + std::to_string(version) + " is not supported (1 is)");
        // Until the return this is the only owner, so a failure in any reader frees the partly
        // filled data and the caller never gets it.
        auto data = std::make_shared<ArmatureData>();
        data->sourceFile = path;
        data->name = text(root, "name", "top level", true);
        if (data->name.empty()) fail("top level", "\"name\" is empty");
        readTextures(root, folderOf(path), *data);
        const json& box = required(root, "boundingBox", "top level");
        requireObject(box, "boundingBox");
        // number() would quietly use its fallback for an absent key. Asking for both sizes first
        // gives a "missing" message instead of one about the range; x and y may be left out and
        // become 0.
        required(box, "width", "boundingBox");
        required(box, "height", "boundingBox");
        data->boundingBox =
            Rect(number(box, "x", "boundingBox", 0.0f), number(box, "y", "boundingBox", 0.0f),
                 number(box, "width", "boundingBox", 0.0f), number(box, "height", "boundingBox", 0.0f));
        if (!(data->boundingBox.size.width > 0.0f) || !(data->boundingBox.size.height > 0.0f)) {
            fail("boundingBox", "width and height must be above 0");
        }
        readBones(root, *data);
        readAnimations(root, *data);
        return data;
    } catch (const FormatError& e) {
        error = e.what();
    } catch (const json::exception& e) {
        // Catches errors thrown by the JSON library itself, so they too reach the caller as text
        // rather than as an exception.
        error = std::string("unreadable value (") + e.what() + ")";
    }
    return nullptr;
}

}  // namespace engine
