#pragma once
// One entry of a player's computer-message inbox, and a set of player statistics.
#include <Vorlund/Common/ClassUnit.h>

class VL_API CCompMessageID {
public:
  INDEX cmi_cmtType = 0;   // 0 information, 1 background, 2 weapons, 3 enemies, 4 statistics
  CTFileName cmi_fnmFileName;
  BOOL cmi_bRead = FALSE;
  ULONG cmi_ulHash = 0;

  CCompMessageID() = default;
  CCompMessageID(const CCompMessageID &) = default;
  CCompMessageID &operator=(const CCompMessageID &) = default;

  void Clear();
  // Takes the file name; the kind follows from the folder the file lies in.
  void NewMessage(const CTFileName &fnm);
  void Read_t(CTStream &strm);
  void Write_t(CTStream &strm) const;
};

// A message a level names for the inbox: a name below the data root, or none. The game's computer screen
// opens what the inbox names, so an absolute name or one that climbs out with ".." never reaches it.
VL_API BOOL IsMessageBelowDataRoot(const CTFileName &fnm);

// Saved as raw bytes: the layout is a format (20 bytes, little-endian).
class VL_API PlayerStats {
public:
  INDEX ps_iScore = 0;
  INDEX ps_iKills = 0;
  INDEX ps_iDeaths = 0;
  INDEX ps_iSecrets = 0;
  FLOAT ps_tmTime = 0.0f;

  void Write_t(CTStream &strm) const;
  void Read_t(CTStream &strm);
};
static_assert(sizeof(PlayerStats) == 20, "player statistics are 20 bytes on disk");
