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
// Listeners by name, one table per payload type (void for events without one).
using Table = std::map<std::string, List, std::less<>>;

struct State {
    std::map<std::type_index, Table> tables;
    std::map<std::string, std::vector<std::pair<std::string, EventManager::Listener>>, std::less<>> sourceBindings;
};
State& S() { return engine::StaticState<State>::Get(); }

List* Find(std::string_view name, std::type_index payload) {
    auto table = S().tables.find(payload);
    if (table == S().tables.end()) return nullptr;
    auto it = table->second.find(name);
    return it == table->second.end() ? nullptr : &it->second;
}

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

void EventManager::Deliver(std::string_view name, std::type_index payload, const void* val) {
    List* list = Find(name, payload);
    if (!list) return;
    DropDead(*list);
    // A copy of the list: listeners added by a listener wait for the next post,
    // listeners removed by one are skipped, and the walk never sees a changed vector.
    const List snapshot = *list;
    for (const std::shared_ptr<Entry>& e : snapshot) {
        if (!e->alive || !e->listener.OwnerAlive()) continue;
        e->listener._call(val);
    }
}

void EventManager::Add(std::string_view name, const Listener& listener) {
    if (!listener.OwnerAlive()) return;
    Table& table = S().tables[listener._payload];
    auto it = table.find(name);
    if (it == table.end()) it = table.emplace(std::string(name), List{}).first;
    DropDead(it->second);
    for (const auto& e : it->second)
        if (e->listener == listener) return;
    it->second.push_back(std::make_shared<Entry>(Entry{listener, true}));
}

void EventManager::Remove(std::string_view name, const Listener& listener) {
    List* list = Find(name, listener._payload);
    if (!list) return;
    for (auto e = list->begin(); e != list->end(); ++e) {
        if ((*e)->listener == listener) {
            (*e)->alive = false;
            list->erase(e);
            break;
        }
    }
    DropDead(*list);
}

void EventManager::BindListeners(std::string_view source, const std::vector<Binding>& tuples,
                                 const std::vector<PayloadBinding>& objectTuples) {
    auto it = S().sourceBindings.find(source);
    if (it == S().sourceBindings.end())
        it = S().sourceBindings.emplace(std::string(source), decltype(it->second){}).first;
    auto bind = [&it](std::string_view name, const Listener& listener) {
        Add(name, listener);
        it->second.emplace_back(std::string(name), listener);
    };
    for (const Binding& pair : tuples) bind(pair.name, pair.listener);
    for (const PayloadBinding& pair : objectTuples) bind(pair.name, pair.listener);
}

void EventManager::UnbindListeners(std::string_view source) {
    auto it = S().sourceBindings.find(source);
    if (it == S().sourceBindings.end()) return;
    // Moved out first: a listener table change cannot touch the list being walked.
    auto pairs = std::move(it->second);
    S().sourceBindings.erase(it);
    for (const auto& [name, listener] : pairs) Remove(name, listener);
}

size_t EventManager::Count(std::string_view name, std::type_index payload) {
    const List* list = Find(name, payload);
    if (!list) return 0;
    size_t n = 0;
    for (const auto& e : *list) n += (e->alive && e->listener.OwnerAlive()) ? 1 : 0;
    return n;
}

}  // namespace quorlin
