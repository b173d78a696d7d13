// The host's player: its joins, leaves, characters and packets.
#include "HostPlayer.h"
#include "PrintersRecorder.h"
#include <cstring>
#include <dlfcn.h>

namespace {

// The weapon key a packet selects, in bits 14 to 18 of its button word (0 for none).
constexpr ULONG PACKET_WEAPON_MASK = 0x7C000;
constexpr INDEX PACKET_WEAPON_SHIFT = 14;

// The module's packet composer. The game executable links it by its C++ name; the host opens the
// module at run time, so it looks up the same composer under its plain C name.
typedef void ComposeActionPacketFn(const CPlayerCharacter &pc, CPlayerAction &pa, BOOL bAccumulateOnly);

ComposeActionPacketFn *FindComposer_t() {
  static ComposeActionPacketFn *pfn = nullptr;
  if (pfn != nullptr) return pfn;
  const char *strSymbol = "vl_ComposeActionPacket";
  void *hLibrary = _pClassLibrary->OpenLibrary_t("Vorlund");
  pfn = (ComposeActionPacketFn *)dlsym(hLibrary, strSymbol);
  if (pfn == nullptr) ThrowF_t("libVorlund.so exports no %s to compose the player's actions", strSymbol);
  return pfn;
}

// The host's player stands on the entity named "Player Start" if the level has one, else at the origin.
CPlacement3D PlayerStart(CWorld &wo) {
  CEntity *pen = wo.EntityWithName("Player Start");
  return pen != nullptr ? pen->GetPlacement() : CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0));
}

// A character of that name; its identity follows from the name, so one name is always the same player.
CPlayerCharacter CharacterNamed(const std::string &strName) {
  CPlayerCharacter pc;
  pc.pc_strName = strName.c_str();
  ULONG ulHash = 2166136261u;
  for (size_t i = 0; i < sizeof(pc.pc_aubGUID); i++) {
    for (char ch : strName) ulHash = (ulHash ^ (UBYTE)ch) * 16777619u;
    ulHash = (ulHash ^ (ULONG)i) * 16777619u;
    pc.pc_aubGUID[i] = (UBYTE)(ulHash >> 24);
  }
  return pc;
}

}  // namespace

void JoinHostPlayer_t(CWorld &wo, const std::string &strName, RecorderPrinter &rp) {
  CEntity *pen = _pNetwork->JoinPlayer_t(0, CharacterNamed(strName), PlayerStart(wo), TRUE);
  const ULONG ulID = pen->en_ulID;
  rp.PrintNew();
  CHostLine hl("joined");
  PlayerSlot(hl.Tick(_pTimer->tm_iTick), strName).Text(" joined as ").Entity("entity", rp.Names().Of((SLONG)ulID)).Print();
}

void LeaveHostPlayer(RecorderPrinter &rp) {
  CPlayerEntity *ppl = HostPlayer();
  if (ppl == nullptr) return;
  const CTString strName = ppl->GetPlayerName();
  // Named before it goes: a class that keeps its entity after the leave no longer names it a player.
  EntityRef er = rp.Names().Of((SLONG)ppl->en_ulID);
  _pNetwork->LeavePlayer(0);
  rp.PrintNew();
  CHostLine hl("left");
  PlayerSlot(hl.Tick(_pTimer->tm_iTick), strName.str_String).Text(" left (").Entity("entity", er).Text(")").Print();
}

void ChangeHostCharacter(const InputLine &il) {
  CPlayerEntity *ppl = HostPlayer();
  if (ppl == nullptr) return;
  CPlayerCharacter pc = ppl->GetCharacter();
  pc.pc_strName = il.il_strText.c_str();
  if (il.il_ostrTeam) pc.pc_strTeam = il.il_ostrTeam->c_str();
  if (il.il_ostrModel) {
    memset(pc.pc_aubAppearance, 0, CharacterModelSize);
    memcpy(pc.pc_aubAppearance, il.il_ostrModel->data(), il.il_ostrModel->size());
  }
  if (il.il_oulFlags) memcpy(pc.pc_aubAppearance + CharacterFlagsOffset, &*il.il_oulFlags, sizeof(ULONG));
  _pNetwork->CharacterChange(0, pc);
}

void HostPackets::Send_t(INDEX iTick, const ANGLE3D &aLook) {
  CPlayerEntity *ppl = HostPlayer();
  if (ppl == nullptr || !_pNetwork->IsPlayerLocal(ppl)) return;
  CPlayerAction pa;
  pa.pa_aRotation = aLook;
  pa.pa_llCreated = iTick;
  FindComposer_t()(ppl->GetCharacter(), pa, FALSE);
  _pNetwork->SetPlayerAction(0, pa);
  // A weapon key pressed: the weapon held changes after it, or not, when the player has no such weapon.
  const ULONG ulWeaponKey = (pa.pa_ulButtons & PACKET_WEAPON_MASK) >> PACKET_WEAPON_SHIFT;
  if (ulWeaponKey != 0 && ulWeaponKey != hp_ulLastWeaponKey) {
    CHostLine hl("selects");
    PlayerSlot(hl.Tick(iTick), ppl).Field("key", ulWeaponKey, " selects weapon key " + std::to_string(ulWeaponKey)).Print();
  }
  hp_ulLastWeaponKey = ulWeaponKey;
}
