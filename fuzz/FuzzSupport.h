#pragma once

// What the fuzz targets share: the input as text, and a check that stops the
// run (libFuzzer keeps the input as build-fuzz/crash-*) when a reader breaks
// a promise of its own.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace grovanta::fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
}

}  // namespace grovanta::fuzz
