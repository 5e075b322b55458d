/*
 * Shared bookkeeping for an action made of child actions: it holds the children with a started and
 * a finished flag for each, ends or stops them, and clones or reverses the whole list. setActions
 * fills the list first and then sizes both flag vectors to match.
 */
#include "engine/core/ActionGroup.h"

#include "engine/core/Log.h"
#include "engine/core/RepeatForever.h"

namespace engine {

void ActionGroup::setActions(const std::vector<FiniteTimeAction*>& actions, const char* module) {
    actions_.clear();
    for (FiniteTimeAction* action : actions) {
        if (action == nullptr) continue;
        if (dynamic_cast<RepeatForever*>(action) != nullptr) {
            log(LogLevel::Error, module,
                "a RepeatForever never ends and cannot be part of it: run it on its own or use Repeat");
            continue;
        }
        actions_.emplace_back(action);
    }
    // Runs after the filtering, so the flags match the accepted children: three inputs with one
    // null give two flags.
    resetProgress();
}

void ActionGroup::resetProgress() {
    started_.assign(actions_.size(), false);
    finished_.assign(actions_.size(), false);
}

void ActionGroup::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        // Finished children were already stopped by finish(), and unstarted ones have nothing to
        // undo.
        if (started_[i] && !finished_[i] && actions_[i]->getTarget() != nullptr) actions_[i]->stop();
    }
    ActionInterval::stop();
}

void ActionGroup::finish(std::size_t i) {
    // Set before the update, so if that leads back into stop(), this child is skipped there.
    finished_[i] = true;
    actions_[i]->update(1.0f);
    if (actions_[i]->getTarget() != nullptr) actions_[i]->stop();
}

bool ActionGroup::clonedActions(std::vector<FiniteTimeAction*>& copies) const {
    for (const auto& action : actions_) {
        FiniteTimeAction* copy = action->clone();
        // On failure the list keeps the copies made so far, so callers must check the result
        // before using it.
        if (copy == nullptr) return false;
        copies.push_back(copy);
    }
    return true;
}

bool ActionGroup::reversedActions(bool backwards, std::vector<FiniteTimeAction*>& reversed) const {
    for (std::size_t n = 0; n < actions_.size(); ++n) {
        FiniteTimeAction* r = actions_[backwards ? actions_.size() - 1 - n : n]->reverse();
        if (r == nullptr) return false;
        reversed.push_back(r);
    }
    return true;
}

}  // namespace engine
