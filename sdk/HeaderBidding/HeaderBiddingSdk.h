#pragma once
#include <functional>
#include <string>
#include <vector>

namespace sdk {

// Stand-in of a second ad network's header-bidding SDK, as a game sees it on
// a phone with a working network: once started with its application id, a
// bid request for an ad slot answers a little later, on the main thread,
// with a bid (an opaque response the mediation SDK reads as a local extra
// parameter of its ad unit) or with an error. A request made before the SDK
// started, or with an empty slot id, answers with an error.
//
// Tests and the host steer it: the next answers (bid, error, or none at all,
// as a request lost on the network), the answer delay, and the requests made.
class HeaderBiddingSdk {
public:
    enum class AdKind { Video, Banner };
    struct BidResponse {
        std::string slotId;
        std::string response;  // what the mediation SDK is handed
    };
    struct BidError {
        int code = 0;
        std::string message;
        // The text handed to the mediation SDK.
        std::string Describe() const { return std::to_string(code) + ": " + message; }
    };
    static constexpr int kNoFill = 204;
    static constexpr int kNotStarted = -1;
    static constexpr int kBadRequest = 400;

    using OnBid = std::function<void(const BidResponse&)>;
    using OnError = std::function<void(const BidError&)>;

    // An empty application id is refused (logged): the SDK stays unstarted.
    static void Initialize(const std::string& appId);
    static bool IsInitialized();
    // The bids are served through the mediation SDK (as local extras of its units).
    static void SetServedByMediation(bool served);
    static bool IsServedByMediation();
    // Exactly one of the two answers runs, once, unless the request is lost.
    static void RequestBid(AdKind kind, int width, int height, const std::string& slotId, OnBid onBid, OnError onError);

    // Steering.
    enum class Answer { Bid, Error, None };
    // How the coming requests are answered (Bid at first).
    static void SetAnswer(Answer answer);
    static void SetAnswerDelay(double seconds);
    struct Request {
        AdKind kind = AdKind::Video;
        int width = 0;
        int height = 0;
        std::string slotId;
    };
    static const std::vector<Request>& Requests();
    static std::string AppId();
};

}  // namespace sdk
