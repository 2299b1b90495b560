#include "economy/PlayerLevelDef.h"

#include "platform/DataFile.h"

namespace grovanta {

PlayerLevelDef ReadPlayerLevelDef(const platform::DataFile& file) {
    PlayerLevelDef def = DefaultPlayerLevelDef();
    const toml::table& t = file.Table();
    if (t.contains("myname")) def.myname = file.Text(t, "myname");
    if (t.contains("startMax")) def.startMax = file.Int(t, "startMax", 1, 1000000);
    // At least doubling: a threshold that did not grow would make every level as cheap as the first.
    if (t.contains("costPow")) def.costPow = file.Int(t, "costPow", 2, 1000);
    return def;
}

PlayerLevelDef LoadPlayerLevelDef() {
    return ReadPlayerLevelDef(platform::DataFile::LoadScene("level.toml"));
}

}  // namespace grovanta
