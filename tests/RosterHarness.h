#pragma once
// Enemies of the roster on a floor, fighting players joined by hand. The projectiles they launch are the
// recording stand-ins (tests/standins/ProjectileStandin.cpp): each prints its kind and launcher and
// stays where it was launched, facing the way it was launched.
#include "EnemyHarness.h"
#include <Engine/Entities/EntityStatistics.h>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

class RosterTest : public EnemyTest {
protected:
  void SetUp() override {
    EnemyTest::SetUp();
    RecordProjectiles();
    Ground();
  }
  // Console lines and warnings from marks on that speak of a file: how often its failure was told.
  static size_t ToldOf(size_t iConsole, size_t iWarnings, const char *strFile) {
    size_t ct = 0;
    const auto &astrConsole = _pRecorder->rec_astrConsole;
    for (size_t i = iConsole; i < astrConsole.size(); i++) ct += strstr(astrConsole[i].c_str(), strFile) != nullptr;
    const auto &astrWarnings = _pRecorder->rec_astrWarnings;
    for (size_t i = iWarnings; i < astrWarnings.size(); i++) ct += strstr(astrWarnings[i].c_str(), strFile) != nullptr;
    return ct;
  }
  // A roster enemy of the class of that name (vl::names, whose class file bears the name) at a place,
  // facing along -z turned by the heading; the set-up (its "Type" and the rest) runs before it starts.
  CEnemyBase *Roster(const char *strClass, const FLOAT3D &vPos, const std::function<void(CEnemyBase &)> &fnSetUp = {},
                     ANGLE aHeading = 0) {
    const std::string strFile = std::string("Classes\\") + strClass + ".ecl";
    auto *pen = static_cast<CEnemyBase *>(Create(strFile.c_str(), CPlacement3D(vPos, ANGLE3D(aHeading, 0, 0))));
    if (fnSetUp) fnSetUp(*pen);
    pen->Initialize();
    return pen;
  }
  static std::function<void(CEnemyBase &)> Typed(const char *strProperty, INDEX iValue) {
    return [=](CEnemyBase &en) { en.PropertyValue<INDEX>(en.PropertyForName(strProperty)) = iValue; };
  }
  // A player that stands where it is put: no physics moves it.
  CPlayer *StillPlayer(const FLOAT3D &v, INDEX iSlot = 0) {
    CPlayer *ppl = Join(v, iSlot);
    ppl->SetPhysicsFlags(0);
    return ppl;
  }

  struct Shot {
    ULONG ulID;
    INDEX iTick;
    INDEX iKind;
    CPlacement3D pl;  // where it was launched, facing its way
  };
  // The projectiles an entity launched from a mark of the creation record on, in order.
  std::vector<Shot> ShotsFrom(size_t iFrom, const CEntity *penLauncher) const {
    std::vector<Shot> ash;
    const auto &aec = _pRecorder->rec_aeCreated;
    for (size_t i = iFrom; i < aec.size(); i++) {
      // The stand-ins stay where they were launched (a launcher may be gone by now).
      CEntity *pen = m_pwo->EntityFromID((ULONG)aec[i].slID);
      if (pen == nullptr || !pen->IsOfClass(vl::names::Projectile) || aec[i].slBy != (SLONG)penLauncher->en_ulID) continue;
      Shot sh{(ULONG)aec[i].slID, aec[i].iTick, -1, pen->GetPlacement()};
      const std::string strLine = "projectile " + std::to_string(aec[i].slID) + " kind ";
      for (const CTString &str : _pRecorder->rec_astrConsole) {
        if (strncmp(str.c_str(), strLine.c_str(), strLine.size()) == 0) sh.iKind = atoi(str.c_str() + strLine.size());
      }
      ash.push_back(sh);
    }
    return ash;
  }
  size_t CreatedMark() const { return _pRecorder->rec_aeCreated.size(); }
  // The name the creation record gives the entities of a module class (once the class is loaded).
  template <class C> static std::string RecordedName() { return _pClassLibrary->RuntimeOf(&C::ClassRecord())->cr_strExportName; }
  // Runs ticks until the launcher has launched ct projectiles from the mark on, at most ctTicks.
  std::vector<Shot> TicksUntilShots(const CEntity *penLauncher, size_t ctShots, INDEX ctTicks) {
    const size_t iMark = CreatedMark();
    TicksUntil([&] { return ShotsFrom(iMark, penLauncher).size() >= ctShots; }, ctTicks);
    return ShotsFrom(iMark, penLauncher);
  }
  // The angle in degrees between a launch's facing and the way to a point, and which side of the way
  // (along the side axis) the facing leans to.
  static FLOAT AngleToPoint(const CPlacement3D &pl, const FLOAT3D &vPoint) {
    FLOATmatrix3D m;
    MakeRotationMatrixFast(m, pl.pl_OrientationAngle);
    const FLOAT3D vFacing = -m.GetColumn(3);
    FLOAT3D vWay = vPoint - pl.pl_PositionVector;
    vWay = vWay / vWay.Length();
    return std::acos(std::min(1.0f, vFacing % vWay)) * 180.0f / 3.14159265f;
  }
  static FLOAT LeanAlong(const CPlacement3D &pl, const FLOAT3D &vPoint, const FLOAT3D &vSide) {
    FLOATmatrix3D m;
    MakeRotationMatrixFast(m, pl.pl_OrientationAngle);
    FLOAT3D vWay = vPoint - pl.pl_PositionVector;
    vWay = vWay / vWay.Length();
    return (-m.GetColumn(3) - vWay) % vSide;
  }
  // The game saved after the player has left and loaded again: the entity in the loaded world, which has
  // lost its pointers to the player.
  template <class C> C *LoadedAfterThePlayerLeft(CPlayer *ppl, const C *pen) {
    const ULONG ulID = pen->en_ulID;
    for (INDEX i = 0; i < CNetworkLibrary::MaxPlayers; i++) {
      if (_pNetwork->GetPlayerEntity(i) == ppl) _pNetwork->SetPlayerEntity(i, nullptr);
    }
    ppl->Destroy();
    CTMemoryStream strm = Save();
    NewWorld();
    m_pwo->Load_t(strm);
    return static_cast<C *>(m_pwo->EntityFromID(ulID));
  }
  // The game saved and loaded saves the same bytes again; the first that differs is named.
  void ExpectSavesWhatItLoads() {
    CTMemoryStream strm = Save();
    const std::vector<UBYTE> aubFirst = strm.mstrm_aubData;
    NewWorld();
    m_pwo->Load_t(strm);
    const std::vector<UBYTE> aubSecond = Save().mstrm_aubData;
    ASSERT_EQ(aubSecond.size(), aubFirst.size());
    size_t iDiffer = 0;
    while (iDiffer < aubFirst.size() && aubFirst[iDiffer] == aubSecond[iDiffer]) iDiffer++;
    EXPECT_EQ(iDiffer, aubFirst.size());
  }
  // Damage records from a mark on.
  std::vector<CRecordedDamage> DamageFrom(size_t iFrom) const {
    return std::vector<CRecordedDamage>(_pRecorder->rec_adDamage.begin() + (long)iFrom, _pRecorder->rec_adDamage.end());
  }
  size_t DamageMark() const { return _pRecorder->rec_adDamage.size(); }
  // A world of its own for a case of a table.
  void FreshWorld() {
    m_pwo.reset();
    for (INDEX i = 0; i < CNetworkLibrary::MaxPlayers; i++) _pNetwork->SetPlayerEntity(i, nullptr);
    NewWorld();
    Ground();
    RecordProjectiles();
  }
  // The direct and range damage one entity dealt another from a mark on.
  std::vector<CRecordedDamage> DamageTo(size_t iFrom, const CEntity *penFrom, const CEntity *penTo) const {
    std::vector<CRecordedDamage> ad;
    for (const CRecordedDamage &d : DamageFrom(iFrom)) {
      if (d.slInflictor == (SLONG)penFrom->en_ulID && d.slTarget == (SLONG)penTo->en_ulID) ad.push_back(d);
    }
    return ad;
  }
  // The player leaves the game (its slot emptied, its entity gone), and a tick passes.
  void PlayerLeaves(CPlayer *ppl) {
    for (INDEX i = 0; i < CNetworkLibrary::MaxPlayers; i++) {
      if (_pNetwork->GetPlayerEntity(i) == ppl) _pNetwork->SetPlayerEntity(i, nullptr);
    }
    ppl->Destroy();
    Tick();
  }
  // Saved once the player has left and loaded, the world saves the same again.
  void ExpectSavesWhatItLoadsWithoutThePlayer(CPlayer *ppl) {
    PlayerLeaves(ppl);
    ExpectSavesWhatItLoads();
  }
  static std::string StatisticsName(CEntity *pen) {
    CEntityStatistics es;
    pen->FillEntityStatistics(&es);
    return es.es_strName.c_str();
  }
};
