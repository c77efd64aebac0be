#pragma once

#include <memory>

namespace tarvio::base {

// Deleter for a handle of a C library that is released by one free function, such as
// `curl_easy_cleanup` or `xmlFreeDoc`; a null handle is never passed on.
template <auto Free> struct CFree {
  template <typename T> void operator()(T *handle) const noexcept {
    if (handle != nullptr)
      Free(handle);
  }
};

// A C handle owned from the moment it is obtained: `CPtr<xmlDoc, xmlFreeDoc> doc(xmlParse…)`.
template <typename T, auto Free> using CPtr = std::unique_ptr<T, CFree<Free>>;

} // namespace tarvio::base
