#pragma once
// The printer of what the recorder saw.
#include "ClassProperty.h"
#include "Printers.h"
#include <Vorlund/Common/ClassNames.h>
#include <optional>
#include <unordered_set>

// Prints what the recorder collected since the last call: entities made, launches, hits and explosions of
// projectiles, damage dealt, sounds, deaths, enemies woken, scores and kills credited, events delivered,
// entities that left. The recorder keeps no list of events meanwhile (a long run delivers millions): the
// printer takes the turns of a fight, and with --events every event, until it prints them.
class RecorderPrinter : public Printer {
public:
  RecorderPrinter(CWorld &wo, bool bEvents);
  ~RecorderPrinter() override;
  RecorderPrinter(const RecorderPrinter &) = delete;
  RecorderPrinter &operator=(const RecorderPrinter &) = delete;

  const EntityNames &Names() const { return rp_en; }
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
  };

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
  // The module's projectile keeps its kind in its "Type" enumeration, by which the host names launched
  // projectiles, and its launcher: a launcher that does not move (an eruptor) is none to the engine's launch.
  EnumProperty rp_cpKind{vl::names::Projectile, "m_prtType"};
  PointerProperty rp_cpLauncher{vl::names::Projectile, "m_penLauncher"};

  // Takes the module's projectiles the world holds: a loaded world's may be in flight.
  void Find();
  void TakeLaunches();
  void PrintCreated();
  void PrintLaunches();
  void PrintDamage();
  void PrintSounds();
  void PrintMoves();
  void PrintEvents();
  void PrintDestroyed();

  std::optional<SeenProjectile> ProjectileOf(SLONG slID) const;
  static CHostLine &Projectile(CHostLine &hl, const SeenProjectile &sp);
  void Exploded(INDEX iTick, const SeenProjectile &sp);
  std::string KindOf(SLONG slID) const;
  SLONG NamedLauncher(SLONG slID) const;
  const char *OverlayOf(SLONG slID) const;
  bool IsEnemy(SLONG slID) const;
};
