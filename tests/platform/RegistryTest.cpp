#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/DeviceClock.h"
#include "platform/Engine.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Registry.h"
#include "platform/Widgets.h"

using namespace grovanta::platform;

namespace {

// A component with one of each kind of entry a game class registers.
struct RegistryProbe : Component {
    GROVANTA_COMPONENT(RegistryProbe)
    int32_t count = 0;
    float rate = 1.5f;
    std::vector<int32_t> history;
    // Changes two fields at once, so one call can be checked both through Doubled and through the
    // history list.
    void Add(int32_t n) {
        count += n;
        history.push_back(n);
    }
    int32_t Doubled() const { return count * 2; }
    std::string Describe(std::string prefix, bool loud) const {
        return prefix + std::to_string(count) + (loud ? "!" : "");
    }
    // The result outgrows built-in integers: exponent 30 gives a 1 with 30 zeros. The cast turns a
    // negative exponent into a huge one, so pass none.
    BigInteger Power(int32_t exponent) { return BigInteger(10).Pow(static_cast<uint32_t>(exponent)); }
    // Writes two keys, as a purchase writes its price and what it buys.
    void Save() {
        GetEngine().Prefs().SetInt("Count", count);
        // Stores the number of entries as text, not the entries themselves.
        GetEngine().Prefs().SetString("History", std::to_string(history.size()));
    }
};

// A base class that registers its entries once, and two classes built on it;
// the first adds its own entries, the second also answers "label" itself.
struct ProbeBase : Component {
    int32_t shared = 3;
    std::string label = "base";
    void Bump() { shared += 1; }
};
// Has no "label" entry of its own, so asking it for one must reach the base's entry and give
// "base".
struct PlainProbe : ProbeBase {
    GROVANTA_COMPONENT(PlainProbe)
    int32_t own = 9;
};
struct ShadowingProbe : ProbeBase {
    GROVANTA_COMPONENT(ShadowingProbe)
    std::string Label() const { return "shadowed " + label; }
};

// These entries reach a class only when its own registration calls r.Base<ProbeBase>(). The
// registry does not list ProbeBase itself, so a call that targets it by name is refused.
GROVANTA_REGISTER_BASE(ProbeBase) {
    r.Field("shared", &ProbeBase::shared);
    r.Field("label", &ProbeBase::label);
    r.Op("Bump", &ProbeBase::Bump);
}

}  // namespace

GROVANTA_REGISTER(RegistryProbe) {
    r.Op("Add", &RegistryProbe::Add);
    r.Op("Doubled", &RegistryProbe::Doubled);
    r.Op("Describe", &RegistryProbe::Describe);
    r.Op("Power", &RegistryProbe::Power);
    r.Op("Save", &RegistryProbe::Save);
    r.Field("count", &RegistryProbe::count);
    r.Field("rate", &RegistryProbe::rate);
    r.Field("history", &RegistryProbe::history);
}

GROVANTA_REGISTER(PlainProbe) {
    r.Base<ProbeBase>();
    r.Field("own", &PlainProbe::own);
}

GROVANTA_REGISTER(ShadowingProbe) {
    // Registered before the base on purpose: the base then brings a second "label", which must not
    // replace this one.
    r.ReadOnly("label", &ShadowingProbe::Label);
    r.Base<ProbeBase>();
}

namespace {

// The engine is given pointers to prefs and clock, so both are declared before it: members are
// built in this order and destroyed in reverse, which keeps the two alive for the engine's whole
// life.
struct RegistryFixture : ::testing::Test {
    MemoryPreferenceStore prefs;
    VirtualDeviceClock clock{DateTime{2026, 1, 1, 0, 0, 0}};
    Engine engine{EngineServices{&prefs, &clock, 7}};
    void SetUp() override {
        engine.RegisterScene("RegistryProbes", [](Engine& e) {
            e.CreateObject("First")->AddComponent<RegistryProbe>();
            // Starting at 40 tells the two probes apart: Doubled gives 80 on index 1, while the
            // first probe starts from 0.
            e.CreateObject("Second")->AddComponent<RegistryProbe>()->count = 40;
            e.CreateObject("Plain")->AddComponent<PlainProbe>();
            e.CreateObject("Shadowing")->AddComponent<ShadowingProbe>();
        });
        engine.LoadSceneNow("RegistryProbes");
    }
    // The answer as the driver prints it, or "error: ...".
    std::string Call(const std::string& target, const std::vector<std::string>& args) {
        Value result;
        std::string error;
        if (!Registry::Call(engine, target, args, result, error)) return "error: " + error;
        return result.ToText();
    }
};

TEST_F(RegistryFixture, OperationsReadTheirArgumentsAndReturnTheirResult) {
    struct Case {
        const char* target;
        std::vector<std::string> args;
        const char* answer;
    };
    // The cases run in order on one engine and build on each other. The first adds 5 to the first
    // probe, which is why Doubled then answers 10 and Describe answers "n=5!"; moving a case can
    // change the expected answers.
    const Case cases[] = {
        {"RegistryProbe.Add", {"5"}, "ok"},
        {"RegistryProbe.Doubled", {}, "10"},  // a const member function
        {"RegistryProbe.Describe", {"n=", "true"}, "n=5!"},
        {"RegistryProbe[1].Doubled", {}, "80"},
        {"RegistryProbe.Power", {"30"}, "1000000000000000000000000000000"},
        {"RegistryProbe.Add", {}, "error: expects 1 argument(s), got 0"},
        {"RegistryProbe.Add", {"five"}, "error: bad argument 1: five"},
        {"RegistryProbe.Describe", {"x", "maybe"}, "error: bad argument 2: maybe"},
        {"RegistryProbe.Fly", {}, "error: unknown operation RegistryProbe.Fly"},
        {"RegistryProbe[2].Doubled", {}, "error: RegistryProbe has 2 instance(s)"},
        {"RegistryProbe[-1].Doubled", {}, "error: bad instance index in RegistryProbe[-1]"},
        {"Nobody.Doubled", {}, "error: unknown class Nobody"},
    };
    for (const Case& c : cases) EXPECT_EQ(Call(c.target, c.args), c.answer) << c.target;
    // A refused call changes nothing.
    EXPECT_EQ(Call("RegistryProbe.Doubled", {}), "10");
}

TEST_F(RegistryFixture, FieldsReadAndWriteThroughTheirInfo) {
    std::string error;
    Component* first = Registry::Resolve(engine, "RegistryProbe", error);
    ASSERT_NE(first, nullptr);
    const ClassInfo* info = Registry::Get().Find("RegistryProbe");
    ASSERT_NE(info, nullptr);
    // 2.25 has an exact binary form, so the text read back equals the text written.
    EXPECT_TRUE(info->fields.at("rate").set(*first, "2.25", error)) << error;
    EXPECT_EQ(info->fields.at("rate").get(*first).ToText(), "2.25");
    // An int field refuses a fraction instead of cutting it to 1, and the reason names the field.
    EXPECT_FALSE(info->fields.at("count").set(*first, "1.5", error));
    EXPECT_EQ(error, "bad value for count: 1.5");
    // Arrays are read-only lists.
    Call("RegistryProbe.Add", {"3"});
    Call("RegistryProbe.Add", {"4"});
    EXPECT_EQ(info->fields.at("history").get(*first).ToText(), "[3, 4]");
    // A read-only entry has a setter that tests false, so check it before calling it.
    EXPECT_FALSE(info->fields.at("history").set);
}

TEST_F(RegistryFixture, ABaseRegisteredOnceServesEveryClassBuiltOnIt) {
    struct Case {
        const char* command;
        const char* answer;
    };
    const Case cases[] = {
        {"PlainProbe.shared", "3"},
        {"PlainProbe.own", "9"},
        {"PlainProbe.label", "base"},
        {"ShadowingProbe.shared", "3"},
        // The class's own entry wins over the base's of the same name, whichever came first.
        {"ShadowingProbe.label", "shadowed base"},
    };
    for (const Case& c : cases) {
        const std::string command = c.command;
        // Splits at the dot: "PlainProbe.shared" gives the class "PlainProbe" and the entry
        // "shared".
        const auto dot = command.find('.');
        std::string error;
        Component* probe = Registry::Resolve(engine, command.substr(0, dot), error);
        ASSERT_NE(probe, nullptr) << error;
        const ClassInfo* info = Registry::Get().Find(probe->ClassName());
        ASSERT_TRUE(info->fields.count(command.substr(dot + 1))) << command;
        EXPECT_EQ(info->fields.at(command.substr(dot + 1)).get(*probe).ToText(), c.answer) << command;
    }
    EXPECT_EQ(Call("PlainProbe.Bump", {}), "ok");
    EXPECT_EQ(Call("ShadowingProbe.Bump", {}), "ok");
    EXPECT_EQ(Call("ShadowingProbe.Bump", {}), "ok");
    // Both start at 3. One Bump makes 4 and two make 5, so each call changed its own target's copy
    // of the base field.
    EXPECT_EQ(engine.FindComponent<PlainProbe>()->shared, 4);
    EXPECT_EQ(engine.FindComponent<ShadowingProbe>()->shared, 5);
    // The base itself is no class of the scene.
    EXPECT_EQ(Registry::Get().Find("ProbeBase"), nullptr);
    EXPECT_EQ(Call("ProbeBase.Bump", {}), "error: unknown class ProbeBase");
}

// A call is one action: its writes commit together, once, whether a tool or a
// button makes it; all the calls of one press are one action.
TEST_F(RegistryFixture, ACallsWritesCommitTogether) {
    // Commits are counted from here, so any made while the scene was set up do not matter.
    const int before = prefs.CommitCount();
    EXPECT_EQ(Call("RegistryProbe[1].Save", {}), "ok");
    EXPECT_EQ(prefs.CommitCount(), before + 1);
    EXPECT_EQ(*prefs.Committed().Find<int32_t>("Count"), 40);
    EXPECT_FALSE(prefs.InTransaction());

    SceneObject* button = engine.CreateObject("SaveButton");
    // Both calls write "Count": the first probe writes 0, then the second writes 40. The committed
    // 40 shows that they ran in list order, and the single extra commit shows that the 0 was never
    // committed on its own.
    button->AddComponent<Button>()->onClickCalls = {"RegistryProbe.Save", "RegistryProbe[1].Save"};
    button->GetComponent<Button>()->Click();
    EXPECT_EQ(prefs.CommitCount(), before + 2) << "one press, one commit";
    EXPECT_EQ(*prefs.Committed().Find<int32_t>("Count"), 40);
}

}  // namespace

namespace grovanta::platform {
namespace {

// A scene file's whole numbers reach signed fields with their sign, and a
// number beyond a field's range is refused rather than cut short.
TEST(RegistryAssign, WholeNumbersKeepTheirSignAndTheirRange) {
    const struct {
        int64_t given;
        bool taken;
    } cases[] = {{-100, true},          {0, true},
                 {2147483647, true},    {-2147483648LL, true},
                 {2147483648LL, false}, {-2147483649LL, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        int32_t out = 7;
        FieldInput in;
        in.v = c.given;
        std::string error;
        EXPECT_EQ(detail::Assign(out, in, error), c.taken) << error;
        if (c.taken) {
            EXPECT_EQ(out, c.given);
        }
    }
    uint8_t small = 0;
    FieldInput negative;
    negative.v = int64_t{-1};
    std::string error;
    EXPECT_FALSE(detail::Assign(small, negative, error));
}

}  // namespace
}  // namespace grovanta::platform
