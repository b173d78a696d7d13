// What the recorder saw, line by line, in the order of its lists.
#include "PrintersRecorder.h"

namespace {

// The module's global events that tell how a fight goes (class 0, so their codes are their numbers).
enum : SLONG { EVENTCODE_EStart = 1, EVENTCODE_EReceiveScore = 14, EVENTCODE_EKilledEnemy = 15 };
// The stop that, with the start, shows and withdraws a holder whose text a view draws over the game.
enum : SLONG { EVENTCODE_EStop = 0 };
// The events the host prints whether or not it was asked for every event.
bool IsFightEvent(SLONG slCode) {
  return slCode == EVENTCODE_EDeath || slCode == EVENTCODE_EStart || slCode == EVENTCODE_EStop ||
         slCode == EVENTCODE_EReceiveScore || slCode == EVENTCODE_EKilledEnemy;
}

}  // namespace

RecorderPrinter::RecorderPrinter(CWorld &wo, bool bEvents) : rp_wo(wo), rp_bEvents(bEvents), rp_en(wo) {
  _pRecorder->rec_bEvents = FALSE;
  _pRecorder->rec_pEventSink = [this](const CRecordedEvent &re) {
    if (rp_bEvents || IsFightEvent(re.slCode)) rp_aeEvents.push_back(re);
  };
}

RecorderPrinter::~RecorderPrinter() {
  _pRecorder->rec_pEventSink = nullptr;
  _pRecorder->rec_bEvents = TRUE;
}

void RecorderPrinter::Find() {
  rp_wo.ForEachEntity([&](CEntity *pen) {
    const SLONG slID = (SLONG)pen->en_ulID;
    const std::string strKind = KindOf(slID);
    if (!strKind.empty()) rp_mapProjectiles[slID] = {.sp_er = rp_en.Of(slID), .sp_strKind = strKind};
  });
}

void RecorderPrinter::PrintNew() {
  rp_en.Gone(_pRecorder->rec_aeDestroyed);
  TakeLaunches();
  PrintCreated();
  PrintLaunches();
  PrintDamage();
  PrintSounds();
  PrintMoves();
  PrintEvents();
  PrintDestroyed();
}

// What the recorder holds is of this tick: what was launched in it makes no explosion in it.
void RecorderPrinter::TakeLaunches() {
  const std::vector<CRecordedLaunch> &alLaunches = _pRecorder->rec_alLaunches;
  for (size_t i = rp_iLaunches; i < alLaunches.size(); i++) {
    const CRecordedLaunch &rl = alLaunches[i];
    rp_setLaunchedNow.insert(rl.slID);
    SeenProjectile &sp = rp_mapProjectiles[rl.slID];
    sp.sp_er = rp_en.Of(rl.slID);
    sp.sp_er.er_strClass = rl.strClass.str_String;
    sp.sp_strKind = KindOf(rl.slID);
  }
}

void RecorderPrinter::PrintCreated() {
  const std::vector<CRecordedEntity> &aeCreated = _pRecorder->rec_aeCreated;
  for (; rp_iCreated < aeCreated.size(); rp_iCreated++) {
    const CRecordedEntity &re = aeCreated[rp_iCreated];
    // What a projectile makes after its launch tick is its explosion (effects, sprays, debris).
    if (rp_setLaunchedNow.count(re.slBy) == 0) {
      if (const std::optional<SeenProjectile> osp = ProjectileOf(re.slBy)) Exploded(re.iTick, *osp);
    }
    CHostLine("created").Tick(re.iTick).Text("+ ").Entity("entity", rp_en.Of(re.slID)).Print();
  }
}

void RecorderPrinter::PrintLaunches() {
  const std::vector<CRecordedLaunch> &alLaunches = _pRecorder->rec_alLaunches;
  for (; rp_iLaunches < alLaunches.size(); rp_iLaunches++) {
    const CRecordedLaunch &rl = alLaunches[rp_iLaunches];
    const SeenProjectile &sp = rp_mapProjectiles[rl.slID];
    CHostLine hl("launched");
    Projectile(hl.Tick(rl.iTick), sp)
        .Text(" launched by ")
        .Entity("launcher", rp_en.Of(rl.slLauncher >= 0 ? rl.slLauncher : NamedLauncher(rl.slID)))
        .Field("propelled", rl.bPropelled ? true : false, rl.bPropelled ? ", propelled" : ", thrown")
        .Field("speed", (double)rl.vVelocity.Length(), " at " + Number(rl.vVelocity.Length()) + " m/s")
        .Print();
  }
}

void RecorderPrinter::PrintDamage() {
  const std::vector<CRecordedDamage> &adDamage = _pRecorder->rec_adDamage;
  for (; rp_iDamage < adDamage.size(); rp_iDamage++) {
    const CRecordedDamage &rd = adDamage[rp_iDamage];
    // Damage a projectile deals for its launcher: its blast, then its hit.
    if (const std::optional<SeenProjectile> osp = ProjectileOf(rd.slBy)) {
      if (rd.bRange) Exploded(rd.iTick, *osp);
      else {
        CHostLine hl("hit");
        Projectile(hl.Tick(rd.iTick), *osp).Text(" hit ").Entity("target", rp_en.Of(rd.slTarget)).Print();
      }
    }
    // A bullet deals its damage within its shooter's handler, as it is launched.
    if (rd.slFrom >= 0 && rp_en.Of(rd.slFrom).er_strClass == "CBullet") {
      CHostLine("bullet hit").Tick(rd.iTick).Text("bullet ").Entity("bullet", rp_en.Of(rd.slFrom)).Text(" hit ")
          .Entity("target", rp_en.Of(rd.slTarget)).Print();
    }
    const char *strType = DamageType_enum.NameForValue(rd.dmtType);
    // Appended piece by piece: GCC 12 warns of an overlap in the string sum's inlined copy.
    std::string strTypeText = " type ";
    if (strType != nullptr) strTypeText.append("\"").append(strType).append("\"");
    else strTypeText += std::to_string(rd.dmtType);
    CHostLine("damage").Tick(rd.iTick)
        .Field("range", rd.bRange ? true : false, rd.bRange ? "damage range " : "damage direct ")
        .Entity("inflictor", rp_en.Of(rd.slInflictor))
        .Text(" -> ")
        .Entity("target", rp_en.Of(rd.slTarget))
        .Field("type", strType != nullptr ? JsonValue(strType) : JsonValue(rd.dmtType), strTypeText)
        .Field("amount", (double)rd.fAmount, " amount " + Number(rd.fAmount))
        .Print();
  }
}

void RecorderPrinter::PrintSounds() {
  const std::vector<CRecordedSound> &asSounds = _pRecorder->rec_asSounds;
  for (; rp_iSounds < asSounds.size(); rp_iSounds++) {
    const CRecordedSound &rs = asSounds[rp_iSounds];
    if (rs.bStop) {
      CHostLine("sound stop").Tick(rs.iTick).Text("sound stop ").Entity("owner", rp_en.Of(rs.slOwner)).Print();
      continue;
    }
    if (rs.bPause || rs.bResume) {
      const char *strLine = rs.bPause ? "sound pause" : "sound resume";
      CHostLine(strLine).Tick(rs.iTick).Text(strLine).Text(" ").Entity("owner", rp_en.Of(rs.slOwner)).Text(" ")
          .Quoted("file", rs.strFile.str_String).Print();
      continue;
    }
    CHostLine("sound").Tick(rs.iTick).Text("sound ").Entity("owner", rp_en.Of(rs.slOwner)).Text(" ")
        .Quoted("file", rs.strFile.str_String)
        .Field("flags", SoundFlagsJson(rs.ulFlags), " flags " + SoundFlagsText(rs.ulFlags))
        .Print();
  }
}

// Teleports and bounces.
void RecorderPrinter::PrintMoves() {
  const CRecorder &rec = *_pRecorder;
  // An entity that places itself (a player at its start) is not news; one moved by another is.
  for (; rp_iTeleports < rec.rec_atTeleports.size(); rp_iTeleports++) {
    const CRecordedTeleport &rt = rec.rec_atTeleports[rp_iTeleports];
    if (rt.slBy == rt.slID) continue;
    CHostLine("teleported").Tick(rt.iTick).Entity("entity", rp_en.Of(rt.slID)).At(rt.vPosition, " teleported to ").Print();
  }
  for (; rp_iJumps < rec.rec_ajJumps.size(); rp_iJumps++) {
    const CRecordedJump &rj = rec.rec_ajJumps[rp_iJumps];
    CHostLine("bounced").Tick(rj.iTick).Entity("entity", rp_en.Of(rj.slID))
        .Field("speed", (double)rj.vVelocity.Length(), " bounced at " + Number(rj.vVelocity.Length()) + " m/s")
        .Print();
  }
}

void RecorderPrinter::PrintEvents() {
  for (const CRecordedEvent &ev : rp_aeEvents) {
    // Deaths and the turns of a fight are always worth a line; other events only when asked for.
    const EntityRef erReceiver = rp_en.Of(ev.slReceiver);
    if (ev.slCode == EVENTCODE_EDeath) CHostLine("died").Tick(ev.iTick).Entity("entity", erReceiver).Text(" died").Print();
    if (ev.slCode == EVENTCODE_EStart && ev.bHandled && IsEnemy(ev.slReceiver)) {
      CHostLine("woke").Tick(ev.iTick).Entity("entity", erReceiver).Text(" woke").Print();
    }
    if (ev.slCode == EVENTCODE_EReceiveScore) {
      CHostLine("scored").Tick(ev.iTick).Entity("player", erReceiver)
          .Field("points", ev.iValue, " scored " + std::to_string(ev.iValue))
          .Text(" from ").Entity("from", rp_en.Of(ev.slSender)).Print();
    }
    if (ev.slCode == EVENTCODE_EKilledEnemy) {
      CHostLine("killed").Tick(ev.iTick).Entity("player", erReceiver).Text(" killed ").Entity("enemy", rp_en.Of(ev.slSender)).Print();
    }
    // A holder that takes its start shows itself to the world settings controller, whose view draws its
    // text; one that takes its stop withdraws. Unhandled, the holder had refused its file.
    if ((ev.slCode == EVENTCODE_EStart || ev.slCode == EVENTCODE_EStop) && ev.bHandled) {
      if (const char *strOverlay = OverlayOf(ev.slReceiver)) {
        const char *strDoes = ev.slCode == EVENTCODE_EStart ? "shows" : "withdraws";
        CHostLine(strDoes).Tick(ev.iTick).Entity("holder", erReceiver).Text(std::string(" ") + strDoes + " its ")
            .Field("overlay", strOverlay, strOverlay).Print();
      }
    }
    if (!rp_bEvents) continue;
    // An event goes by its class's name; one of no class of its own by its code.
    const std::string strEvent = EventClassName(ev.ptiEvent);
    CHostLine("event").Tick(ev.iTick).Text("event ")
        .Entity("sender", rp_en.Of(ev.slSender), "engine")
        .Text(" -> ")
        .Entity("receiver", erReceiver)
        .Field("event", strEvent.empty() ? JsonValue(nullptr) : JsonValue(strEvent), " " + (strEvent.empty() ? Hex((ULONG)ev.slCode) : strEvent))
        .Data("code", ev.slCode)
        .Field("handled", ev.bHandled ? true : false, ev.bHandled ? "" : " (not handled)")
        .Print();
  }
  rp_aeEvents.clear();
}

void RecorderPrinter::PrintDestroyed() {
  const std::vector<CRecordedEntity> &aeDestroyed = _pRecorder->rec_aeDestroyed;
  for (; rp_iDestroyed < aeDestroyed.size(); rp_iDestroyed++) {
    const CRecordedEntity &re = aeDestroyed[rp_iDestroyed];
    // Nothing is made or dealt for an entity after it has gone, so what was kept of it goes too.
    rp_mapProjectiles.erase(re.slID);
    CHostLine("destroyed").Tick(re.iTick).Text("- ").Entity("entity", rp_en.Of(re.slID)).Print();
  }
}

// Lets go of what the recorder holds once every printer has read it, and of what the host never reads
// (console lines are echoed as they come, calls are not printed): a long fight would record without end.
// The warnings stay, for the summary counts them.
void RecorderPrinter::Forget() {
  CRecorder &rec = *_pRecorder;
  rp_en.ForgetGone();
  rp_setLaunchedNow.clear();
  rp_setExplodedNow.clear();
  rec.rec_astrConsole.clear();
  rec.rec_aeCreated.clear();
  rec.rec_aeDestroyed.clear();
  rec.rec_asSounds.clear();
  rec.rec_acParticles.clear();
  rec.rec_acDraws.clear();
  rec.rec_acFeedback.clear();
  rec.rec_adDamage.clear();
  rec.rec_alLaunches.clear();
  rec.rec_atTeleports.clear();
  rec.rec_ajJumps.clear();
  rec.rec_alListens.clear();
  rp_iCreated = rp_iDestroyed = rp_iDamage = rp_iSounds = rp_iLaunches = rp_iTeleports = rp_iJumps = 0;
}

std::optional<RecorderPrinter::SeenProjectile> RecorderPrinter::ProjectileOf(SLONG slID) const {
  auto it = rp_mapProjectiles.find(slID);
  if (it == rp_mapProjectiles.end()) return std::nullopt;
  return it->second;
}

// A projectile of the module's as `projectile ID "KIND"`, an entity of another class as `CLASS ID`.
CHostLine &RecorderPrinter::Projectile(CHostLine &hl, const SeenProjectile &sp) {
  hl.Data("projectile", sp.sp_er.Json());
  if (sp.sp_strKind.empty()) return hl.Text(sp.sp_er.er_strClass + " " + std::to_string(sp.sp_er.er_slID));
  return hl.Text("projectile " + std::to_string(sp.sp_er.er_slID) + " ").Quoted("kind", sp.sp_strKind);
}

// The first sign of an explosion in a tick is its line; what else it makes and deals then is its.
void RecorderPrinter::Exploded(INDEX iTick, const SeenProjectile &sp) {
  if (!rp_setExplodedNow.insert(sp.sp_er.er_slID).second) return;
  CHostLine hl("exploded");
  Projectile(hl.Tick(iTick), sp).Text(" exploded").Print();
}

// The name of a launched entity's kind, when it has one.
std::string RecorderPrinter::KindOf(SLONG slID) const {
  const CEntity *pen = rp_wo.EntityFromID((ULONG)slID);
  const CEntityProperty *pep = pen != nullptr ? rp_cpKind.Row(pen) : nullptr;
  if (pep == nullptr || pep->ep_pepetEnumType == nullptr) return "";
  const char *strName = pep->ep_pepetEnumType->NameForValue((INDEX)*rp_cpKind.Of(pen));
  return strName != nullptr ? strName : "";
}

// The launcher the module's projectile names, -1 for none.
SLONG RecorderPrinter::NamedLauncher(SLONG slID) const {
  const CEntityPointer *ppen = rp_cpLauncher.Of(rp_wo.EntityFromID((ULONG)slID));
  return ppen != nullptr && ppen->ep_pen != nullptr ? (SLONG)ppen->ep_pen->en_ulID : -1;
}

// What a view draws of a screen-text holder that is still in the world, or nullptr for another entity.
const char *RecorderPrinter::OverlayOf(SLONG slID) const {
  const CEntity *pen = rp_wo.EntityFromID((ULONG)slID);
  if (pen == nullptr) return nullptr;
  if (pen->IsDerivedFromClass(vl::names::CreditsHolder)) return "credits";
  if (pen->IsDerivedFromClass(vl::names::ScrollHolder)) return "scroll";
  return nullptr;
}

// An entity of the common enemy's classes that is still in the world.
bool RecorderPrinter::IsEnemy(SLONG slID) const {
  const CEntity *pen = rp_wo.EntityFromID((ULONG)slID);
  return pen != nullptr && pen->IsDerivedFromClass(vl::names::EnemyBase);
}
