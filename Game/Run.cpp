// vorlund run: plays a level (or a saved world) tick by tick and prints what the recorder saw; a player
// of the host's may take part, driven by an input script.
#include "Host.h"
#include "Input.h"
#include "Session.h"
#include "Text.h"
#include <Engine/Engine.h>
#include <Vorlund/Common/ClassNames.h>
#include <Engine/World/LevelFile.h>
#include <Engine/Render/GLRaster.h>
#include <Engine/Render/PngFile.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <unordered_set>

namespace {

struct RunOptions {
  std::string ro_strLevel;
  INDEX ro_ctTicks = 100;
  std::optional<ULONG> ro_oulSeed;
  std::string ro_strSave;
  std::string ro_strLoad;
  bool ro_bEvents = false;
  bool ro_bJson = false;  // each line as a JSON object
  // The data roots in search order; the first is written to. --data given again adds a root.
  std::vector<std::string> ro_astrData;
  std::optional<std::string> ro_ostrPlayer;  // joins slot 0 before the first tick
  std::string ro_strInput;                   // an input script below the data root
  bool ro_bDemo = false;                     // the run plays back a demo
  // The calendar's first second, or the computer's clock; by default the engine's fixed start.
  std::optional<SQUAD> ro_osqCalendar;
  bool ro_bRealCalendar = false;
  SessionChoices ro_asc;                     // what the options change in the session
  bool ro_bStrict = false;                   // a warning makes the run fail once it has finished
  PIX ro_pixScreenWidth = 640;               // the recording port the slot-0 player's screen is drawn on
  PIX ro_pixScreenHeight = 480;
  std::string ro_strFrames;                  // a folder (a host path) the screen is written to as PNG files
  INDEX ro_ctEvery = 1;                      // a frame at every tick that is a multiple of this
};

// The largest screen side --screen takes.
constexpr PIX MAX_SCREEN_SIDE = 16384;

// "WxH", each side a whole number from 1 to MAX_SCREEN_SIDE.
void ParseScreenSize(const std::string &strOption, const std::string &strValue, PIX &pixWidth, PIX &pixHeight) {
  const size_t iX = strValue.find('x');
  const std::optional<long long> ollW = iX == std::string::npos ? std::nullopt : WholeDecimal(strValue.substr(0, iX));
  const std::optional<long long> ollH = iX == std::string::npos ? std::nullopt : WholeDecimal(strValue.substr(iX + 1));
  if (!ollW || !ollH || *ollW < 1 || *ollH < 1 || *ollW > MAX_SCREEN_SIDE || *ollH > MAX_SCREEN_SIDE) {
    throw UsageError{strOption + " needs WIDTHxHEIGHT, each a whole number from 1 to " + std::to_string(MAX_SCREEN_SIDE) +
                     ", not '" + strValue + "'"};
  }
  pixWidth = (PIX)*ollW;
  pixHeight = (PIX)*ollH;
}

unsigned long long ParseNumber(const std::string &strOption, const std::string &strValue, unsigned long long ullMax) {
  const std::optional<long long> oll = WholeDecimal(strValue);
  if (!oll || *oll < 0 || (unsigned long long)*oll > ullMax) {
    throw UsageError{strOption + " needs a whole number from 0 to " + std::to_string(ullMax) + ", not '" + strValue + "'"};
  }
  return (unsigned long long)*oll;
}

RunOptions ParseRunOptions(const std::vector<std::string> &astrGiven) {
  const std::vector<std::string> astrArgs = SplitOptionValues(astrGiven, {"--events", "--demo", "--strict"});
  RunOptions ro;
  for (size_t i = 0; i < astrArgs.size(); i++) {
    const std::string &str = astrArgs[i];
    auto value = [&]() -> const std::string & {
      if (i + 1 >= astrArgs.size()) throw UsageError{str + " needs a value"};
      return astrArgs[++i];
    };
    // An option that names something takes no empty name.
    auto named = [&](const char *strWhat) -> const std::string & {
      const std::string &strValue = value();
      if (strValue.empty()) throw UsageError{str + " needs " + strWhat};
      return strValue;
    };
    if (str == "--ticks") ro.ro_ctTicks = (INDEX)ParseNumber(str, value(), CWorld::LastTick);
    else if (str == "--seed") ro.ro_oulSeed = (ULONG)ParseNumber(str, value(), 0xFFFFFFFF);
    else if (str == "--calendar") {
      const std::string strValue = value();
      // The module keeps a calendar second in 32 bits.
      if (strValue == "real") ro.ro_bRealCalendar = true;
      else ro.ro_osqCalendar = (SQUAD)ParseNumber(str, strValue, 0x7FFFFFFF);
    }
    else if (str == "--save") ro.ro_strSave = named("a file");
    else if (str == "--load") ro.ro_strLoad = named("a file");
    else if (str == "--events") ro.ro_bEvents = true;
    else if (str == "--json") ro.ro_bJson = true;
    else if (str == "--demo") ro.ro_bDemo = true;
    else if (str == "--strict") ro.ro_bStrict = true;
    else if (str == "--data") ro.ro_astrData.push_back(named("a folder"));
    else if (str == "--player") ro.ro_ostrPlayer = named("a name");
    else if (str == "--input") ro.ro_strInput = named("a file");
    else if (str == "--screen") ParseScreenSize(str, value(), ro.ro_pixScreenWidth, ro.ro_pixScreenHeight);
    else if (str == "--frames") ro.ro_strFrames = named("a folder");
    else if (str == "--every") {
      const std::string &strValue = value();
      const std::optional<long long> oll = WholeDecimal(strValue);
      if (!oll || *oll < 1 || *oll > CWorld::LastTick) {
        throw UsageError{"--every needs a whole number from 1 to " + std::to_string(CWorld::LastTick) + ", not '" + strValue + "'"};
      }
      ro.ro_ctEvery = (INDEX)*oll;
    }
    else if (IsSessionOption(str)) ParseSessionOption(str, value(), ro.ro_asc);
    else if (str.size() > 1 && str[0] == '-') throw UsageError{"unknown option '" + str + "'"};
    else if (!ro.ro_strLevel.empty()) throw UsageError{"only one level can be given ('" + ro.ro_strLevel + "', '" + str + "')"};
    else ro.ro_strLevel = str;
  }
  if (ro.ro_strLevel.empty() && ro.ro_strLoad.empty()) throw UsageError{"run needs a LEVEL or --load FILE"};
  if (ro.ro_astrData.empty()) ro.ro_astrData.push_back(DefaultDataRoot());
  return ro;
}


// A number as printf's %g writes it, as the lines have always given amounts and speeds.
std::string Number(double d) {
  char buf[32];
  snprintf(buf, sizeof(buf), "%g", d);
  return buf;
}

// The module's global events that tell how a fight goes (class 0, so their codes are their numbers).
enum : SLONG { EVENTCODE_EStart = 1, EVENTCODE_EReceiveScore = 14, EVENTCODE_EKilledEnemy = 15 };
// The stop that, with the start, shows and withdraws a holder whose text a view draws over the game.
enum : SLONG { EVENTCODE_EStop = 0 };
// The events the host prints whether or not it was asked for every event.
bool IsFightEvent(SLONG slCode) {
  return slCode == EVENTCODE_EDeath || slCode == EVENTCODE_EStart || slCode == EVENTCODE_EStop ||
         slCode == EVENTCODE_EReceiveScore || slCode == EVENTCODE_EKilledEnemy;
}

// The module's projectile keeps its kind in its "Type" enumeration, property 2 of class 501: the host
// names launched projectiles by it.
constexpr ULONG PROJECTILE_KIND_ID = (501u << 8) + 2;
// Its launcher, property 1: a launcher that does not move (an eruptor) is none to the engine's launch.
constexpr ULONG PROJECTILE_LAUNCHER_ID = (501u << 8) + 1;
// The weapon key a packet selects, in bits 14 to 18 of its button word (0 for none).
constexpr ULONG PACKET_WEAPON_MASK = 0x7C000;
constexpr INDEX PACKET_WEAPON_SHIFT = 14;

// Where an entity keeps its property of that ID, if it is of that kind; -1 if it has none. The offset is
// the same for every entity of a class, so a printer that reads many entities finds it once.
SLONG PropertyOffset(const CEntity *pen, ULONG ulID, ULONG ulType) {
  const CEntityProperty *pep = pen->PropertyForID(ulID);
  return pep != nullptr && pep->ep_eptType == ulType ? pep->ep_slOffset : -1;
}
template <class T> const T &PropertyAt(const CEntity *pen, SLONG slOffset) {
  return *reinterpret_cast<const T *>(reinterpret_cast<const UBYTE *>(pen) + slOffset);
}

// An entity's property by its ID, if it is of that kind.
template <class T> const T *Property(const CEntity *pen, ULONG ulID, ULONG ulType) {
  const SLONG slOffset = PropertyOffset(pen, ulID, ulType);
  return slOffset >= 0 ? &PropertyAt<T>(pen, slOffset) : nullptr;
}

// The ID of a property of an entity's own class by its number n, (class ID << 8) + n.
ULONG OwnPropertyID(const CEntity *pen, ULONG ulN) { return ((ULONG)pen->GetClass()->dec_iID << 8) + ulN; }
template <class T> const T *OwnProperty(const CEntity *pen, ULONG ulN, ULONG ulType) {
  return Property<T>(pen, OwnPropertyID(pen, ulN), ulType);
}

// An entity of the world by its ID, or one the tick destroyed, as the lines name it.
class EntityNames {
public:
  explicit EntityNames(CWorld &wo) : en_wo(wo) {}
  // The entities destroyed since the recorder last let go of them, which the world no longer holds.
  void Gone(const std::vector<CRecordedEntity> &aeDestroyed) {
    for (; en_iGone < aeDestroyed.size(); en_iGone++) {
      const CRecordedEntity &re = aeDestroyed[en_iGone];
      en_mapGone[re.slID] = {re.strClass.str_String, re.strName.str_String};
    }
  }
  void ForgetGone() {
    en_mapGone.clear();
    en_iGone = 0;
  }
  EntityRef Of(SLONG slID) const {
    EntityRef er;
    er.er_slID = slID;
    if (slID < 0) return er;
    if (const CEntity *pen = en_wo.EntityFromID((ULONG)slID)) {
      er.er_strClass = pen->GetClassName();
      // A player goes by its player's name; another entity by its "Name", where its class has one.
      const auto *ppl = dynamic_cast<const CPlayerEntity *>(pen);
      er.er_strName = ppl != nullptr ? ppl->GetPlayerName().str_String : pen->GetName().str_String;
      return er;
    }
    auto it = en_mapGone.find(slID);
    if (it != en_mapGone.end()) {
      er.er_strClass = it->second.first;
      er.er_strName = it->second.second;
    }
    return er;
  }

private:
  CWorld &en_wo;
  std::unordered_map<SLONG, std::pair<std::string, std::string>> en_mapGone;  // class and name
  size_t en_iGone = 0;  // the recorder's destroyed entities taken
};

// Prints what the recorder collected since the last call: entities made, launches, hits and explosions of
// projectiles, damage dealt, sounds, deaths, enemies woken, scores and kills credited, events delivered,
// entities that left. The recorder keeps no list of events meanwhile (a long run delivers millions): the
// printer takes the turns of a fight, and with --events every event, until it prints them.
class RecorderPrinter {
public:
  RecorderPrinter(CWorld &wo, bool bEvents) : rp_wo(wo), rp_bEvents(bEvents), rp_en(wo) {
    _pRecorder->rec_bEvents = FALSE;
    _pRecorder->rec_pEventSink = [this](const CRecordedEvent &re) {
      if (rp_bEvents || IsFightEvent(re.slCode)) rp_aeEvents.push_back(re);
    };
  }
  ~RecorderPrinter() {
    _pRecorder->rec_pEventSink = nullptr;
    _pRecorder->rec_bEvents = TRUE;
  }
  RecorderPrinter(const RecorderPrinter &) = delete;
  RecorderPrinter &operator=(const RecorderPrinter &) = delete;

  const EntityNames &Names() const { return rp_en; }

  // Takes the module's projectiles the world holds: a loaded world's may be in flight.
  void Find() {
    rp_wo.ForEachEntity([&](CEntity *pen) {
      const SLONG slID = (SLONG)pen->en_ulID;
      const std::string strKind = KindOf(slID);
      if (!strKind.empty()) rp_mapProjectiles[slID] = {.sp_er = rp_en.Of(slID), .sp_strKind = strKind};
    });
  }

  void PrintNew() {
    const CRecorder &rec = *_pRecorder;
    rp_en.Gone(rec.rec_aeDestroyed);
    // What the recorder holds is of this tick: what was launched in it makes no explosion in it.
    for (size_t i = rp_iLaunches; i < rec.rec_alLaunches.size(); i++) {
      const CRecordedLaunch &rl = rec.rec_alLaunches[i];
      rp_setLaunchedNow.insert(rl.slID);
      SeenProjectile &sp = rp_mapProjectiles[rl.slID];
      sp.sp_er = rp_en.Of(rl.slID);
      sp.sp_er.er_strClass = rl.strClass.str_String;
      sp.sp_strKind = KindOf(rl.slID);
    }
    for (; rp_iCreated < rec.rec_aeCreated.size(); rp_iCreated++) {
      const CRecordedEntity &re = rec.rec_aeCreated[rp_iCreated];
      // What a projectile makes after its launch tick is its explosion (effects, sprays, debris).
      if (rp_setLaunchedNow.count(re.slBy) == 0) {
        if (const std::optional<SeenProjectile> osp = ProjectileOf(re.slBy)) Exploded(re.iTick, *osp);
      }
      CHostLine("created").Tick(re.iTick).Text("+ ").Entity("entity", rp_en.Of(re.slID)).Print();
    }
    for (; rp_iLaunches < rec.rec_alLaunches.size(); rp_iLaunches++) {
      const CRecordedLaunch &rl = rec.rec_alLaunches[rp_iLaunches];
      const SeenProjectile &sp = rp_mapProjectiles[rl.slID];
      CHostLine hl("launched");
      Projectile(hl.Tick(rl.iTick), sp)
          .Text(" launched by ")
          .Entity("launcher", rp_en.Of(rl.slLauncher >= 0 ? rl.slLauncher : NamedLauncher(rl.slID)))
          .Field("propelled", rl.bPropelled ? true : false, rl.bPropelled ? ", propelled" : ", thrown")
          .Field("speed", (double)rl.vVelocity.Length(), " at " + Number(rl.vVelocity.Length()) + " m/s")
          .Print();
    }
    for (; rp_iDamage < rec.rec_adDamage.size(); rp_iDamage++) {
      const CRecordedDamage &rd = rec.rec_adDamage[rp_iDamage];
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
      CHostLine("damage").Tick(rd.iTick)
          .Field("range", rd.bRange ? true : false, rd.bRange ? "damage range " : "damage direct ")
          .Entity("inflictor", rp_en.Of(rd.slInflictor))
          .Text(" -> ")
          .Entity("target", rp_en.Of(rd.slTarget))
          .Field("type", strType != nullptr ? JsonValue(strType) : JsonValue(rd.dmtType),
                 std::string(" type ") + (strType != nullptr ? "\"" + std::string(strType) + "\"" : std::to_string(rd.dmtType)))
          .Field("amount", (double)rd.fAmount, " amount " + Number(rd.fAmount))
          .Print();
    }
    for (; rp_iSounds < rec.rec_asSounds.size(); rp_iSounds++) {
      const CRecordedSound &rs = rec.rec_asSounds[rp_iSounds];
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
    for (; rp_iDestroyed < rec.rec_aeDestroyed.size(); rp_iDestroyed++) {
      const CRecordedEntity &re = rec.rec_aeDestroyed[rp_iDestroyed];
      // Nothing is made or dealt for an entity after it has gone, so what was kept of it goes too.
      rp_mapProjectiles.erase(re.slID);
      CHostLine("destroyed").Tick(re.iTick).Text("- ").Entity("entity", rp_en.Of(re.slID)).Print();
    }
  }

  // Lets go of what the recorder holds once every printer has read it, and of what the host never reads
  // (console lines are echoed as they come, calls are not printed): a long fight would record without end.
  // The warnings stay, for the summary counts them.
  void Forget() {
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

private:
  struct SeenProjectile {
    EntityRef sp_er;
    std::string sp_strKind;  // "" for an entity of no kind
  };
  std::optional<SeenProjectile> ProjectileOf(SLONG slID) const {
    auto it = rp_mapProjectiles.find(slID);
    if (it == rp_mapProjectiles.end()) return std::nullopt;
    return it->second;
  }
  // A projectile of the module's as `projectile ID "KIND"`, an entity of another class as `CLASS ID`.
  static CHostLine &Projectile(CHostLine &hl, const SeenProjectile &sp) {
    hl.Data("projectile", sp.sp_er.Json());
    if (sp.sp_strKind.empty()) return hl.Text(sp.sp_er.er_strClass + " " + std::to_string(sp.sp_er.er_slID));
    return hl.Text("projectile " + std::to_string(sp.sp_er.er_slID) + " ").Quoted("kind", sp.sp_strKind);
  }
  // The first sign of an explosion in a tick is its line; what else it makes and deals then is its.
  void Exploded(INDEX iTick, const SeenProjectile &sp) {
    if (!rp_setExplodedNow.insert(sp.sp_er.er_slID).second) return;
    CHostLine hl("exploded");
    Projectile(hl.Tick(iTick), sp).Text(" exploded").Print();
  }
  // The name of a launched entity's kind, when it has one.
  std::string KindOf(SLONG slID) const {
    CEntity *pen = rp_wo.EntityFromID((ULONG)slID);
    const CEntityProperty *pep = pen != nullptr ? pen->PropertyForID(PROJECTILE_KIND_ID) : nullptr;
    if (pep == nullptr || pep->ep_eptType != CEntityProperty::EPT_ENUM || pep->ep_pepetEnumType == nullptr) return "";
    const char *strName = pep->ep_pepetEnumType->NameForValue(pen->PropertyValue<INDEX>(pep));
    return strName != nullptr ? strName : "";
  }

  // The launcher the module's projectile names, -1 for none.
  SLONG NamedLauncher(SLONG slID) const {
    const CEntity *pen = rp_wo.EntityFromID((ULONG)slID);
    const CEntityPointer *ppen = pen != nullptr ? Property<CEntityPointer>(pen, PROJECTILE_LAUNCHER_ID, CEntityProperty::EPT_ENTITYPTR) : nullptr;
    return ppen != nullptr && ppen->ep_pen != nullptr ? (SLONG)ppen->ep_pen->en_ulID : -1;
  }

  // What a view draws of a screen-text holder that is still in the world, or nullptr for another entity.
  const char *OverlayOf(SLONG slID) const {
    const CEntity *pen = rp_wo.EntityFromID((ULONG)slID);
    if (pen == nullptr) return nullptr;
    if (pen->IsDerivedFromClass(vl::names::CreditsHolder)) return "credits";
    if (pen->IsDerivedFromClass(vl::names::ScrollHolder)) return "scroll";
    return nullptr;
  }

  // An entity of the common enemy's classes that is still in the world.
  bool IsEnemy(SLONG slID) const {
    const CEntity *pen = rp_wo.EntityFromID((ULONG)slID);
    return pen != nullptr && pen->IsDerivedFromClass(vl::names::EnemyBase);
  }

  CWorld &rp_wo;
  bool rp_bEvents;
  EntityNames rp_en;
  std::vector<CRecordedEvent> rp_aeEvents;
  size_t rp_iCreated = 0, rp_iDestroyed = 0, rp_iDamage = 0, rp_iSounds = 0, rp_iLaunches = 0, rp_iTeleports = 0,
         rp_iJumps = 0;
  // The projectiles of the world: those it held when the run started or its level changed (the module's,
  // by their kind), and those launched since; each until it goes.
  std::unordered_map<SLONG, SeenProjectile> rp_mapProjectiles;
  std::unordered_set<SLONG> rp_setLaunchedNow;  // launched in this tick
  std::unordered_set<SLONG> rp_setExplodedNow;  // exploded in this tick
};

// The host's player in its lines: `player 0 "NAME"`.
CHostLine &PlayerSlot(CHostLine &hl, const std::string &strName) {
  return hl.Field("slot", 0, "player 0 ").Quoted("player", strName);
}
CHostLine &PlayerSlot(CHostLine &hl, const CPlayerEntity *ppl) { return PlayerSlot(hl, ppl->GetPlayerName().str_String); }

// What the HUD would show of the slot-0 player, printed when it changes: the weapon in hand (the weapon
// its weapons entity holds, n 0x04 of its class, which is what the weapons give the console variable
// wpn_iCurrent), the last pick-up (the picked-up time, text and amount the player keeps for its HUD,
// properties (401 << 8) + 0x78 to 0x7A), and what the crosshair shows: the entity aimed at and a text that
// comes under it (the player's weapons entity, (401 << 8) + 0x10, and its target, text and the time the
// text shows until, n 0x1E, 0x12 and 0x14 of the weapons' class). All is read from the world, and what it
// was when the run started is taken as seen, so a loaded run goes on as the unbroken one.
class HudPrinter {
public:
  explicit HudPrinter(const EntityNames &en) : hp_en(en) {}
  // Takes what the HUD shows now as seen, without a line.
  void Prime(const CPlayerEntity *ppl) {
    if (ppl != nullptr) hp_s = Look(ppl, hp_s);
  }
  void PrintNew(const CPlayerEntity *ppl) {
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

private:
  struct Seen {
    INDEX s_iWeapon = -1;  // -1: no weapons entity
    bool s_bPicked = false;  // the player keeps the pick-up for its HUD
    FLOAT s_tmPicked = 0;
    FLOAT s_fAmount = 0;
    CTString s_strPicked;
    ULONG s_ulTarget = 0;  // 0: nothing aimed at
    bool s_bTextShown = false;
    CTString s_strText;
  };
  const EntityNames &hp_en;
  Seen hp_s;

  // What the HUD shows now; what the player's classes do not keep stays as it was seen.
  static Seen Look(const CPlayerEntity *ppl, const Seen &sBefore) {
    Seen s = sBefore;
    const FLOAT *ptmPicked = Property<FLOAT>(ppl, (401u << 8) + 0x78, CEntityProperty::EPT_FLOAT);
    const CTString *pstrPicked = Property<CTString>(ppl, (401u << 8) + 0x79, CEntityProperty::EPT_STRING);
    const FLOAT *pfAmount = Property<FLOAT>(ppl, (401u << 8) + 0x7A, CEntityProperty::EPT_FLOAT);
    s.s_bPicked = ptmPicked != nullptr && pstrPicked != nullptr && pfAmount != nullptr;
    if (s.s_bPicked) {
      s.s_tmPicked = *ptmPicked;
      s.s_fAmount = *pfAmount;
      s.s_strPicked = *pstrPicked;
    }
    const CEntityPointer *ppenWeapons = Property<CEntityPointer>(ppl, (401u << 8) + 0x10, CEntityProperty::EPT_ENTITYPTR);
    const CEntity *penWeapons = ppenWeapons != nullptr ? ppenWeapons->ep_pen : nullptr;
    if (penWeapons == nullptr) {
      s.s_iWeapon = -1;
      return s;
    }
    const INDEX *piWeapon = OwnProperty<INDEX>(penWeapons, 0x04, CEntityProperty::EPT_ENUM);
    s.s_iWeapon = piWeapon != nullptr ? *piWeapon : -1;
    const CEntityPointer *ppenTarget = OwnProperty<CEntityPointer>(penWeapons, 0x1E, CEntityProperty::EPT_ENTITYPTR);
    const CTString *pstrText = OwnProperty<CTString>(penWeapons, 0x12, CEntityProperty::EPT_STRING);
    const FLOAT *ptmUntil = OwnProperty<FLOAT>(penWeapons, 0x14, CEntityProperty::EPT_FLOAT);
    if (ppenTarget == nullptr || pstrText == nullptr || ptmUntil == nullptr) return s;
    s.s_ulTarget = ppenTarget->ep_pen != nullptr ? ppenTarget->ep_pen->en_ulID : 0;
    s.s_bTextShown = *ptmUntil > (FLOAT)_pTimer->CurrentTick();
    s.s_strText = *pstrText;
    return s;
  }

  static void PrintHeld(const CPlayerEntity *ppl, INDEX iWeapon) {
    // The module's weapons by their names in its weapon bits, bit W - 1 for weapon W.
    static const CEntityPropertyEnumType *pepetWeapons = _pClassLibrary->FindEnum("Vorlund", "WeaponBits");
    const char *strWeapon = pepetWeapons != nullptr && iWeapon > 0 ? pepetWeapons->NameForValue(iWeapon - 1) : nullptr;
    CHostLine hl("holds");
    PlayerSlot(hl.Tick(_pTimer->tm_iTick), ppl).Field("weapon", iWeapon, " holds weapon " + std::to_string(iWeapon));
    if (strWeapon != nullptr && strWeapon[0] != 0) hl.Text(" ").Quoted("weapon_name", strWeapon);
    hl.Print();
  }
};

// The slot-0 player's screen, rendered after every tick as the game executable renders it (the frame at
// the tick itself, with the weapon, tints and HUD), and what it shows: the texts that render drew, in
// order and as given, printed when they differ from the ones printed last. What is read of the draw list
// is let go at once, so a long run keeps no frames.
class ScreenPrinter {
public:
  // With a GL raster the screen is also drawn on it, and written to the frames folder at every tick that
  // is a multiple of ctEvery.
  ScreenPrinter(PIX pixWidth, PIX pixHeight, CGLRaster *praFrames = nullptr, const std::string &strFrames = "", INDEX ctEvery = 1)
      : sp_dp(praFrames != nullptr ? CDrawPort(praFrames) : CDrawPort(pixWidth, pixHeight)), sp_praFrames(praFrames),
        sp_strFrames(strFrames), sp_ctEvery(ctEvery) {}
  // Takes what the screen shows when the run starts as seen, without a line; the frame is not counted.
  void Prime(CPlayerEntity *ppl) {
    if (ppl == nullptr) return;
    CRecorder &rec = *_pRecorder;
    const SQUAD ctDraws = rec.rec_ctDraws, ctQuads = rec.rec_ctDrawQuads, ctTexts = rec.rec_ctDrawTexts;
    sp_astrPrinted = Render(ppl);
    rec.rec_ctDraws = ctDraws;
    rec.rec_ctDrawQuads = ctQuads;
    rec.rec_ctDrawTexts = ctTexts;
  }
  void PrintNew(CPlayerEntity *ppl) {
    if (ppl == nullptr) return;
    std::vector<std::string> astrTexts = Render(ppl);
    sp_ctFrames++;
    if (sp_praFrames != nullptr && _pTimer->tm_iTick % sp_ctEvery == 0) WriteFrame_t(_pTimer->tm_iTick);
    if (astrTexts == sp_astrPrinted) return;
    CHostLine hl("screen shows");
    PlayerSlot(hl.Tick(_pTimer->tm_iTick), ppl).Text(" screen shows");
    JsonValue jTexts = JsonValue::array();
    for (const std::string &str : astrTexts) {
      jTexts.push_back(ValidUtf8(str));
      hl.Text(" \"" + TerminalText(OneLine(str)) + "\"");
    }
    hl.Data("texts", jTexts).Print();
    sp_astrPrinted = std::move(astrTexts);
  }
  SQUAD Frames() const { return sp_ctFrames; }

private:
  // One frame of the player's screen: the texts it drew, and the draw list as it was before.
  std::vector<std::string> Render(CPlayerEntity *ppl) {
    CRecorder &rec = *_pRecorder;
    const size_t iFrom = rec.rec_acDraws.size();
    std::vector<std::string> astrTexts;
    _pTimer->tm_fLerpFactor = 1.0f;
    if (sp_praFrames != nullptr) sp_praFrames->Clear();
    if (!sp_dp.Lock()) return astrTexts;
    ppl->RenderGameView(&sp_dp, pvShowExtras);
    sp_dp.Unlock();
    for (size_t i = iFrom; i < rec.rec_acDraws.size(); i++) {
      if (IsText(rec.rec_acDraws[i].strCall)) astrTexts.push_back(rec.rec_acDraws[i].strText.str_String);
    }
    rec.rec_acDraws.erase(rec.rec_acDraws.begin() + (std::ptrdiff_t)iFrom, rec.rec_acDraws.end());
    return astrTexts;
  }
  // Bit 0 of the engine's user data: the weapon, tints and HUD are drawn.
  static inline void *const pvShowExtras = reinterpret_cast<void *>(uintptr_t(1));
  static bool IsText(const CTString &strCall) {
    return strCall == "PutText" || strCall == "PutTextC" || strCall == "PutTextR" || strCall == "PutTextCXY";
  }
  // A text's line breaks escaped, so that each line of the run stays one line.
  static std::string OneLine(const std::string &str) {
    std::string strOne;
    for (char ch : str) strOne += ch == '\n' ? std::string("\\x0a") : std::string(1, ch);
    return strOne;
  }
  // The frame of a tick as "tick-NNNNNN.png" in the frames folder.
  void WriteFrame_t(INDEX iTick) {
    sp_praFrames->ReadPixels(sp_aubPixels);
    char strName[32];
    snprintf(strName, sizeof(strName), "/tick-%06d.png", (int)iTick);
    CTString strError;
    if (!PNG_Write(CTString(sp_strFrames + strName), sp_praFrames->ra_Width, sp_praFrames->ra_Height, sp_aubPixels, strError)) {
      ThrowF_t("%s", strError.c_str());
    }
  }
  CDrawPort sp_dp;
  CGLRaster *sp_praFrames;
  std::string sp_strFrames;
  INDEX sp_ctEvery;
  std::vector<UBYTE> sp_aubPixels;
  SQUAD sp_ctFrames = 0;
  std::vector<std::string> sp_astrPrinted;  // the texts printed last, or seen when the run started
};

// What a set piece of the level does, each a line when it does: the entities of a class (or derived from
// it) are watched by one property of that class, and a change of it is the line. A mine goes off when the
// time of its last explosion (n 9 of its class) changes; a switch is switched on or off when its on flag
// (n 20) does.
struct WatchedKind {
  const char *wk_strClass;  // the class's editor name
  ULONG wk_ulN;             // the property, n of the class's own
  ULONG wk_ulType;
  const char *wk_strField;  // the entity's JSON field
  // The line's kind by the property's new value; its words after the entity.
  const char *(*wk_pKind)(FLOAT fNow);
};
const WatchedKind _awkWatched[] = {
    {.wk_strClass = vl::names::Mine, .wk_ulN = 9, .wk_ulType = CEntityProperty::EPT_FLOAT, .wk_strField = "mine",
     .wk_pKind = [](FLOAT) { return "went off"; }},
    {.wk_strClass = vl::names::Switch, .wk_ulN = 20, .wk_ulType = CEntityProperty::EPT_BOOL, .wk_strField = "switch",
     .wk_pKind = [](FLOAT fOn) { return fOn != 0 ? "switched on" : "switched off"; }},
};

class WatchPrinter {
public:
  void Find(CWorld &wo) {
    wp_awWatched.clear();
    wo.ForEachEntity([&](CEntity *pen) {
      for (const WatchedKind &wk : _awkWatched) {
        if (!pen->IsDerivedFromClass(wk.wk_strClass)) continue;
        const SLONG slOffset = PropertyOffset(pen, OwnPropertyID(pen, wk.wk_ulN), wk.wk_ulType);
        if (slOffset >= 0) wp_awWatched.push_back({pen->en_ulID, &wk, slOffset, ValueAt(pen, wk, slOffset)});
      }
    });
  }
  void PrintNew(CWorld &wo, const EntityNames &en) {
    std::erase_if(wp_awWatched, [&](Watched &w) {
      const CEntity *pen = wo.EntityFromID(w.w_ulID);
      if (pen == nullptr) return true;  // gone for good: IDs are not given again
      const FLOAT fNow = ValueAt(pen, *w.w_pwk, w.w_slOffset);
      if (fNow != w.w_fSeen) {
        w.w_fSeen = fNow;
        const char *strKind = w.w_pwk->wk_pKind(fNow);
        CHostLine(strKind).Tick(_pTimer->tm_iTick).Entity(w.w_pwk->wk_strField, en.Of((SLONG)w.w_ulID))
            .Text(std::string(" ") + strKind).Print();
      }
      return false;
    });
  }

private:
  struct Watched {
    ULONG w_ulID;
    const WatchedKind *w_pwk;
    SLONG w_slOffset;  // where the entity keeps the property
    FLOAT w_fSeen;
  };
  std::vector<Watched> wp_awWatched;

  static FLOAT ValueAt(const CEntity *pen, const WatchedKind &wk, SLONG slOffset) {
    if (wk.wk_ulType == CEntityProperty::EPT_BOOL) return PropertyAt<BOOL>(pen, slOffset) ? 1.0f : 0.0f;
    return PropertyAt<FLOAT>(pen, slOffset);
  }
};

// The entities a printer watches, in the world's order, with those each tick made added: a tick costs what
// the watched cost, not what the world holds. Find watches the world as it is now: at the start, and after
// a level change, which puts the entities it carries after the new level's; one watched before keeps what
// was seen of it. W has the entity's ID as w_ulID; watch(pen) adds to wl_aw what is to be watched of it.
template <class W> class WatchList {
public:
  std::vector<W> wl_aw;

  template <class FWatch> void Find(CWorld &wo, FWatch &&watch) {
    std::unordered_map<ULONG, W> mapBefore;
    for (const W &w : wl_aw) mapBefore.emplace(w.w_ulID, w);
    wl_aw.clear();
    wo.ForEachEntity([&](CEntity *pen) {
      auto it = mapBefore.find(pen->en_ulID);
      if (it != mapBefore.end()) wl_aw.push_back(it->second);
      else watch(pen);
    });
    wl_iCreated = _pRecorder->rec_aeCreated.size();
  }
  // The recorder has let go of the entities made that were looked at.
  void ForgetCreated() { wl_iCreated = 0; }
  // Watches what the world made since, then hands each watched entity still in the world to see(pen, w).
  template <class FWatch, class FSee> void Visit(CWorld &wo, FWatch &&watch, FSee &&see) {
    // The world puts each entity it makes after those it has, in the order the recorder lists them.
    const std::vector<CRecordedEntity> &aeCreated = _pRecorder->rec_aeCreated;
    for (; wl_iCreated < aeCreated.size(); wl_iCreated++) {
      if (const CEntity *pen = wo.EntityFromID((ULONG)aeCreated[wl_iCreated].slID)) watch(pen);
    }
    std::erase_if(wl_aw, [&](W &w) {
      const CEntity *pen = wo.EntityFromID(w.w_ulID);
      if (pen == nullptr) return true;  // gone for good: IDs are not given again
      see(pen, w);
      return false;
    });
  }

private:
  size_t wl_iCreated = 0;  // the recorder's entities made that have been looked at
};

// How the enemies go about, printed when it changes, after the tick's other lines: the common enemy's
// route marker, its current enemy and the navigation marker of its path ((310 << 8) + 120, + 3 and + 59),
// each with where the enemy stands. The printer keeps its own list of the enemies, in the world's order:
// a tick costs what the enemies cost, not what the world holds, and a line is made only when it is printed.
class EnemyPrinter {
public:
  void Find(CWorld &wo) {
    ep_wl.Find(wo, [&](const CEntity *pen) { Watch(pen); });
  }
  void ForgetCreated() { ep_wl.ForgetCreated(); }
  void PrintNew(CWorld &wo, const EntityNames &en) {
    ep_wl.Visit(wo, [&](const CEntity *pen) { Watch(pen); }, [&](const CEntity *pen, auto &w) { PrintChanges(en, pen, w); });
  }

private:
  static constexpr ULONG ENEMY_ENEMY_ID = (310u << 8) + 3;
  static constexpr ULONG ENEMY_PATH_ID = (310u << 8) + 59;
  static constexpr ULONG ENEMY_MARKER_ID = (310u << 8) + 120;
  // The entities an enemy names: where its class keeps the pointers (-1 for one it has not), or the IDs
  // they held when last seen (-1 for none).
  struct Pointers {
    SLONG p_slMarker = -1, p_slEnemy = -1, p_slPath = -1;
  };
  struct Watched {
    ULONG w_ulID;
    Pointers w_pAt;
    bool w_bKnown = false;  // seen by an earlier call: from then on its changes are printed
    Pointers w_pSeen;
  };
  WatchList<Watched> ep_wl;
  // Whether each class derives from the enemies' base, and where it keeps the pointers: found once per class.
  struct EnemyClass {
    bool ec_bEnemy = false;
    Pointers ec_pAt;
  };
  std::unordered_map<const CDLLEntityClass *, EnemyClass> ep_mapClasses;

  void Watch(const CEntity *pen) {
    auto it = ep_mapClasses.find(pen->en_pdecClass);
    if (it == ep_mapClasses.end()) {
      EnemyClass ec;
      ec.ec_bEnemy = pen->IsDerivedFromClass(vl::names::EnemyBase);
      if (ec.ec_bEnemy) {
        ec.ec_pAt = {.p_slMarker = PointerAt(pen, ENEMY_MARKER_ID),
                     .p_slEnemy = PointerAt(pen, ENEMY_ENEMY_ID),
                     .p_slPath = PointerAt(pen, ENEMY_PATH_ID)};
      }
      it = ep_mapClasses.emplace(pen->en_pdecClass, ec).first;
    }
    if (it->second.ec_bEnemy) {
      ep_wl.wl_aw.push_back({.w_ulID = pen->en_ulID, .w_pAt = it->second.ec_pAt, .w_bKnown = false, .w_pSeen = {}});
    }
  }

  static void PrintChanges(const EntityNames &en, const CEntity *pen, Watched &w) {
    const Pointers pNow = {.p_slMarker = Target(pen, w.w_pAt.p_slMarker),
                           .p_slEnemy = Target(pen, w.w_pAt.p_slEnemy),
                           .p_slPath = Target(pen, w.w_pAt.p_slPath)};
    const Pointers pSeen = w.w_pSeen;
    const bool bKnown = w.w_bKnown;
    w.w_bKnown = true;
    w.w_pSeen = pNow;
    const bool bMarker = bKnown && pNow.p_slMarker != pSeen.p_slMarker;
    const bool bEnemy = bKnown && pNow.p_slEnemy != pSeen.p_slEnemy;
    const bool bPath = bKnown && pNow.p_slPath != pSeen.p_slPath && pNow.p_slPath >= 0;
    if (!bMarker && !bEnemy && !bPath) return;

    const FLOAT3D &v = pen->GetPlacement().pl_PositionVector;
    const EntityRef erEnemy = en.Of((SLONG)pen->en_ulID);
    // Each line: the enemy, what it does, whom or what it does it to, where it stands.
    auto line = [&](const char *strLine, const char *strDoes, const char *strKey, SLONG slOther) {
      CHostLine hl(strLine);
      hl.Tick(_pTimer->tm_iTick).Entity("enemy", erEnemy).Text(strDoes);
      if (strKey != nullptr) hl.Text(" ").Entity(strKey, en.Of(slOther));
      hl.At(v).Print();
    };
    if (bMarker) {
      if (pNow.p_slMarker < 0) line("ended its route", " ended its route", nullptr, -1);
      else line("heads for", " heads for", "marker", pNow.p_slMarker);
    }
    if (bEnemy) {
      if (pNow.p_slEnemy < 0) line("gave up on", " gave up on", "target", pSeen.p_slEnemy);
      else line("attacks", " attacks", "target", pNow.p_slEnemy);
    }
    if (bPath) line("finds its way by", " finds its way by", "marker", pNow.p_slPath);
  }

  static SLONG PointerAt(const CEntity *pen, ULONG ulID) { return PropertyOffset(pen, ulID, CEntityProperty::EPT_ENTITYPTR); }
  // The ID of the entity a pointer names, -1 for none.
  static SLONG Target(const CEntity *pen, SLONG slOffset) {
    if (slOffset < 0) return -1;
    const CEntity *penTarget = PropertyAt<CEntityPointer>(pen, slOffset).ep_pen;
    return penTarget != nullptr ? (SLONG)penTarget->en_ulID : -1;
  }
};

// Movers that follow a route of markers (a ship, a moving brush; enemies have their own lines): the
// marker each reaches, printed after the tick's other lines. A class tells the editor which of its
// entity properties holds the next marker of its route (MovesByTargetedRoute); when that changes from one
// marker to another, the one it named before has been reached. Markers answer it too, but stand still.
class RoutePrinter {
public:
  void Find(CWorld &wo) {
    rp_wl.Find(wo, [&](const CEntity *pen) { Watch(pen); });
  }
  void ForgetCreated() { rp_wl.ForgetCreated(); }
  void PrintNew(CWorld &wo, const EntityNames &en) {
    rp_wl.Visit(wo, [&](const CEntity *pen) { Watch(pen); }, [&](const CEntity *pen, Watched &w) {
      const SLONG slNow = Next(pen, w.w_slOffset);
      if (slNow != w.w_slSeen && w.w_slSeen >= 0 && slNow >= 0) {
        CHostLine("reached").Tick(_pTimer->tm_iTick).Entity("mover", en.Of((SLONG)w.w_ulID)).Text(" reached ")
            .Entity("marker", en.Of(w.w_slSeen)).At(pen->GetPlacement().pl_PositionVector).Print();
      }
      w.w_slSeen = slNow;
    });
  }

private:
  struct Watched {
    ULONG w_ulID;
    SLONG w_slOffset;  // where the entity keeps its next marker
    SLONG w_slSeen;    // the ID of the marker it named when last seen, -1 for none
  };
  WatchList<Watched> rp_wl;
  // Where each class keeps its route's next marker, -1 for a class that has no route: found once per class.
  std::unordered_map<const CDLLEntityClass *, SLONG> rp_mapClasses;

  void Watch(const CEntity *pen) {
    auto it = rp_mapClasses.find(pen->en_pdecClass);
    if (it == rp_mapClasses.end()) {
      SLONG slOffset = -1;
      CTString strProperty;
      if (!pen->IsMarker() && !pen->IsDerivedFromClass(vl::names::EnemyBase) && pen->MovesByTargetedRoute(strProperty)) {
        const CEntityProperty *pep = pen->en_pdecClass->PropertyForName(strProperty.c_str());
        if (pep != nullptr && pep->ep_eptType == CEntityProperty::EPT_ENTITYPTR) slOffset = pep->ep_slOffset;
      }
      it = rp_mapClasses.emplace(pen->en_pdecClass, slOffset).first;
    }
    if (it->second >= 0) rp_wl.wl_aw.push_back({.w_ulID = pen->en_ulID, .w_slOffset = it->second, .w_slSeen = Next(pen, it->second)});
  }
  static SLONG Next(const CEntity *pen, SLONG slOffset) {
    const CEntity *penNext = PropertyAt<CEntityPointer>(pen, slOffset).ep_pen;
    return penNext != nullptr ? (SLONG)penNext->en_ulID : -1;
  }
};

// The game's speed, game seconds per real second, printed when level logic changes it (a time controller).
class SpeedPrinter {
public:
  void Find() { sp_fSeen = _pNetwork->GetRealTimeFactor(); }
  void PrintNew() {
    const FLOAT f = _pNetwork->GetRealTimeFactor();
    if (f == sp_fSeen) return;
    sp_fSeen = f;
    CHostLine("real-time factor").Tick(_pTimer->tm_iTick).Field("factor", (double)f, "real-time factor " + Number(f)).Print();
  }

private:
  FLOAT sp_fSeen = 1.0f;
};

// The basic effects, each as it starts, after the tick's other lines: its type by the module's
// BasicEffectType enumeration (property 1 of class 601), and where a stain lies: on the brush it was fitted
// to, which is its parent, or hidden when it found no wall to lie on. A type set up to be seen only by its
// sound or particles starts as an editor model too, but never fades: an effect that is to fade out and
// shows no model from its start is a stain that went to its editor model. What an effect made and gone
// within one tick showed is not in the world to read, so it has no line.
class EffectPrinter {
public:
  // The recorder has let go of the entities made that were looked at.
  void ForgetCreated() { ef_iCreated = 0; }
  void PrintNew(CWorld &wo, const EntityNames &en) {
    const std::vector<CRecordedEntity> &aeCreated = _pRecorder->rec_aeCreated;
    for (; ef_iCreated < aeCreated.size(); ef_iCreated++) {
      const CRecordedEntity &re = aeCreated[ef_iCreated];
      const CEntity *pen = wo.EntityFromID((ULONG)re.slID);
      if (pen == nullptr || !pen->IsDerivedFromClass(vl::names::BasicEffect)) continue;
      const CEntityProperty *pepType = pen->PropertyForID(EFFECT_TYPE_ID);
      if (pepType == nullptr || pepType->ep_eptType != CEntityProperty::EPT_ENUM || pepType->ep_pepetEnumType == nullptr) continue;
      const INDEX iType = PropertyAt<INDEX>(pen, pepType->ep_slOffset);
      const char *strType = pepType->ep_pepetEnumType->NameForValue(iType);
      const FLOAT *pfFade = Property<FLOAT>(pen, EFFECT_FADE_ID, CEntityProperty::EPT_FLOAT);
      // A stain's parent is the brush it lies on; the parent of another effect (a dust fall's enemy) is not.
      const CEntity *penParent = pen->GetParent();
      const RenderType rtParent = penParent != nullptr ? penParent->GetRenderType() : RT_NONE;
      const CEntity *penOn = rtParent == RT_BRUSH || rtParent == RT_FIELDBRUSH ? penParent : nullptr;
      const bool bHidden = penOn == nullptr && pen->GetRenderType() == RT_EDITORMODEL && pfFade != nullptr && *pfFade > 0;
      CHostLine hl("effect");
      hl.Tick(re.iTick).Data("effect", en.Of(re.slID).Json()).Text("effect " + std::to_string(re.slID) + " ");
      if (strType != nullptr) hl.Quoted("type", strType);
      else hl.Field("type", iType, std::to_string(iType));
      if (penOn != nullptr) hl.Text(" on ").Entity("on", en.Of((SLONG)penOn->en_ulID));
      else hl.Data("on", nullptr);
      hl.Field("hidden", bHidden, bHidden ? " hidden" : "").Print();
    }
  }

private:
  static constexpr ULONG EFFECT_TYPE_ID = (601u << 8) + 0x01;
  static constexpr ULONG EFFECT_FADE_ID = (601u << 8) + 0x03;
  size_t ef_iCreated = 0;  // the recorder's entities made that have been looked at
};

[[noreturn]] void FailSave(const std::string &strPath, const std::string &strReason) {
  ThrowF_t("Cannot save \"%s\": %s", strPath.c_str(), strReason.c_str());
}

// The folder a save goes to, as a path that names it on its own ("." for a bare file name).
std::string FolderOf(const std::string &strPath) {
  const size_t i = strPath.rfind('/');
  if (i == std::string::npos) return ".";
  return i == 0 ? std::string("/") : strPath.substr(0, i);
}

// A save may replace a file the user can write, never a folder or a read-only file, in a folder that
// exists; checked before the run, and again when it saves.
void CheckSaveTarget_t(const std::string &strPath) {
  struct stat st;
  const std::string strFolder = FolderOf(strPath);
  if (stat(strFolder.c_str(), &st) != 0) FailSave(strPath, strerror(errno));
  if (!S_ISDIR(st.st_mode)) FailSave(strPath, strerror(ENOTDIR));
  if (lstat(strPath.c_str(), &st) != 0) {
    if (errno != ENOENT) FailSave(strPath, strerror(errno));
    return;
  }
  if (S_ISDIR(st.st_mode)) FailSave(strPath, strerror(EISDIR));
  // The write bits as well, because the superuser may write any file.
  if (S_ISREG(st.st_mode) && (access(strPath.c_str(), W_OK) != 0 || (st.st_mode & 0222) == 0)) FailSave(strPath, "the file is read-only");
}

// A new file beside the target, for this save alone: a name no one can foresee, made exclusively, so
// that neither an existing file nor a link of that name is written through.
int CreateSaveTemp_t(const std::string &strPath, std::string &strTemp) {
  for (INDEX iTry = 0; iTry < 16; iTry++) {
    unsigned char aub[8];
    if (getrandom(aub, sizeof(aub), 0) != (ssize_t)sizeof(aub)) FailSave(strPath, strerror(errno));
    char buf[24];
    for (size_t i = 0; i < sizeof(aub); i++) snprintf(buf + 2 * i, 3, "%02x", aub[i]);
    strTemp = FolderOf(strPath) + "/.vorlund-save-" + buf;
    const int fd = open(strTemp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    if (errno != EEXIST) FailSave(strPath, strerror(errno));
  }
  FailSave(strPath, "no new temporary file could be made beside it");
}

// The whole save is written to memory first, then to a new file that is synced and closed before it
// takes the target's place: a save that cannot be finished (a full disk, a file-size limit) leaves the
// old file as it was and its temporary file removed.
void SaveWorld_t(CWorld &wo, const std::string &strPath) {
  CTMemoryStream strmMem;
  wo.Save_t(strmMem);
  CheckSaveTarget_t(strPath);
  struct stat stOld;
  const bool bReplaces = stat(strPath.c_str(), &stOld) == 0;

  std::string strTemp;
  int fd = CreateSaveTemp_t(strPath, strTemp);
  auto fail = [&](int iError) {
    if (fd >= 0) close(fd);
    unlink(strTemp.c_str());
    FailSave(strPath, strerror(iError));
  };
  const UBYTE *pub = strmMem.mstrm_aubData.data();
  for (size_t ctLeft = strmMem.GetStreamSize(); ctLeft > 0;) {
    const ssize_t ct = write(fd, pub, ctLeft);
    if (ct < 0 && errno == EINTR) continue;
    if (ct <= 0) fail(ct < 0 ? errno : EIO);
    pub += ct;
    ctLeft -= (size_t)ct;
  }
  // The file keeps the permissions of the save it replaces.
  if (bReplaces && fchmod(fd, stOld.st_mode & 07777) != 0) fail(errno);
  if (fsync(fd) != 0) fail(errno);
  const int iClosed = close(fd);
  fd = -1;
  if (iClosed != 0) fail(errno);
  if (rename(strTemp.c_str(), strPath.c_str()) != 0) fail(errno);
  // The rename itself lasts once the folder is synced; a folder that cannot be synced still holds it.
  const int fdFolder = open(FolderOf(strPath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fdFolder >= 0) {
    fsync(fdFolder);
    close(fdFolder);
  }
}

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

CPlayerEntity *HostPlayer() { return dynamic_cast<CPlayerEntity *>(_pNetwork->GetPlayerEntity(0)); }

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

// The slot-0 player's new character: the same identity, the line's name, and its team, model and
// settings flags where it gives them.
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

[[noreturn]] void FailFrames(const std::string &strFolder, const std::string &strReason) {
  ThrowF_t("Cannot write frames to \"%s\": %s", strFolder.c_str(), strReason.c_str());
}

// The frames folder is made when it is missing (its parent must exist) and must take a new file: one is
// made in it and removed again, so permissions and a read-only file system show before the first tick.
void PrepareFramesFolder_t(const std::string &strFolder) {
  struct stat st;
  if (stat(strFolder.c_str(), &st) != 0) {
    if (errno != ENOENT) FailFrames(strFolder, strerror(errno));
    if (mkdir(strFolder.c_str(), 0777) != 0) FailFrames(strFolder, strerror(errno));
    if (stat(strFolder.c_str(), &st) != 0) FailFrames(strFolder, strerror(errno));
  }
  if (!S_ISDIR(st.st_mode)) FailFrames(strFolder, strerror(ENOTDIR));
  std::string strProbe = strFolder + "/.vorlund-frames-XXXXXX";
  const int fd = mkostemp(strProbe.data(), O_CLOEXEC);
  if (fd < 0) FailFrames(strFolder, strerror(errno));
  close(fd);
  unlink(strProbe.c_str());
  // Without write permission for others than the superuser the frames would be written anyway; a
  // folder whose write bits are all off is refused as a read-only save is.
  if ((st.st_mode & 0222) == 0) FailFrames(strFolder, "the folder is read-only");
}

// The GL raster the frames are drawn on, or the run stops here, before its first tick.
std::unique_ptr<CGLRaster> MakeFramesRaster_t(const std::string &strFolder, PIX pixWidth, PIX pixHeight) {
  CTString strReason;
  if (!GL_MakeContextCurrent(strReason)) FailFrames(strFolder, strReason.str_String);
  try {
    return std::make_unique<CGLRaster>(pixWidth, pixHeight);
  } catch (const CEngineError &err) {
    FailFrames(strFolder, err.what());
  }
}

// Plays the run; ctShellFailures counts the shell commands that failed on the way.
void PlayLevel_t(const RunOptions &ro, INDEX &ctShellFailures) {
  // The script is read before anything else, so a bad one costs nothing.
  InputScript is;
  if (!ro.ro_strInput.empty()) is = LoadInputScript_t(ro.ro_strInput);
  // So is a save target that cannot be written.
  if (!ro.ro_strSave.empty()) CheckSaveTarget_t(ro.ro_strSave);
  // And so is a frames folder that cannot be written, or drawing without a GL context.
  std::unique_ptr<CGLRaster> praFrames;
  if (!ro.ro_strFrames.empty()) {
    PrepareFramesFolder_t(ro.ro_strFrames);
    praFrames = MakeFramesRaster_t(ro.ro_strFrames, ro.ro_pixScreenWidth, ro.ro_pixScreenHeight);
  }
  // A failing shell command is told with its tick, and with its script line when the script gave it.
  const InputLine *pilRunning = nullptr;
  _pShell->sh_pFailureSink = [&](const std::string &strLine) {
    ctShellFailures++;
    const std::string strSource =
        pilRunning != nullptr ? " (" + std::string(FileLine(is.is_strFile.c_str(), pilRunning->il_iLine).str_String) + ")" : "";
    printf("tick %d: %s%s\n", (int)_pTimer->tm_iTick, TerminalText(strLine).c_str(), TerminalText(strSource).c_str());
  };
  struct SinkReset {
    ~SinkReset() { _pShell->sh_pFailureSink = nullptr; }
  } sr;

  // The calendar is the run's, so that the same options give the same bytes.
  _pTimer->tm_bRealCalendar = ro.ro_bRealCalendar;
  _pTimer->tm_sqCalendarStart = ro.ro_osqCalendar.value_or(CTimer::DefaultCalendarStart);
  // A demo plays back from its very start, so the flag is up before the world is made; so is the
  // session of a new game.
  _pNetwork->SetPlayingDemo(ro.ro_bDemo);
  if (ro.ro_strLoad.empty()) {
    StartNewSession();
    ApplySessionChoices(ro.ro_asc);
  }
  CWorld wo;
  wo.MakeCurrent();
  RecorderPrinter rp(wo, ro.ro_bEvents);
  HudPrinter hp(rp.Names());
  ScreenPrinter scp(ro.ro_pixScreenWidth, ro.ro_pixScreenHeight, praFrames.get(), ro.ro_strFrames, ro.ro_ctEvery);
  EnemyPrinter ep;
  if (!ro.ro_strLoad.empty()) {
    // A saved game keeps its session; what the options choose changes it.
    LoadWorld_t(wo, ro.ro_strLoad);
    ApplySessionChoices(ro.ro_asc);
    if (!ro.ro_strLevel.empty() && !EqualNoCase(LevelNameGiven(ro.ro_strLevel), DataRootName(wo.GetFileName().str_String))) {
      ThrowF_t("%s holds level \"%s\", not \"%s\"", ro.ro_strLoad.c_str(), wo.GetFileName().c_str(), ro.ro_strLevel.c_str());
    }
    if (ro.ro_oulSeed) wo.SetSeed(*ro.ro_oulSeed);
    CHostLine("loaded save")
        .Field("save", ValidUtf8(ro.ro_strLoad), "loaded save " + ro.ro_strLoad)
        .Text(": level ").Quoted("level", wo.GetFileName().str_String)
        .Field("alive", wo.EntityCount(), ", " + std::to_string(wo.EntityCount()) + " entities alive")
        .Field("tick", _pTimer->tm_iTick, ", tick " + std::to_string(_pTimer->tm_iTick))
        .Print();
  } else {
    CLevelOptions lo;
    lo.lo_oulSeed = ro.ro_oulSeed;
    LoadLevelGiven_t(wo, ro.ro_strLevel, lo);
    CHostLine("loaded level").Text("loaded level ").Quoted("level", wo.GetFileName().str_String)
        .Text(" (").Quoted("title", wo.GetName().str_String)
        .Field("alive", wo.EntityCount(), "): " + std::to_string(wo.EntityCount()) + " entities alive")
        .Print();
  }
  rp.PrintNew();
  WatchPrinter wp;
  RoutePrinter rtp;
  SpeedPrinter sp;
  EffectPrinter efp;
  rp.Find();
  wp.Find(wo);
  ep.Find(wo);
  rtp.Find(wo);
  sp.Find();
  ep.PrintNew(wo, rp.Names());
  efp.PrintNew(wo, rp.Names());

  if (ro.ro_ostrPlayer) JoinHostPlayer_t(wo, *ro.ro_ostrPlayer, rp);
  hp.Prime(HostPlayer());
  scp.Prime(HostPlayer());
  const INDEX iStartTick = _pTimer->tm_iTick;
  // A player the script brings in later declares its controls with its class, which the check needs now.
  if (ScriptJoins(is)) _pClassLibrary->LoadClass_t(CTFileName(CNetworkLibrary::PlayerClassFile));
  CheckInputScript_t(is, iStartTick, HostPlayer() != nullptr);
  if ((SQUAD)iStartTick + ro.ro_ctTicks > CWorld::LastTick) {
    ThrowF_t("%d ticks from tick %d would run past tick %d, the last a world runs", (int)ro.ro_ctTicks, (int)iStartTick,
             (int)CWorld::LastTick);
  }

  size_t iLine = 0;
  INDEX ctTicksRun = 0;
  ULONG ulLastWeaponKey = 0;
  for (INDEX i = 0; i < ro.ro_ctTicks; i++) {
    const INDEX iTick = iStartTick + i + 1;
    // The script's lines for this tick, in file order, then the host player's packet.
    ANGLE3D aLook(0, 0, 0);
    for (; iLine < is.is_ail.size() && is.is_ail[iLine].il_iTick == iTick; iLine++) {
      const InputLine &il = is.is_ail[iLine];
      switch (il.il_kind) {
        case InputLine::IL_SHELL:
          pilRunning = &il;
          _pShell->Execute(il.il_strText.c_str());
          pilRunning = nullptr;
          break;
        case InputLine::IL_LOOK: aLook += il.il_aLook; break;
        case InputLine::IL_JOIN: JoinHostPlayer_t(wo, il.il_strText, rp); break;
        case InputLine::IL_LEAVE: LeaveHostPlayer(rp); break;
        case InputLine::IL_CHARACTER: ChangeHostCharacter(il); rp.PrintNew(); break;
      }
    }
    if (CPlayerEntity *ppl = HostPlayer(); ppl != nullptr && _pNetwork->IsPlayerLocal(ppl)) {
      CPlayerAction pa;
      pa.pa_aRotation = aLook;
      pa.pa_llCreated = iTick;
      FindComposer_t()(ppl->GetCharacter(), pa, FALSE);
      _pNetwork->SetPlayerAction(0, pa);
      // A weapon key pressed: the weapon held changes after it, or not, when the player has no such weapon.
      const ULONG ulWeaponKey = (pa.pa_ulButtons & PACKET_WEAPON_MASK) >> PACKET_WEAPON_SHIFT;
      if (ulWeaponKey != 0 && ulWeaponKey != ulLastWeaponKey) {
        CHostLine hl("selects");
        PlayerSlot(hl.Tick(iTick), ppl).Field("key", ulWeaponKey, " selects weapon key " + std::to_string(ulWeaponKey)).Print();
      }
      ulLastWeaponKey = ulWeaponKey;
    }
    wo.RunTick();
    ctTicksRun++;
    rp.PrintNew();
    wp.PrintNew(wo, rp.Names());
    hp.PrintNew(HostPlayer());
    scp.PrintNew(HostPlayer());
    ep.PrintNew(wo, rp.Names());
    rtp.PrintNew(wo, rp.Names());
    sp.PrintNew();
    efp.PrintNew(wo, rp.Names());
    // A finished game ends the run as the game executable ends it: nothing after that tick.
    if (_pNetwork->IsGameFinished()) {
      CHostLine("game finished").Tick(_pTimer->tm_iTick).Text("game finished").Print();
      break;
    }
    // A level change asked for during the tick happens between ticks, as the game does it.
    if (!_pNetwork->ga_alcLevelChanges.empty()) {
      const CTString strLevel = _pNetwork->ga_alcLevelChanges.back().lc_strLevel;
      _pNetwork->ApplyLevelChange_t(wo);
      rp.PrintNew();
      rp.Find();
      wp.Find(wo);
      ep.Find(wo);
      rtp.Find(wo);
      CHostLine("level changed").Tick(_pTimer->tm_iTick).Text("level changed to ").Quoted("level", strLevel.str_String)
          .Text(" (").Quoted("title", wo.GetName().str_String)
          .Field("alive", wo.EntityCount(), "): " + std::to_string(wo.EntityCount()) + " entities alive")
          .Print();
      efp.PrintNew(wo, rp.Names());
    }
    rp.Forget();
    ep.ForgetCreated();
    rtp.ForgetCreated();
    efp.ForgetCreated();
  }

  if (!ro.ro_strSave.empty()) {
    SaveWorld_t(wo, ro.ro_strSave);
    CHostLine("saved").Field("save", ValidUtf8(ro.ro_strSave), "saved " + ro.ro_strSave).Print();
  }

  INDEX ctAlive = 0;
  std::string strAlive;
  JsonValue jAlive = JsonValue::object();
  for (const auto &[strClass, ct] : EntitiesByClass(wo)) {
    ctAlive += ct;
    strAlive += (strAlive.empty() ? "" : ", ") + strClass + " " + std::to_string(ct);
    jAlive[strClass] = ct;
  }
  char strTime[32];
  snprintf(strTime, sizeof(strTime), "%.2f", (double)_pTimer->CurrentTick());
  CHostLine("summary")
      .Field("ticks", ctTicksRun, "summary: " + std::to_string(ctTicksRun) + " ticks")
      .Field("game_time", (double)_pTimer->CurrentTick(), std::string(", game time ") + strTime + " s")
      .Field("alive", ctAlive, ", " + std::to_string(ctAlive) + " entities alive")
      .Field("alive_by_class", jAlive, " (" + strAlive + ")")
      .Field("events", _pRecorder->rec_ctEvents, ", " + std::to_string(_pRecorder->rec_ctEvents) + " events delivered")
      .Field("warnings", _pRecorder->rec_astrWarnings.size(), ", " + std::to_string(_pRecorder->rec_astrWarnings.size()) + " warnings")
      .Field("frames", scp.Frames(), ", " + std::to_string(scp.Frames()) + " frames")
      .Field("quads", _pRecorder->rec_ctDrawQuads, ", " + std::to_string(_pRecorder->rec_ctDrawQuads) + " quads")
      .Field("texts", _pRecorder->rec_ctDrawTexts, ", " + std::to_string(_pRecorder->rec_ctDrawTexts) + " texts")
      .Field("particle_primitives", _pRecorder->rec_ctParticlePrimitives,
             ", " + std::to_string(_pRecorder->rec_ctParticlePrimitives) + " particle primitives")
      .Print();
  for (INDEX i = 0; i < _pNetwork->GetMaxPlayers(); i++) {
    auto *ppl = dynamic_cast<CPlayerEntity *>(_pNetwork->GetPlayerEntity(i));
    if (ppl == nullptr) continue;
    const FLOAT3D &v = ppl->GetPlacement().pl_PositionVector;
    INDEX iScore, iKills, iDeaths;
    ppl->GetGameStatistics(iScore, iKills, iDeaths);
    CHostLine("summary player")
        .Field("slot", i, "summary: player " + std::to_string(i) + " ")
        .Quoted("player", ppl->GetPlayerName().str_String)
        .Field("entity", rp.Names().Of((SLONG)ppl->en_ulID).Json(), " (" + std::to_string(ppl->en_ulID) + ")")
        .At(v)
        .Field("health", (double)ppl->GetHealth(), ", health " + Number(ppl->GetHealth()))
        .Field("score", iScore, ", score " + std::to_string(iScore))
        .Field("kills", iKills, ", kills " + std::to_string(iKills))
        .Field("deaths", iDeaths, ", deaths " + std::to_string(iDeaths))
        .Print();
  }
}

}  // namespace

void LoadWorld_t(CWorld &wo, const std::string &strPath) {
  CTFileStream strm;
  OpenHostFile_t(strm, strPath);
  wo.Load_t(strm);
}

std::string LevelNameGiven(const std::string &strLevel) {
  if (!IsHostPath(strLevel)) return DataRootName(strLevel);
  // Below a data root it is the level of that name; outside them, a name of its own for saves to hold.
  std::error_code ec;
  const std::filesystem::path path = std::filesystem::weakly_canonical(strLevel, ec);
  for (const std::string &strRoot : _pFileSystem->fs_astrRoots) {
    const std::filesystem::path pathRoot = std::filesystem::weakly_canonical(strRoot, ec);
    const std::filesystem::path pathBelow = path.lexically_relative(pathRoot);
    if (!pathBelow.empty() && *pathBelow.begin() != ".." && pathBelow != ".") return DataRootName(pathBelow.generic_string());
  }
  return path.filename().string();
}

void LoadLevelGiven_t(CWorld &wo, const std::string &strLevel, CLevelOptions &lo) {
  lo.lo_strShownAs = strLevel;
  if (!IsHostPath(strLevel)) {
    LoadLevel_t(wo, CTFileName(DataRootName(strLevel).c_str()), lo);
    return;
  }
  const std::string strText = ReadHostFile_t(strLevel);
  ParseLevel_t(wo, std::string_view(strText), LevelNameGiven(strLevel).c_str(), lo);
}

std::map<std::string, INDEX> EntitiesByClass(CWorld &wo) {
  // Counted by class first: a name is made once per class, not once per entity.
  std::unordered_map<const char *, INDEX> mapByClass;
  wo.ForEachEntity([&](CEntity *pen) { mapByClass[pen->GetClassName()]++; });
  std::map<std::string, INDEX> mapAlive;
  for (const auto &[strClass, ct] : mapByClass) mapAlive[strClass] += ct;
  return mapAlive;
}

int RunCommand(const std::vector<std::string> &astrArgs) {
  const RunOptions ro = ParseRunOptions(astrArgs);
  CHostLine::hl_bJson = ro.ro_bJson;
  // The schema first: a reader knows which lines to expect before the first of them.
  if (ro.ro_bJson) printf("%s\n", JsonText({{"schema", RunSchema}}).c_str());
  return WithLevelSinks(ro.ro_astrData, ro.ro_bStrict, "run", [&] {
    INDEX ctShellFailures = 0;
    PlayLevel_t(ro, ctShellFailures);
    return ctShellFailures;
  });
}
