/*
 * Runs time-based animations: callers hold small handles (slot index plus generation), and the
 * real data lives in pooled nodes inside one shared state. Once per frame the state's Update
 * advances the unpaused tweens on its top-level list, and Render turns play time into a loop
 * number and a position within that loop. A plain tween then passes eased progress to its apply
 * function, while a sequence renders its items at that position, so nested tweens follow their
 * sequence rather than the clock. Callbacks may kill the tween that is running them, which is why
 * the code looks the handle up again after calling out. Building a sequence must come before it
 * first renders or is nested, because either one locks its layout.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Event.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Statics.h"

namespace engine {

// Builds the Sequence handle that NewSequence returns for a freshly created slot.
struct TweenAccess {
    static Sequence MakeSequence(uint32_t index, uint32_t generation) { return Sequence(index, generation); }
};

namespace {
// Stands for "no tween" in Item::child and Node::parent, so a child of kNone marks a callback item
// and a parent of kNone marks a top-level tween.
constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();
// Frame times are sums of doubles; a tween whose play time is this close to its
// end has ended, so that 60 frames of 1/60 s finish a one-second tween.
constexpr double kEpsilon = 1e-6;

using Actions = std::vector<std::function<void()>>;

// One entry of a sequence's timeline. The callback is used only when child is kNone, and `at` is
// in seconds from the start of one loop of the sequence.
struct Item {
    double at = 0;
    uint32_t child = kNone;          // a tween of the sequence, or
    std::function<void()> callback;  // a callback at `at`
};

// Everything known about one tween or sequence. Create and Free both assign a fresh Node, so the
// defaults below are the state each new tween begins with.
struct Node {
    // Zero never matches a handle; Find rejects it before looking at the slot.
    uint32_t generation = 0;
    bool alive = false;
    bool isSequence = false;
    bool isDelayedCall = false;

    double duration = 0;  // one loop, without the delay
    double delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool useCurve = false;
    AnimationCurve curve;
    bool unscaled = false;
    float timeScale = 1;
    // Kept apart from `target` so that TargetLost can tell a tween that never had a target from
    // one whose target has gone.
    bool hasTarget = false;
    Tracked<const Object> target;

    std::function<void(float)> apply;
    std::function<void()> start;
    Actions onStart, onUpdate, onComplete, onKill;

    // Update skips the tween while this is not below the current frame number.
    int64_t addedFrame = 0;
    // The slot of the sequence that holds this tween. A nested tween is off the `order` list, and
    // RenderItems drives it instead of Advance.
    uint32_t parent = kNone;
    bool paused = false;
    bool started = false;
    bool locked = false;         // a sequence's layout, once it plays or is nested
    bool completeFired = false;  // a nested tween's completion in the current loop of its sequence
    double delayElapsed = 0;
    double elapsed = 0;  // play time since the delay ended, loops included
    // Measured from the tween's place in the sequence, its delay included. The initial -1 differs
    // from every clamped time, so the first render is not skipped as a repeat.
    double lastT = -1;   // the last time a nested tween was rendered at
    int lastLoop = 0;

    std::vector<Item> items;  // a sequence's timeline, kept in time order
    double lastStart = 0;     // where Join places
    // Starting at -1 puts a callback at time 0 after the last position, so it fires on the first
    // render.
    double prevLocal = -1;    // the sequence's last local time, for callbacks
    // True once something nested below has had a target; it spares TreeHolds and TargetLost a walk
    // through sequences that carry none.
    bool targetInTree = false;
};

// Endless tweens get infinity, so the "has it ended" comparisons in Render and Advance never hold
// for them. The delay is not included.
double FullDuration(const Node& n) {
    if (n.loops < 0) return std::numeric_limits<double>::infinity();
    return n.duration * std::max(n.loops, 1);
}

// The time a nested tween occupies in its sequence.
double Span(const Node& n) { return n.delay + n.duration * std::max(n.loops, 1); }

// Runs a user callback, ignoring an empty one. A std::exception is logged and swallowed, so one
// failing callback does not stop the other tweens of the frame.
void Invoke(const std::function<void()>& action) {
    if (!action) return;
    try {
        action();
    } catch (const std::exception& e) {
        Log::Exception(e, "tween callback");
    }
}

// The shared pool and its clock readings. Nodes are held by pointer, so a Node reference stays
// valid when a callback creates tweens and the vector grows.
struct State {
    std::vector<std::unique_ptr<Node>> nodes;
    std::vector<uint32_t> freeSlots;
    std::vector<uint32_t> pendingFree;  // freed during an update, reused after it
    std::vector<uint32_t> order;        // the facility's own list, in creation order
    uint32_t nextGeneration = 1;
    // Above zero while Update runs. Until it returns to zero, freed slots are not reused and
    // `order` is not compacted.
    int updating = 0;
    double lastScaled = 0;
    double lastUnscaled = 0;
    Ease defaultEase = Ease::OutQuad;
    Event<>::Handle phase;

    // Takes the current clock values first, so the first Update measures only the time since this
    // state was made, not since the program began.
    State() : lastScaled(Clock::Time()), lastUnscaled(Clock::UnscaledTime()) {
        phase = Application::Phase(FramePhase::Tweens).Subscribe([this] { Update(); });
    }

    // Resolves a handle, or gives null if its tween is gone. For example, if slot 3 was freed at
    // generation 7 and reused at generation 8, a handle (3, 7) no longer matches.
    Node* Find(uint32_t index, uint32_t generation) {
        if (generation == 0 || index >= nodes.size()) return nullptr;
        Node* n = nodes[index].get();
        return (n->alive && n->generation == generation) ? n : nullptr;
    }
    Node* Find(const Tween& t) { return Find(t.Index(), t.Generation()); }
    // Does no checking; use it for indices taken from `order`, an item or a handle already
    // resolved.
    Node& At(uint32_t index) { return *nodes[index]; }
    // Asked after user code has run: false means the tween was killed meanwhile and its node must
    // not be used as before.
    bool Same(uint32_t index, uint32_t generation) { return Find(index, generation) != nullptr; }

    uint32_t Create() {
        uint32_t index;
        if (!freeSlots.empty()) {
            index = freeSlots.back();
            freeSlots.pop_back();
        } else {
            index = static_cast<uint32_t>(nodes.size());
            nodes.push_back(std::make_unique<Node>());
        }
        Node& n = *nodes[index];
        n = Node();
        n.alive = true;
        n.generation = nextGeneration++;
        // When the counter wraps around, 0 is skipped because it is reserved for dead handles.
        if (nextGeneration == 0) nextGeneration = 1;
        n.ease = defaultEase;
        // Made during this frame's tween update, it waits for the next frame.
        n.addedFrame = Application::InFrame() ? Clock::FrameCount() : Clock::FrameCount() - 1;
        order.push_back(index);
        return index;
    }

    // Releases a slot and, for a sequence, everything nested in it. A second call on the same slot
    // does nothing.
    void Free(uint32_t index) {
        Node& n = At(index);
        if (!n.alive) return;
        n.alive = false;
        n.generation = 0;
        // The items are taken out first, since the reset on the next line would drop the list of
        // children still to be freed.
        std::vector<Item> items = std::move(n.items);
        n = Node();
        for (const Item& item : items)
            if (item.child != kNone) Free(item.child);
        (updating > 0 ? pendingFree : freeSlots).push_back(index);
        // During an update, dead entries stay on the list and are skipped; Update compacts once at
        // its end.
        if (updating == 0) Compact();
    }

    void Compact() {
        std::erase_if(order, [this](uint32_t i) {
            const Node& n = At(i);
            return !n.alive || n.parent != kNone;
        });
    }

    // Ends a tween: its kill actions run, then it is gone.
    void Finish(uint32_t index, bool runKillActions) {
        // Taken out before Free clears the node. By the time the actions run, the handle is
        // already inactive.
        Actions onKill = std::move(At(index).onKill);
        Free(index);
        if (runKillActions)
            for (const auto& a : onKill) Invoke(a);
    }

    // Jumps to the end, renders the final state, then runs the completion actions and after them
    // the kill actions. A delay still pending is treated as spent.
    void Complete(uint32_t index) {
        Node& n = At(index);
        const uint32_t gen = n.generation;
        // An endless tween completes at the end of the loop it is in.
        if (n.loops < 0) n.loops = n.duration > 0 ? static_cast<int>(std::floor(n.elapsed / n.duration)) + 1 : 1;
        // Finite by now, even for an endless tween: with a duration of 2 and 5 seconds played,
        // loops became floor(2.5) + 1 = 3 and the end is 6.
        const double end = FullDuration(n);
        n.delayElapsed = n.delay;
        n.elapsed = end;
        Render(index, end);
        if (!Same(index, gen)) return;
        // Moved out so that the list outlives the node if one of the actions kills this tween.
        Actions onComplete = std::move(At(index).onComplete);
        for (const auto& a : onComplete) Invoke(a);
        if (Same(index, gen)) Finish(index, true);
    }

    // Whether the tween or anything nested in it animates this object. Asking about a sequence
    // therefore finds it through its children's targets.
    bool TreeHolds(const Node& n, const Object* target) {
        if (n.hasTarget && n.target.Refers(target)) return true;
        if (!n.targetInTree) return false;
        for (const Item& item : n.items)
            if (item.child != kNone && TreeHolds(At(item.child), target)) return true;
        return false;
    }

    // One lost target anywhere in a sequence counts for the whole sequence, which Update then ends
    // without completion or kill actions.
    bool TargetLost(const Node& n) {
        if (n.hasTarget && !n.target.Alive()) return true;
        if (!n.targetInTree) return false;
        for (const Item& item : n.items)
            if (item.child != kNone && TargetLost(At(item.child))) return true;
        return false;
    }

    // Turns a position within one loop into the value given to apply. A zero duration counts as
    // finished (1). The Yoyo flip comes before easing, so the way back retraces the same curve.
    // Incremental adds the loop index: with a linear ease, halfway through loop 2 gives 0.5 + 2 =
    // 2.5.
    float Progress(const Node& n, double local, bool backwards, int loop) {
        float frac = n.duration <= 0 ? 1.0f : static_cast<float>(local / n.duration);
        frac = std::clamp(frac, 0.0f, 1.0f);
        if (backwards) frac = 1 - frac;
        float p = n.useCurve ? n.curve.Evaluate(frac) : Eases::Evaluate(n.ease, frac);
        if (n.loopType == LoopType::Incremental) p += static_cast<float>(loop);
        return p;
    }

    // Renders a tween at play time t (after its delay, loops included).
    void Render(uint32_t index, double t) {
        Node* n = &At(index);
        const uint32_t gen = n->generation;
        int loop = 0;
        double local = 0;
        // A tween without length goes straight to its last loop; this also avoids dividing by zero
        // below.
        if (n->duration <= 0) {
            loop = std::max(n->loops, 1) - 1;
        } else if (n->loops >= 0 && t >= FullDuration(*n) - kEpsilon) {
            // Keeps the end inside the last loop. With duration 1, 2 loops and t = 2, flooring
            // would give loop 2 at position 0; this gives loop 1 at position 1.
            loop = std::max(n->loops, 1) - 1;
            local = n->duration;
        } else {
            // For duration 1 and t = 2.5 this is loop 2 at position 0.5.
            loop = static_cast<int>(std::floor(t / n->duration));
            local = t - loop * n->duration;
        }
        const bool backwards = n->loopType == LoopType::Yoyo && (loop % 2) == 1;

        // The first render is the real start, after any delay. `start` runs ahead of the OnStart
        // actions and of the first apply, so it can prepare what apply relies on.
        if (!n->started) {
            n->started = true;
            // From here on the item list must stay fixed, because RenderItems walks it by index.
            if (n->isSequence) n->locked = true;
            Invoke(n->start);
            if (!Same(index, gen)) return;
            for (const auto& a : At(index).onStart) {
                Invoke(a);
                if (!Same(index, gen)) return;
            }
            n = &At(index);
        }

        if (!n->isSequence) {
            if (n->apply) {
                try {
                    n->apply(Progress(*n, local, backwards, loop));
                } catch (const std::exception& e) {
                    Log::Exception(e, "tween");
                }
            }
        } else {
            if (loop != n->lastLoop) {
                // Finish the pass that was left, then start the new loop afresh.
                const bool leftBackwards = n->loopType == LoopType::Yoyo && (n->lastLoop % 2) == 1;
                // Plays the old pass out to its edge, so callbacks and completions near the end
                // are not lost when a frame crosses the loop boundary. A backward pass ends at 0,
                // a forward one at the full duration.
                RenderItems(index, leftBackwards ? 0.0 : n->duration, !leftBackwards);
                if (!Same(index, gen)) return;
                n = &At(index);
                n->lastLoop = loop;
                // A Yoyo pass begins where the last one stopped, so its tweens must stay where
                // they are.
                if (n->loopType != LoopType::Yoyo) Rewind(index);
                // Lets a callback at time 0 fire again in the new loop.
                n->prevLocal = -1;
                for (const Item& item : n->items)
                    if (item.child != kNone) At(item.child).completeFired = false;
            }
            // A backward pass counts down: with duration 3 and position 1, the items are rendered
            // at 2.
            RenderItems(index, backwards ? n->duration - local : local, !backwards);
            if (!Same(index, gen)) return;
        }
        // Runs after the new values are applied, so update actions see this frame's result.
        for (const auto& a : At(index).onUpdate) {
            Invoke(a);
            if (!Same(index, gen)) return;
        }
    }

    // Puts every started tween of a sequence back at its start, last first.
    void Rewind(uint32_t index) {
        // Going from last to first matters when several tweens change the same value: the earliest
        // one writes last, and its starting value is what remains.
        Node& n = At(index);
        for (auto it = n.items.rbegin(); it != n.items.rend(); ++it) {
            if (it->child == kNone) continue;
            Node& c = At(it->child);
            // A tween that never started has changed nothing, so there is nothing to undo.
            if (!c.started) continue;
            if (c.isSequence) {
                Rewind(it->child);
                c.lastLoop = 0;
                c.prevLocal = -1;
            } else if (c.apply) {
                c.apply(Progress(c, 0, false, 0));
            }
            // The tween now stands at its start, so RenderItems need not render it again at time
            // 0.
            c.lastT = 0;
            c.completeFired = false;
        }
    }

    // Moves a sequence's items to local time `to`, in timeline order. Callback items and nested
    // completions fire only when moving forward.
    void RenderItems(uint32_t index, double to, bool forward) {
        const uint32_t gen = At(index).generation;
        const double from = At(index).prevLocal;
        // The layout is locked by now, so the count holds unless the sequence is killed, which the
        // check at the top of the loop catches.
        const size_t count = At(index).items.size();
        for (size_t i = 0; i < count; ++i) {
            if (!Same(index, gen)) return;
            const Item& item = At(index).items[i];
            const double at = item.at;
            if (item.child == kNone) {
                // Fires what lies after the last position, up to and including the new one. Going
                // from 0.5 to 1.0 fires a callback at 1.0 now, and the next step, from 1.0, does
                // not repeat it.
                if (forward && at > from + kEpsilon && at <= to + kEpsilon) {
                    // A copy, because the callback may kill the sequence and with it the item that
                    // holds the function.
                    std::function<void()> cb = item.callback;
                    Invoke(cb);
                }
                continue;
            }
            const uint32_t ci = item.child;
            Node& c = At(ci);
            const double span = Span(c);
            double ct = to - at;
            // A tween not yet reached is left alone. One that has started is still rendered,
            // clamped to 0, so that a backward pass returns it fully to its start.
            if (ct < 0 && !c.started) continue;
            // Past its end a tween holds its final state: placed at 1 with a span of 2, it gets
            // time 2 when the sequence is at 5.
            ct = std::clamp(ct, 0.0, span);
            // Skips tweens that have not moved, so a finished one does not run its update actions
            // on every frame.
            if (ct == c.lastT) continue;
            c.lastT = ct;
            // While its delay lasts, an unstarted tween is not rendered, which keeps its start
            // actions from running early.
            if (ct >= c.delay || c.started) Render(ci, std::max(ct - c.delay, 0.0));
            if (!Same(index, gen)) return;
            Node& c2 = At(ci);
            // The flag limits completion to once per loop of the sequence; Render and Rewind clear
            // it for the next loop.
            if (forward && ct >= span - kEpsilon && !c2.completeFired) {
                c2.completeFired = true;
                // Works on a copy: the sequence may be killed during the loop, and the original
                // list is needed again when the sequence loops.
                for (const auto& a : Actions(c2.onComplete)) {
                    Invoke(a);
                    if (!Same(index, gen)) return;
                }
            }
        }
        if (Same(index, gen)) At(index).prevLocal = to;
    }

    // Moves a top-level tween on by dt seconds, using up the delay first. At completion its
    // OnComplete actions run, then it is killed.
    void Advance(uint32_t index, double dt) {
        Node* n = &At(index);
        const uint32_t gen = n->generation;
        if (n->delayElapsed < n->delay) {
            n->delayElapsed += dt;
            if (n->delayElapsed < n->delay - kEpsilon) return;
            // Time left over from the delay goes into play. With a delay of 0.5, 0.48 already
            // waited and dt 0.05, play starts at 0.03. The time scale applies to play time, not to
            // the delay.
            dt = std::max(n->delayElapsed - n->delay, 0.0);
            n->delayElapsed = n->delay;
        }
        n->elapsed += dt * n->timeScale;
        const double full = FullDuration(*n);
        const bool ended = n->elapsed >= full - kEpsilon;
        // Renders at exactly the full time, so the final value does not depend on where the frame
        // happened to fall.
        Render(index, ended ? full : n->elapsed);
        if (!Same(index, gen) || !ended) return;
        Actions onComplete = std::move(At(index).onComplete);
        for (const auto& a : onComplete) Invoke(a);
        if (Same(index, gen)) Finish(index, true);
    }

    // The per-frame step. Both clocks are read once, so all tweens of the frame see the same time
    // differences.
    void Update() {
        const double scaled = Clock::Time();
        const double unscaled = Clock::UnscaledTime();
        const double dScaled = scaled - lastScaled;
        const double dUnscaled = unscaled - lastUnscaled;
        lastScaled = scaled;
        lastUnscaled = unscaled;
        const int64_t frame = Clock::FrameCount();

        ++updating;
        // Callbacks may create tweens and so grow `order` during the loop. Slots freed meanwhile
        // are held back, so an index in this copy means the same tween or a dead one.
        const std::vector<uint32_t> snapshot = order;
        for (uint32_t i : snapshot) {
            Node& n = At(i);
            if (!n.alive || n.parent != kNone || n.paused || n.addedFrame >= frame) continue;
            if (TargetLost(n)) {
                // The object is gone: nothing of the tween may touch it any more.
                Finish(i, false);
                continue;
            }
            Advance(i, n.unscaled ? dUnscaled : dScaled);
        }
        --updating;
        // Only the outermost update returns slots to the pool, when no loop over a snapshot is
        // still using their indices.
        if (updating == 0) {
            freeSlots.insert(freeSlots.end(), pendingFree.begin(), pendingFree.end());
            pendingFree.clear();
            Compact();
        }
    }

    // A tween that may still go into a sequence: on the facility's list and not started.
    bool Placeable(uint32_t seqIndex, const Tween& t) {
        Node* c = Find(t);
        if (!c || t.Index() == seqIndex) {
            Log::Error("Only a live tween can be added to a sequence");
            return false;
        }
        // Joining a second sequence would have two timelines driving one tween, and a started one
        // has already left its initial state.
        if (c->parent != kNone || c->started) {
            Log::Error("A tween can join one sequence only, before it has started");
            return false;
        }
        return true;
    }

    // Puts a tween on the timeline. Call it only after Editable and Placeable have both agreed.
    void Place(uint32_t seqIndex, const Tween& t, double at) {
        Node& seq = At(seqIndex);
        Node& c = At(t.Index());
        if (c.loops < 0) {
            Log::Warning("A tween with endless loops inside a sequence plays one loop");
            c.loops = 1;
        }
        c.parent = seqIndex;
        // Fixes the tween's delay and loops, since its span is about to be counted in the
        // sequence's duration.
        c.locked = true;
        // Pause and Play ignore nested tweens, so a pause set earlier could not be lifted; the
        // outermost sequence's flag decides instead.
        c.paused = false;
        if (c.hasTarget || c.targetInTree) seq.targetInTree = true;
        // Grows only when the tween ends later: in a sequence of 3 seconds, a 1.5-second tween
        // placed at 1 ends at 2.5 and changes nothing.
        seq.duration = std::max(seq.duration, at + Span(c));
        seq.lastStart = at;
        InsertItem(seq, Item{at, t.Index(), nullptr});
        // Off the top-level list, so Update does not advance it in addition to its sequence.
        std::erase(order, t.Index());
        // A sequence nested deeper tells its parents that it carries targets.
        for (uint32_t p = seq.parent; p != kNone && seq.targetInTree; p = At(p).parent) At(p).targetInTree = true;
    }

    // Inserts after items with an equal time, so things placed at the same moment run in the order
    // they were added.
    static void InsertItem(Node& seq, Item item) {
        auto it = std::upper_bound(seq.items.begin(), seq.items.end(), item.at,
                                   [](double at, const Item& i) { return at < i.at; });
        seq.items.insert(it, std::move(item));
    }

    // The sequence if it may still be changed, else null. Since nesting locks a sequence, one that
    // is already inside another cannot take that other in, which rules out cycles.
    Node* Editable(const Sequence& s) {
        Node* n = Find(s);
        if (!n || !n->isSequence) return nullptr;
        if (n->locked) {
            Log::Error("A sequence cannot change once it has started or been nested");
            return nullptr;
        }
        return n;
    }

    // Calls f for each top-level tween that holds the target and returns how many there were; null
    // matches nothing. A sequence is handled whole even if only one nested tween matches. It loops
    // over a copy because f may kill tweens.
    template <class F>
    int ForTarget(const Object* target, F f) {
        if (!target) return 0;
        int count = 0;
        const std::vector<uint32_t> snapshot = order;
        for (uint32_t i : snapshot) {
            Node& n = At(i);
            if (!n.alive || n.parent != kNone || !TreeHolds(n, target)) continue;
            f(i);
            ++count;
        }
        return count;
    }
};

State& S() { return StaticState<State>::Get(); }
// Null when no state has been made yet, so queries and setters on old or empty handles do not
// create one.
State* Existing() { return StaticState<State>::Exists() ? &StaticState<State>::Get() : nullptr; }

// Resolves a handle only if its tween is top-level. Pause, Play, Restart and Kill go through it
// and therefore do nothing on nested tweens.
Node* Top(const Tween& t) {
    State* s = Existing();
    if (!s) return nullptr;
    Node* n = s->Find(t);
    return (n && n->parent == kNone) ? n : nullptr;
}
}  // namespace

// ---- Tween ----

bool Tween::IsActive() const {
    State* s = Existing();
    return s && s->Find(*this);
}

// A nested tween plays when its outermost sequence is not paused. A tween still waiting out its
// delay counts as playing.
bool Tween::IsPlaying() const {
    State* s = Existing();
    Node* n = s ? s->Find(*this) : nullptr;
    if (!n) return false;
    while (n->parent != kNone) n = &s->At(n->parent);
    return !n->paused;
}

// Tells whether a nested tween has completed in the current loop of its sequence. A top-level
// tween never sets the flag, and its handle dies when it completes.
bool Tween::IsComplete() const {
    State* s = Existing();
    Node* n = s ? s->Find(*this) : nullptr;
    return n && n->completeFired;
}

bool Tween::IsNested() const {
    State* s = Existing();
    Node* n = s ? s->Find(*this) : nullptr;
    return n && n->parent != kNone;
}

// Shared body of the setters: runs `body` with `s` and `n` in scope if the handle is live, does
// nothing otherwise, and returns the handle for chaining.
#define QUORLIN_TWEEN_SET(body)            \
    if (State* s = Existing()) {           \
        if (Node* n = s->Find(*this)) body \
    }                                      \
    return *this;

// Turns off any curve set before, so whichever SetEase overload is called last wins.
Tween& Tween::SetEase(Ease ease){QUORLIN_TWEEN_SET({
    n->ease = ease;
    n->useCurve = false;
})}

Tween& Tween::SetEase(AnimationCurve curve){QUORLIN_TWEEN_SET({
    n->curve = std::move(curve);
    n->useCurve = true;
})}

// Negative delays become 0. The call is ignored once the tween has started or is part of a
// sequence.
Tween& Tween::SetDelay(float seconds){QUORLIN_TWEEN_SET({
    if (!n->locked && !n->started) n->delay = std::max(0.0f, seconds);
})}

Tween& Tween::SetLoops(int loops, LoopType type){QUORLIN_TWEEN_SET({
    if (!n->locked) {
        // Any negative count is stored as -1 (endless), and 0 becomes one loop.
        n->loops = loops < 0 ? -1 : std::max(loops, 1);
        n->loopType = type;
    }
})}

// Update reads this for top-level tweens; a nested one follows the clock of its outermost
// sequence.
Tween& Tween::SetUpdate(bool unscaledTime){QUORLIN_TWEEN_SET({ n->unscaled = unscaledTime; })}

// Negative scales become 0, which holds play still. Advance applies the scale, so it acts on
// top-level tweens.
Tween& Tween::SetTimeScale(float scale){QUORLIN_TWEEN_SET({ n->timeScale = std::max(0.0f, scale); })}

// Null clears the target. Otherwise the sequences above are marked as well, or TreeHolds and
// TargetLost would not look down to this tween.
Tween& Tween::SetTarget(const Object* target) {
    QUORLIN_TWEEN_SET({
        n->hasTarget = target != nullptr;
        n->target = Tracked<const Object>(target);
        for (uint32_t p = n->parent; p != kNone && target; p = s->At(p).parent) s->At(p).targetInTree = true;
    })
}

namespace {
// Appends to the list chosen by the member pointer, so repeated calls add actions instead of
// replacing them. Empty actions and dead handles are ignored.
void AddAction(const Tween& t, Actions Node::*list, std::function<void()> action) {
    State* s = Existing();
    Node* n = s ? s->Find(t) : nullptr;
    if (n && action) (n->*list).push_back(std::move(action));
}
}  // namespace

Tween& Tween::OnStart(std::function<void()> action) {
    AddAction(*this, &Node::onStart, std::move(action));
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> action) {
    AddAction(*this, &Node::onUpdate, std::move(action));
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> action) {
    AddAction(*this, &Node::onComplete, std::move(action));
    return *this;
}

Tween& Tween::OnKill(std::function<void()> action) {
    AddAction(*this, &Node::onKill, std::move(action));
    return *this;
}

#undef QUORLIN_TWEEN_SET

void Tween::Pause() {
    if (Node* n = Top(*this)) n->paused = true;
}

void Tween::Play() {
    if (Node* n = Top(*this)) n->paused = false;
}

// Plays again from the beginning, delay included. `started` stays set, so the start function and
// OnStart actions do not run a second time.
void Tween::Restart() {
    Node* n = Top(*this);
    if (!n) return;
    State& s = S();
    n->paused = false;
    n->delayElapsed = 0;
    n->elapsed = 0;
    if (!n->started) return;
    if (n->isSequence) {
        s.Rewind(_index);
        Node& again = s.At(_index);
        // Rewind resets what is inside the sequence but not the sequence's own position, which has
        // to be cleared here.
        again.lastLoop = 0;
        again.prevLocal = -1;
    } else if (n->apply) {
        n->apply(s.Progress(*n, 0, false, 0));
    }
}

// Kill actions run either way; `complete` first jumps to the end and runs the completion actions.
void Tween::Kill(bool complete) {
    if (!Top(*this)) return;
    if (complete) {
        S().Complete(_index);
    } else {
        S().Finish(_index, true);
    }
}

void Tween::Complete() { Kill(true); }

// The delay is left out. An endless tween reports one loop even with includeLoops.
float Tween::Duration(bool includeLoops) const {
    State* s = Existing();
    Node* n = s ? s->Find(*this) : nullptr;
    if (!n) return 0;
    return static_cast<float>(includeLoops && n->loops > 0 ? n->duration * n->loops : n->duration);
}

float Tween::Elapsed(bool includeLoops) const {
    State* s = Existing();
    Node* n = s ? s->Find(*this) : nullptr;
    if (!n) return 0;
    // Advance does not run for nested tweens, so their play time comes from the last rendered time
    // less the delay: 1.5 with a delay of 0.5 gives 1. The floor of 0 covers one not rendered yet.
    double t = n->parent != kNone ? std::max(n->lastT - n->delay, 0.0) : n->elapsed;
    if (!includeLoops && n->duration > 0) t = std::fmod(t, n->duration);
    return static_cast<float>(t);
}

float Tween::Delay() const {
    State* s = Existing();
    Node* n = s ? s->Find(*this) : nullptr;
    return n ? static_cast<float>(n->delay) : 0;
}

int Tween::CompletedLoops() const {
    State* s = Existing();
    Node* n = s ? s->Find(*this) : nullptr;
    if (!n || n->duration <= 0) return 0;
    // The small margin counts a loop as done when summed frame times fall just short of its end.
    return static_cast<int>(std::floor(n->elapsed / n->duration + kEpsilon));
}

const Object* Tween::Target() const {
    State* s = Existing();
    Node* n = s ? s->Find(*this) : nullptr;
    return n ? n->target.Get() : nullptr;
}

// ---- Sequence ----

Sequence& Sequence::Append(Tween tween) {
    State& s = S();
    // The current duration is the end of the timeline, so the tween starts after everything placed
    // so far, intervals included.
    if (Node* n = s.Editable(*this); n && s.Placeable(_index, tween)) s.Place(_index, tween, n->duration);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    State& s = S();
    // Starts together with the tween placed last, whether that came from Append, Join or Insert.
    // Callbacks and appended intervals do not move this point.
    if (Node* n = s.Editable(*this); n && s.Placeable(_index, tween)) s.Place(_index, tween, n->lastStart);
    return *this;
}

Sequence& Sequence::Insert(float atPosition, Tween tween) {
    State& s = S();
    if (s.Editable(*this) && s.Placeable(_index, tween)) s.Place(_index, tween, std::max(0.0f, atPosition));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // Adds no item; the longer duration alone makes the next Append start later.
    if (Node* n = S().Editable(*this)) n->duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    Node* n = S().Editable(*this);
    if (!n || seconds <= 0) return *this;
    // Every item moves by the same amount, so the timeline stays sorted.
    for (Item& item : n->items) item.at += seconds;
    n->duration += seconds;
    n->lastStart += seconds;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    // Sits at the current end and takes no time. It still fires if nothing follows, as the last
    // render reaches the full duration.
    if (Node* n = S().Editable(*this)) State::InsertItem(*n, Item{n->duration, kNone, std::move(callback)});
    return *this;
}

Sequence& Sequence::InsertCallback(float atPosition, std::function<void()> callback) {
    if (Node* n = S().Editable(*this)) {
        const double at = std::max(0.0f, atPosition);
        State::InsertItem(*n, Item{at, kNone, std::move(callback)});
        // A callback beyond the end lengthens the sequence; otherwise playback would stop before
        // reaching it.
        n->duration = std::max(n->duration, at);
    }
    return *this;
}

// ---- Tweens ----

Tween Tweens::Custom(float duration, std::function<void(float)> apply, std::function<void()> start) {
    State& s = S();
    const uint32_t i = s.Create();
    Node& n = s.At(i);
    // A negative duration becomes 0, which makes the tween end on its first render.
    n.duration = std::max(0.0f, duration);
    n.apply = std::move(apply);
    n.start = std::move(start);
    return Tween::FromId(i, n.generation);
}

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration) {
    return To<float>(std::move(getter), std::move(setter), endValue, duration);
}

Tween Tweens::Virtual(float from, float to, float duration, std::function<void(float)> onValue) {
    // p is eased progress and can pass 1, for example with Incremental loops.
    return Custom(duration, [from, to, onValue = std::move(onValue)](float p) {
        if (onValue) onValue(TweenLerp(from, to, p));
    });
}

// A tween with nothing to apply, whose duration is the wait and whose completion is the call.
// Killing it early drops the action; completing it early runs the action at once.
Tween Tweens::DelayedCall(float seconds, std::function<void()> action, bool ignoreTimeScale) {
    Tween t = Custom(seconds, nullptr);
    Node& n = S().At(t.Index());
    n.isDelayedCall = true;
    n.unscaled = ignoreTimeScale;
    if (action) n.onComplete.push_back(std::move(action));
    return t;
}

Sequence Tweens::NewSequence() {
    State& s = S();
    const uint32_t i = s.Create();
    Node& n = s.At(i);
    n.isSequence = true;
    return TweenAccess::MakeSequence(i, n.generation);
}

int Tweens::Kill(const Object* target, bool complete) {
    State* s = Existing();
    if (!s) return 0;
    return s->ForTarget(target, [&](uint32_t i) {
        if (!s->At(i).alive) return;
        if (complete) {
            s->Complete(i);
        } else {
            s->Finish(i, true);
        }
    });
}

int Tweens::KillAll(bool complete) {
    State* s = Existing();
    if (!s) return 0;
    int count = 0;
    // Finishing a tween compacts `order` when no update is running, so the loop needs its own
    // copy.
    const std::vector<uint32_t> snapshot = s->order;
    for (uint32_t i : snapshot) {
        Node& n = s->At(i);
        if (!n.alive || n.parent != kNone) continue;
        ++count;
        if (complete) {
            s->Complete(i);
        } else {
            s->Finish(i, true);
        }
    }
    return count;
}

int Tweens::Pause(const Object* target) {
    State* s = Existing();
    return s ? s->ForTarget(target, [&](uint32_t i) { s->At(i).paused = true; }) : 0;
}

int Tweens::Play(const Object* target) {
    State* s = Existing();
    return s ? s->ForTarget(target, [&](uint32_t i) { s->At(i).paused = false; }) : 0;
}

// Paused tweens do not count, but one still in its delay does.
bool Tweens::IsTweening(const Object* target) {
    State* s = Existing();
    if (!s || !target) return false;
    for (uint32_t i : s->order) {
        const Node& n = s->At(i);
        if (n.alive && n.parent == kNone && !n.paused && s->TreeHolds(n, target)) return true;
    }
    return false;
}

namespace {
// Counts live top-level tweens that pass pred, so a sequence counts once however much it holds.
// The alive test matters during an update, when dead entries are still on the list.
template <class P>
size_t CountTop(P pred) {
    State* s = Existing();
    if (!s) return 0;
    size_t count = 0;
    for (uint32_t i : s->order) {
        const Node& n = s->At(i);
        count += (n.alive && n.parent == kNone && pred(n)) ? 1 : 0;
    }
    return count;
}
}  // namespace

size_t Tweens::ActiveCount() {
    return CountTop([](const Node&) { return true; });
}

size_t Tweens::DelayedCallCount() {
    return CountTop([](const Node& n) { return n.isDelayedCall; });
}

// Applies to tweens created from now on, as Create copies the value into each new node.
void Tweens::SetDefaultEase(Ease ease) { S().defaultEase = ease; }
Ease Tweens::DefaultEase() { return Existing() ? Existing()->defaultEase : Ease::OutQuad; }

}  // namespace engine
