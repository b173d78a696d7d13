// What the host's player sees, from its entities and from the render of its screen.
#include "PrintersPlayer.h"
#include "Frames.h"
#include "Host.h"
#include <Engine/Render/GLRaster.h>
#include <algorithm>

void HudPrinter::Prime() {
  if (const CPlayerEntity *ppl = HostPlayer()) hp_s = Look(ppl, hp_s);
}

void HudPrinter::Tick() {
  const CPlayerEntity *ppl = HostPlayer();
  if (ppl == nullptr) return;
  const Seen s = Look(ppl, hp_s);
  const INDEX iTick = _pTimer->tm_iTick;
  // Weapons that come with none in hand show nothing yet.
  if (s.s_iWeapon >= 0 && s.s_iWeapon != std::max(hp_s.s_iWeapon, (INDEX)0)) PrintHeld(ppl, s.s_iWeapon);
  // The first pick-up time seen is the player's start, not a pick-up.
  if (s.s_bPicked && hp_s.s_bPicked && (s.s_tmPicked != hp_s.s_tmPicked || s.s_fAmount != hp_s.s_fAmount) && !s.s_strPicked.IsEmpty()) {
    CHostLine hl("picked up");
    PlayerSlot(hl.Tick(iTick), ppl).Text(" picked up ").Quoted("item", s.s_strPicked.Undecorated().str_String);
    if (s.s_fAmount != 0) hl.Field("amount", (double)s.s_fAmount, " (" + Number(s.s_fAmount) + ")");
    hl.Print();
  }
  if (s.s_ulTarget != hp_s.s_ulTarget) {
    CHostLine hl("aims at");
    PlayerSlot(hl.Tick(iTick), ppl).Text(" aims at ").Entity("target", hp_en.Of(s.s_ulTarget != 0 ? (SLONG)s.s_ulTarget : -1), "nothing").Print();
  }
  // A text is printed when it comes up, not again while the aim keeps it up.
  if (s.s_bTextShown && (!hp_s.s_bTextShown || s.s_strText != hp_s.s_strText)) {
    CHostLine hl("sees");
    PlayerSlot(hl.Tick(iTick), ppl).Text(" sees ").Quoted("text", s.s_strText.str_String).Print();
  }
  hp_s = s;
}

// What the HUD shows now; what the player's classes do not keep stays as it was seen.
HudPrinter::Seen HudPrinter::Look(const CPlayerEntity *ppl, const Seen &sBefore) const {
  Seen s = sBefore;
  const FLOAT *ptmPicked = hp_cpPicked.Of(ppl);
  const CTString *pstrPicked = hp_cpPickedName.Of(ppl);
  const FLOAT *pfAmount = hp_cpPickedAmount.Of(ppl);
  s.s_bPicked = ptmPicked != nullptr && pstrPicked != nullptr && pfAmount != nullptr;
  if (s.s_bPicked) {
    s.s_tmPicked = *ptmPicked;
    s.s_fAmount = *pfAmount;
    s.s_strPicked = *pstrPicked;
  }
  const CEntityPointer *ppenWeapons = hp_cpWeapons.Of(ppl);
  const CEntity *penWeapons = ppenWeapons != nullptr ? ppenWeapons->ep_pen : nullptr;
  if (penWeapons == nullptr) {
    s.s_iWeapon = -1;
    return s;
  }
  const ULONG *pulWeapon = hp_cpWeapon.Of(penWeapons);
  s.s_iWeapon = pulWeapon != nullptr ? (INDEX)*pulWeapon : -1;
  const CEntityPointer *ppenTarget = hp_cpTarget.Of(penWeapons);
  const CTString *pstrText = hp_cpTargetText.Of(penWeapons);
  const FLOAT *ptmUntil = hp_cpTargetTextUntil.Of(penWeapons);
  if (ppenTarget == nullptr || pstrText == nullptr || ptmUntil == nullptr) return s;
  s.s_ulTarget = ppenTarget->ep_pen != nullptr ? ppenTarget->ep_pen->en_ulID : 0;
  s.s_bTextShown = *ptmUntil > (FLOAT)_pTimer->CurrentTick();
  s.s_strText = *pstrText;
  return s;
}

void HudPrinter::PrintHeld(const CPlayerEntity *ppl, INDEX iWeapon) {
  // The module's weapons by their names in its weapon bits, bit W - 1 for weapon W.
  static const CEntityPropertyEnumType *pepetWeapons = _pClassLibrary->FindEnum("Vorlund", "WeaponBits");
  const char *strWeapon = pepetWeapons != nullptr && iWeapon > 0 ? pepetWeapons->NameForValue(iWeapon - 1) : nullptr;
  CHostLine hl("holds");
  PlayerSlot(hl.Tick(_pTimer->tm_iTick), ppl).Field("weapon", iWeapon, " holds weapon " + std::to_string(iWeapon));
  if (strWeapon != nullptr && strWeapon[0] != 0) hl.Text(" ").Quoted("weapon_name", strWeapon);
  hl.Print();
}

namespace {

// Bit 0 of the engine's user data: the weapon, tints and HUD are drawn.
void *const _pvShowExtras = reinterpret_cast<void *>(uintptr_t(1));

bool IsText(const CTString &strCall) {
  return strCall == "PutText" || strCall == "PutTextC" || strCall == "PutTextR" || strCall == "PutTextCXY";
}

// A value of the HUD is read by the icon drawn beside it, which the HUD draws right after the value:
// the icons' files, as a stem of their names, and what a value beside each is.
struct IconField {
  std::string_view if_strStem;  // the start of the icon file's name, after its folder
  const char *if_strField;
};
constexpr IconField _aifIconFields[] = {
    {"HSuper", "health"},      {"ArSmall", "armour"},    {"ArMedium", "armour"}, {"ArStrong", "armour"},
    {"W", "ammunition"},       {"IBead", "score"},       {"ISkull", "deaths"},   {"IHiScore", "high score"},
    {"IMessage", "messages"},
};

// What the text drawn at i of the draw list is a value of, or nullptr.
const char *FieldOfText(const std::vector<CRecordedCall> &acDraws, size_t i) {
  if (i + 1 >= acDraws.size() || acDraws[i + 1].strCall != "InitTexture") return nullptr;
  const std::string_view strFile = acDraws[i + 1].strText.str_String;
  const size_t iSlash = strFile.find_last_of("\\/");
  const std::string_view strName = iSlash == std::string_view::npos ? strFile : strFile.substr(iSlash + 1);
  for (const IconField &ifl : _aifIconFields) {
    if (strName.starts_with(ifl.if_strStem)) return ifl.if_strField;
  }
  return nullptr;
}

// A text's line breaks escaped, so that each line of the run stays one line.
std::string OneLine(const std::string &str) {
  std::string strOne;
  for (char ch : str) strOne += ch == '\n' ? std::string("\\x0a") : std::string(1, ch);
  return strOne;
}

}  // namespace

ScreenPrinter::ScreenPrinter(const EntityNames &en, PIX pixWidth, PIX pixHeight, FrameWriter *pfw)
    : sp_en(en), sp_dp(pfw != nullptr ? CDrawPort(&pfw->Raster()) : CDrawPort(pixWidth, pixHeight)),
      sp_pixRasterWidth(sp_dp.GetRaster()->ra_Width), sp_pixRasterHeight(sp_dp.GetRaster()->ra_Height), sp_pfw(pfw) {}

void ScreenPrinter::Prime() {
  CPlayerEntity *ppl = HostPlayer();
  if (ppl == nullptr) return;
  CRecorder &rec = *_pRecorder;
  const SQUAD ctDraws = rec.rec_ctDraws, ctQuads = rec.rec_ctDrawQuads, ctTexts = rec.rec_ctDrawTexts;
  // A look before the first tick is no frame of the game: what drawing takes of the module's random
  // stream (a muzzle flare's roll) goes back, or a loaded world would part from the one that was saved.
  const ULONG ulRand = GetRand15State();
  sp_astrPrinted = Render(ppl);
  sp_slViewer = sp_slRendered;
  sp_ulViewingPlayer = ppl->en_ulID;
  SetRand15State(ulRand);
  rec.rec_ctDraws = ctDraws;
  rec.rec_ctDrawQuads = ctQuads;
  rec.rec_ctDrawTexts = ctTexts;
}

void ScreenPrinter::Tick() {
  CPlayerEntity *ppl = HostPlayer();
  if (ppl == nullptr) return;
  std::vector<std::string> astrTexts = Render(ppl);
  sp_ctFrames++;
  if (sp_pfw != nullptr) sp_pfw->Write_t(_pTimer->tm_iTick);
  if (ppl->en_ulID != sp_ulViewingPlayer) sp_slViewer = -1;
  sp_ulViewingPlayer = ppl->en_ulID;
  if (sp_slRendered >= 0) {
    if (sp_slViewer >= 0 && sp_slRendered != sp_slViewer) {
      CHostLine hl("views from");
      PlayerSlot(hl.Tick(_pTimer->tm_iTick), ppl).Text(" views from ").Entity("entity", sp_en.Of(sp_slRendered), "nothing").Print();
    }
    sp_slViewer = sp_slRendered;
  }
  if (astrTexts == sp_astrPrinted) return;
  CHostLine hl("screen shows");
  PlayerSlot(hl.Tick(_pTimer->tm_iTick), ppl).Text(" screen shows");
  // A text as the player reads it, its colour and style codes read, not shown; --json keeps it as drawn
  // as well ("texts", as it always has).
  JsonValue jTexts = JsonValue::array(), jShown = JsonValue::array(), jFields = JsonValue::array();
  for (size_t i = 0; i < astrTexts.size(); i++) {
    const std::string strShown = CTString(astrTexts[i]).Undecorated().str_String;
    jTexts.push_back(ValidUtf8(astrTexts[i]));
    jShown.push_back(ValidUtf8(strShown));
    jFields.push_back(sp_astrFields[i] != nullptr ? JsonValue(sp_astrFields[i]) : JsonValue(nullptr));
    hl.Text(" \"" + TerminalText(OneLine(strShown)) + "\"");
  }
  hl.Data("texts", jTexts).Data("shown", jShown).Data("fields", jFields).Print();
  sp_astrPrinted = std::move(astrTexts);
}

// One frame of the player's screen: the texts it drew, and the draw list as it was before.
std::vector<std::string> ScreenPrinter::Render(CPlayerEntity *ppl) {
  CRecorder &rec = *_pRecorder;
  const size_t iFrom = rec.rec_acDraws.size();
  std::vector<std::string> astrTexts;
  sp_slRendered = -1;
  _pTimer->tm_fLerpFactor = 1.0f;
  CRaster &ra = *sp_dp.GetRaster();
  if (ra.ra_Width != sp_pixRasterWidth || ra.ra_Height != sp_pixRasterHeight) {
    ra.Resize(sp_pixRasterWidth, sp_pixRasterHeight);
    sp_dp.RecalculateDimensions();
  }
  if (sp_pfw != nullptr) sp_pfw->Raster().Clear();
  if (!sp_dp.Lock()) return astrTexts;
  ppl->RenderGameView(&sp_dp, _pvShowExtras);
  sp_dp.Unlock();
  sp_astrFields.clear();
  for (size_t i = iFrom; i < rec.rec_acDraws.size(); i++) {
    // The screen's own view comes first; what draws views of its own after it is not the screen's.
    if (sp_slRendered < 0 && rec.rec_acDraws[i].strCall == "RenderView") sp_slRendered = (SLONG)rec.rec_acDraws[i].afArgs[0];
    if (!IsText(rec.rec_acDraws[i].strCall)) continue;
    astrTexts.push_back(rec.rec_acDraws[i].strText.str_String);
    sp_astrFields.push_back(FieldOfText(rec.rec_acDraws, i));
  }
  rec.rec_acDraws.erase(rec.rec_acDraws.begin() + (std::ptrdiff_t)iFrom, rec.rec_acDraws.end());
  return astrTexts;
}
