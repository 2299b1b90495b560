#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace grovanta::platform {

struct HttpAnswer;

// Where the answers the game does not make itself enter it: a web request's
// answer, a video's reward and result, the game services' answers. A
// recording writes down each as it arrives; a replay gives the game the
// recorded ones instead, and no request leaves the machine.
class AnswerTap {
  public:
    virtual ~AnswerTap() = default;

    // The game took the answer of web request `serial` (from 1, in the order
    // the requests were made) at its `poll`-th look (from 1).
    virtual void HttpTaken(uint64_t serial, uint64_t poll, const HttpAnswer& answer) {
        (void)serial, (void)poll, (void)answer;
    }
    // True when this tap answers the web requests itself: none is sent.
    virtual bool AnswersHttp() const { return false; }
    // The answer of request `serial` at its `poll`-th look, if it has one by then.
    virtual std::optional<HttpAnswer> HttpAnswerAt(uint64_t serial, uint64_t poll);

    // A video's or the game services' answer of `kind` ("video-reward",
    // "sign-in", …) reaches the game with `value`; the value it is given.
    virtual std::string Result(const std::string& kind, std::string value) {
        (void)kind;
        return value;
    }
};

}  // namespace grovanta::platform
