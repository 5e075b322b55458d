#include "engine/core/ActionManager.h"

#include <algorithm>

#include "engine/core/Action.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace engine {

struct ActionManager::Entry {
    Node* target = nullptr;        // retained while the entry exists
    std::vector<Action*> actions;  // retained; null once removed
    std::vector<std::uint64_t> addedPass;
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    removeAllActions();
    compact();
}

ActionManager::Entry* ActionManager::find(const Node* target) const {
    auto found = index_.find(target);
    return found == index_.end() ? nullptr : found->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (action == nullptr || target == nullptr) return;
    if (action->getTarget() != nullptr) {
        log(LogLevel::Error, "ActionManager",
            "action (tag %d) is already running on a node: run a clone() of it instead", action->getTag());
        return;
    }
    Entry* entry = find(target);
    if (entry == nullptr) {
        entry = new Entry();
        entry->target = target;
        target->retain();
        entries_.push_back(entry);
        index_[target] = entry;
    }
    if (paused_.find(target) == paused_.end()) paused_[target] = paused;
    action->retain();
    entry->actions.push_back(action);
    entry->addedPass.push_back(pass_);
    action->startWithTarget(target);
}

void ActionManager::dropAction(Entry& entry, std::size_t index) {
    Action* action = entry.actions[index];
    if (action == nullptr) return;
    entry.actions[index] = nullptr;
    if (action->getTarget() != nullptr) action->stop();
    action->release();
    needsCompact_ = true;
}

void ActionManager::removeAction(Action* action) {
    if (action == nullptr) return;
    for (Entry* entry : entries_) {
        for (std::size_t i = 0; i < entry->actions.size(); ++i) {
            if (entry->actions[i] == action) {
                dropAction(*entry, i);
                if (!updating_) compact();
                return;
            }
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Entry* entry = find(target);
    if (entry == nullptr) return;
    for (std::size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i] != nullptr && entry->actions[i]->getTag() == tag) {
            dropAction(*entry, i);
            break;
        }
    }
    if (!updating_) compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* entry = find(target);
    if (entry == nullptr) return;
    for (std::size_t i = 0; i < entry->actions.size(); ++i) dropAction(*entry, i);
    if (!updating_) compact();
}

void ActionManager::removeAllActions() {
    const std::vector<Entry*> entries = entries_;
    for (Entry* entry : entries) {
        for (std::size_t i = 0; i < entry->actions.size(); ++i) dropAction(*entry, i);
    }
    if (!updating_) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Entry* entry = find(target);
    if (entry == nullptr) return nullptr;
    for (Action* action : entry->actions) {
        if (action != nullptr && action->getTag() == tag) return action;
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Entry* entry = find(target);
    if (entry == nullptr) return 0;
    return static_cast<std::size_t>(
        std::count_if(entry->actions.begin(), entry->actions.end(), [](Action* a) { return a != nullptr; }));
}

void ActionManager::pauseTarget(Node* target) {
    if (target != nullptr) paused_[target] = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (target != nullptr) paused_[target] = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    auto found = paused_.find(target);
    return found != paused_.end() && found->second;
}

void ActionManager::forgetTarget(const Node* target) {
    paused_.erase(target);
}

void ActionManager::update(float dt) {
    ++pass_;
    updating_ = true;
    const std::size_t entryCount = entries_.size();
    for (std::size_t e = 0; e < entryCount; ++e) {
        Entry* entry = entries_[e];
        if (isTargetPaused(entry->target)) continue;
        // Actions run by actions of this pass are appended and skipped by their pass number.
        for (std::size_t i = 0; i < entry->actions.size(); ++i) {
            Action* action = entry->actions[i];
            if (action == nullptr || entry->addedPass[i] == pass_) continue;
            action->retain();  // the step may remove it (a sequence that removes its node)
            action->step(dt);
            if (entry->actions[i] == action && action->isDone()) dropAction(*entry, i);
            action->release();
        }
    }
    updating_ = false;
    compact();
}

void ActionManager::compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    std::vector<Node*> released;
    for (Entry* entry : entries_) {
        std::size_t keep = 0;
        for (std::size_t i = 0; i < entry->actions.size(); ++i) {
            if (entry->actions[i] == nullptr) continue;
            entry->actions[keep] = entry->actions[i];
            entry->addedPass[keep] = entry->addedPass[i];
            ++keep;
        }
        entry->actions.resize(keep);
        entry->addedPass.resize(keep);
    }
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry* entry = *it;
        if (entry->actions.empty()) {
            index_.erase(entry->target);
            released.push_back(entry->target);
            delete entry;
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    // Last: releasing may destroy a node, whose destructor calls back into this manager.
    for (Node* target : released) target->release();
}

}  // namespace engine
