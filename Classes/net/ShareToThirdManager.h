#pragma once

#include <string>
#include <vector>

// Prepares what the share buttons hand to the host: a title, two texts carrying the player's reward
// keys, a picture and a link. The host's sharing calls do nothing on the current platforms, so the
// texts are prepared but not sent.
//
// Link: string 140 + "?udid=<udid>&key=<key>". udid interleaves the first three keys character by
// character (12 from each, 36 in all); key is the MD5 of the udid's characters at kKeyPositions, as
// 32 upper-case hex digits. With fewer than three keys of 12 characters the link is string 140 alone.
class ShareToThirdManager {
public:
    static constexpr int kKeyLength = 12;
    static constexpr int kKeyPositions[4] = {0, 9, 18, 27};
    static constexpr const char* kSharePicture = "Icon-144.png";
    static constexpr const char* kCapturedPicture = "ScreenCapture.png";

    static ShareToThirdManager* getInstance();

    // Rebuilds the texts and the link from the keys (every reward_key_give reply).
    void Init(const std::vector<std::string>& keys);
    // 1: the game icon; 2: the captured screen in the writable folder.
    void SetShreType(int type) { shareType_ = type; }
    int getShareType() const { return shareType_; }

    const std::string& getTitle() const { return title_; }
    const std::string& getText() const { return text_; }
    const std::string& getSecondText() const { return secondText_; }
    const std::string& getLink() const { return link_; }
    std::string getPicture() const;

    // The link for `keys` under `base`.
    static std::string CalcularLink(const std::string& base, const std::vector<std::string>& keys);
    // Upper-case hex MD5 of `text`.
    static std::string md5Hex(const std::string& text);

private:
    std::string title_;
    std::string text_;
    std::string secondText_;
    std::string link_;
    int shareType_ = 1;
};
