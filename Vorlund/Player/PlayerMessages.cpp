// The player's computer-message inbox and its voice messages. The inbox keeps only file names: the game
// executable's computer screen reads the texts itself.
#include <Vorlund/Player/Player.h>

BOOL cmp_bUpdateInBackground = FALSE;

BOOL CPlayer::HasMessage(const CTFileName &fnmMessage) {
  // The stored hash rules most entries out before any names are compared.
  const ULONG ulHash = fnmMessage.GetHash();
  for (const CCompMessageID &cmi : m_cmiMessages) {
    if (cmi.cmi_ulHash == ulHash && cmi.cmi_fnmFileName == fnmMessage) return TRUE;
  }
  return FALSE;
}

void CPlayer::ReceiveComputerMessage(const CTFileName &fnmMessage, ULONG ulFlags) {
  // A message already held stays as it is, read flag and all.
  if (HasMessage(fnmMessage)) return;
  CCompMessageID &cmi = m_cmiMessages.emplace_back();
  cmi.NewMessage(fnmMessage);
  cmi.cmi_bRead = (ulFlags & CMF_READ) ? TRUE : FALSE;
  if (cmi.cmi_bRead) return;

  m_iUnreadMessages++;
  cmp_bUpdateInBackground = TRUE;
  if (ulFlags & CMF_ANALYZE) {
    m_tmAnalysisDone = _pTimer->CurrentTick() + 2.0f;
    m_soMessage.Set3DParameters(25.0f, 5.0f, 1.0f, 1.0f);
    PlaySound(m_soMessage, SOUND_INFO, SOF_3D | SOF_VOLUMETRIC | SOF_LOCAL);
  }
}

void CPlayer::SayVoiceMessage(const CTFileName &fnmMessage) {
  if (GetSettings()->ps_ulFlags & PSF_NOQUOTES) return;
  SetSpeakMouthPitch();
  PlaySound(m_soSpeech, fnmMessage, SOF_3D | SOF_VOLUMETRIC);
}

void CPlayer::CheatAllMessagesDir(const CTString &strDir, ULONG ulFlags) {
  std::vector<CTFileName> afnmMessages;
  MakeDirList(afnmMessages, CTFileName(strDir), "*.txt", DLI_RECURSIVE);
  for (const CTFileName &fnm : afnmMessages) ReceiveComputerMessage(fnm, ulFlags);
}

void CPlayer::CheatAllMessages() {
  static const char *const astrDirs[] = {
      "Data\\Messages\\weapons\\",        "Data\\Messages\\enemies\\",    "DataMP\\Messages\\enemies\\",
      "DataMP\\Messages\\information\\", "DataMP\\Messages\\statistics\\", "DataMP\\Messages\\weapons\\",
      "DataMP\\Messages\\background\\",
  };
  for (const char *strDir : astrDirs) CheatAllMessagesDir(strDir, 0);
}
