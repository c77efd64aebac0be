#pragma once

#include "nfe_engine/ws/TransportErrorText.h"

#include <curl/curl.h>

namespace tarvio::nfe_engine {

// What a libcurl failure means, told in the classes of the system HTTP client. verifyResult is
// the server certificate check's result (CURLINFO_SSL_VERIFYRESULT); detail is curl's own error
// buffer, used for failures outside those classes.
HttpTransportFailure curlFailure(CURLcode code, long verifyResult, const char *detail);

} // namespace tarvio::nfe_engine
