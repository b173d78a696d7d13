// Shot making: what a weapon does at the instant it fires. The knife and the chainsaw cut with thick rays
// and deal their damage themselves; the guns make a bullet, aim and launch it and let it go; the
// launchers make the projectile or cannon ball and hand it its start. The player owns every shot. Also the
// flamer's nozzle for the flame stream, the throttled noise of a shot and the records of ejected shells.
#include <Vorlund/Weapons/PlayerWeapons.h>
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Common/SpawnHelpers.h>
#include <Vorlund/Player/Player.h>
#include <Vorlund/Player/PlayerConsole.h>
#include <Vorlund/Projectiles/Bullet.h>
#include <Vorlund/Projectiles/CannonBall.h>
#include <Vorlund/Projectiles/Projectile.h>

namespace {

// The holder's colour of the sprays cut from it: its hidden COLOR property, (210 << 8) + 80.
constexpr ULONG MODELHOLDER2_PARTICLE_COLOR_ID = (210u << 8) + 80;

// A property of another class's entity, by editor name or by ID, when it has it with the kind given.
template <class T> T *PropertyOf(CEntity *pen, const CEntityProperty *pep, ULONG ulKind) {
  return pep != nullptr && pep->ep_eptType == ulKind ? &pen->PropertyValue<T>(pep) : nullptr;
}

// What a cut into a model holder sprays: the kind its destruction gives and the holder's colour. A holder
// without a destruction sprays nothing.
struct HolderSpray {
  BOOL hs_bSprays = FALSE;
  SprayParticlesType hs_sptKind = SPT_NONE;
  COLOR hs_colHolder = 0xFFFFFFFF;
  COLOR hs_colCentral = 0xFFFFFFFF;
};
HolderSpray HolderSprayOf(CEntity *penHolder) {
  HolderSpray hs;
  const CEntityPointer *ppenDestruction =
      PropertyOf<CEntityPointer>(penHolder, penHolder->PropertyForName("Destruction"), CEntityProperty::EPT_ENTITYPTR);
  CEntity *penDestruction = ppenDestruction != nullptr ? ppenDestruction->ep_pen : nullptr;
  if (penDestruction == nullptr) return hs;
  hs.hs_bSprays = TRUE;
  if (const INDEX *pi = PropertyOf<INDEX>(penDestruction, penDestruction->PropertyForName("Particle Type"),
                                          CEntityProperty::EPT_ENUM)) {
    hs.hs_sptKind = (SprayParticlesType)*pi;
  }
  if (const COLOR *pcol = PropertyOf<COLOR>(penDestruction, penDestruction->PropertyForName("Central Particle Color"),
                                            CEntityProperty::EPT_COLOR)) {
    hs.hs_colCentral = *pcol;
  }
  if (const COLOR *pcol = PropertyOf<COLOR>(penHolder, penHolder->PropertyForID(MODELHOLDER2_PARTICLE_COLOR_ID),
                                            CEntityProperty::EPT_COLOR)) {
    hs.hs_colHolder = *pcol;
  }
  return hs;
}

// The chainsaw's gore by the class it cuts into, tested in this order, each later match overriding the
// ones before; a power of 0 leaves the power as it was.
struct ChainsawSprayRow {
  const char *cs_astrClasses[2];
  SprayParticlesType cs_sptKind;
  FLOAT cs_fPower;
};
constexpr ChainsawSprayRow _acsChainsawSprays[] = {
  {{vl::names::Boneman}, SPT_BONES, 6},
  {{vl::names::Gizmo, vl::names::Beast}, SPT_SLIME, 4},
  {{vl::names::Woman}, SPT_FEATHER, 3},
  {{vl::names::Elemental}, SPT_LAVA_STONES, 3},
  {{vl::names::Walker}, SPT_ELECTRICITY_SPARKS, 30},
  {{vl::names::AirElemental}, SPT_AIRSPOUTS, 6},
  {{vl::names::CannonRotating, vl::names::CannonStatic}, SPT_WOOD, 0},
};

// The laser's four barrels, their offsets from its fire source: standing, and the lower pair's while
// crouched.
struct LaserBarrelRow {
  FLOAT lb_fX = 0;
  FLOAT lb_fY = 0;
  FLOAT lb_fYCrouched = 0;
};
constexpr LaserBarrelRow _albLaserBarrels[] = {
  {},
  {.lb_fX = -0.1f, .lb_fY = -0.3f, .lb_fYCrouched = -0.1f},
  {.lb_fX = 0.8f},
  {.lb_fX = 0.9f, .lb_fY = -0.3f, .lb_fYCrouched = -0.1f},
};

// Where the flamer's flames and its nozzle are, relative to its fire source.
constexpr FLOAT FLAMER_NOZZLE_Z = -0.15f;

// The melee weapons' rays: thick, testing models by their boxes, not seeing into water.
void SetUpMeleeRay(CCastRay &cr, FLOAT fThickness) {
  cr.cr_bHitTranslucentPortals = FALSE;
  cr.cr_ttHitModels = CCastRay::TT_COLLISIONBOX;
  cr.cr_fTestR = fThickness;
}

// A cut's base, and the vectors to its rays' ends: ahead by the range, aside and up by the width.
struct Cut {
  CPlacement3D cu_plBase;
  FLOAT3D cu_vRight, cu_vUp, cu_vFront;
};

}  // namespace

FLOAT3D CPlayerWeapons::FireSource(INDEX iWeapon) const {
  const CWeaponsModule &wm = *Variant().wv_pwm;
  return FLOAT3D(wm.WeaponFireSourceX[iWeapon], wm.WeaponFireSourceY[iWeapon], 0);
}

// ---- the knife and the chainsaw

namespace {

Cut MakeCut(CPlayerWeapons &pw, FLOAT fX, FLOAT fY, FLOAT fRange, FLOAT fWide) {
  Cut cu;
  pw.CalcWeaponPosition(FLOAT3D(fX, fY, 0), cu.cu_plBase, TRUE);
  FLOATmatrix3D m;
  MakeRotationMatrixFast(m, cu.cu_plBase.pl_OrientationAngle);
  cu.cu_vRight = FLOAT3D(m(1, 1), m(2, 1), m(3, 1)) * fWide;
  cu.cu_vUp = FLOAT3D(m(1, 2), m(2, 2), m(3, 2)) * fWide;
  cu.cu_vFront = -FLOAT3D(m(1, 3), m(2, 3), m(3, 3)) * fRange;
  return cu;
}

// Sparks off a wall: of its surface, along the cut's way mirrored on it.
void SprayOffBrush(CPlayer *ppl, const Cut &cu, const CCastRay &cr, const FLOAT3D &vDirection) {
  if (ppl == nullptr || cr.cr_pbpoBrushPolygon == nullptr) return;
  const CBrushPolygon &bpo = *cr.cr_pbpoBrushPolygon;
  ppl->AddBulletSpray(cu.cu_plBase.pl_PositionVector + cu.cu_vFront, SurfaceToEffectParticles(bpo.GetSurfaceType()),
                      bpo.bpo_plPlane.ReflectDirectionVector(vDirection));
}

// Gore from a model: the player's spray, its box the model's current frame.
void SprayOffModel(CPlayer *ppl, const Cut &cu, CEntity *penHit, const FLOAT3D &vHit, SprayParticlesType spt,
                   FLOAT fPower, COLOR col) {
  if (ppl == nullptr) return;
  FLOATaabbox3D box(FLOAT3D(0, 0, 0), FLOAT3D(1, 1, 1));
  if (CModelObject *pmo = penHit->GetModelObject(); pmo != nullptr && pmo->GetData() != nullptr) pmo->GetCurrentFrameBBox(box);
  ppl->AddGoreSpray(cu.cu_plBase.pl_PositionVector + cu.cu_vFront, vHit, spt, -ppl->en_vGravityDir * 0.5f, box, fPower,
                    col);
}

void Shake(CPlayer *ppl, FLOAT fStrength) {
  if (ppl == nullptr) return;
  ppl->m_tmShakeEnd = (FLOAT)_pTimer->CurrentTick() + 0.075f;
  ppl->m_fShakeAmplitude = fStrength;
  ppl->m_fShakeFrequency = 1.0f;
}

}  // namespace

BOOL CPlayerWeapons::CutWithKnife(FLOAT fX, FLOAT fY, FLOAT fRange, FLOAT fWide, FLOAT fThickness, FLOAT fDamage) {
  CPlayer *ppl = GetPlayer();
  const Cut cu = MakeCut(*this, fX, fY, fRange, fWide);
  const FLOAT3D &vBase = cu.cu_plBase.pl_PositionVector;
  const FLOAT3D vCentre = vBase + cu.cu_vFront;
  const FLOAT3D avEnds[] = {vCentre, vCentre + cu.cu_vUp, vCentre - cu.cu_vUp, vCentre + cu.cu_vRight, vCentre - cu.cu_vRight};

  CEntity *penTarget = nullptr;
  FLOAT fClosest = 3e38f;
  FLOAT3D vHit(0, 0, 0), vDirection(0, 0, 0);
  for (INDEX i = 0; i < 5; i++) {
    CCastRay cr(m_penPlayer.ep_pen, vBase, avEnds[i]);
    SetUpMeleeRay(cr, fThickness);
    GetWorld()->CastRay(cr);
    if (cr.cr_penHit == nullptr || !(cr.cr_fHitDistance < fClosest)) continue;
    penTarget = cr.cr_penHit;
    fClosest = cr.cr_fHitDistance;
    vHit = cr.cr_vHit;
    vDirection = avEnds[i] - vBase;
    // The other rays only compete for the target; the centre one shows what it cut.
    if (i != 0) continue;
    if (penTarget->GetRenderType() == RT_BRUSH) {
      SprayOffBrush(ppl, cu, cr, vDirection);
    } else if (penTarget->GetRenderType() == RT_MODEL) {
      // The knife leaves no blood, only what a holder's destruction gives.
      SprayParticlesType spt = SPT_NONE;
      COLOR col = 0xFFFFFFFF;
      BOOL bSprays = TRUE;
      if (penTarget->IsOfClass(vl::names::ModelHolder2)) {
        const HolderSpray hs = HolderSprayOf(penTarget);
        bSprays = hs.hs_bSprays;
        spt = hs.hs_sptKind;
        col = hs.hs_colHolder;
      }
      if (bSprays) SprayOffModel(ppl, cu, penTarget, vHit, spt, 4.0f, col);
    }
    break;
  }
  if (penTarget == nullptr) return FALSE;

  // Another player struck from within 50 degrees behind, outside a cooperative game.
  if (!SP_BOOL(SP_COOPERATIVE) && penTarget->IsOfClass(vl::names::Player) && m_penPlayer != nullptr) {
    const FLOAT3D vToTarget =
        (penTarget->GetPlacement().pl_PositionVector - m_penPlayer->GetPlacement().pl_PositionVector).SafeNormalize();
    const FLOATmatrix3D &m = penTarget->GetRotationMatrix();
    const FLOAT3D vFacing = (-FLOAT3D(m(1, 3), m(2, 3), m(3, 3))).SafeNormalize();
    if (vToTarget % vFacing > 0.64279f) {
      PrintCenterMessage(this, m_penPlayer.ep_pen, TRANS("Backstab!"), 4.0f, MSS_NONE);
      fDamage *= 4.0f;
    }
  }
  InflictDirectDamage(penTarget, m_penPlayer.ep_pen, DMT_CLOSERANGE, fDamage * GetValkorDamageMultiplier(m_penPlayer.ep_pen),
                      vHit, vDirection);
  return TRUE;
}

BOOL CPlayerWeapons::CutWithChainsaw(FLOAT fX, FLOAT fY, FLOAT fRange, FLOAT fWide, FLOAT fThickness, FLOAT fDamage) {
  CPlayer *ppl = GetPlayer();
  const Cut cu = MakeCut(*this, fX, fY, fRange, fWide);
  const FLOAT3D &vBase = cu.cu_plBase.pl_PositionVector;
  const FLOAT3D vCentre = vBase + cu.cu_vFront;
  const FLOAT3D avEnds[] = {vCentre, vCentre + cu.cu_vRight, vCentre - cu.cu_vRight};

  CEntity *penTarget = nullptr;
  FLOAT3D vHit(0, 0, 0), vDirection(0, 0, 0);
  for (INDEX i = 0; i < 3; i++) {
    CCastRay cr(m_penPlayer.ep_pen, vBase, avEnds[i]);
    SetUpMeleeRay(cr, fThickness);
    GetWorld()->CastRay(cr);
    if (cr.cr_penHit == nullptr) {
      Shake(ppl, 0.1f);
      continue;
    }
    // Whichever ray hits last takes the cut.
    penTarget = cr.cr_penHit;
    vHit = cr.cr_vHit;
    vDirection = (avEnds[i] - vBase).SafeNormalize();
    if (i != 0) continue;
    if (penTarget->GetRenderType() == RT_BRUSH) {
      SprayOffBrush(ppl, cu, cr, vDirection);
      Shake(ppl, 0.85f);
    } else if (penTarget->GetRenderType() == RT_MODEL) {
      SprayParticlesType spt = penTarget->IsDerivedFromClass(vl::names::EnemyBase) ? SPT_BLOOD : SPT_NONE;
      FLOAT fPower = 4.0f;
      COLOR col = 0xFFFFFFFF;
      BOOL bSprays = TRUE;
      for (const ChainsawSprayRow &cs : _acsChainsawSprays) {
        const BOOL bMatch = (cs.cs_astrClasses[0] != nullptr && penTarget->IsOfClass(cs.cs_astrClasses[0])) ||
                            (cs.cs_astrClasses[1] != nullptr && penTarget->IsOfClass(cs.cs_astrClasses[1]));
        if (!bMatch) continue;
        spt = cs.cs_sptKind;
        if (cs.cs_fPower > 0) fPower = cs.cs_fPower;
      }
      if (penTarget->IsOfClass(vl::names::ModelHolder2)) {
        const HolderSpray hs = HolderSprayOf(penTarget);
        bSprays = hs.hs_bSprays;
        spt = hs.hs_sptKind;
        col = spt == SPT_COLOREDSTONE ? MulColors(hs.hs_colHolder, hs.hs_colCentral) : hs.hs_colHolder;
      }
      // Gore at most five times a second, however fast it cuts.
      const FLOAT tmNow = (FLOAT)_pTimer->CurrentTick();
      if (bSprays && m_tmChainsawSprayTime + 0.2f < tmNow) {
        SprayOffModel(ppl, cu, penTarget, vHit, spt, fPower, col);
        m_tmChainsawSprayTime = tmNow;
      }
      Shake(ppl, 1.1f);
      break;
    }
  }
  if (penTarget == nullptr) return FALSE;
  // The chainsaw's bite takes no damage power-up.
  InflictDirectDamage(penTarget, m_penPlayer.ep_pen, DMT_CHAINSAW, fDamage, vHit, vDirection);
  return TRUE;
}

// ---- bullets

namespace {

// The weapons' bullet at the bullet placement, the player's.
void StartBullet(CPlayerWeapons &pw, FLOAT fDamage) {
  CEntity *pen = pw.CreateEntity(pw.m_plBullet, (SLONG)pw.Component(CPlayerWeapons::CLASS_BULLET));
  pw.m_pbuCurrent = dynamic_cast<CBullet *>(pen);
  EBulletInit eInit;
  eInit.penOwner = pw.m_penPlayer;
  eInit.fDamage = fDamage;
  pen->Initialize(eInit);
}

}  // namespace

void CPlayerWeapons::PrepareBullet(FLOAT fX, FLOAT fY, FLOAT fDamage) {
  CalcWeaponPosition(FLOAT3D(fX, fY, 0), m_plBullet, TRUE);
  StartBullet(*this, fDamage);
}

void CPlayerWeapons::PrepareSniperBullet(FLOAT fX, FLOAT fY, FLOAT fDamage, FLOAT fImprecission) {
  CalcWeaponPositionImprecise(FLOAT3D(fX, fY, 0), m_plBullet, TRUE, fImprecission);
  StartBullet(*this, fDamage);
  m_vSniperShotStart = m_plBullet.pl_PositionVector;
}

namespace {

// Gives up the weapons' bullet once its shot is made.
void Finish(CBullet *&pbu) {
  pbu->DestroyBullet();
  pbu = nullptr;
}

}  // namespace

void CPlayerWeapons::FireOneBullet(FLOAT fX, FLOAT fY, FLOAT fRange, FLOAT fDamage) {
  PrepareBullet(fX, fY, fDamage);
  if (m_pbuCurrent == nullptr) return;
  m_pbuCurrent->CalcTarget(fRange);
  m_pbuCurrent->m_fBulletWidth = 0.1f;
  m_pbuCurrent->LaunchBullet(TRUE, FALSE, TRUE);
  Finish(m_pbuCurrent);
}

void CPlayerWeapons::FireSniperBullet(FLOAT fX, FLOAT fY, FLOAT fRange, FLOAT fDamage, FLOAT fImprecission) {
  PrepareSniperBullet(fX, fY, fDamage, fImprecission);
  if (m_pbuCurrent == nullptr) return;
  m_pbuCurrent->CalcTarget(fRange);
  m_pbuCurrent->m_fBulletWidth = 0.1f;
  m_pbuCurrent->LaunchBullet(TRUE, FALSE, TRUE);
  // The residue ends where the bullet hit, or 500 units ahead when it hit nothing, a hit at the world's
  // origin included.
  if (m_pbuCurrent->m_bLaunchHit) {
    m_vSniperShotEnd = m_pbuCurrent->m_vHitPoint;
  } else {
    const FLOATmatrix3D &m = m_pbuCurrent->GetRotationMatrix();
    m_vSniperShotEnd = m_vSniperShotStart - FLOAT3D(m(1, 3), m(2, 3), m(3, 3)) * 500.0f;
  }
  Finish(m_pbuCurrent);
}

void CPlayerWeapons::FireBullets(FLOAT fX, FLOAT fY, FLOAT fRange, FLOAT fDamage, INDEX iBullets,
                                 const FLOAT (*afPositions)[2], FLOAT fStretch, FLOAT fJitter) {
  PrepareBullet(fX, fY, fDamage);
  if (m_pbuCurrent == nullptr) return;
  m_pbuCurrent->CalcTarget(fRange);
  m_pbuCurrent->m_fBulletWidth = BySession(SES_COOPERATIVE, 0.1f, 0.3f);
  // One bullet for the whole volley; only the first two pellets are heard where they hit.
  for (INDEX i = 0; i < iBullets; i++) {
    m_pbuCurrent->CalcJitterTargetFixed(afPositions[i][0] * fRange * fStretch, afPositions[i][1] * fRange * fStretch,
                                        fJitter * fRange * fStretch);
    m_pbuCurrent->LaunchBullet(i < 2, FALSE, TRUE);
  }
  Finish(m_pbuCurrent);
}

void CPlayerWeapons::FireMachineBullet(FLOAT fX, FLOAT fY, FLOAT fRange, FLOAT fDamage, FLOAT fJitter, FLOAT fBulletSize) {
  PrepareBullet(fX, fY, fDamage);
  if (m_pbuCurrent == nullptr) return;
  m_pbuCurrent->CalcTarget(fRange);
  m_pbuCurrent->m_fBulletWidth = fBulletSize;
  m_pbuCurrent->CalcJitterTarget(fJitter * fRange);
  m_pbuCurrent->LaunchBullet(TRUE, FALSE, TRUE);
  Finish(m_pbuCurrent);
}

// ---- projectiles and cannon balls

namespace {

CEntity *LaunchFrom(CPlayerWeapons &pw, const FLOAT3D &vOffset, BOOL bResetZ, ProjectileType prt, FLOAT fSpeed = 0) {
  CPlacement3D pl;
  pw.CalcWeaponPosition(vOffset, pl, bResetZ);
  CEntity *pen = pw.CreateEntity(pl, (SLONG)pw.Component(CPlayerWeapons::CLASS_PROJECTILE));
  LaunchProjectile(*pen, pw.m_penPlayer.ep_pen, prt, fSpeed);
  return pen;
}

}  // namespace

void CPlayerWeapons::FireRocket() { LaunchFrom(*this, FireSource(WEAPON_ROCKETLAUNCHER), TRUE, PRT_ROCKET); }

void CPlayerWeapons::FireGrenade(INDEX iPower) {
  LaunchFrom(*this, FireSource(WEAPON_GRENADELAUNCHER), TRUE, PRT_GRENADE, 20.0f + 5.0f * (FLOAT)iPower);
}

// The stream runs from flame to flame: the newest one's from the nozzle, each older one's to the next.
void CPlayerWeapons::FireFlame() {
  FLOAT3D vOffset = FireSource(WEAPON_FLAMER);
  vOffset(3) = FLAMER_NOZZLE_Z;
  CEntity *penFlame = LaunchFrom(*this, vOffset, TRUE, PRT_FLAME);
  if (CProjectile *pprOld = dynamic_cast<CProjectile *>(m_penCurrentFlame.ep_pen); pprOld != nullptr && !pprOld->IsDeleted()) {
    pprOld->m_penFlameLink = penFlame;
  }
  if (CProjectile *pprNew = dynamic_cast<CProjectile *>(penFlame)) pprNew->m_penFlameLink = this;
  m_penCurrentFlame = penFlame;
}

void CPlayerWeapons::FireLaserRay() {
  const LaserBarrelRow &lb = _albLaserBarrels[Clamp(m_iLaserBarrel, 0, 3)];
  const CPlayer *ppl = GetPlayer();
  const BOOL bCrouched = ppl != nullptr && ppl->m_pstState == PST_CROUCH;
  LaunchFrom(*this, FireSource(WEAPON_LASER) + FLOAT3D(lb.lb_fX, bCrouched ? lb.lb_fYCrouched : lb.lb_fY, 0), TRUE, PRT_LASER);
}

void CPlayerWeapons::FireCannonBall(INDEX iPower) {
  CPlacement3D pl;
  CalcWeaponPosition(FireSource(WEAPON_IRONCANNON), pl, TRUE);
  CEntity *pen = CreateEntity(pl, (SLONG)Component(CLASS_CANNONBALL));
  ELaunchCannonBall eLaunch;
  eLaunch.penLauncher = m_penPlayer;
  eLaunch.cbtType = CBT_IRON;
  eLaunch.fLaunchPower = 60.0f + 4.0f * (FLOAT)iPower;
  eLaunch.fSize = 3.0f;
  pen->Initialize(eLaunch);
}

// Drawn every frame: it follows the interpolated view.
void CPlayerWeapons::GetFlamerSourcePlacement(CPlacement3D &plSource, CPlacement3D &plInFrontOfPipe) {
  FLOAT3D vOffset = FireSource(WEAPON_FLAMER);
  vOffset(3) = FLAMER_NOZZLE_Z;
  CalcLerpedWeaponPosition(vOffset, plSource, FALSE);
  FLOAT3D vFront;
  AnglesToDirectionVector(plSource.pl_OrientationAngle, vFront);
  plInFrontOfPipe = plSource;
  plInFrontOfPipe.pl_PositionVector += vFront;
}

void CPlayerWeapons::SpawnRangeSound(FLOAT fRange) {
  const FLOAT tmNow = (FLOAT)_pTimer->CurrentTick();
  if (!(m_tmRangeSoundTime + 0.5f < tmNow)) return;
  m_tmRangeSoundTime = tmNow;
  ::SpawnRangeSound(m_penPlayer.ep_pen, m_penPlayer.ep_pen, SNDT_PLAYER, fRange);
}

// ---- the ring of shells, smoke and bubbles

ShellLaunchData *CPlayerWeapons::AddShellRecord(ShellRecordKind srk, const CPlacement3D &plStart, const FLOAT3D &vSpeed,
                                                BOOL bWeaponUp) {
  CPlayer *ppl = GetPlayer();
  if (ppl == nullptr || !hud_bShowWeapon) return nullptr;
  FLOATmatrix3D m;
  MakeRotationMatrixFast(m, plStart.pl_OrientationAngle);
  const FLOATmatrix3D &mPlayer = ppl->GetRotationMatrix();
  ShellLaunchData &sld = ppl->m_asldShellRing[ppl->m_iShellRingNext];
  sld.sld_vPos = plStart.pl_PositionVector;
  sld.sld_vSpeed = m * vSpeed;
  sld.sld_vUp = bWeaponUp ? FLOAT3D(m(1, 2), m(2, 2), m(3, 2)) : FLOAT3D(mPlayer(1, 2), mPlayer(2, 2), mPlayer(3, 2));
  sld.sld_tmLaunch = (FLOAT)_pTimer->CurrentTick();
  sld.sld_estType = srk;
  ppl->m_iShellRingNext = (ppl->m_iShellRingNext + 1) % MAX_FLYING_SHELLS;
  return &sld;
}

// Drawn for z first, then y, then x.
FLOAT3D CPlayerWeapons::RandomShellSpeed() {
  const FLOAT fZ = FRnd(), fY = FRnd(), fX = FRnd();
  return FLOAT3D(2.0f + fX, 5.0f + fY, -(2.0f + fZ));
}
