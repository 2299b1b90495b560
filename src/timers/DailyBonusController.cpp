#include "timers/DailyBonusController.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/DataController.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/Registry.h"
#include "platform/Widgets.h"

namespace grovanta {

using namespace platform;

namespace {

// What each segment pays, by where it sits on the wheel.
constexpr struct {
    float angle;
    RoulettePrize prize;
} kPrizes[] = {{0, {50, "+50"}}, {60, {2, "+2"}}, {120, {3, "+3"}}, {180, {5, "+5"}}, {240, {7, "+7"}}, {300, {10, "+10"}}};

constexpr float kFullTurns = 720;  // two turns before the segment's own angle

}  // namespace

std::optional<RoulettePrize> PrizeAt(float angle) {
    for (const auto& p : kPrizes)
        if (p.angle == angle) return p.prize;
    return std::nullopt;
}

size_t ProbabilityController::GetRandom(const std::vector<float>& probability, float r) {
    float sum = 0;
    for (float p : probability) sum += p;
    // A hair above 1 is the floats' rounding of weights that add up to 100 %.
    if (sum > 1.0f + 1e-6f) throw std::runtime_error("Overall probability is greater than 1");
    float t = sum * r;
    for (size_t i = 0; i < probability.size(); ++i) {
        if (t <= probability[i]) return i;
        t -= probability[i];
    }
    return probability.empty() ? 0 : probability.size() - 1;
}

size_t ProbabilityController::ChoiceRandom(std::vector<BonusItem>& items, float r) {
    // Largest first; equal weights keep their order, so a seed always picks the same segment.
    std::stable_sort(items.begin(), items.end(), [](const BonusItem& a, const BonusItem& b) { return b < a; });
    std::vector<float> p;
    p.reserve(items.size());
    for (const BonusItem& item : items) p.push_back(item.Percent());
    return GetRandom(p, r);
}

// A prize the last run showed and nobody took is shown again, to be taken.
void DailyBonusController::Start() {
    const int32_t pending = GetEngine().Prefs().GetInt(kPendingKey, 0);
    if (pending <= 0) return;
    RouletteDia = pending;
    if (RouleRewardText) RouleRewardText->text = "+" + std::to_string(pending);
    if (RouleRewardButton) RouleRewardButton->SetActive(true);
    if (DiaIcon) DiaIcon->SetActive(true);
    SetButtons(false);
}

void DailyBonusController::ChoiceRandom() {
    if (Buttonbool) return;
    if (Arrow) Arrow->rotation = 0;
    if (Pointer) Pointer->SetActive(false);
    Buttonbool = true;
    size_t d = 0;
    try {
        d = ProbabilityController::ChoiceRandom(BonusItems, GetEngine().Rand().Value());
    } catch (const std::exception& e) {
        // The wheel's data are at fault, not the player: no spin, and the reason in the log.
        LogLine(std::string("DailyBonusController: ") + e.what());
        Buttonbool = false;
        if (Pointer) Pointer->SetActive(true);
        return;
    }
    if (d >= BonusItems.size()) {
        Buttonbool = false;
        return;
    }
    const float current = ArrowAngle();
    const float target = current + (kFullTurns - BonusItems[d].Angle);
    StartRoutine(RotateToAngle(current, target, speed, [this] { EndRandomChoice(); }));
    TestFloat = BonusItems[d].Angle;
}

void DailyBonusController::SetButtons(bool interactable) {
    for (SceneObject* o : {SpineButton, BackButton})
        if (Button* b = o ? o->GetComponent<Button>() : nullptr) b->interactable = interactable;
}

void DailyBonusController::ButtonOff() { SetButtons(false); }

void DailyBonusController::PlaySound(const std::string& clip) {
    if (audioSource && !audioSource->Mute() && !clip.empty()) audioSource->PlayOneShot(clip);
}

void DailyBonusController::EndRandomChoice() { PlaySound(ChoiceEndedSound); }

float DailyBonusController::ArrowAngle() const { return Arrow ? Arrow->rotation : 0; }

// The arrow turns by the angle still to go plus `turnSpeed` degrees a second:
// fast at first, slowing smoothly, never below `turnSpeed` until it stops.
Routine DailyBonusController::RotateToAngle(float currentAngle, float targetAngleValue, float turnSpeed,
                                            std::function<void()> endFired) {
    const int segments = std::max<int>(1, static_cast<int>(BonusItems.size()));
    const float segmentWidth = static_cast<float>(360 / segments);
    float itemSoundAngle = currentAngle + segmentWidth;
    while (true) {
        const float step = (targetAngleValue - currentAngle + turnSpeed) * static_cast<float>(GetEngine().DeltaTime());
        if (currentAngle + step > targetAngleValue) {
            if (Arrow) Arrow->rotation += targetAngleValue - currentAngle;
            endFired();
            if (Pointer) Pointer->SetActive(true);
            Buttonbool = false;
            RouletteReward();
            LogLine("DailyBonusController: RouletteEnd");
            co_return;
        }
        currentAngle += step;
        if (currentAngle >= itemSoundAngle) {
            PlaySound(SpineSound);
            itemSoundAngle = currentAngle + segmentWidth;
        }
        if (Arrow) Arrow->rotation += step;
        co_await NextFrame();
    }
}

void DailyBonusController::RouletteReward() {
    if (RouleRewardButton) RouleRewardButton->SetActive(true);
    if (DiaIcon) DiaIcon->SetActive(true);
    const std::optional<RoulettePrize> prize = PrizeAt(TestFloat);
    if (!prize) return;
    if (RouleRewardText) RouleRewardText->text = prize->text;
    RouletteDia = prize->diamonds;
    // Kept until it is taken: a game that ends now still pays it.
    GetEngine().Prefs().SetInt(kPendingKey, RouletteDia);
}

void DailyBonusController::RouletteReward_Ok() {
    if (RouleRewardButton) RouleRewardButton->SetActive(false);
    SetButtons(true);
    if (RouleRewardText) RouleRewardText->text = "+0";
    if (DiaIcon) DiaIcon->SetActive(false);
    // The prize and the end of its waiting are one write.
    if (RouletteDia > 0)
        if (DataController* data = DataController::Of(GetEngine())) data->SetDia(data->Dia() + RouletteDia);
    RouletteDia = 0;
    GetEngine().Prefs().DeleteKey(kPendingKey);
}

void ArrowAniCtrl::Update() {
    const float angle = Object().rotation;
    if (angle < lastAngle_) lastAngle_ = angle;  // the arrow was put back to its rest
    for (SceneObject* peg : pegs) {
        if (!peg) continue;
        // The peg is passed each time the arrow's turn crosses its angle.
        const float at = peg->rotation;
        const float before = std::floor((lastAngle_ - at) / 360.f), after = std::floor((angle - at) / 360.f);
        for (float k = before; k < after; ++k) OnTrigger(*peg);
    }
    lastAngle_ = angle;
    if (tickLeft_ > 0) {
        tickLeft_ = std::max(0.f, tickLeft_ - static_cast<float>(GetEngine().DeltaTime()));
        // A little swell that dies away: the arrow knocking on the peg.
        const float swell = 1 + tickSwell * (tickLeft_ / tickSeconds);
        Object().scale = {swell, swell};
    }
}

void ArrowAniCtrl::OnTrigger(SceneObject& other) {
    if (other.tag != kPegTag) return;
    SetTrigger(kTrigger);
}

void ArrowAniCtrl::SetTrigger(const std::string& trigger) {
    if (trigger != kTrigger) return;
    ++ticks;
    tickLeft_ = tickSeconds;
}

namespace {

// The wheel's segments as a scene file writes them: [{ ID = 1, ProbabilityPercent = 40, Angle = 0 }, …].
bool ReadBonusItems(const FieldInput& in, std::vector<BonusItem>& out, std::string& error) {
    auto* list = std::get_if<std::vector<FieldInput>>(&in.v);
    if (!list) return error = "expects a list of segments { ID, ProbabilityPercent, Angle }", false;
    std::vector<BonusItem> items;
    float sum = 0;
    for (const FieldInput& entry : *list) {
        BonusItem item;
        const FieldInput *id = entry.Get("ID"), *percent = entry.Get("ProbabilityPercent"), *angle = entry.Get("Angle");
        if (!id || !percent || !angle) return error = "a segment is { ID, ProbabilityPercent, Angle }", false;
        if (!detail::Assign(item.ID, *id, error) || !detail::Assign(item.ProbabilityPercent, *percent, error) ||
            !detail::Assign(item.Angle, *angle, error))
            return false;
        if (item.ProbabilityPercent < 0) return error = "a segment's ProbabilityPercent is not negative", false;
        if (!PrizeAt(item.Angle)) return error = "a segment's Angle is 0, 60, 120, 180, 240 or 300", false;
        sum += item.ProbabilityPercent;
        items.push_back(item);
    }
    // The wheel refuses to spin on weights above 100 %: said here, at the start.
    if (sum > 100.0001f) return error = "the segments' ProbabilityPercent add up to more than 100", false;
    out = std::move(items);
    return true;
}

}  // namespace

GROVANTA_REGISTER(DailyBonusController) {
    using D = DailyBonusController;
    r.Custom<std::vector<BonusItem>>(
        "BonusItems", &D::BonusItems,
        [](const std::vector<BonusItem>& items) {
            Value::List list;
            for (const BonusItem& item : items) {
                Value::List fields{Value(item.ID), Value(item.ProbabilityPercent), Value(item.Angle), Value(item.Percent())};
                list.push_back(Value(std::move(fields)));
            }
            return Value(std::move(list));
        },
        ReadBonusItems, {"ID", "ProbabilityPercent", "Angle", "Percent"});
    r.Field("Arrow", &D::Arrow);
    r.Field("SpineSound", &D::SpineSound);
    r.Field("ChoiceEndedSound", &D::ChoiceEndedSound);
    r.Field("Buttonbool", &D::Buttonbool);
    r.Field("Pointer", &D::Pointer);
    r.Field("RouleRewardButton", &D::RouleRewardButton);
    r.Field("SpineButton", &D::SpineButton);
    r.Field("BackButton", &D::BackButton);
    r.Field("RouleRewardText", &D::RouleRewardText);
    r.Field("DiaIcon", &D::DiaIcon);
    r.Field("RouletteDia", &D::RouletteDia);
    r.Field("TestFloat", &D::TestFloat);
    r.Field("speed", &D::speed);
    r.Field("audioSource", &D::audioSource);
    r.Computed("ArrowAngle", [](D& d) { return Value(d.ArrowAngle()); });
    r.Op("ChoiceRandom", &D::ChoiceRandom);
    r.Op("ButtonOff", &D::ButtonOff);
    r.Op("EndRandomChoice", &D::EndRandomChoice);
    r.Op("RouletteReward", &D::RouletteReward);
    r.Op("RouletteReward_Ok", &D::RouletteReward_Ok);
}

GROVANTA_REGISTER(ArrowAniCtrl) {
    r.Field("pegs", &ArrowAniCtrl::pegs);
    r.Field("tickSeconds", &ArrowAniCtrl::tickSeconds);
    r.Field("tickSwell", &ArrowAniCtrl::tickSwell);
    r.Field("ticks", &ArrowAniCtrl::ticks);
}

}  // namespace grovanta
