/*
 * Moves whole blobs between memory and the database in segments, inside the caller's transaction.
 * Both directions open a handle, loop over segments and close it explicitly; the handle's
 * destructor covers the paths where a check throws.
 */
#include "data/FirebirdBlob.h"

#include "data/FirebirdStatus.h"

#include <algorithm>

namespace tarvio::data::firebird {

namespace {

// Closes the blob when the read or write ends, also on an error.
class BlobHandle {
public:
  ~BlobHandle() {
    if (handle == 0)
      return;
    StatusVector status{};
    isc_close_blob(status.data(), &handle);
  }
  // The regular way out, where a failed close is reported. The destructor drops that status, as it
  // may run while another exception is in flight; clearing the handle keeps it from closing twice.
  void close() {
    StatusVector status{};
    isc_close_blob(status.data(), &handle);
    check(status);
    handle = 0;
  }
  isc_blob_handle handle = 0;
};

constexpr unsigned short kSegment = 32768;

} // namespace

QByteArray readBlob(Transaction &transaction, ISC_QUAD id) {
  BlobHandle blob;
  StatusVector status{};
  isc_open_blob2(status.data(), transaction.attachment().handle(), transaction.handle(),
                 &blob.handle, &id, 0, nullptr);
  check(status);
  QByteArray bytes;
  char buffer[kSegment];
  for (;;) {
    unsigned short length = 0;
    const ISC_STATUS result =
        isc_get_segment(status.data(), &blob.handle, &length, kSegment, buffer);
    if (result == isc_segstr_eof)
      break;
    // isc_segment means the segment was longer than the buffer: the part received is appended and
    // the next call continues it.
    if (result != 0 && result != isc_segment)
      check(status);
    bytes.append(buffer, length);
  }
  blob.close();
  return bytes;
}

ISC_QUAD writeBlob(Transaction &transaction, const QByteArray &bytes) {
  BlobHandle blob;
  ISC_QUAD id{};
  StatusVector status{};
  isc_create_blob2(status.data(), transaction.attachment().handle(), transaction.handle(),
                   &blob.handle, &id, 0, nullptr);
  check(status);
  // 70000 bytes go out as 32768, 32768 and 4464; empty input writes no segment and yields an empty
  // blob.
  for (qsizetype at = 0; at < bytes.size(); at += kSegment) {
    const auto length =
        static_cast<unsigned short>(std::min<qsizetype>(kSegment, bytes.size() - at));
    isc_put_segment(status.data(), &blob.handle, length, bytes.constData() + at);
    check(status);
  }
  blob.close();
  return id;
}

} // namespace tarvio::data::firebird
