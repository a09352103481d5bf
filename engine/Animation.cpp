/*
 * Plays one clip at a time by moving a clock along it. The playing clip is held by name, with an
 * empty name meaning that nothing plays, and Update looks it up again each frame, adds the frame's
 * time and then wraps or stops. Play and Stop both put the time back to 0.
 */
#include "engine/Animation.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/TemplateFields.h"

namespace engine {

// The pointer goes into `_clips`, so adding a clip can make it dangle; use it at once and do not
// keep it.
const AnimationClip* Animation::GetClip(const std::string& clip) const {
    for (const auto& c : _clips)
        if (c.name == clip) return &c;
    return nullptr;
}

// A clip with a known name is replaced in place, even while it plays. The first clip added becomes
// the default if none is set.
void Animation::AddClip(const AnimationClip& clip) {
    for (auto& c : _clips) {
        if (c.name == clip.name) {
            c = clip;
            return;
        }
    }
    _clips.push_back(clip);
    if (_defaultClip.empty()) _defaultClip = clip.name;
}

float Animation::GetClipLength(const std::string& clip) const {
    if (const AnimationClip* c = GetClip(clip)) return c->length;
    Log::Warning("Animation on \"" + GetName() + "\" has no clip \"" + clip + "\"");
    return 0;
}

bool Animation::Play() { return Play(_defaultClip); }

bool Animation::Play(const std::string& clip) {
    // An unknown name leaves the current clip playing undisturbed.
    if (!GetClip(clip)) {
        Log::Warning("Animation on \"" + GetName() + "\" has no clip \"" + clip + "\" to play");
        return false;
    }
    _playing = clip;
    _time = 0;
    return true;
}

void Animation::Stop() {
    _playing.clear();
    _time = 0;
}

void Animation::Stop(const std::string& clip) {
    if (_playing == clip) Stop();
}

void Animation::Rewind() { _time = 0; }

void Animation::Rewind(const std::string& clip) {
    if (_playing == clip) _time = 0;
}

void Animation::OnEnable() {
    // The test for an empty default avoids a warning from Play on an object that simply has no
    // clips.
    if (_playAutomatically && !_defaultClip.empty()) Play();
}

void Animation::Update() {
    if (_playing.empty()) return;
    const AnimationClip* clip = GetClip(_playing);
    if (!clip) {
        Stop();
        return;
    }
    _time += Clock::DeltaTime();
    if (_time < clip->length) return;
    if (clip->loop && clip->length > 0) {
        // Keeps the overshoot so that loops stay in step: with length 2, time 1.9 and a frame of
        // 0.3, the new time is 0.2. A clip of length 0 goes to Stop instead, as fmod by 0 gives
        // NaN.
        _time = std::fmod(_time, clip->length);
    } else {
        Stop();
    }
}

void Animation::Deserialize(const nlohmann::json& data) {
    if (data.contains("clips")) {
        if (data["clips"].is_array()) {
            for (const auto& j : data["clips"]) {
                AnimationClip clip;
                if (AnimationClip::FromJson(j, "Animation", clip)) AddClip(clip);
            }
        } else {
            Log::Error("Animation: \"clips\" must be a list");
        }
    }
    // Read after the clips, because AddClip may already have chosen the first one as default; that
    // choice is passed as the fallback. An unknown name is logged but kept.
    _defaultClip = TemplateFields::String(data, "clip", _defaultClip, "Animation");
    if (!_defaultClip.empty() && !GetClip(_defaultClip))
        Log::Error("Animation: the default clip \"" + _defaultClip + "\" is not among its clips");
    _playAutomatically = TemplateFields::Bool(data, "playAutomatically", _playAutomatically, "Animation");
}

void Animation::Serialize(nlohmann::json& out) const {
    nlohmann::json clips = nlohmann::json::array();
    for (const auto& c : _clips) clips.push_back(c.ToJson());
    out["clips"] = std::move(clips);
    out["clip"] = _defaultClip;
    out["playAutomatically"] = _playAutomatically;
}

std::string Animation::Describe() const { return _playing.empty() ? "animation" : "animation " + _playing; }

}  // namespace engine
