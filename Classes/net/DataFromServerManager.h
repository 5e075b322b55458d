#pragma once

#include <cstdint>
#include <map>
#include <utility>

// What the server sends at start: four feature switches and the reward table, plus the flags of
// the daily reward reply.
//   switch 0 app_store_review_ad, 1 inner_ad (battle shows the inner-ad panel), 2 bouns, 3 newuser_gift.
// Reward-key entry 5 is the reward of one successful share or invitation.
class DataFromServerManager {
public:
    static DataFromServerManager* getInstance();

    DataFromServerManager();
    bool GetSwitch(unsigned n) const;
    void SetSwitch(unsigned n, uint8_t value) { switches_[n] = value; }
    // (money, diamonds); (0, 0) for an entry the server did not send.
    std::pair<uint32_t, uint32_t> GetRewardKeyEntry(unsigned entry) const;
    void SetRewardKeyEntry(unsigned entry, uint32_t money, uint32_t diamonds) {
        rewardKeys_[entry] = {money, diamonds};
    }
    const std::map<unsigned, std::pair<uint32_t, uint32_t>>& rewardKeyEntries() const { return rewardKeys_; }

    // Today's reward is open (the daily reward reply said so); the mission manager's new-day test.
    bool isNewDay() const { return newDay_; }
    void setNewDay(bool value) { newDay_ = value; }
    // Shared today on WeChat / Weibo.
    int getWechatReward() const { return wechatReward_; }
    int getWeiboReward() const { return weiboReward_; }
    void setSharedToday(int wechat, int weibo) {
        wechatReward_ = wechat;
        weiboReward_ = weibo;
    }

    void reset();

private:
    std::map<unsigned, uint8_t> switches_;
    std::map<unsigned, std::pair<uint32_t, uint32_t>> rewardKeys_;
    bool newDay_ = false;
    int wechatReward_ = 0;
    int weiboReward_ = 0;
};
