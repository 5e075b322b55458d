#include "net/DataFromServerManager.h"
#include <memory>
#include "engine/core/SingletonScope.h"

DataFromServerManager* DataFromServerManager::getInstance() {
    static engine::ScopedSlot<std::unique_ptr<DataFromServerManager>> slot;
    return &slot.instance([] { return new DataFromServerManager(); });
}

DataFromServerManager::DataFromServerManager() {
    reset();
}

bool DataFromServerManager::GetSwitch(unsigned n) const {
    const auto found = switches_.find(n);
    return found != switches_.end() && found->second != 0;
}

std::pair<uint32_t, uint32_t> DataFromServerManager::GetRewardKeyEntry(unsigned entry) const {
    const auto found = rewardKeys_.find(entry);
    return found == rewardKeys_.end() ? std::pair<uint32_t, uint32_t>{0, 0} : found->second;
}

void DataFromServerManager::reset() {
    switches_.clear();
    // Switches 0 to 3 exist from the start as off, while the reward table stays empty until
    // entries are set.
    for (unsigned n = 0; n < 4; ++n) switches_[n] = 0;
    rewardKeys_.clear();
    newDay_ = false;
    wechatReward_ = 0;
    weiboReward_ = 0;
}
