#pragma once
// Runs actions on their targets. One update(dt) steps every running action of every unpaused
// target once, targets in the order they got their first action, actions in the order they were
// run. An action run during an update pass is first stepped in the next pass. Finished actions
// are stopped and dropped; so are removed actions. Targets are retained while they have actions;
// actions are retained while they run. Pausing is per target and holds for actions run later too.
//
// Costs: removing actions costs in proportion to the actions removed (a scene of thousands of
// nodes tears down in linear time), and an update reads each target's paused state from its
// entry, without a lookup.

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
    /// Compacts the entries that lost actions and retires the empty ones (outside any pass).
    void settle();
    void sweepRetired();

    // In the order targets got their first action; null where an entry was retired (swept out
    // once they are half of the list).
    std::vector<Entry*> entries_;
    std::size_t retired_ = 0;
    std::vector<Entry*> dirty_;  // entries holding removed (null) actions
    std::unordered_map<const Node*, Entry*> index_;
    // Paused state of every target told about, with or without actions; entries carry a copy.
    std::unordered_map<const Node*, bool> paused_;
    std::uint64_t pass_ = 0;
    int depth_ = 0;  // > 0 inside an update or a removal: entries stay until the outermost ends
};

}  // namespace engine
