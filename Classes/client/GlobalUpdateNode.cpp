#include "client/GlobalUpdateNode.h"

#include "net/ClientNet.h"
#include "platform/common/TalkingDataThread.h"

GlobalUpdateNode::GlobalUpdateNode() {
    setRunning(true);
}

void GlobalUpdateNode::beginUpdate() {
    scheduleUpdate();
}

void GlobalUpdateNode::update(float dt) {
    ClientNet::getInstance()->updateOnlineTime(dt);
    TalkingDataThread::getInstance()->Update(dt);
}
