// What the player keeps outside its properties: the computer-message inbox and the four statistics
// records, in the "MSGS" chunk behind the engine's own player data.
#include <Vorlund/Player/Player.h>
#include <Vorlund/Player/PlayerAppearance.h>
#include <cmath>
#include <type_traits>

namespace {

BOOL IsFinite(FLOAT f) { return std::isfinite(f); }
BOOL IsFinite(const FLOAT3D &v) { return std::isfinite(v(1)) && std::isfinite(v(2)) && std::isfinite(v(3)); }

// The player's own numbers that a save holds as none or infinite (times, amounts, the latency window, impulses)
// start again from their defaults: the player adds to them, divides by them and shows them, and one
// that is none would be shown as such, or reach the ping and the next save.
void RestartNumbersThatAreNone(CPlayer &pl, const CTStream &strm) {
  const CDLLEntityClass &dec = CPlayer::ClassRecord();
  for (INDEX i = 0; i < dec.dec_ctProperties; i++) {
    const CEntityProperty &ep = dec.dec_aepProperties[i];
    BOOL bFinite = TRUE;
    VisitKind(ep.ep_eptType, [&]<class K>(K) {
      using T = typename K::Type;
      if constexpr (std::is_same_v<T, FLOAT> || std::is_same_v<T, FLOAT3D>) {
        bFinite = IsFinite(*reinterpret_cast<const T *>(reinterpret_cast<const UBYTE *>(&pl) + ep.ep_slOffset));
      }
    });
    if (bFinite) continue;
    WarningMessage("%s: player entity %u: %s is not finite; it starts again from its default\n", strm.strm_strName.c_str(),
                   pl.en_ulID, ep.ShownName());
    ep.ep_pSetDefault(&pl);
  }
}

// Smallest stream form of one message: an empty file name (its 32-bit length), the kind and the
// read flag. A count that cannot fit in the rest of the stream is refused before anything grows.
constexpr size_t MIN_SAVED_MESSAGE_BYTES = 12;
}  // namespace

void CPlayer::Write_t(CTStream *ostr) {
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
  // A player in play made its weapons and its animator when it started and keeps them to its end: a
  // save without them holds no game that can go on.
  if ((m_ulPlayerFlags & PLF_INITIALIZED) && !(GetFlags() & ENF_PREDICTOR)) {
    if (m_penPlayerWeapons == nullptr) istr->Throw_t("player entity %u plays without its weapons", en_ulID);
    if (m_penPlayerAnimator == nullptr) istr->Throw_t("player entity %u plays without its animator", en_ulID);
  }
  RestartNumbersThatAreNone(*this, *istr);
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
