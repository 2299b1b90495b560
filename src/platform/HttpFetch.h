#pragma once

#include <cstddef>
#include <string>

#include "platform/HttpClient.h"

namespace grovanta::platform {

// The GET itself, with cpp-httplib and OpenSSL, which set themselves up at
// every start of a program that links them (the TLS library reads its
// configuration and tables): they live in a module of their own,
// grovanta-http.so next to the game, opened by the first request's worker
// thread, so a run that asks no server loads neither and a run that asks one
// does not wait for them on its main thread.
struct HttpFetchCalls {
    // Changes with this table or what its entries expect, so a module of
    // another build is refused instead of called wrongly.
    static constexpr unsigned kVersion = 1;
    unsigned version = kVersion;
    unsigned size = sizeof(HttpFetchCalls);
    // One GET of origin + path within the timeout and the body's size limit.
    // `opened` is told every socket made, so the caller can break it off;
    // `abandoned` is asked once before the connection is made.
    HttpAnswer (*fetch)(const std::string& origin, const std::string& path, double timeoutSeconds,
                        size_t maxBodyBytes, void (*opened)(void* context, int socket),
                        bool (*abandoned)(void* context), void* context) = nullptr;
};

}  // namespace grovanta::platform

// The one symbol the module exports; the client looks it up by this name.
#define GROVANTA_HTTP_FETCH_ENTRY "GrovantaHttpFetch"
