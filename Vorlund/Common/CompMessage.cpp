/*
 * Classifies a player's inbox messages by the folder in their file name and streams inbox entries
 * and player statistics. Kind and hash are worked out from the name when a message arrives. Name,
 * kind and read flag are saved; loading takes them back in that order and hashes the name again.
 */
#include <Vorlund/Common/CompMessage.h>

void CCompMessageID::Clear() {
  cmi_fnmFileName.Clear();
  cmi_ulHash = 0;
}

void CCompMessageID::NewMessage(const CTFileName &fnm) {
  cmi_fnmFileName = fnm;
  cmi_ulHash = cmi_fnmFileName.GetHash();
  // Tested in this order: a path in two of the folders takes the first.
  static const struct {
    const char *strPattern;
    INDEX iType;
  } aKinds[] = {
      {"*messages\\information*", 0}, {"*messages\\weapons*", 2}, {"*messages\\enemies*", 3},
      {"*messages\\background*", 1},  {"*messages\\statistics*", 4},
  };
  // Minus one marks "no match yet", because 0 is a real kind. A name outside the five folders is
  // reported and ends as 0, information.
  cmi_cmtType = -1;
  for (const auto &kind : aKinds) {
    if (cmi_fnmFileName.Matches(kind.strPattern)) {
      cmi_cmtType = kind.iType;
      break;
    }
  }
  if (cmi_cmtType < 0) {
    CPrintF("Unknown message type: %s\n", cmi_fnmFileName.c_str());
    cmi_cmtType = 0;
  }
  cmi_bRead = FALSE;
}

void CCompMessageID::Write_t(CTStream &strm) const {
  strm << cmi_fnmFileName;
  strm << cmi_cmtType << cmi_bRead;
}

void CCompMessageID::Read_t(CTStream &strm) {
  strm >> cmi_fnmFileName;
  strm >> cmi_cmtType >> cmi_bRead;
  cmi_ulHash = cmi_fnmFileName.GetHash();
}

void PlayerStats::Write_t(CTStream &strm) const {
  strm << ps_iScore << ps_iKills << ps_iDeaths << ps_iSecrets << ps_tmTime;
}

void PlayerStats::Read_t(CTStream &strm) {
  strm >> ps_iScore >> ps_iKills >> ps_iDeaths >> ps_iSecrets >> ps_tmTime;
}

BOOL IsMessageBelowDataRoot(const CTFileName &fnm) { return fnm.IsEmpty() || CFileSystem::IsNameBelowRoot(fnm); }
