// The sliding board's parts of the main scene that cannot be data.
#include "minigames/slidingtile/GameSerializer.h"
#include "minigames/slidingtile/RB_GameManager.h"
#include "minigames/slidingtile/RB_Items.h"
#include "minigames/slidingtile/RB_PlayerState.h"
#include "minigames/slidingtile/SlidingTileDef.h"
#include "platform/SceneFile.h"

namespace grovanta::slidingtile {

namespace {

// The best-score record is kept as the binary formatter's stream in Base64.
struct StreamRecordCodec : RecordCodec {
    std::optional<RB_PlayerData> Read(std::string_view base64, std::string* whyNot) const override {
        return ReadPlayerData(base64, whyNot);
    }
    std::optional<std::string> Write(const RB_PlayerData& data) const override {
        return WritePlayerData(data);
    }
};

}  // namespace

// The record's codec is a setting of the record's class, for every board at once.
GROVANTA_SCENE_STEP(SlideCodec) {
    static const StreamRecordCodec codec;
    RB_PlayerState::UseCodec(&codec);
}

// The price and the items per game are the board's one definition, read from
// its tuning; the rule and the purchase panel both take them from there.
GROVANTA_SCENE_STEP(SlideTuning) {
    const SlidingTileDef def = LoadSlidingTileDef();
    build.Get<RB_TotalItemCount>("/Controllers/RB_TotalItemCount")->Maxcount = def.itemsPerGame;
    build.Get<RB_GameManager>("/Controllers/RB_GameManager")->def = def;
}

}  // namespace grovanta::slidingtile
