/*
 * Keeps granted permissions and scheduled notifications in memory and mirrors them to a JSON file,
 * so that a later run finds them again. The first call of S() in a run loads the file, and calls
 * that change the kept part write it whole again through Save. Channels, the steered answer and
 * the request count live in memory only, so a program has to register its channels in each run
 * before it sends on them. Nothing here shows a notification or removes one when its time comes.
 */
#include "sdk/Notifications/LocalNotifications.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Statics.h"

namespace sdk {
namespace {
// Only granted and scheduled go through Save and Load. A notification read back from the file may
// therefore name a channel that this run has not registered yet.
struct State {
    bool loaded = false;
    std::set<std::string> granted;
    bool answer = true;
    int requests = 0;
    std::map<std::string, NotificationChannel> channels;
    std::map<int, LocalNotifications::Scheduled> scheduled;
};

// The system keeps the permission and what is scheduled; the stand-in keeps
// them in a file of its own in the data folder.
std::filesystem::path SystemFile() { return engine::Paths::DataDir() / "notifications" / "system.json"; }

void Save(const State& s) {
    // The explicit array keeps the member a list when nothing is scheduled; left to itself it
    // would be null, which Load skips.
    nlohmann::json doc = {{"granted", s.granted}, {"scheduled", nlohmann::json::array()}};
    for (const auto& [id, n] : s.scheduled) {
        doc["scheduled"].push_back({{"id", id},
                                    {"channel", n.ChannelId},
                                    {"title", n.Content.Title ? nlohmann::json(*n.Content.Title) : nlohmann::json()},
                                    {"text", n.Content.Text},
                                    {"fire_time_utc", n.Content.FireTimeUtcSeconds},
                                    {"small_icon", n.Content.SmallIcon},
                                    {"large_icon", n.Content.LargeIcon},
                                    {"auto_cancel", n.Content.ShouldAutoCancel}});
    }
    std::error_code ec;
    // The overload with an error code does not throw when the folder cannot be made.
    std::filesystem::create_directories(SystemFile().parent_path(), ec);
    std::ofstream(SystemFile(), std::ios::trunc) << doc.dump(1);
}

void Load(State& s) {
    std::ifstream in(SystemFile());
    // No file, as on a first run, means nothing granted and nothing scheduled, and is not worth a
    // warning.
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    const auto parsed = engine::JsonReader::Parse(text.str(), error);
    if (!parsed || !parsed->is_object()) {
        engine::Log::Warning("[notifications] the system's record does not read: " + error);
        return;
    }
    const nlohmann::json& doc = *parsed;
    if (doc.contains("granted") && doc["granted"].is_array())
        for (const auto& p : doc["granted"])
            if (p.is_string()) s.granted.insert(p.get<std::string>());
    if (!doc.contains("scheduled") || !doc["scheduled"].is_array()) return;
    for (const auto& n : doc["scheduled"]) {
        if (!n.is_object()) continue;
        LocalNotifications::Scheduled entry;
        // A missing member takes the default given here, but one of the wrong type makes value()
        // throw. S() catches that, and the entries read before it stay.
        entry.Id = n.value("id", 0);
        entry.ChannelId = n.value("channel", "");
        if (n.contains("title") && n["title"].is_string()) entry.Content.Title = n["title"].get<std::string>();
        entry.Content.Text = n.value("text", "");
        entry.Content.FireTimeUtcSeconds = n.value("fire_time_utc", int64_t{0});
        entry.Content.SmallIcon = n.value("small_icon", "");
        entry.Content.LargeIcon = n.value("large_icon", "");
        entry.Content.ShouldAutoCancel = n.value("auto_cancel", false);
        // Entries are keyed by id, so of two with the same id the later one in the file wins.
        s.scheduled[entry.Id] = std::move(entry);
    }
}

State& S() {
    State& s = engine::StaticState<State>::Get();
    if (!s.loaded) {
        // Set before loading, so a file that fails to read is reported once and not tried again on
        // each call.
        s.loaded = true;
        try {
            Load(s);
        } catch (const std::exception& e) {
            engine::Log::Warning(fmt::format("[notifications] the system's record could not be read: {}", e.what()));
        }
    }
    return s;
}

void Info(const std::string& line) { engine::Log::Info("[notifications] " + line); }
}  // namespace

bool LocalNotifications::HasPermission(const std::string& permission) { return S().granted.contains(permission); }

// The steered answer is applied before this returns, so HasPermission reflects it at once. A
// refusal also takes away a permission granted earlier, and the result is kept for later runs.
void LocalNotifications::RequestPermission(const std::string& permission) {
    State& s = S();
    s.requests++;
    Info(fmt::format("permission {} requested, {}", permission, s.answer ? "granted" : "refused"));
    if (s.answer)
        s.granted.insert(permission);
    else
        s.granted.erase(permission);
    Save(s);
}

void LocalNotifications::RegisterNotificationChannel(const NotificationChannel& channel) {
    Info(fmt::format("channel {} registered", channel.Id));
    // Registering an id again replaces the whole channel. There is no Save, as channels are not
    // part of the file.
    S().channels[channel.Id] = channel;
}

void LocalNotifications::SendNotification(const Notification& notification, const std::string& channelId, int id) {
    State& s = S();
    // Checked before anything changes: after the throw, a notification already scheduled under
    // this id is still there.
    if (!s.channels.contains(channelId))
        throw std::invalid_argument("notification channel " + channelId + " is not registered");
    Info(fmt::format("notification {} scheduled at {} UTC on {}: {}", id, notification.FireTimeUtcSeconds, channelId,
                     notification.Text));
    s.scheduled[id] = Scheduled{id, channelId, notification};
    Save(s);
}

void LocalNotifications::CancelNotification(int id) {
    State& s = S();
    // An unknown id ends here with neither a log line nor a write.
    if (s.scheduled.erase(id) == 0) return;
    Info(fmt::format("notification {} cancelled", id));
    Save(s);
}

void LocalNotifications::CancelAllNotifications() {
    State& s = S();
    // Logged before the clear, while the size still tells how many there were.
    Info(fmt::format("all {} notifications cancelled", s.scheduled.size()));
    s.scheduled.clear();
    Save(s);
}

void LocalNotifications::SetPermissionAnswer(bool granted) { S().answer = granted; }
int LocalNotifications::PermissionRequestCount() { return S().requests; }

std::vector<LocalNotifications::Scheduled> LocalNotifications::ScheduledNotifications() {
    std::vector<Scheduled> list;
    // The map is ordered by id, so the list is ascending: ids 7, 2 and 5 come out as 2, 5, 7. The
    // entries are copies, and changing them does not reschedule anything.
    for (const auto& [id, n] : S().scheduled) list.push_back(n);
    return list;
}

std::optional<NotificationChannel> LocalNotifications::Channel(const std::string& id) {
    auto it = S().channels.find(id);
    if (it == S().channels.end()) return std::nullopt;
    return it->second;
}

}  // namespace sdk
