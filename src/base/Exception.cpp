/*
 * Keeps the text twice, as QString and as UTF-8 bytes, so the pointer from what() stays valid
 * while the exception lives.
 */
#include "base/Exception.h"

#include <utility>

namespace tarvio::base {

Exception::Exception(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}

} // namespace tarvio::base
