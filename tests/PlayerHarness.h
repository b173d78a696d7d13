#pragma once
// A player in a small level, driven by one action per tick. Join places it by hand the way its start-up
// would (initialised, alive, walking, with its weapons entity and animator as recording stand-ins)
// without starting its state machine; JoinLive joins it through the engine so that its real start-up
// and life run.
#include "PhysicsHarness.h"
#include <Vorlund/Player/Player.h>
#include <Vorlund/View/PlayerAnimator.h>
#include <Vorlund/Weapons/PlayerWeapons.h>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// An effect as the basic effect's stand-in printed it.
struct SeenEffect {
  INDEX se_iType;
  FLOAT3D se_vPos;
  ULONG se_ulColor;
  FLOAT3D se_vNormal;
  FLOAT3D se_vStretch;
};

class PlayerTest : public PhysicsTest {
protected:
  // The effects the basic effect's stand-in printed from a mark of the console on.
  std::vector<SeenEffect> Effects(size_t iFrom = 0) const {
    std::vector<SeenEffect> ase;
    const auto &astr = _pRecorder->rec_astrConsole;
    for (size_t i = iFrom; i < astr.size(); i++) {
      SeenEffect se;
      float x, y, z, nx, ny, nz, sx, sy, sz;
      unsigned ul;
      int iType;
      if (sscanf(astr[i].c_str(), "effect %d at %g %g %g colour %x normal %g %g %g stretch %g %g %g", &iType, &x, &y, &z, &ul,
                 &nx, &ny, &nz, &sx, &sy, &sz) != 11) {
        continue;
      }
      se.se_iType = iType;
      se.se_vPos = FLOAT3D(x, y, z);
      se.se_ulColor = ul;
      se.se_vNormal = FLOAT3D(nx, ny, nz);
      se.se_vStretch = FLOAT3D(sx, sy, sz);
      ase.push_back(se);
    }
    return ase;
  }
  // Body boxes of the stand-in model: standing, crouching, swimming, diving.
  static std::vector<FLOATaabbox3D> PlayerBoxes() {
    return {FLOATaabbox3D(FLOAT3D(-0.4f, 0, -0.4f), FLOAT3D(0.4f, 2.0f, 0.4f)),
            FLOATaabbox3D(FLOAT3D(-0.4f, 0, -0.4f), FLOAT3D(0.4f, 1.2f, 0.4f)),
            FLOATaabbox3D(FLOAT3D(-0.4f, 0, -0.4f), FLOAT3D(0.4f, 1.0f, 0.4f)),
            FLOATaabbox3D(FLOAT3D(-0.4f, 0, -0.4f), FLOAT3D(0.4f, 0.6f, 0.4f))};
  }

  // strClass: a class file of the player class or of a stand-in derived from it.
  CPlayer *Join(const FLOAT3D &vPos = FLOAT3D(0, 0, 0), INDEX iSlot = 0, BOOL bLocal = TRUE, const char *strName = "Ava",
                const char *strClass = "Classes\\Player.ecl") {
    auto *ppl = static_cast<CPlayer *>(Create(strClass, CPlacement3D(vPos, ANGLE3D(0, 0, 0))));
    ppl->en_pcCharacter.pc_strName = strName;
    ppl->en_pcCharacter.pc_aubGUID[0] = UBYTE(iSlot + 1);
    ppl->m_strName = strName;
    ppl->InitAsModel();
    ppl->SetCollisionBoxes(PlayerBoxes());
    ppl->SetPhysicsFlags(0x40000287);
    ppl->SetCollisionFlags(ECF_PLAYER);
    ppl->en_ulFlags |= ENF_ALIVE;
    ppl->SetHealth(100.0f);
    ppl->m_fMaxHealth = 100.0f;
    ppl->m_ulPlayerFlags |= PLF_INITIALIZED;
    ppl->en_tmMaxHoldBreath = 60.0f;
    ppl->en_fDensity = 1000.0f;
    ppl->en_plViewpoint.pl_PositionVector = FLOAT3D(0, plr_fEyeHeightStand, 0);
    const CPlacement3D pl = ppl->GetPlacement();
    ppl->m_penPlayerWeapons = ppl->CreateEntity(pl, CPlayer::CLASS_WEAPONS);
    EWeaponsInit eWeapons;
    eWeapons.penOwner = ppl;
    ppl->m_penPlayerWeapons->Initialize(eWeapons);
    ppl->m_penPlayerAnimator = ppl->CreateEntity(pl, CPlayer::CLASS_ANIMATOR);
    EAnimatorInit eAnimator;
    eAnimator.penPlayer = ppl;
    ppl->m_penPlayerAnimator->Initialize(eAnimator);
    _pNetwork->SetPlayerEntity(iSlot, ppl);
    _pNetwork->SetPlayerLocal(iSlot, bLocal);
    return ppl;
  }
  // Joins through the engine as the host does: the player's Main runs with its character and slot.
  CPlayer *JoinLive(INDEX iSlot = 0, const char *strName = "Ava",
                    const CPlacement3D &pl = CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0)), BOOL bLocal = TRUE,
                    const char *strClass = "Classes\\Player.ecl") {
    CPlayerCharacter pc;
    pc.pc_strName = strName;
    pc.pc_aubGUID[0] = UBYTE(iSlot + 1);
    return static_cast<CPlayer *>(_pNetwork->JoinPlayer_t(iSlot, pc, pl, bLocal, CTFileName(strClass)));
  }
  static CPlayerWeapons *Weapons(CPlayer *ppl) { return static_cast<CPlayerWeapons *>(ppl->m_penPlayerWeapons.ep_pen); }

  // An action: translation, buttons, and the absolute (accumulated) rotations.
  static CPlayerAction Act(const FLOAT3D &vMove = FLOAT3D(0, 0, 0), ULONG ulButtons = 0,
                           const ANGLE3D &aRotation = ANGLE3D(0, 0, 0), const ANGLE3D &aView = ANGLE3D(0, 0, 0)) {
    CPlayerAction pa;
    pa.pa_vTranslation = vMove;
    pa.pa_ulButtons = ulButtons;
    pa.pa_aRotation = aRotation;
    pa.pa_aViewRotation = aView;
    return pa;
  }
  void Tick(const CPlayerAction &pa = CPlayerAction(), INDEX iSlot = 0) {
    _pNetwork->SetPlayerAction(iSlot, pa);
    m_pwo->RunTick();
  }
  void Ticks(INDEX ct, const CPlayerAction &pa = CPlayerAction(), INDEX iSlot = 0) {
    for (INDEX i = 0; i < ct; i++) Tick(pa, iSlot);
  }

  // Console lines printed from now on that start with a prefix; the player's tests give the mark first.
  size_t Mark() const { return ConsoleMark(); }
  using EngineTest::Lines;
  std::vector<std::string> Lines(size_t iFrom, const char *strPrefix = "") const { return EngineTest::Lines(strPrefix, iFrom); }
  size_t SoundMark() const { return _pRecorder->rec_asSounds.size(); }
  // Sound files started on an entity's sound objects from a mark on, in order.
  std::vector<std::string> Sounds(size_t iFrom, const CEntity *pen) const {
    std::vector<std::string> astr;
    const auto &as = _pRecorder->rec_asSounds;
    for (size_t i = iFrom; i < as.size(); i++) {
      if (!as[i].bStop && as[i].slOwner == (SLONG)pen->en_ulID) astr.push_back(as[i].strFile.c_str());
    }
    return astr;
  }
};
