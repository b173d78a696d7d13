// What the player keeps outside its properties: the computer-message inbox and the four statistics
// records, in the "MSGS" chunk behind the engine's own player data.
#include <Vorlund/Player/Player.h>
#include <Vorlund/Player/PlayerAppearance.h>

namespace {

// Smallest stream form of one message: an empty file name (its 32-bit length), the kind and the
// read flag. A count that cannot fit in the rest of the stream is refused before anything grows.
constexpr size_t MIN_SAVED_MESSAGE_BYTES = 12;

// A player in play made its weapons and its animator when it started and keeps them to its end: a save
// without them holds no game that can go on, and the loader refuses it, so it is not written either.
// The companion it lacks, or none; one that has left the world is saved as none.
const char *MissingCompanion(const CPlayer &pl) {
  if (!(pl.m_ulPlayerFlags & PLF_INITIALIZED) || (pl.GetFlags() & ENF_PREDICTOR)) return nullptr;
  auto Gone = [](const CEntityPointer &pen) { return pen.ep_pen == nullptr || pen.ep_pen->IsDeleted(); };
  return Gone(pl.m_penPlayerWeapons) ? "weapons" : Gone(pl.m_penPlayerAnimator) ? "animator" : nullptr;
}
}  // namespace

void CPlayer::Write_t(CTStream *ostr) {
  if (const char *strWhich = MissingCompanion(*this)) {
    ThrowF_t("player entity %u plays without its %s; the world is not saved", en_ulID, strWhich);
  }
  CPlayerEntity::Write_t(ostr);
  ostr->WriteID_t("MSGS");
  *ostr << (INDEX)m_cmiMessages.size();
  for (const CCompMessageID &cmi : m_cmiMessages) cmi.Write_t(*ostr);
  m_psLevelStats.Write_t(*ostr);
  m_psLevelTotal.Write_t(*ostr);
  m_psGameStats.Write_t(*ostr);
  m_psGameTotal.Write_t(*ostr);
}

void CPlayer::Read_t(CTStream *istr) {
  CPlayerEntity::Read_t(istr);
  if (const char *strWhich = MissingCompanion(*this)) istr->Throw_t("player entity %u plays without its %s", en_ulID, strWhich);
  ClearShellLaunchData();
  ClearBulletSprayLaunchData();
  ClearGoreSprayLaunchData();

  istr->ExpectID_t("MSGS");
  INDEX ctMessages;
  *istr >> ctMessages;
  if (ctMessages > MAX_SAVED_MESSAGES) {
    istr->Throw_t("%d computer messages are more than the %d a player can hold", (int)ctMessages, (int)MAX_SAVED_MESSAGES);
  }
  if (ctMessages > 0 && (size_t)ctMessages > (istr->GetStreamSize() - istr->GetPos_t()) / MIN_SAVED_MESSAGE_BYTES) {
    istr->Throw_t("%d computer messages cannot fit in the stream", (int)ctMessages);
  }
  // Read into locals first, so that a failing record leaves the inbox as it was.
  std::vector<CCompMessageID> acmi;
  INDEX ctUnread = 0;
  for (INDEX i = 0; i < ctMessages; i++) {
    CCompMessageID cmi;
    cmi.Read_t(*istr);
    if (!cmi.cmi_bRead) ctUnread++;
    acmi.push_back(cmi);
  }
  PlayerStats aps[4];
  for (PlayerStats &ps : aps) ps.Read_t(*istr);

  m_cmiMessages.swap(acmi);
  m_iUnreadMessages = ctUnread;
  m_psLevelStats = aps[0];
  m_psLevelTotal = aps[1];
  m_psGameStats = aps[2];
  m_psGameTotal = aps[3];

  // Rebuilt, not saved: the look (which also gives the gender), the weapon on the body and the light.
  ValidateCharacter();
  CTString strAppearance;
  SetPlayerAppearance(&m_moRender, &en_pcCharacter, strAppearance, FALSE);
  ParseGender(strAppearance);
  m_ulPlayerFlags |= PLF_SYNCWEAPON;
  SetupLightSource();
}
