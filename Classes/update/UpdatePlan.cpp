#include "update/UpdatePlan.h"

#include "net/SafeRelativePath.h"

std::vector<std::string> UpdatePlan::make(const Newfiler& server, const Newfiler& local, Newfiler& updateList,
                                          Newfiler& deleted) {
    updateList = server.DifferentFrom(local, deleted);
    updateList.Remove(kVersionFile);
    std::vector<std::string> order;
    std::vector<std::string> refused;
    for (const auto& [name, info] : updateList.GetFileInfos()) {
        if (SafeRelativePath::check(name, "DownloadLayer", "update file")) {
            order.push_back(name);
        } else {
            refused.push_back(name);
        }
    }
    for (const std::string& name : refused) updateList.Remove(name);
    return order;
}
