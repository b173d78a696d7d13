#pragma once
// Who a player is: name, team, a unique identity and the game's appearance bytes (the player settings
// record lives in their first 24 bytes).
#include <Engine/Base/CTString.h>
#include <cstring>

class ENGINE_API CPlayerCharacter {
public:
  static constexpr INDEX AppearanceSize = 32;
  CTString pc_strName;
  CTString pc_strTeam;
  UBYTE pc_aubGUID[16] = {};
  UBYTE pc_aubAppearance[AppearanceSize] = {};

  const CTString &GetName() const { return pc_strName; }
  const CTString &GetTeam() const { return pc_strTeam; }
  // For console lines: a colour code in the name or team ends with it ("^r" follows).
  CTString GetNameForPrinting() const { return pc_strName + "^r"; }
  CTString GetTeamForPrinting() const { return pc_strTeam + "^r"; }
  // Characters are the same player when their identities are.
  bool operator==(const CPlayerCharacter &other) const { return memcmp(pc_aubGUID, other.pc_aubGUID, sizeof(pc_aubGUID)) == 0; }
  bool operator!=(const CPlayerCharacter &other) const { return !(*this == other); }
};
