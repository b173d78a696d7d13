// What a projectile's end looks and sounds like, by kind: basic effects at the projectile and on the
// surface nearby, sprays, the meteor's blast and the pieces some explosions throw. The damage came before.
#include <Vorlund/Common/SpawnHelpers.h>
#include <Vorlund/Effects/BloodSpray.h>
#include <Vorlund/Projectiles/Projectile.h>

namespace {

// Whether a wall or floor lies close enough to mark: the nearest point on it and its normal.
BOOL SurfaceNear(CProjectile &pr, FLOAT3D &vPoint, FLOAT3D &vNormal) {
  FLOATplane3D plPlane;
  FLOAT fDistanceToEdge;
  if (pr.GetNearestPolygon(vPoint, plPlane, fDistanceToEdge) == nullptr) return FALSE;
  if (!((vPoint - pr.GetPlacement().pl_PositionVector).Length() < 3.5f)) return FALSE;
  vNormal = plPlane.Normal();
  return TRUE;
}

// The surface marks of a blast, in their order: the stain, the shock wave, the blast on the surface
// (raised off it a little); the record's stretch and colour stay as the blast left them.
void MarkSurface(CProjectile &pr, ESpawnEffect &ese, BOOL bShockwave, BasicEffectType betPlane) {
  FLOAT3D vPoint, vNormal;
  if (!SurfaceNear(pr, vPoint, vNormal)) return;
  ese.vNormal = vNormal;
  ese.betType = BEF_EXPLOSIONSTAIN;
  pr.SpawnEffect(CPlacement3D(vPoint, ANGLE3D(0, 0, 0)), ese);
  if (bShockwave) {
    ese.betType = BEF_SHOCKWAVE;
    pr.SpawnEffect(CPlacement3D(vPoint, ANGLE3D(0, 0, 0)), ese);
  }
  ese.betType = betPlane;
  pr.SpawnEffect(CPlacement3D(vPoint + vNormal / 50.0f, ANGLE3D(0, 0, 0)), ese);
}

void Effect(CProjectile &pr, ESpawnEffect &ese, BasicEffectType bet) {
  ese.betType = bet;
  pr.SpawnEffect(pr.GetPlacement(), ese);
}

FLOAT3D Uniform(FLOAT f) { return FLOAT3D(f, f, f); }

// A grenade's blast of a size, heard by those around when a player fired it, marking the surface near.
void GrenadeBlast(CProjectile &pr, FLOAT fStretch) {
  ESpawnEffect ese;
  ese.vStretch = Uniform(fStretch);
  Effect(pr, ese, BEF_GRENADE);
  SpawnRangeSound(pr.m_penLauncher.ep_pen, &pr, SNDT_PLAYER, pr.m_fSoundRange);
  MarkSurface(pr, ese, TRUE, BEF_GRENADE_PLANE);
}

// Throws pieces while a fresh draw allows: a piece i goes only while i < 3 + (n mod m).
template <class F> void ThrowPieces(CProjectile &pr, ULONG m, F fnPiece) {
  for (INDEX i = 0;; i++) {
    const ULONG n = pr.IRnd();
    if (!((ULONG)i < 3 + n % m)) break;
    fnPiece();
  }
}

// A spray: its particles, power, size and colour.
struct Spray {
  SprayParticlesType sp_sptType = SPT_LAVA_STONES;
  FLOAT sp_fPower = 0;
  FLOAT sp_fSize = 0;
  COLOR sp_colSpray = 0xFFFFFFFF;
};
// A burst: a light where the projectile ended and a spray, along its velocity or a fixed way.
struct Burst {
  COLOR bu_colLight = 0xFFFFFFFF;
  FLOAT bu_fLightStretch = 1;
  Spray bu_spSpray = {};
  FLOAT bu_fVelocityFactor = 0;  // 0: the fixed way
  FLOAT3D bu_vDirection = FLOAT3D(0, 0, 0);
};

void BurstOut(CProjectile &pr, const Burst &bu) {
  ESpawnEffect ese;
  ese.colMuliplier = bu.bu_colLight;
  ese.vStretch = Uniform(bu.bu_fLightStretch);
  Effect(pr, ese, BEF_LIGHT_CANNON);
  const FLOAT3D vDirection =
      bu.bu_fVelocityFactor != 0 ? pr.en_vCurrentTranslationAbsolute * bu.bu_fVelocityFactor : bu.bu_vDirection;
  const Spray &sp = bu.bu_spSpray;
  pr.SpawnSpray(pr.GetPlacement(), &pr, sp.sp_sptType, sp.sp_fPower, sp.sp_fSize, vDirection, sp.sp_colSpray);
}

// The light bursts: the burst alone.
struct LightBurstRow {
  ProjectileType lb_prtKind = PRT_BEAST_DEBRIS;
  Burst lb_buBurst = {};
};
const LightBurstRow _albLightBursts[] = {
  {.lb_prtKind = PRT_BEAST_DEBRIS,
   .lb_buBurst = {.bu_colLight = 0x00FF00FF, .bu_fLightStretch = 0.75f,
                  .bu_spSpray = {.sp_sptType = SPT_BEAST_PROJECTILE_SPRAY, .sp_fPower = 2, .sp_fSize = 0.75f},
                  .bu_fVelocityFactor = 1.0f / 64}},
  {.lb_prtKind = PRT_BEAST_BIG_DEBRIS,
   .lb_buBurst = {.bu_fLightStretch = 1, .bu_spSpray = {.sp_fPower = 2, .sp_fSize = 1}, .bu_fVelocityFactor = 1.0f / 64}},
  {.lb_prtKind = PRT_DEMON_FIREBALL,
   .lb_buBurst = {.bu_fLightStretch = 2, .bu_spSpray = {.sp_fPower = 4, .sp_fSize = 0.5f}, .bu_fVelocityFactor = 1.0f / 32}},
  {.lb_prtKind = PRT_LARVA_PLASMA,
   .lb_buBurst = {.bu_fLightStretch = 2, .bu_spSpray = {.sp_sptType = SPT_PLASMA, .sp_fPower = 1, .sp_fSize = 0.25f},
                  .bu_vDirection = FLOAT3D(0, 2.5f, 0)}},
};

// The beast bursts: the burst, then pieces thrown with a spray each.
struct BeastBurstRow {
  ProjectileType bb_prtKind = PRT_BEAST;
  Burst bb_buBurst = {};
  ProjectileType bb_prtPieces = PRT_BEAST_BIG_DEBRIS;
  BOOL bb_bPair = FALSE;  // exactly two pieces, mirrored about the heading
  Spray bb_spPieceSpray = {};
};
const BeastBurstRow _abbBeastBursts[] = {
  {.bb_prtKind = PRT_BEAST,
   .bb_buBurst = {.bu_colLight = 0x00FF00FF, .bu_fLightStretch = 1.25f,
                  .bu_spSpray = {.sp_sptType = SPT_BEAST_PROJECTILE_SPRAY, .sp_fPower = 2, .sp_fSize = 1},
                  .bu_fVelocityFactor = 1.0f / 64},
   .bb_prtPieces = PRT_BEAST_DEBRIS, .bb_bPair = TRUE,
   .bb_spPieceSpray = {.sp_sptType = SPT_BEAST_PROJECTILE_SPRAY, .sp_fPower = 0.5f, .sp_fSize = 0.25f}},
  {.bb_prtKind = PRT_BEAST_BIG,
   .bb_buBurst = {.bu_fLightStretch = 2, .bu_spSpray = {.sp_fPower = 4, .sp_fSize = 0.5f}, .bu_fVelocityFactor = 1.0f / 32},
   .bb_spPieceSpray = {.sp_fPower = 1, .sp_fSize = 0.5f}},
  {.bb_prtKind = PRT_BEAST_GIANT,
   .bb_buBurst = {.bu_colLight = 0x7F7F7FFF, .bu_fLightStretch = 3,
                  .bu_spSpray = {.sp_fPower = 8, .sp_fSize = 0.75f, .sp_colSpray = 0x7F7F7FFF},
                  .bu_fVelocityFactor = 1.0f / 32},
   .bb_spPieceSpray = {.sp_fPower = 2, .sp_fSize = 0.75f, .sp_colSpray = 0x7F7F7FFF}},
  {.bb_prtKind = PRT_DEVIL_GUIDED,
   .bb_buBurst = {.bu_fLightStretch = 4, .bu_spSpray = {.sp_fPower = 8, .sp_fSize = 1}, .bu_fVelocityFactor = 1.0f / 32},
   .bb_spPieceSpray = {.sp_fPower = 2, .sp_fSize = 1}},
};

// Which explosion each kind ends with; the kinds not listed end without one.
struct KindExplosion {
  ProjectileType ke_prtKind;
  void (CProjectile::*ke_pExplosion)();
};
const KindExplosion _akeExplosions[] = {
  {PRT_ROCKET, &CProjectile::PlayerRocketExplosion},
  {PRT_GRENADE, &CProjectile::PlayerGrenadeExplosion},
  {PRT_LASER, &CProjectile::PlayerLaserWave},
  {PRT_WALKER_ROCKET, &CProjectile::PlayerRocketExplosion},
  {PRT_BOMBERMAN, &CProjectile::BombBlast},
  {PRT_CYBORG_BOMB, &CProjectile::BombBlast},
  {PRT_LAVAMAN_BIG_BOMB, &CProjectile::LavamanBombExplosion},
  {PRT_LAVAMAN_BOMB, &CProjectile::LavamanBombDebrisExplosion},
  {PRT_LAVA_COMET, &CProjectile::LavamanBombDebrisExplosion},
  {PRT_BEAST, &CProjectile::BeastBurst},
  {PRT_BEAST_BIG, &CProjectile::BeastBurst},
  {PRT_BEAST_GIANT, &CProjectile::BeastBurst},
  {PRT_DEVIL_GUIDED, &CProjectile::BeastBurst},
  {PRT_BEAST_DEBRIS, &CProjectile::LightBurst},
  {PRT_BEAST_BIG_DEBRIS, &CProjectile::LightBurst},
  {PRT_DEMON_FIREBALL, &CProjectile::LightBurst},
  {PRT_LARVA_PLASMA, &CProjectile::LightBurst},
  {PRT_DEVIL_ROCKET, &CProjectile::DevilRocketExplosion},
  {PRT_METEOR, &CProjectile::MeteorExplosion},
  {PRT_SHOOTER_DART, &CProjectile::SplinterSpray},
  {PRT_SHOOTER_FIREBALL, &CProjectile::SplinterSpray},
  {PRT_GUFFY, &CProjectile::PlayerRocketExplosion},
  {PRT_LARVA_TAIL, &CProjectile::PlayerRocketExplosion},
};

}  // namespace

void CProjectile::ExplodeByKind() {
  for (const KindExplosion &ke : _akeExplosions) {
    if (ke.ke_prtKind == m_prtType) {
      (this->*ke.ke_pExplosion)();
      return;
    }
  }
}

void CProjectile::SpawnSpray(const CPlacement3D &pl, CEntity *penOwner, SprayParticlesType spt, FLOAT fPower,
                             FLOAT fSize, const FLOAT3D &vDirection, COLOR col) {
  CEntity *penSpray = CreateEntity(pl, CLASS_BLOOD_SPRAY);
  penSpray->SetParent(penOwner);
  ESpawnSpray eSpray;
  eSpray.sptType = spt;
  eSpray.fDamagePower = fPower;
  eSpray.fSizeMultiplier = fSize;
  eSpray.vDirection = vDirection;
  eSpray.penOwner = penOwner;
  eSpray.colSprayColor = col;
  penSpray->Initialize(eSpray);
}

CEntity *CProjectile::LaunchDebris(const CPlacement3D &pl, ProjectileType prtDebris, FLOAT fSpeed) {
  CEntity *penDebris = CreateEntity(pl, CLASS_PROJECTILE);
  LaunchProjectile(*penDebris, this, prtDebris, fSpeed);
  return penDebris;
}

// Also the walker's rocket's, the guffy's and the larva tail's.
void CProjectile::PlayerRocketExplosion() {
  ESpawnEffect ese;
  ese.vStretch = Uniform(1);
  Effect(*this, ese, BEF_ROCKET);
  SpawnRangeSound(m_penLauncher.ep_pen, this, SNDT_PLAYER, m_fSoundRange);
  Effect(*this, ese, BEF_EXPLOSION_DEBRIS);
  Effect(*this, ese, BEF_EXPLOSION_SMOKE);
  MarkSurface(*this, ese, TRUE, BEF_ROCKET_PLANE);
}

void CProjectile::PlayerGrenadeExplosion() { GrenadeBlast(*this, 1); }

// Away from every surface the laser ends without an effect.
void CProjectile::PlayerLaserWave() {
  FLOAT3D vPoint, vNormal;
  if (!SurfaceNear(*this, vPoint, vNormal)) return;
  ESpawnEffect ese;
  ese.betType = BEF_LASERWAVE;
  ese.colMuliplier = 0x7F0000FF;
  ese.vNormal = vNormal;
  SpawnEffect(CPlacement3D(vPoint, ANGLE3D(0, 0, 0)), ese);
}

void CProjectile::BombBlast() {
  ESpawnEffect ese;
  ese.vStretch = Uniform(1);
  Effect(*this, ese, BEF_BOMB);
  MarkSurface(*this, ese, FALSE, BEF_GRENADE_PLANE);
}

// The big lava bomb: the lava debris blast, bigger, and pieces thrown up and out that are bombs of their
// own. Each piece takes its heading from whoever threw the bomb; a bomb nobody threw (a launch event that
// named no launcher) lends its own.
void CProjectile::LavamanBombExplosion() {
  LavaBlast(4.0f, 4.0f, 0.5f, 1.0f / 32);
  CEntity *penLauncher = m_penLauncher.ep_pen;
  const ANGLE3D aBase = penLauncher != nullptr ? penLauncher->GetPlacement().pl_OrientationAngle
                                               : GetPlacement().pl_OrientationAngle;
  ThrowPieces(*this, 3, [&]() {
    const ANGLE aHeading = (FRnd() - 0.5f) * 180.0f;
    const ANGLE aPitch = 40.0f * FRnd() + 10.0f;
    const FLOAT fSpeed = 50.0f * FRnd() + 10.0f;
    CPlacement3D pl(GetPlacement().pl_PositionVector + FLOAT3D(0, 2, 0), aBase);
    pl.pl_OrientationAngle(1) += aHeading;
    pl.pl_OrientationAngle(2) = aPitch;
    CEntity *penPiece = LaunchDebris(pl, PRT_LAVAMAN_BOMB, fSpeed);
    SpawnSpray(pl, penPiece, SPT_LAVA_STONES, 1.0f, 0.5f, FLOAT3D(0, -0.5f, 0), 0xFFFFFFFF);
  });
}

void CProjectile::LavamanBombDebrisExplosion() { LavaBlast(2.0f, 2.0f, 4.0f, 1.0f / 16); }

// The shock wave on the surface near by, the light, and a spray of lava stones along the velocity.
void CProjectile::LavaBlast(FLOAT fLightStretch, FLOAT fSprayPower, FLOAT fSpraySize, FLOAT fVelocityFactor) {
  ESpawnEffect ese;
  ese.colMuliplier = 0xFFFFFFFF;
  FLOAT3D vPoint, vNormal;
  if (SurfaceNear(*this, vPoint, vNormal)) {
    ese.betType = BEF_SHOCKWAVE;
    ese.vNormal = vNormal;
    SpawnEffect(CPlacement3D(vPoint, ANGLE3D(0, 0, 0)), ese);
  }
  ese.vStretch = Uniform(fLightStretch);
  Effect(*this, ese, BEF_LIGHT_CANNON);
  SpawnSpray(GetPlacement(), this, SPT_LAVA_STONES, fSprayPower, fSpraySize,
             en_vCurrentTranslationAbsolute * fVelocityFactor, 0xFFFFFFFF);
}

void CProjectile::BeastBurst() {
  const BeastBurstRow *pbb = nullptr;
  for (const BeastBurstRow &bb : _abbBeastBursts) {
    if (bb.bb_prtKind == m_prtType) pbb = &bb;
  }
  if (pbb == nullptr) return;
  BurstOut(*this, pbb->bb_buBurst);
  auto Piece = [&](const CPlacement3D &pl, FLOAT fSpeed) {
    CEntity *penPiece = LaunchDebris(pl, pbb->bb_prtPieces, fSpeed);
    const Spray &sp = pbb->bb_spPieceSpray;
    SpawnSpray(pl, penPiece, sp.sp_sptType, sp.sp_fPower, sp.sp_fSize, FLOAT3D(0, -0.5f, 0), sp.sp_colSpray);
  };
  if (pbb->bb_bPair) {
    // The two pieces fly to either side of the heading.
    ANGLE aHeading = (FRnd() - 0.5f) * 60.0f + 20.0f;
    for (INDEX i = 0; i < 2; i++) {
      const ANGLE aPitch = 10.0f * FRnd() + 10.0f;
      const FLOAT fSpeed = 20.0f * FRnd() + 5.0f;
      CPlacement3D pl = GetPlacement();
      pl.pl_OrientationAngle(1) += aHeading;
      pl.pl_OrientationAngle(2) = aPitch;
      Piece(pl, fSpeed);
      aHeading = -aHeading;
    }
    return;
  }
  ThrowPieces(*this, 2, [&]() {
    const ANGLE aHeading = (FRnd() - 0.5f) * 180.0f;
    const ANGLE aPitch = 40.0f * FRnd() + 10.0f;
    const FLOAT fSpeed = 50.0f * FRnd() + 10.0f;
    CPlacement3D pl = GetPlacement();
    pl.pl_OrientationAngle(1) += aHeading;
    pl.pl_OrientationAngle(2) += aPitch;
    Piece(pl, fSpeed);
  });
}

void CProjectile::LightBurst() {
  for (const LightBurstRow &lb : _albLightBursts) {
    if (lb.lb_prtKind != m_prtType) continue;
    BurstOut(*this, lb.lb_buBurst);
    return;
  }
}

void CProjectile::DevilRocketExplosion() { GrenadeBlast(*this, 2); }

// The blast sound plays on while the spent meteor lingers.
void CProjectile::MeteorExplosion() {
  SpawnSpray(GetPlacement(), this, SPT_LAVA_STONES, 4.0f, 0.5f, en_vCurrentTranslationAbsolute / 32.0f, 0xFFFFFFFF);
  ESpawnEffect ese;
  ese.vStretch = Uniform(5);
  Effect(*this, ese, BEF_CANNON);
  SpawnRangeSound(m_penLauncher.ep_pen, this, SNDT_PLAYER, m_fSoundRange);
  Effect(*this, ese, BEF_EXPLOSION_DEBRIS);
  Effect(*this, ese, BEF_EXPLOSION_SMOKE);
  MarkSurface(*this, ese, TRUE, BEF_ROCKET_PLANE);
  m_soExplosionSound.Set3DParameters(150.0f, 10.0f, 1.5f, 1.0f);
  PlaySound(m_soExplosionSound, SOUND_METEOR_BLAST, SOF_3D);
}

// No effect: splinters fly back along the way it came.
void CProjectile::SplinterSpray() {
  const BOOL bDart = m_prtType == PRT_SHOOTER_DART;
  SpawnSpray(GetPlacement(), this, bDart ? SPT_WOOD : SPT_LAVA_STONES, bDart ? 0.5f : 1.0f, bDart ? 0.1f : 0.5f,
             en_vCurrentTranslationAbsolute * (-1.0f / 32), 0xFFFFFFFF);
}
