#pragma once
// The printer of what the recorder saw.
#include "ClassProperty.h"
#include "Printers.h"
#include <Vorlund/Common/ClassNames.h>
#include <optional>
#include <unordered_set>

// Prints what the recorder collected since the last call: entities made, launches, hits and explosions of
// projectiles, damage dealt, sounds, deaths, enemies woken, scores and kills credited, events delivered,
// entities that left, and the console's lines, all in the order the recorder saw them; the same line
// twice in one call is one line with its count. The recorder keeps no list of events meanwhile (a long
// run delivers millions): the printer takes the turns of a fight, and with --events every event, until it
// prints them; it takes the console's texts the same way.
class RecorderPrinter : public Printer {
public:
  RecorderPrinter(CWorld &wo, bool bEvents);
  ~RecorderPrinter() override;
  RecorderPrinter(const RecorderPrinter &) = delete;
  RecorderPrinter &operator=(const RecorderPrinter &) = delete;

  const EntityNames &Names() const { return rp_en; }
  // Every event delivered is handed to each listener too, as it is delivered, whether or not this printer
  // keeps it: another printer's lines may follow events this one does not print.
  void Listen(std::function<void(const CRecordedEvent &)> pListener) { rp_apListeners.push_back(std::move(pListener)); }
  void PrintNew();

  void Start() override {
    PrintNew();
    Find();
  }
  void Tick() override { PrintNew(); }
  void LevelChanged(const CTString &) override {
    PrintNew();
    Find();
  }
  void Forget() override;

private:
  struct SeenProjectile {
    EntityRef sp_er;
    std::string sp_strKind;  // "" for an entity of no kind
    SLONG sp_slLauncher = -1;  // the launcher the module's projectile named as it was launched
  };
  struct ConsoleText {
    INDEX ct_iTick;
    SQUAD ct_sqOrder;
    std::string ct_str;
  };
  // A record not yet printed: its place in the recorder's order, and the printer of its list.
  struct Unprinted {
    SQUAD u_sqOrder;
    void (RecorderPrinter::*u_pPrint)(size_t);
    size_t u_i;
  };

  // The start or stop of a camera last printed: its players each hear it in the same tick.
  struct CameraTurn {
    INDEX ct_iTick = -1;
    SLONG ct_slCamera = -1;
    SLONG ct_slCode = 0;
    bool operator==(const CameraTurn &) const = default;
  };

  CWorld &rp_wo;
  bool rp_bEvents;
  CameraTurn rp_ctLastCamera;
  EntityNames rp_en;
  std::vector<CRecordedEvent> rp_aeEvents;
  std::vector<std::function<void(const CRecordedEvent &)>> rp_apListeners;
  std::vector<ConsoleText> rp_actConsole;
  std::function<void(const CTString &, SQUAD)> rp_pOuterConsoleSink;  // the host's, while the run prints its own
  std::vector<CRecordedWarning> rp_awWarnings;
  std::function<void(const CRecordedWarning &)> rp_pOuterWarningSink;  // the same for the warnings
  // The console text of a line not yet ended, and the tick it began in.
  std::string rp_strConsoleLine;
  INDEX rp_iConsoleTick = 0;
  // The lines of this call, in order, each with the times it came.
  std::vector<std::pair<CHostLine, INDEX>> rp_ahlLines;
  std::unordered_map<std::string, size_t> rp_mapLineAt;  // a line's text to its place in rp_ahlLines
  size_t rp_iCreated = 0, rp_iDestroyed = 0, rp_iDamage = 0, rp_iSounds = 0, rp_iLaunches = 0, rp_iTeleports = 0,
         rp_iJumps = 0;
  // The projectiles of the world: those it held when the run started or its level changed (the module's,
  // by their kind), and those launched since; each until it goes.
  std::unordered_map<SLONG, SeenProjectile> rp_mapProjectiles;
  std::unordered_set<SLONG> rp_setLaunchedNow;  // launched in this tick, taken as the recorder records it
  std::unordered_set<SLONG> rp_setExplodedNow;  // exploded in this tick
  // The module's projectile keeps its kind in its "Type" enumeration, by which the host names launched
  // projectiles, and its launcher: a launcher that does not move (an eruptor) is none to the engine's launch.
  EnumProperty rp_cpKind{vl::names::Projectile, "m_prtType"};
  PointerProperty rp_cpLauncher{vl::names::Projectile, "m_penLauncher"};

  // Takes the module's projectiles the world holds: a loaded world's may be in flight.
  void Find();
  void TakeLaunch(const CRecordedLaunch &rl);
  template <class Record>
  void AddUnprinted(std::vector<Unprinted> &au, const std::vector<Record> &aRecords, size_t &iFirst,
                    void (RecorderPrinter::*pPrint)(size_t));
  void PrintCreated(size_t i);
  void PrintLaunch(size_t i);
  void PrintDamage(size_t i);
  void PrintSound(size_t i);
  void PrintTeleport(size_t i);
  void PrintJump(size_t i);
  void PrintEvent(size_t i);
  void PrintConsole(size_t i);
  void PrintWarning(size_t i);
  void PrintDestroyed(size_t i);
  // A line of this call: the console line not yet ended goes first.
  void Add(CHostLine hl);
  void EndConsoleLine();
  void PrintLines();

  std::optional<SeenProjectile> ProjectileOf(SLONG slID) const;
  static CHostLine &Projectile(CHostLine &hl, const SeenProjectile &sp);
  void Exploded(INDEX iTick, const SeenProjectile &sp);
  std::string KindOf(SLONG slID) const;
  SLONG NamedLauncher(SLONG slID) const;
  const char *OverlayOf(SLONG slID) const;
  bool IsEnemy(SLONG slID) const;
};
