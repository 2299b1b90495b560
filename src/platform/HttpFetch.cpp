// grovanta-http.so: the one GET of the web client (platform/HttpFetch.h).
#include "platform/HttpFetch.h"

#include <httplib.h>

#include <algorithm>
#include <cstdio>

namespace grovanta::platform {

namespace {

std::string TimeoutText(double seconds) {
    char text[64];
    std::snprintf(text, sizeof text, "no answer within %g s", seconds);
    return text;
}

// Runs the whole GET on the calling worker thread and blocks it until the answer or a failure is
// in. Apart from a request given up early, a failure comes back with ok false, an empty body and a
// reason in error.
HttpAnswer Fetch(const std::string& origin, const std::string& path, double timeoutSeconds,
                 size_t maxBodyBytes, void (*opened)(void* context, int socket),
                 bool (*abandoned)(void* context), void* context) {
    httplib::Client client(origin);
    // The floor of 1 ms keeps a zero or negative timeout from reaching the library. It takes whole
    // seconds and microseconds apart: 2.5 becomes 2 and 500000.
    const double timeout = std::max(timeoutSeconds, 0.001);
    const auto sec = static_cast<time_t>(timeout);
    const auto usec = static_cast<time_t>((timeout - static_cast<double>(sec)) * 1e6);
    client.set_connection_timeout(sec, usec);
    client.set_read_timeout(sec, usec);
    client.set_write_timeout(sec, usec);
    // A redirect therefore arrives as its own 3xx status and fails the check for 200 below.
    client.set_follow_location(false);
    client.set_keep_alive(false);
    // Runs before the connect, so HttpRequest::Shared can already break off a connection that is
    // still being made.
    client.set_socket_options([opened, context](socket_t sock) { opened(context, sock); });
    // The blank answer needs no reason, as the worker drops it once the request is abandoned.
    // Giving up after this check is caught when the socket is reported.
    if (abandoned(context)) return {};
    HttpAnswer answer;
    bool tooLarge = false;
    auto result = client.Get(
        path, [](const httplib::Response&) { return true; },
        [&](const char* data, size_t length) {
            // Returning false cancels the Get, which then counts as failed too, so tooLarge has to
            // be tested before result. With a limit of 65536 and 65000 bytes held, a chunk of 600
            // is refused whole.
            if (answer.body.size() + length > maxBodyBytes) return tooLarge = true, false;
            answer.body.append(data, length);
            return true;
        });
    if (tooLarge) {
        answer.body.clear();
        answer.error = "the answer is larger than " + std::to_string(maxBodyBytes) + " bytes";
    } else if (!result) {
        answer.body.clear();
        switch (result.error()) {
            case httplib::Error::Connection:
                // Said at once, long before any timeout: nothing takes connections there.
                answer.error = "the connection was refused (nothing listens there, or no such host)";
                break;
            case httplib::Error::ConnectionTimeout:
                answer.error = TimeoutText(timeout) + " (the connection timed out)";
                break;
            case httplib::Error::Read:
                answer.error = httplib::to_string(result.error()) + " (" + TimeoutText(timeout) + "?)";
                break;
            default:
                answer.error = httplib::to_string(result.error());
                break;
        }
    } else {
        answer.status = result->status;
        if (result->status == 200) {
            answer.ok = true;
        } else {
            answer.error = "status " + std::to_string(result->status);
            answer.body.clear();
        }
    }
    return answer;
}

}  // namespace

}  // namespace grovanta::platform

// What the client finds in the module.
extern "C" __attribute__((visibility("default"))) const grovanta::platform::HttpFetchCalls*
GrovantaHttpFetch() {
    // Built once, on the first call; version and size come from the defaults in HttpFetchCalls,
    // and FetchCalls compares them before it uses fetch.
    static const grovanta::platform::HttpFetchCalls calls = [] {
        grovanta::platform::HttpFetchCalls c;
        c.fetch = grovanta::platform::Fetch;
        return c;
    }();
    return &calls;
}
