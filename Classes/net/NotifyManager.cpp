#include "net/NotifyManager.h"

#include <memory>
#include "engine/core/SingletonScope.h"
#include "net/ReplyDocument.h"
#include "protocol/ServerProtocol.h"

NotifyManager* NotifyManager::getInstance() {
    static engine::ScopedSlot<std::unique_ptr<NotifyManager>> slot;
    return &slot.instance([] { return new NotifyManager(); });
}

void NotifyManager::Register(int type, NotifyFactory* factory) {
    // Registering a type again replaces its factory; null is ignored and leaves the old one.
    if (factory) factories_[type] = factory;
}

void NotifyManager::Unregister(int type) {
    factories_.erase(type);
}

void NotifyManager::OnReply(const tinyxml2::XMLDocument& reply) {
    for (const auto* e = reply.FirstChildElement(protocol::field::kNotify); e;
         e = e->NextSiblingElement(protocol::field::kNotify)) {
        const auto* typeElement = e->FirstChildElement(protocol::field::kNotifyType);
        const char* typeText = typeElement ? typeElement->GetText() : nullptr;
        const auto found = factories_.find(ReplyDocument::toNumber(typeText ? typeText : ""));
        if (found == factories_.end()) continue;
        std::unique_ptr<Notify> notify = found->second->Create();
        if (!notify || !notify->Read(e)) continue;
        if (!notify->OnProcess()) queue_.push_back(std::move(notify));
    }
}

void NotifyManager::Process() {
    // Refused notifications wait in a second queue, which lets the loop end and keeps their order
    // for the next call.
    std::deque<std::unique_ptr<Notify>> kept;
    while (!queue_.empty()) {
        std::unique_ptr<Notify> notify = std::move(queue_.front());
        queue_.pop_front();
        if (listener_ && !listener_(*notify)) kept.push_back(std::move(notify));
    }
    queue_ = std::move(kept);
}

void NotifyManager::clear() {
    // Factories and listener stay registered.
    queue_.clear();
}

void NotifyManager::reset() {
    queue_.clear();
    factories_.clear();
    listener_ = nullptr;
}
