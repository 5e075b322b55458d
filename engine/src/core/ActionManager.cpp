/*
 * Runs actions on nodes: a target with actions has one Entry, found through index_ and stored at
 * its slot in entries_, and update steps the actions of entries that are not paused. Removal only
 * nulls an action's place and marks the entry dirty; settle() compacts and deletes once the
 * outermost Depth has closed, so index loops stay valid while callbacks add or remove actions.
 * Pause state is kept in paused_ apart from the entries, so it outlives them until forgetTarget.
 */
#include "engine/core/ActionManager.h"

#include <algorithm>

#include "engine/core/Action.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace engine {

struct ActionManager::Entry {
    Node* target = nullptr;        // retained while the entry exists
    std::vector<Action*> actions;  // retained; null once removed
    // Parallel to actions: the value of pass_ when each was added. Both vectors must grow and
    // shrink together.
    std::vector<std::uint64_t> addedPass;
    std::size_t slot = 0;  // position in entries_
    bool paused = false;
    bool dirty = false;  // listed in dirty_
};

namespace {
// Marks a pass or a removal under way: nested calls (an action's stop() removing more) leave
// the settling to the outermost.
class Depth {
public:
    explicit Depth(int& depth) : depth_(depth) { ++depth_; }
    ~Depth() { --depth_; }
    Depth(const Depth&) = delete;
    Depth& operator=(const Depth&) = delete;

private:
    int& depth_;
};
}  // namespace

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    // Done while the members still exist, because releasing a target may destroy a node that calls
    // back into this manager.
    removeAllActions();
    for (Entry* entry : entries_) delete entry;  // none left after the removal above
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
    // An existing state wins over the argument: a target paused before its first action stays
    // paused even if paused is false here.
    auto pausedState = paused_.try_emplace(target, paused).first;
    Entry* entry = find(target);
    if (entry == nullptr) {
        entry = new Entry();
        entry->target = target;
        entry->slot = entries_.size();
        target->retain();
        entries_.push_back(entry);
        index_[target] = entry;
    }
    entry->paused = pausedState->second;
    action->retain();
    entry->actions.push_back(action);
    entry->addedPass.push_back(pass_);
    // Started only once it is listed and retained, so a start that calls back into the manager
    // finds it in place.
    action->startWithTarget(target);
}

// Callers hold a Depth, which keeps settle() from deleting the entry while stop() or release()
// runs other code.
void ActionManager::dropAction(Entry& entry, std::size_t index) {
    Action* action = entry.actions[index];
    if (action == nullptr) return;
    // Cleared before stop(), so a nested removal of the same action finds nothing and cannot
    // release it twice.
    entry.actions[index] = nullptr;
    if (!entry.dirty) {
        entry.dirty = true;
        dirty_.push_back(&entry);
    }
    if (action->getTarget() != nullptr) action->stop();
    action->release();
}

void ActionManager::removeAction(Action* action) {
    if (action == nullptr) return;
    {
        Depth depth(depth_);
        auto dropFrom = [&](Entry* entry) {
            if (entry == nullptr) return false;
            for (std::size_t i = 0; i < entry->actions.size(); ++i) {
                if (entry->actions[i] == action) {
                    dropAction(*entry, i);
                    return true;
                }
            }
            return false;
        };
        // A running action knows its target; one stopped by hand is searched for.
        if (!dropFrom(find(action->getOriginalTarget()))) {
            for (std::size_t e = 0; e < entries_.size(); ++e)
                if (dropFrom(entries_[e])) break;
        }
    }
    // Tested outside the block, where this call's own Depth is gone. A value above zero means an
    // outer pass or removal is still looping and will settle later.
    if (depth_ == 0) settle();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Entry* entry = find(target);
    if (entry == nullptr) return;
    {
        Depth depth(depth_);
        for (std::size_t i = 0; i < entry->actions.size(); ++i) {
            if (entry->actions[i] != nullptr && entry->actions[i]->getTag() == tag) {
                dropAction(*entry, i);
                // One call removes just the first action with this tag; others with the same tag
                // keep running.
                break;
            }
        }
    }
    if (depth_ == 0) settle();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* entry = find(target);
    if (entry == nullptr) return;
    {
        Depth depth(depth_);
        // The size is read again each round, so an action that a stop() adds to this target is
        // dropped too.
        for (std::size_t i = 0; i < entry->actions.size(); ++i) dropAction(*entry, i);
    }
    if (depth_ == 0) settle();
}

void ActionManager::removeAllActions() {
    {
        Depth depth(depth_);
        for (std::size_t e = 0; e < entries_.size(); ++e) {
            Entry* entry = entries_[e];
            if (entry == nullptr) continue;
            for (std::size_t i = 0; i < entry->actions.size(); ++i) dropAction(*entry, i);
        }
    }
    if (depth_ == 0) settle();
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
    if (target == nullptr) return;
    // Recorded even when the target has no actions yet; addAction applies it later.
    paused_[target] = true;
    if (Entry* entry = find(target)) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (target == nullptr) return;
    paused_[target] = false;
    if (Entry* entry = find(target)) entry->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    auto found = paused_.find(target);
    return found != paused_.end() && found->second;
}

void ActionManager::forgetTarget(const Node* target) {
    // Keys are plain addresses, so a stale one would pass its pause state to a new node created at
    // the same address.
    paused_.erase(target);
}

void ActionManager::update(float dt) {
    ++pass_;
    {
        Depth depth(depth_);
        // Fixed up front: targets that get their first action during this pass wait for the next
        // one. Positions hold still because settle() cannot run until the pass ends.
        const std::size_t entryCount = entries_.size();
        for (std::size_t e = 0; e < entryCount; ++e) {
            Entry* entry = entries_[e];
            if (entry == nullptr || entry->paused) continue;
            // Actions run by actions of this pass are appended and skipped by their pass number.
            for (std::size_t i = 0; i < entry->actions.size(); ++i) {
                Action* action = entry->actions[i];
                if (action == nullptr || entry->addedPass[i] == pass_) continue;
                action->retain();  // the step may remove it (a sequence that removes its node)
                action->step(dt);
                // If the step removed the action, its place is already null and must not be
                // dropped again.
                if (entry->actions[i] == action && action->isDone()) dropAction(*entry, i);
                action->release();
            }
        }
    }
    if (depth_ == 0) settle();
}

void ActionManager::settle() {
    std::vector<Node*> released;
    // Releases run last and may remove more (settled by their own calls).
    const std::vector<Entry*> dirty = std::move(dirty_);
    dirty_.clear();
    for (Entry* entry : dirty) {
        entry->dirty = false;
        std::size_t keep = 0;
        for (std::size_t i = 0; i < entry->actions.size(); ++i) {
            if (entry->actions[i] == nullptr) continue;
            // Shifts survivors down in order, so {A, null, B} becomes {A, B} with the pass numbers
            // moved alongside.
            entry->actions[keep] = entry->actions[i];
            entry->addedPass[keep] = entry->addedPass[i];
            ++keep;
        }
        entry->actions.resize(keep);
        entry->addedPass.resize(keep);
        if (keep > 0) continue;
        index_.erase(entry->target);
        // Nulled and not erased, because erasing would shift later entries away from their stored
        // slot.
        entries_[entry->slot] = nullptr;
        ++retired_;
        released.push_back(entry->target);
        delete entry;
    }
    // Sweeps only when more than 16 slots and over half of them are empty: 17 of 33 sweeps, 17 of
    // 34 does not. This spares a full walk on each removal.
    if (retired_ > 16 && retired_ * 2 > entries_.size()) sweepRetired();
    // Last: releasing may destroy a node, whose destructor calls back into this manager.
    for (Node* target : released) target->release();
}

void ActionManager::sweepRetired() {
    std::size_t keep = 0;
    for (Entry* entry : entries_) {
        if (entry == nullptr) continue;
        // The slot follows the entry to its new position; settle() relies on it to clear the right
        // place.
        entry->slot = keep;
        entries_[keep++] = entry;
    }
    entries_.resize(keep);
    retired_ = 0;
}

}  // namespace engine
