// What the recorder saw, line by line, in the order of its lists.
#include "PrintersRecorder.h"
#include "Host.h"
#include <algorithm>

namespace {

// The module's global events that tell how a fight goes (class 0, so their codes are their numbers).
enum : SLONG { EVENTCODE_EStart = 1, EVENTCODE_EReceiveScore = 14, EVENTCODE_EKilledEnemy = 15 };
// The stop that, with the start, shows and withdraws a holder whose text a view draws over the game.
enum : SLONG { EVENTCODE_EStop = 0 };
// A camera hands the players' view to itself and gives it back by the player's events (class 401).
enum : SLONG { EVENTCODE_ECameraStart = EVENTCODE(401, 0), EVENTCODE_ECameraStop = EVENTCODE(401, 1) };
// The events the host prints whether or not it was asked for every event.
bool IsFightEvent(SLONG slCode) {
  return slCode == EVENTCODE_EDeath || slCode == EVENTCODE_EStart || slCode == EVENTCODE_EStop ||
         slCode == EVENTCODE_EReceiveScore || slCode == EVENTCODE_EKilledEnemy || slCode == EVENTCODE_ECameraStart ||
         slCode == EVENTCODE_ECameraStop;
}

}  // namespace

RecorderPrinter::RecorderPrinter(CWorld &wo, bool bEvents) : rp_wo(wo), rp_bEvents(bEvents), rp_en(wo) {
  _pRecorder->rec_bEvents = FALSE;
  _pRecorder->rec_pEventSink = [this](const CRecordedEvent &re) {
    if (rp_bEvents || IsFightEvent(re.slCode)) rp_aeEvents.push_back(re);
    for (const auto &pListener : rp_apListeners) pListener(re);
  };
  _pRecorder->rec_pLaunchSink = [this](const CRecordedLaunch &rl) { TakeLaunch(rl); };
  rp_pOuterConsoleSink = _pRecorder->rec_pConsoleSink;
  _pRecorder->rec_pConsoleSink = [this](const CTString &str, SQUAD sqOrder) {
    rp_actConsole.push_back({.ct_iTick = _pTimer->tm_iTick, .ct_sqOrder = sqOrder, .ct_str = str.str_String});
  };
  rp_pOuterWarningSink = _pRecorder->rec_pWarningSink;
  _pRecorder->rec_pWarningSink = [this](const CRecordedWarning &rw) { rp_awWarnings.push_back(rw); };
}

RecorderPrinter::~RecorderPrinter() {
  // What the console said after the last lines (a run cut short by an error) is still said, as the host
  // says it.
  _pRecorder->rec_pConsoleSink = rp_pOuterConsoleSink;
  if (rp_pOuterConsoleSink) {
    for (const ConsoleText &ct : rp_actConsole) rp_pOuterConsoleSink(CTString(ct.ct_str), ct.ct_sqOrder);
  }
  _pRecorder->rec_pWarningSink = rp_pOuterWarningSink;
  if (rp_pOuterWarningSink) {
    for (const CRecordedWarning &rw : rp_awWarnings) rp_pOuterWarningSink(rw);
  }
  _pRecorder->rec_pLaunchSink = nullptr;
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

template <class Record>
void RecorderPrinter::AddUnprinted(std::vector<Unprinted> &au, const std::vector<Record> &aRecords, size_t &iFirst,
                                   void (RecorderPrinter::*pPrint)(size_t)) {
  for (; iFirst < aRecords.size(); iFirst++) au.push_back({.u_sqOrder = aRecords[iFirst].sqOrder, .u_pPrint = pPrint, .u_i = iFirst});
}

void RecorderPrinter::PrintNew() {
  const CRecorder &rec = *_pRecorder;
  rp_en.Gone(rec.rec_aeDestroyed);
  // Each list is in the order it was made; together they are told in the order the recorder numbered them.
  std::vector<Unprinted> au;
  AddUnprinted(au, rec.rec_aeCreated, rp_iCreated, &RecorderPrinter::PrintCreated);
  AddUnprinted(au, rec.rec_alLaunches, rp_iLaunches, &RecorderPrinter::PrintLaunch);
  AddUnprinted(au, rec.rec_adDamage, rp_iDamage, &RecorderPrinter::PrintDamage);
  AddUnprinted(au, rec.rec_asSounds, rp_iSounds, &RecorderPrinter::PrintSound);
  AddUnprinted(au, rec.rec_atTeleports, rp_iTeleports, &RecorderPrinter::PrintTeleport);
  AddUnprinted(au, rec.rec_ajJumps, rp_iJumps, &RecorderPrinter::PrintJump);
  AddUnprinted(au, rec.rec_aeDestroyed, rp_iDestroyed, &RecorderPrinter::PrintDestroyed);
  for (size_t i = 0; i < rp_aeEvents.size(); i++) au.push_back({rp_aeEvents[i].sqOrder, &RecorderPrinter::PrintEvent, i});
  for (size_t i = 0; i < rp_actConsole.size(); i++) au.push_back({rp_actConsole[i].ct_sqOrder, &RecorderPrinter::PrintConsole, i});
  for (size_t i = 0; i < rp_awWarnings.size(); i++) au.push_back({rp_awWarnings[i].sqOrder, &RecorderPrinter::PrintWarning, i});
  std::sort(au.begin(), au.end(), [](const Unprinted &u1, const Unprinted &u2) { return u1.u_sqOrder < u2.u_sqOrder; });
  for (const Unprinted &u : au) (this->*u.u_pPrint)(u.u_i);
  rp_aeEvents.clear();
  rp_actConsole.clear();
  rp_awWarnings.clear();
  // A console line the call leaves unended is ended before the host's next line.
  EndConsoleLine();
  PrintLines();
}

// What the recorder holds is of this tick: what was launched in it makes no explosion in it. Taken as the
// launch is recorded, while the projectile still holds its kind and launcher: it may burst and go before
// the tick ends.
void RecorderPrinter::TakeLaunch(const CRecordedLaunch &rl) {
  rp_setLaunchedNow.insert(rl.slID);
  SeenProjectile &sp = rp_mapProjectiles[rl.slID];
  sp.sp_er = rp_en.Of(rl.slID);
  sp.sp_er.er_strClass = rl.strClass.str_String;
  sp.sp_strKind = KindOf(rl.slID);
  sp.sp_slLauncher = NamedLauncher(rl.slID);
}

void RecorderPrinter::Add(CHostLine hl) {
  EndConsoleLine();
  auto [it, bNew] = rp_mapLineAt.try_emplace(hl.TextLine(), rp_ahlLines.size());
  if (!bNew) {
    rp_ahlLines[it->second].second++;
    return;
  }
  rp_ahlLines.emplace_back(std::move(hl), 1);
}

void RecorderPrinter::PrintLines() {
  for (auto &[hl, ct] : rp_ahlLines) {
    if (ct > 1) hl.Field("times", ct, " (" + std::to_string(ct) + " times)");
    hl.Print();
  }
  rp_ahlLines.clear();
  rp_mapLineAt.clear();
}

void RecorderPrinter::PrintCreated(size_t i) {
  const CRecordedEntity &re = _pRecorder->rec_aeCreated[i];
  // What a projectile makes after its launch tick is its explosion (effects, sprays, debris); what a
  // thing launched without a kind makes (a debris piece's stains) is no explosion.
  if (rp_setLaunchedNow.count(re.slBy) == 0) {
    const std::optional<SeenProjectile> osp = ProjectileOf(re.slBy);
    if (osp && !osp->sp_strKind.empty()) Exploded(re.iTick, *osp);
  }
  Add(std::move(CHostLine("created").Tick(re.iTick).Text("+ ").Entity("entity", rp_en.Of(re.slID))));
}

void RecorderPrinter::PrintLaunch(size_t i) {
  const CRecordedLaunch &rl = _pRecorder->rec_alLaunches[i];
  const SeenProjectile &sp = rp_mapProjectiles[rl.slID];
  // The launcher the launch was given; else the one the module's projectile named; else whoever launched
  // it in its own handler (a holder that breaks into pieces), when that is not the projectile itself.
  SLONG slLauncher = rl.slLauncher >= 0 ? rl.slLauncher : sp.sp_slLauncher;
  if (slLauncher < 0 && rl.slBy != rl.slID) slLauncher = rl.slBy;
  CHostLine hl("launched");
  Projectile(hl.Tick(rl.iTick), sp)
      .Text(" launched by ")
      .Entity("launcher", rp_en.Of(slLauncher))
      .Field("propelled", rl.bPropelled ? true : false, rl.bPropelled ? ", propelled" : ", thrown")
      .Field("speed", (double)rl.vVelocity.Length(), " at " + Number(rl.vVelocity.Length()) + " m/s");
  Add(std::move(hl));
}

void RecorderPrinter::PrintDamage(size_t i) {
  const CRecordedDamage &rd = _pRecorder->rec_adDamage[i];
  // Damage a projectile deals for its launcher: its blast, then its hit.
  if (const std::optional<SeenProjectile> osp = ProjectileOf(rd.slBy)) {
    if (rd.bRange) Exploded(rd.iTick, *osp);
    else {
      CHostLine hl("hit");
      Projectile(hl.Tick(rd.iTick), *osp).Text(" hit ").Entity("target", rp_en.Of(rd.slTarget));
      Add(std::move(hl));
    }
  }
  // A bullet deals its damage within its shooter's handler, as it is launched.
  if (rd.slFrom >= 0 && rp_en.Of(rd.slFrom).er_strClass == "CBullet") {
    Add(std::move(CHostLine("bullet hit").Tick(rd.iTick).Text("bullet ").Entity("bullet", rp_en.Of(rd.slFrom)).Text(" hit ")
        .Entity("target", rp_en.Of(rd.slTarget))));
  }
  const char *strType = DamageType_enum.NameForValue(rd.dmtType);
  // Appended piece by piece: GCC 12 warns of an overlap in the string sum's inlined copy.
  std::string strTypeText = " type ";
  if (strType != nullptr) strTypeText.append("\"").append(strType).append("\"");
  else strTypeText += std::to_string(rd.dmtType);
  Add(std::move(CHostLine("damage").Tick(rd.iTick)
      .Field("range", rd.bRange ? true : false, rd.bRange ? "damage range " : "damage direct ")
      .Entity("inflictor", rp_en.Of(rd.slInflictor))
      .Text(" -> ")
      .Entity("target", rp_en.Of(rd.slTarget))
      .Field("type", strType != nullptr ? JsonValue(strType) : JsonValue(rd.dmtType), strTypeText)
      .Field("amount", (double)rd.fAmount, " amount " + Number(rd.fAmount))));
}

void RecorderPrinter::PrintSound(size_t i) {
  const CRecordedSound &rs = _pRecorder->rec_asSounds[i];
  if (rs.bStop) {
    Add(std::move(CHostLine("sound stop").Tick(rs.iTick).Text("sound stop ").Entity("owner", rp_en.Of(rs.slOwner))));
    return;
  }
  if (rs.bPause || rs.bResume) {
    const char *strLine = rs.bPause ? "sound pause" : "sound resume";
    Add(std::move(CHostLine(strLine).Tick(rs.iTick).Text(strLine).Text(" ").Entity("owner", rp_en.Of(rs.slOwner)).Text(" ")
        .Quoted("file", rs.strFile.str_String)));
    return;
  }
  Add(std::move(CHostLine("sound").Tick(rs.iTick).Text("sound ").Entity("owner", rp_en.Of(rs.slOwner)).Text(" ")
      .Quoted("file", rs.strFile.str_String)
      .Field("flags", SoundFlagsJson(rs.ulFlags), " flags " + SoundFlagsText(rs.ulFlags))));
}

void RecorderPrinter::PrintTeleport(size_t i) {
  const CRecordedTeleport &rt = _pRecorder->rec_atTeleports[i];
  // A player placing itself (at its start, as it respawns) is not news; every other teleport is.
  if (rt.slBy == rt.slID) {
    const CEntity *pen = rp_wo.EntityFromID((ULONG)rt.slID);
    if (pen == nullptr || pen->IsDerivedFromClass(vl::names::Player)) return;
  }
  Add(std::move(CHostLine("teleported").Tick(rt.iTick).Entity("entity", rp_en.Of(rt.slID)).At(rt.vPosition, " teleported to ")));
}

void RecorderPrinter::PrintJump(size_t i) {
  const CRecordedJump &rj = _pRecorder->rec_ajJumps[i];
  Add(std::move(CHostLine("bounced").Tick(rj.iTick).Entity("entity", rp_en.Of(rj.slID))
      .Field("speed", (double)rj.vVelocity.Length(), " bounced at " + Number(rj.vVelocity.Length()) + " m/s")));
}

void RecorderPrinter::PrintEvent(size_t i) {
  const CRecordedEvent &ev = rp_aeEvents[i];
  // Deaths and the turns of a fight are always worth a line; other events only when asked for.
  const EntityRef erReceiver = rp_en.Of(ev.slReceiver);
  if (ev.slCode == EVENTCODE_EDeath) Add(std::move(CHostLine("died").Tick(ev.iTick).Entity("entity", erReceiver).Text(" died")));
  if (ev.slCode == EVENTCODE_EStart && ev.bHandled && IsEnemy(ev.slReceiver)) {
    Add(std::move(CHostLine("woke").Tick(ev.iTick).Entity("entity", erReceiver).Text(" woke")));
  }
  if (ev.slCode == EVENTCODE_EReceiveScore) {
    Add(std::move(CHostLine("scored").Tick(ev.iTick).Entity("player", erReceiver)
        .Field("points", ev.iValue, " scored " + std::to_string(ev.iValue))
        .Text(" from ").Entity("from", rp_en.Of(ev.slSender))));
  }
  if (ev.slCode == EVENTCODE_EKilledEnemy) {
    Add(std::move(CHostLine("killed").Tick(ev.iTick).Entity("player", erReceiver).Text(" killed ").Entity("enemy", rp_en.Of(ev.slSender))));
  }
  // A holder that takes its start shows itself to the world settings controller, whose view draws its
  // text; one that takes its stop withdraws. Unhandled, the holder had refused its file.
  if ((ev.slCode == EVENTCODE_EStart || ev.slCode == EVENTCODE_EStop) && ev.bHandled) {
    if (const char *strOverlay = OverlayOf(ev.slReceiver)) {
      const char *strDoes = ev.slCode == EVENTCODE_EStart ? "shows" : "withdraws";
      Add(std::move(CHostLine(strDoes).Tick(ev.iTick).Entity("holder", erReceiver).Text(std::string(" ") + strDoes + " its ")
          .Field("overlay", strOverlay, strOverlay)));
    }
  }
  // A camera tells each watching player: one line for them all.
  if ((ev.slCode == EVENTCODE_ECameraStart || ev.slCode == EVENTCODE_ECameraStop) && ev.slSender >= 0) {
    const CameraTurn ctNow{.ct_iTick = ev.iTick, .ct_slCamera = ev.slSender, .ct_slCode = ev.slCode};
    if (!(ctNow == rp_ctLastCamera)) {
      rp_ctLastCamera = ctNow;
      const bool bStarts = ev.slCode == EVENTCODE_ECameraStart;
      Add(std::move(CHostLine(bStarts ? "camera starts" : "camera stops").Tick(ev.iTick)
          .Entity("camera", rp_en.Of(ev.slSender)).Text(bStarts ? " starts" : " stops")));
    }
  }
  if (!rp_bEvents) return;
  // An event goes by its class's name; one of no class of its own by its code.
  const std::string strEvent = EventClassName(ev.ptiEvent);
  Add(std::move(CHostLine("event").Tick(ev.iTick).Text("event ")
      .Entity("sender", rp_en.Of(ev.slSender), "engine")
      .Text(" -> ")
      .Entity("receiver", erReceiver)
      .Field("event", strEvent.empty() ? JsonValue(nullptr) : JsonValue(strEvent), " " + (strEvent.empty() ? Hex((ULONG)ev.slCode) : strEvent))
      .Data("code", ev.slCode)
      .Field("handled", ev.bHandled ? true : false, ev.bHandled ? "" : " (not handled)")));
}

// Console text comes in pieces that need not end a line: a line is one once it ends, and takes the tick of
// its first piece.
void RecorderPrinter::PrintConsole(size_t i) {
  const ConsoleText &ct = rp_actConsole[i];
  for (size_t iFrom = 0; iFrom < ct.ct_str.size();) {
    if (rp_strConsoleLine.empty()) rp_iConsoleTick = ct.ct_iTick;
    const size_t iEnd = ct.ct_str.find('\n', iFrom);
    if (iEnd == std::string::npos) {
      rp_strConsoleLine.append(ct.ct_str, iFrom);
      return;
    }
    rp_strConsoleLine.append(ct.ct_str, iFrom, iEnd - iFrom);
    // Even an empty line is a line of the console's.
    rp_strConsoleLine += '\n';
    EndConsoleLine();
    iFrom = iEnd + 1;
  }
}

void RecorderPrinter::EndConsoleLine() {
  if (rp_strConsoleLine.empty()) return;
  std::string strLine = std::move(rp_strConsoleLine);
  rp_strConsoleLine.clear();
  if (strLine.back() == '\n') strLine.pop_back();
  Add(std::move(CHostLine("console").Tick(rp_iConsoleTick).Field("text", ValidUtf8(strLine), TerminalText(strLine))));
}

void RecorderPrinter::PrintWarning(size_t i) { Add(WarningLine(rp_awWarnings[i])); }

void RecorderPrinter::PrintDestroyed(size_t i) {
  const CRecordedEntity &re = _pRecorder->rec_aeDestroyed[i];
  // Nothing is made or dealt for an entity after it has gone, so what was kept of it goes too.
  rp_mapProjectiles.erase(re.slID);
  Add(std::move(CHostLine("destroyed").Tick(re.iTick).Text("- ").Entity("entity", rp_en.Of(re.slID))));
}

// Lets go of what the recorder holds once every printer has read it, and of what the host never reads
// (the console's texts it took as they came, calls are not printed): a long fight would record without end.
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
  Projectile(hl.Tick(iTick), sp).Text(" exploded");
  Add(std::move(hl));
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
