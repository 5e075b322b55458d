#pragma once
// Runs actions on their targets. One update(dt) steps every running action of every unpaused
// target once, targets in the order they got their first action, actions in the order they were
// run. An action run during an update pass is first stepped in the next pass. Finished actions
// are stopped and dropped; so are removed actions. Targets are retained while they have actions;
// actions are retained while they run. Pausing is per target and holds for actions run later too.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    /// Starts `action` on `target` (calls startWithTarget at once).
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    /// First running action of `target` with `tag`, or null.
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;
    /// Drops the paused state kept for `target` (a node calls it when destroyed).
    void forgetTarget(const Node* target);

    void update(float dt);

private:
    struct Entry;
    Entry* find(const Node* target) const;
    void dropAction(Entry& entry, std::size_t index);
    void compact();

    std::vector<Entry*> entries_;
    std::unordered_map<const Node*, Entry*> index_;
    std::unordered_map<const Node*, bool> paused_;
    std::uint64_t pass_ = 0;
    bool updating_ = false;
    bool needsCompact_ = false;
};

}  // namespace engine
