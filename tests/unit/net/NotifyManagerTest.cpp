/*
 * Drives a notification manager with a hand-written reply and a notification type that records
 * what happens to it. The manager asks the factory registered for a type to create the object,
 * lets it read its element and processes it at once. One that is not finished waits in a queue
 * until Process offers it to the listener.
 */
#include "net/NotifyManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A notification that keeps its <text> and is done at once only when asked to be.
struct TextNotify : Notify {
    explicit TextNotify(std::vector<std::string>& seen) : seen(seen) {}
    bool Read(const tinyxml2::XMLElement* element) override {
        // A missing or empty text makes Read fail, and the notification is then neither processed
        // nor queued.
        const auto* t = element->FirstChildElement("text");
        text = t && t->GetText() ? t->GetText() : "";
        return !text.empty();
    }
    bool OnProcess() override {
        // Records the text before deciding, so notifications that go on to the queue are seen here
        // too.
        seen.push_back("now:" + text);
        return text.rfind("now", 0) == 0;
    }
    std::vector<std::string>& seen;
    std::string text;
};

struct TextFactory : NotifyFactory {
    std::vector<std::string> seen;
    std::unique_ptr<Notify> Create() override { return std::make_unique<TextNotify>(seen); }
};

TEST(NotifyManager, ProcessesKnownTypesAtOnceOrQueuesThemForTheListener) {
    NotifyManager manager;
    TextFactory factory;
    manager.Register(3, &factory);
    tinyxml2::XMLDocument reply;
    reply.Parse(
        "<ret>0</ret>"
        "<notify><type>3</type><text>now-1</text></notify>"
        "<notify><type>3</type><text>later-2</text></notify>"
        "<notify><type>9</type><text>unknown</text></notify>"
        "<notify><type>3</type></notify>");
    // Of the four, the first finishes at once and the second is queued. Type 9 has no factory, and
    // the last one has no text to read.
    manager.OnReply(reply);
    EXPECT_EQ(factory.seen, (std::vector<std::string>{"now:now-1", "now:later-2"}));
    ASSERT_EQ(manager.queuedCount(), 1u);

    std::vector<std::string> listened;
    bool keep = true;
    manager.setListener([&](Notify& n) {
        listened.push_back(static_cast<TextNotify&>(n).text);
        // Returning true tells the manager that the notification is done with. False leaves it in
        // the queue for the next Process.
        return !keep;
    });
    manager.Process();
    EXPECT_EQ(manager.queuedCount(), 1u) << "the listener kept it";
    keep = false;
    manager.Process();
    EXPECT_EQ(manager.queuedCount(), 0u);
    EXPECT_EQ(listened, (std::vector<std::string>{"later-2", "later-2"}));

    manager.setListener({});
    // The same reply queues later-2 again, this time with nobody listening.
    manager.OnReply(reply);
    manager.Process();
    EXPECT_EQ(manager.queuedCount(), 0u) << "without a listener queued notifications are dropped";
}

}  // namespace
