#include "engine/services/HttpRequest.h"

#include "engine/core/CreateHelper.h"

namespace engine {

HttpRequest* HttpRequest::create() {
    // Nothing to check: the object is whole once constructed.
    return createWith<HttpRequest>([](HttpRequest&) { return true; });
}

}  // namespace engine
