#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "minigames/slidingtile/RB_PlayerData.h"
#include "platform/Component.h"

namespace grovanta::slidingtile {

// How the record becomes the stored text and back: the Base64 text of its
// binary object stream. The scene's builder connects the serializer; until
// then nothing reads or writes, and a stored record is left as it is.
struct RecordCodec {
    virtual ~RecordCodec() = default;
    // None when the text is not a record this game wrote (damaged, truncated, another class).
    virtual std::optional<RB_PlayerData> Read(std::string_view base64, std::string* whyNot) const = 0;
    // None when there is no serializer to write with.
    virtual std::optional<std::string> Write(const RB_PlayerData& data) const = 0;
};

// The best-score record holder. It outlives scene changes, and a second one
// made while it lives removes itself. A stored record that does not read
// counts as none, so the best starts again from the board's score at once;
// its text is not lost but kept under kBackupKey when the new record replaces it.
class RB_PlayerState : public platform::Component {
  public:
    GROVANTA_COMPONENT(RB_PlayerState)
    static constexpr const char* kKey = "RB_playerData";
    static constexpr const char* kBackupKey = "RB_playerData_damaged";

    static RB_PlayerState* instance;
    // The one holder; a new persistent object "RB_PlayerState" with the loaded record if there is none.
    static RB_PlayerState* Instance();
    // The codec the holder uses; null: nothing is read or written.
    static void UseCodec(const RecordCodec* codec);

    RB_PlayerData data;

    void Awake() override;
    void OnDestroy() override;
    void AddScore(int32_t scoreIndex, float amount);
    // The best score (entry 0), 0 while there is none.
    float Best() const { return data.scores.empty() ? 0.0f : data.scores[0].amount; }
    bool LoadData();
    void SaveData();
    // A stored record that did not read is waiting to be replaced.
    bool Damaged() const { return damaged_; }

  private:
    bool damaged_ = false;
};

}  // namespace grovanta::slidingtile
