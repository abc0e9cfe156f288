#pragma once

// HTTP through Qt Network, behind HttpService.

#include "platform/core/services.h"

namespace platform {

// A GET (body null) or a POST of `body`, as HttpService::get and post.
HttpResponse qtHttpSend(const QString &url, const QByteArray *body, const QString &contentType, int timeoutMs);
HttpStreamResult qtHttpGetStream(const HttpStreamRequest &request);

} // namespace platform
