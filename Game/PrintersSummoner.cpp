// The summoner's lines. A summoning is the spawner projectiles a summoner launches in one tick, as the
// recorder saw them launched; a teleport is one the summoner made of itself, its marker the one of its
// chains whose place the summoner was put in, since the summoner keeps no note of the marker it drew.
#include "PrintersSummoner.h"
#include "ClassProperty.h"
#include <Vorlund/Common/ClassNames.h>
#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

// The summoner appears a little above the ground of a chain's marker, within the marker's range, and on
// its death marker itself: a place within this height of a marker and its range of it is the marker's.
constexpr FLOAT fPlaceHeight = 0.1f;
constexpr FLOAT fPlaceSlack = 0.01f;

// A summoning is a line for each summoner with the spawner projectiles it launched in the tick, in the
// order of their first launch: a full summoning's groups are all launched in its one tick. Another
// launcher's spawner projectiles, and whatever else the summoner throws (its death's debris), are none.
// A projectile gone by the tick's end is known by its class, as the recorder took it. A teleport is a
// line when the summoner placed itself (no other entity's teleport of it), where one of the markers of
// its teleport chain or its death marker stands; a place no marker's (a summoner without markers stays
// where it is) has no line. Of markers whose ranges overlap, the nearest is the one.
class SummonerPrinter : public Printer {
public:
  SummonerPrinter(CWorld &wo, const EntityNames &en) : sp_wo(wo), sp_en(en) {}
  void Start() override { TakeAsSeen(); }
  void Tick() override {
    PrintSummonings();
    PrintTeleports();
  }
  void LevelChanged(const CTString &) override { TakeAsSeen(); }
  // The recorder has let go of the launches and teleports that were looked at.
  void Forget() override { sp_iLaunches = sp_iTeleports = 0; }

private:
  struct Summoning {
    SLONG s_slSummoner;
    INDEX s_iTick;
    INDEX s_ct;
  };
  CWorld &sp_wo;
  const EntityNames &sp_en;
  PointerProperty sp_cpTeleportMarker{vl::names::Summoner, "Sum. Teleport marker"};
  PointerProperty sp_cpDeathMarker{vl::names::Summoner, "Sum. Death marker"};
  ClassProperty<CEntityProperty::EPT_RANGE> sp_cpRange{vl::names::SummonerMarker, "Marker Range"};
  size_t sp_iLaunches = 0, sp_iTeleports = 0;  // the recorder's records looked at

  void TakeAsSeen() {
    sp_iLaunches = _pRecorder->rec_alLaunches.size();
    sp_iTeleports = _pRecorder->rec_atTeleports.size();
  }

  const CEntity *SummonerOf(SLONG slID) const {
    const CEntity *pen = slID >= 0 ? sp_wo.EntityFromID((ULONG)slID) : nullptr;
    return pen != nullptr && pen->IsOfClass(vl::names::Summoner) ? pen : nullptr;
  }
  // The spawner projectile's exported class names: a projectile gone within its tick is known by those.
  static bool IsSpawnerClass(const CTString &strClass) {
    const std::vector<const CDLLEntityClass *> *papdec = _pClassLibrary->RecordsNamed(vl::names::SpawnerProjectile);
    if (papdec == nullptr) return false;
    for (const CDLLEntityClass *pdec : *papdec) {
      if (_pClassLibrary->RuntimeOf(const_cast<CDLLEntityClass *>(pdec))->cr_strExportName == strClass.str_String) return true;
    }
    return false;
  }
  bool IsSpawnerProjectile(const CRecordedLaunch &rl) const {
    if (const CEntity *pen = sp_wo.EntityFromID((ULONG)rl.slID)) return pen->IsOfClass(vl::names::SpawnerProjectile);
    return IsSpawnerClass(rl.strClass);
  }

  void PrintSummonings() {
    std::vector<Summoning> as;
    const std::vector<CRecordedLaunch> &al = _pRecorder->rec_alLaunches;
    for (; sp_iLaunches < al.size(); sp_iLaunches++) {
      const CRecordedLaunch &rl = al[sp_iLaunches];
      const SLONG slSummoner = rl.slLauncher >= 0 ? rl.slLauncher : rl.slBy;
      if (SummonerOf(slSummoner) == nullptr || !IsSpawnerProjectile(rl)) continue;
      auto it = std::find_if(as.begin(), as.end(),
                             [&](const Summoning &s) { return s.s_slSummoner == slSummoner && s.s_iTick == rl.iTick; });
      if (it == as.end()) as.push_back({.s_slSummoner = slSummoner, .s_iTick = rl.iTick, .s_ct = 1});
      else it->s_ct++;
    }
    for (const Summoning &s : as) {
      CHostLine("summons").Tick(s.s_iTick).Entity("summoner", sp_en.Of(s.s_slSummoner))
          .Field("count", s.s_ct, " summons " + std::to_string(s.s_ct)).Print();
    }
  }

  // The marker of the summoner's chains at whose place it stands, or nullptr.
  const CEntity *MarkerAt(const CEntity *penSummoner, const FLOAT3D &vAt) const {
    std::vector<const CEntity *> apen;
    const CEntityPointer *ppenFirst = sp_cpTeleportMarker.Of(penSummoner);
    for (const CEntity *pen = ppenFirst != nullptr ? ppenFirst->ep_pen : nullptr; pen != nullptr; pen = pen->GetTarget()) {
      if (std::find(apen.begin(), apen.end(), pen) != apen.end()) break;  // a chain that comes back on itself
      apen.push_back(pen);
    }
    if (const CEntityPointer *ppenDeath = sp_cpDeathMarker.Of(penSummoner); ppenDeath != nullptr && ppenDeath->ep_pen != nullptr) {
      apen.push_back(ppenDeath->ep_pen);
    }
    const CEntity *penBest = nullptr;
    FLOAT fBest = 0;
    for (const CEntity *pen : apen) {
      const FLOAT3D vMarker = pen->GetPlacement().pl_PositionVector;
      const FLOAT fUp = vAt(2) - vMarker(2);
      const FLOAT fAside = std::hypot(vAt(1) - vMarker(1), vAt(3) - vMarker(3));
      const FLOAT *pfRange = sp_cpRange.Of(pen);
      const FLOAT fRange = pfRange != nullptr ? *pfRange : 0.0f;
      if (std::fabs(fUp) > fPlaceHeight || fAside > fRange + fPlaceSlack) continue;
      const FLOAT fDistance = (vAt - vMarker).Length();
      if (penBest == nullptr || fDistance < fBest) {
        penBest = pen;
        fBest = fDistance;
      }
    }
    return penBest;
  }

  void PrintTeleports() {
    const std::vector<CRecordedTeleport> &at = _pRecorder->rec_atTeleports;
    for (; sp_iTeleports < at.size(); sp_iTeleports++) {
      const CRecordedTeleport &rt = at[sp_iTeleports];
      if (rt.slBy != rt.slID) continue;
      const CEntity *penSummoner = SummonerOf(rt.slID);
      if (penSummoner == nullptr) continue;
      const CEntity *penMarker = MarkerAt(penSummoner, rt.vPosition);
      if (penMarker == nullptr) continue;
      CHostLine("teleports to").Tick(rt.iTick).Entity("summoner", sp_en.Of(rt.slID)).Text(" teleports to ")
          .Entity("marker", sp_en.Of((SLONG)penMarker->en_ulID)).Print();
    }
  }
};

}  // namespace

std::unique_ptr<Printer> MakeSummonerPrinter(CWorld &wo, const EntityNames &en) {
  return std::make_unique<SummonerPrinter>(wo, en);
}
