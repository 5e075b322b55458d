#include "net/ShareToThirdManager.h"

#include <openssl/evp.h>

#include <memory>
#include "app/TextCoding.h"
#include "data/GameStringManager.h"
#include "engine/core/FileUtils.h"
#include "engine/core/SingletonScope.h"
#include "net/ServerText.h"

ShareToThirdManager* ShareToThirdManager::getInstance() {
    static engine::ScopedSlot<std::unique_ptr<ShareToThirdManager>> slot;
    return &slot.instance([] { return new ShareToThirdManager(); });
}

std::string ShareToThirdManager::md5Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // On a digest failure the result is empty, and CalcularLink then ends in "key=".
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr) != 1) return {};
    return hexEncodeByteArray(digest, length);
}

std::string ShareToThirdManager::CalcularLink(const std::string& base, const std::vector<std::string>& keys) {
    if (keys.size() < 3) return base;
    for (int k = 0; k < 3; ++k) {
        if (keys[k].size() < static_cast<std::size_t>(kKeyLength)) return base;
    }
    std::string udid;
    for (int i = 0; i < kKeyLength; ++i) {
        // Character p of udid is character p / 3 of key p % 3. Positions 0, 9, 18 and 27 are
        // therefore characters 0, 3, 6 and 9 of the first key.
        for (int k = 0; k < 3; ++k) udid += keys[k][i];
    }
    std::string picked;
    for (int position : kKeyPositions) picked += udid[position];
    return base + "?udid=" + udid + "&key=" + md5Hex(picked);
}

void ShareToThirdManager::Init(const std::vector<std::string>& keys) {
    auto* strings = GameStringManager::getInstance();
    title_ = strings->getStringByID(134);
    // One to three keys fill the texts; with none or more than three the table strings are used
    // unfilled. The link has its own rule and uses the first three keys of a longer list.
    const bool withKeys = !keys.empty() && keys.size() <= 3;
    const std::vector<std::string> values = withKeys ? keys : std::vector<std::string>{};
    text_ = withKeys ? ServerText::format(strings->getStringByID(135), values) : strings->getStringByID(135);
    secondText_ =
        withKeys ? ServerText::format(strings->getStringByID(157), values) : strings->getStringByID(157);
    link_ = CalcularLink(strings->getStringByID(140), keys);
}

std::string ShareToThirdManager::getPicture() const {
    if (shareType_ == 2) return engine::FileUtils::getInstance()->getWritablePath() + kCapturedPicture;
    return kSharePicture;
}
