#include "net/InnerAdInfo.h"

#include "engine/core/CreateHelper.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/services/HttpClient.h"
#include "engine/services/HttpRequest.h"
#include "engine/services/HttpResponse.h"
#include "net/NetSettings.h"
#include "net/SafeRelativePath.h"

namespace {
constexpr const char* kModule = "InnerAdInfo";
}

InnerAdInfo* InnerAdInfo::create() {
    // Nothing to check: the object is whole once constructed.
    return engine::createWith<InnerAdInfo>([](InnerAdInfo&) { return true; });
}

std::string InnerAdInfo::iconPath() const {
    return engine::FileUtils::getInstance()->getWritablePath() + iconName;
}

bool InnerAdInfo::Request() {
    if (!SafeRelativePath::check(iconName, kModule, "icon name")) return false;
    auto* files = engine::FileUtils::getInstance();
    if (files->getFileSize(iconPath()) > 0) return false;
    auto* client = engine::HttpClient::getInstance();
    // Icons are larger than replies; the longer connect time-out then stays for every request.
    client->setTimeoutForConnect(kIconConnectTimeout);
    auto* request = engine::HttpRequest::create();
    request->setUrl(NetSettings::getServerAddress() + kIconPath + iconName);
    request->setRequestType(engine::HttpRequest::Type::Get);
    request->setTag("PicGet");
    // Streamed into the writable folder: an icon never sits whole in memory.
    request->setResponseFile(iconPath());
    request->setMaxResponseBytes(kMaxIconBytes);
    request->setTarget(this);
    request->setResponseCallback(
        [this](engine::HttpClient* c, engine::HttpResponse* response) { onIconReply(c, response); });
    client->send(request);
    return true;
}

void InnerAdInfo::onIconReply(engine::HttpClient*, engine::HttpResponse* response) {
    if (!response || !response->isSucceed()) {
        engine::log(engine::LogLevel::Warn, kModule, "Receive Error %s\n",
                    response ? response->getErrorBuffer() : "");
        return;
    }
    engine::log(engine::LogLevel::Info, kModule, "path:%s", iconPath().c_str());
}
