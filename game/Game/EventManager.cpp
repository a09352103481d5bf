#include "game/Game/EventManager.h"

#include <map>

#include "engine/Statics.h"

namespace quorlin {
namespace {

struct Entry {
    EventManager::Listener listener;
    bool alive = true;
};
using List = std::vector<std::shared_ptr<Entry>>;
using Table = std::map<std::string, List, std::less<>>;

struct State {
    Table eventTable;
    Table eventTableWithArgs;
    std::map<std::string, std::vector<std::pair<std::string, EventManager::Listener>>, std::less<>> sourceBindings;
};
State& S() { return engine::StaticState<State>::Get(); }

Table& TableFor(bool payload) { return payload ? S().eventTableWithArgs : S().eventTable; }

// Listeners of destroyed owners can never be called again; dropping them also
// keeps a new owner from being taken for an old one.
void DropDead(List& list) {
    std::erase_if(list, [](const std::shared_ptr<Entry>& e) {
        if (e->listener.OwnerAlive()) return false;
        e->alive = false;
        return true;
    });
}

}  // namespace

void EventManager::Deliver(std::string_view id, bool payload, const Payload* val) {
    Table& table = TableFor(payload);
    auto it = table.find(id);
    if (it == table.end()) return;
    DropDead(it->second);
    // A copy of the list: listeners added by a listener wait for the next post,
    // listeners removed by one are skipped, and the walk never sees a changed vector.
    const List snapshot = it->second;
    for (const std::shared_ptr<Entry>& e : snapshot) {
        if (!e->alive || !e->listener.OwnerAlive()) continue;
        e->listener._call(val);
    }
}

void EventManager::AddListener(std::string_view id, const Listener& onTrigger) {
    if (!onTrigger.OwnerAlive()) return;
    Table& table = TableFor(onTrigger.IsPayload());
    auto it = table.find(id);
    if (it == table.end()) it = table.emplace(std::string(id), List{}).first;
    DropDead(it->second);
    for (const auto& e : it->second)
        if (e->listener == onTrigger) return;
    it->second.push_back(std::make_shared<Entry>(Entry{onTrigger, true}));
}

void EventManager::RemoveListener(std::string_view id, const Listener& onTrigger) {
    Table& table = TableFor(onTrigger.IsPayload());
    auto it = table.find(id);
    if (it == table.end()) return;
    List& list = it->second;
    for (auto e = list.begin(); e != list.end(); ++e) {
        if ((*e)->listener == onTrigger) {
            (*e)->alive = false;
            list.erase(e);
            break;
        }
    }
    DropDead(list);
}

void EventManager::TriggerEvent(std::string_view id) { Deliver(id, false, nullptr); }

void EventManager::TriggerEvent(std::string_view id, const Payload& val) { Deliver(id, true, &val); }

void EventManager::BindListeners(std::string_view source, const std::vector<Binding>& tuples,
                                 const std::vector<Binding>& objectTuples) {
    auto it = S().sourceBindings.find(source);
    if (it == S().sourceBindings.end())
        it = S().sourceBindings.emplace(std::string(source), decltype(it->second){}).first;
    for (const auto* group : {&tuples, &objectTuples}) {
        for (const Binding& pair : *group) {
            AddListener(pair.first, pair.second);
            it->second.emplace_back(std::string(pair.first), pair.second);
        }
    }
}

void EventManager::UnbindListeners(std::string_view source) {
    auto it = S().sourceBindings.find(source);
    if (it == S().sourceBindings.end()) return;
    // Moved out first: a listener table change cannot touch the list being walked.
    auto pairs = std::move(it->second);
    S().sourceBindings.erase(it);
    for (const auto& [name, listener] : pairs) RemoveListener(name, listener);
}

size_t EventManager::ListenerCount(std::string_view id, bool payload) {
    const Table& table = TableFor(payload);
    auto it = table.find(id);
    if (it == table.end()) return 0;
    size_t n = 0;
    for (const auto& e : it->second) n += (e->alive && e->listener.OwnerAlive()) ? 1 : 0;
    return n;
}

}  // namespace quorlin
