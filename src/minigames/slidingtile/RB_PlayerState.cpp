/*
 * Holds the best-score record in one object that outlives scene changes, and keeps it in the
 * preference store as text made by a codec. Instance finds the holder or creates it and loads the
 * record; AddScore merges a score and saves. UseCodec has to come before that load, or a stored
 * text counts as unread and the record starts empty.
 */
#include "minigames/slidingtile/RB_PlayerState.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/UnreadValues.h"

namespace grovanta::slidingtile {

using namespace platform;

namespace {
const RecordCodec* gCodec = nullptr;
bool gNoCodecLogged = false;

bool HaveCodec() {
    if (gCodec) return true;
    // One log line for each UseCodec call at most, since both loading and saving come through
    // here.
    if (!gNoCodecLogged) {
        gNoCodecLogged = true;
        LogFileLine(
            "RB_PlayerState: no record serializer in this game; the best score is not read or written");
    }
    return false;
}
}  // namespace

RB_PlayerState* RB_PlayerState::instance = nullptr;

void RB_PlayerState::UseCodec(const RecordCodec* codec) {
    gCodec = codec;
    gNoCodecLogged = false;
}

RB_PlayerState* RB_PlayerState::Instance() {
    // A holder already being destroyed counts as none, so callers get a new one instead.
    if (instance && !instance->Object().Destroying()) return instance;
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    SceneObject* o = engine->CreateObject("RB_PlayerState");
    o->CarryOver();
    auto* state = o->AddComponent<RB_PlayerState>();
    if (!state->LoadData()) state->data = RB_PlayerData{};
    instance = state;
    return state;
}

void RB_PlayerState::Awake() {
    if (instance && instance != this && !instance->Object().Destroying()) {
        // The duplicate leaves instance alone, and its OnDestroy does too, because the pointer is
        // not its own.
        Object().Destroy();
        return;
    }
    instance = this;
}

void RB_PlayerState::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void RB_PlayerState::AddScore(int32_t scoreIndex, float amount) {
    const RB_PlayerData before = data;
    data.AddScore(scoreIndex, amount);
    // A record that did not read counts as none: the first score replaces
    // it (its text is kept aside). An unchanged record is not written again.
    if (!damaged_ && data == before) return;
    SaveData();
}

bool RB_PlayerState::LoadData() {
    PreferenceStore& prefs = GetEngine().Prefs();
    damaged_ = false;
    // A number is no record: it is kept aside before the first score replaces it.
    if (const auto stored = prefs.Describe(kKey); stored && stored->second != "string") {
        // damaged_ stays false here: the backup in SaveData copies a string, and this value is not
        // one.
        KeepUnread(prefs, kKey, "not a best-score record; the best starts again from the board's score");
        return false;
    }
    const std::string text = prefs.GetString(kKey, "");
    if (text.empty()) return false;
    if (!HaveCodec()) {
        // The text may be a good record, so it is marked too: if a codec arrives later, the first
        // save backs it up before writing over it.
        damaged_ = true;
        return false;
    }
    std::string whyNot;
    std::optional<RB_PlayerData> read = gCodec->Read(text, &whyNot);
    if (!read) {
        damaged_ = true;
        LogLine("RB_PlayerState: the stored best-score record does not read (" + whyNot + ", " +
                std::to_string(text.size()) + " characters); the best starts again from the board's score");
        return false;
    }
    data = std::move(*read);
    return true;
}

void RB_PlayerState::SaveData() {
    if (!HaveCodec()) return;
    // Converted before the store is touched, so a failed write leaves the old text and the damaged
    // mark as they were.
    std::optional<std::string> text = gCodec->Write(data);
    if (!text) return;
    PreferenceStore& prefs = GetEngine().Prefs();
    if (damaged_) {
        // The old text must be copied before kKey is overwritten below. An earlier backup under
        // the same key is replaced.
        const std::string old = prefs.GetString(kKey, "");
        prefs.SetString(kBackupKey, old);
        LogLine(std::string(
                    "RB_PlayerState: a new best score replaces the record that did not read; the old text is "
                    "kept under ") +
                kBackupKey);
        damaged_ = false;
    }
    prefs.SetString(kKey, *text);
}

GROVANTA_REGISTER(RB_PlayerState) {
    r.Op("AddScore", &RB_PlayerState::AddScore);
    r.Op("SaveData", &RB_PlayerState::SaveData);
    r.ReadOnly("Best", &RB_PlayerState::Best);
    r.ReadOnly("Damaged", &RB_PlayerState::Damaged);
}

}  // namespace grovanta::slidingtile
