#pragma once
// Projectiles launched in small levels as their launchers launch them, with targets that count what reaches
// them, and the effects and sprays they spawn read back from what the recording stand-ins print.
#include "PlayerHarness.h"
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Enemies/Framework/EnemyBase.h>
#include <Vorlund/Projectiles/Projectile.h>
#include <Vorlund/Projectiles/ProjectileKinds.h>
#include <cstdio>
#include <string>
#include <vector>

// A basic effect as the stand-in saw its start.
// A spray as the stand-in saw its start.
struct SeenSpray {
  FLOAT3D ss_vPos;
  INDEX ss_iParent;
  INDEX ss_iType;
  FLOAT ss_fPower;
  FLOAT ss_fSize;
  FLOAT3D ss_vDirection;
  INDEX ss_iOwner;
  ULONG ss_ulColor;
};

class ProjectileTest : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    Contents();
  }
  // The contents a world base would give: air (flames burn in it, row 0) and water (row 1).
  void Contents() {
    CWorldTables &wt = m_pwo->GetTables();
    wt.wt_actContents[0].ct_ulFlags = CTF_OPENAIR | CTF_BREATHABLE;
    wt.wt_actContents[1].ct_ulFlags = CTF_WATER | CTF_SWIMABLE | CTF_DENSE;
    wt.wt_actContents[1].ct_fDensity = 1000;
  }

  INDEX m_ctNamed = 0;
  INDEX m_ctApart = 0;

  // A place in the air well away from every place given before, so that no projectile launched there
  // starts inside another.
  FLOAT3D Apart() { return FLOAT3D(25.0f * (FLOAT)++m_ctApart, 10, 0); }

  CProjectile *Launch(ProjectileType prt, CEntity *penLauncher, const CPlacement3D &pl, FLOAT fSpeed = 0,
                      FLOAT fStretch = 0, CEntity *penTarget = nullptr) {
    auto *ppr = static_cast<CProjectile *>(Create("Classes\\Projectile.ecl", pl));
    LaunchProjectile(*ppr, penLauncher, prt, fSpeed, fStretch, penTarget);
    return ppr;
  }
  CProjectile *LaunchAt(ProjectileType prt, const FLOAT3D &vPos, const ANGLE3D &aDir = ANGLE3D(0, 0, 0),
                        CEntity *penLauncher = nullptr, FLOAT fSpeed = 0) {
    return Launch(prt, penLauncher, CPlacement3D(vPos, aDir), fSpeed);
  }
  // An entity of a class file from level lines, named by the harness.
  CEntity *Place(const char *strClass, const FLOAT3D &vPos, const std::string &strLines = "") {
    const std::string strName = "Placed " + std::to_string(++m_ctNamed);
    char strAt[128];
    snprintf(strAt, sizeof(strAt), "  at (%g, %g, %g)\n", (double)vPos(1), (double)vPos(2), (double)vPos(3));
    Level(std::string("entity \"") + strClass + "\"\n  \"Name\" = \"" + strName + "\"\n" + strLines + strAt + "end\n");
    return Named(strName.c_str());
  }
  CEntity *Target(const FLOAT3D &vPos, const std::string &strLines = "") {
    return Place("Classes\\ProjectileTarget.ecl", vPos, strLines);
  }
  // A wall of brush across z at zFace, its face toward +z.
  void Wall(FLOAT zFace) {
    char str[256];
    snprintf(str, sizeof(str), "entity \"Classes\\TestPhysicsBrush.ecl\"\n  \"Name\" = \"Wall %d\"\n  box (-50, -50, %g)-(50, 50, %g)\nend\n",
             (int)++m_ctNamed, (double)(zFace - 1), (double)zFace);
    Level(str);
  }
  static void Cooperative(BOOL bCooperative) { _pNetwork->SetSessionINDEX(SP_COOPERATIVE, bCooperative); }
  static void Difficulty(INDEX iDifficulty) { _pNetwork->SetSessionINDEX(SP_DIFFICULTY, iDifficulty); }

  static std::vector<INDEX> Types(const std::vector<SeenEffect> &ase) {
    std::vector<INDEX> ai;
    for (const SeenEffect &se : ase) ai.push_back(se.se_iType);
    return ai;
  }
  std::vector<SeenSpray> Sprays(size_t iFrom = 0) const {
    std::vector<SeenSpray> ass;
    const auto &astr = _pRecorder->rec_astrConsole;
    for (size_t i = iFrom; i < astr.size(); i++) {
      SeenSpray ss;
      float x, y, z, fPower, fSize, dx, dy, dz, fLeaves;
      int iParent, iType, iOwner;
      unsigned ulLeaves, ulColor;
      if (sscanf(astr[i].c_str(), "spray at %g %g %g parent %d type %d power %g size %g direction %g %g %g owner %d leaves %x %g colour %x",
                 &x, &y, &z, &iParent, &iType, &fPower, &fSize, &dx, &dy, &dz, &iOwner, &ulLeaves, &fLeaves, &ulColor) != 14) {
        continue;
      }
      ss.ss_vPos = FLOAT3D(x, y, z);
      ss.ss_iParent = iParent;
      ss.ss_iType = iType;
      ss.ss_fPower = fPower;
      ss.ss_fSize = fSize;
      ss.ss_vDirection = FLOAT3D(dx, dy, dz);
      ss.ss_iOwner = iOwner;
      ss.ss_ulColor = ulColor;
      ass.push_back(ss);
    }
    return ass;
  }
  // Damage records from a mark on, to one target (all targets for none).
  std::vector<CRecordedDamage> Damage(size_t iFrom = 0, const CEntity *penTarget = nullptr) const {
    std::vector<CRecordedDamage> ard;
    for (size_t i = iFrom; i < _pRecorder->rec_adDamage.size(); i++) {
      const CRecordedDamage &rd = _pRecorder->rec_adDamage[i];
      if (penTarget == nullptr || rd.slTarget == (SLONG)penTarget->en_ulID) ard.push_back(rd);
    }
    return ard;
  }
  // Projectiles alive in the world, in creation order.
  std::vector<CProjectile *> Projectiles() {
    std::vector<CProjectile *> appr;
    m_pwo->ForEachEntity([&](CEntity *pen) {
      if (auto *ppr = dynamic_cast<CProjectile *>(pen)) appr.push_back(ppr);
    });
    return appr;
  }
  // Ticks until the projectile has left the world, at most ct; the ticks it took.
  INDEX TicksUntilGone(CEntity *pen, INDEX ct) {
    const ULONG ulID = pen->en_ulID;
    for (INDEX i = 1; i <= ct; i++) {
      m_pwo->RunTick();
      if (!IsInWorld(ulID)) return i;
    }
    return -1;
  }
  static FLOAT Speed(CEntity *pen) { return static_cast<CMovableEntity *>(pen)->en_vCurrentTranslationAbsolute.Length(); }
};
