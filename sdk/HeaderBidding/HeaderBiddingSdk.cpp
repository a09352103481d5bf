/*
 * Answers bid requests from steered settings instead of a network. One shared state, reached
 * through S(), holds the start flag, the steering and the log of requests. RequestBid reads it at
 * the call, settles the outcome there, and leaves Scheduler::After to run one callback later, so
 * new steering affects coming requests and leaves pending ones as they were.
 */
#include "sdk/HeaderBidding/HeaderBiddingSdk.h"

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/Statics.h"
#include "sdk/Common/Scheduler.h"

namespace sdk {
namespace {
// Bids come back within a few hundred milliseconds on a good network.
constexpr double kDefaultAnswerDelay = 0.4;

struct State {
    std::string appId;
    bool initialized = false;
    bool servedByMediation = false;
    HeaderBiddingSdk::Answer answer = HeaderBiddingSdk::Answer::Bid;
    double answerDelay = kDefaultAnswerDelay;
    std::vector<HeaderBiddingSdk::Request> requests;
    int nextBid = 1;
};
State& S() { return engine::StaticState<State>::Get(); }
}  // namespace

// A refused empty id leaves an earlier start and its id in place; a further valid id replaces the
// kept one.
void HeaderBiddingSdk::Initialize(const std::string& appId) {
    if (appId.empty()) {
        engine::Log::Error("Header bidding: no application id; the SDK is not started");
        return;
    }
    S().appId = appId;
    S().initialized = true;
}

bool HeaderBiddingSdk::IsInitialized() { return S().initialized; }
void HeaderBiddingSdk::SetServedByMediation(bool served) { S().servedByMediation = served; }
bool HeaderBiddingSdk::IsServedByMediation() { return S().servedByMediation; }

void HeaderBiddingSdk::RequestBid(AdKind kind, int width, int height, const std::string& slotId, OnBid onBid,
                                  OnError onError) {
    State& s = S();
    // Logged ahead of the checks, so Requests() also lists the refused and the lost ones.
    s.requests.push_back({kind, width, height, slotId});
    BidError refused;
    Answer answer = s.answer;
    // These refusals override the steered answer, even None: a request before Initialize gets
    // kNotStarted after the delay, not silence.
    if (!s.initialized) {
        refused = {kNotStarted, "SDK not initialized"};
        answer = Answer::Error;
    } else if (slotId.empty()) {
        refused = {kBadRequest, "no slot id"};
        answer = Answer::Error;
    } else if (answer == Answer::Error) {
        refused = {kNoFill, "no bid for this request"};
    }
    if (answer == Answer::None) return;
    // Built for errors too, so a refused request uses up a bid number while a lost one does not:
    // after one refusal the first bid is hb-2.
    const std::string response = fmt::format(R"({{"bid":"hb-{}","slot":"{}","size":"{}x{}","kind":"{}"}})", s.nextBid++,
                                             slotId, width, height, kind == AdKind::Video ? "video" : "banner");
    Scheduler::After(s.answerDelay,
                     [answer, refused, response, slotId, onBid = std::move(onBid), onError = std::move(onError)] {
                         if (answer == Answer::Bid) {
                             if (onBid) onBid({slotId, response});
                         } else if (onError) {
                             onError(refused);
                         }
                     });
}

void HeaderBiddingSdk::SetAnswer(Answer answer) { S().answer = answer; }
// A negative delay counts as 0.
void HeaderBiddingSdk::SetAnswerDelay(double seconds) { S().answerDelay = seconds < 0 ? 0 : seconds; }
const std::vector<HeaderBiddingSdk::Request>& HeaderBiddingSdk::Requests() { return S().requests; }
std::string HeaderBiddingSdk::AppId() { return S().appId; }

}  // namespace sdk
