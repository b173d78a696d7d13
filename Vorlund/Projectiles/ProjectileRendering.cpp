// What a projectile draws every frame: the trail of its kind from its position history, a flamer's
// stream between successive flames, and a shooter's flame.
#include <Vorlund/Particles/Particles.h>
#include <Vorlund/Projectiles/Projectile.h>
#include <Vorlund/Player/Player.h>
#include <Vorlund/Weapons/PlayerWeapons.h>

namespace {

// Each row pairs a kind with a plain function pointer. The lambdas capture nothing, which is what
// lets them convert to it, so a drawer must take all it needs from the projectile it is given.
struct KindTrail {
  ProjectileType kt_prtKind;
  void (*kt_pDraw)(CProjectile &pr);
};
// The lookup stops at the first row of a kind, so a second row for the same kind would never draw;
// otherwise the order is free. The grenade's argument follows its current speed: 70 gives 0.5, 140
// gives 1.
const KindTrail _aktTrails[] = {
  {PRT_ROCKET, [](CProjectile &pr) { Particles_RocketTrail(&pr, 1.0f); }},
  {PRT_WALKER_ROCKET, [](CProjectile &pr) { Particles_RocketTrail(&pr, 1.0f); }},
  {PRT_CATMAN, [](CProjectile &pr) { Particles_RocketTrail(&pr, 1.0f); }},
  {PRT_DEVIL_ROCKET, [](CProjectile &pr) { Particles_RocketTrail(&pr, 8.0f); }},
  {PRT_SHOOTER_DART, [](CProjectile &pr) { Particles_RocketTrail(&pr, 0.25f); }},
  {PRT_LASER, [](CProjectile &pr) { Particles_RocketTrail(&pr, 0.25f); }},
  {PRT_GRENADE, [](CProjectile &pr) { Particles_CannonBall(&pr, pr.en_vCurrentTranslationAbsolute.Length() / 140.0f); }},
  {PRT_FIRECRACKER, [](CProjectile &pr) { Particles_FirecrackerTrail(&pr); }},
  {PRT_ROCKETMAN, [](CProjectile &pr) { Particles_Fireball01Trail(&pr); }},
  {PRT_SHOOTER_FIREBALL, [](CProjectile &pr) { Particles_Fireball01Trail(&pr); }},
  {PRT_BOMBERMAN, [](CProjectile &pr) { Particles_BombTrail(&pr); }},
  {PRT_LAVAMAN_BIG_BOMB, [](CProjectile &pr) { Particles_LavaBombTrail(&pr, 4.0f); }},
  {PRT_LAVAMAN_BOMB, [](CProjectile &pr) { Particles_LavaBombTrail(&pr, 1.0f); }},
  {PRT_LAVA_COMET, [](CProjectile &pr) { Particles_LavaTrail(&pr); }},
  {PRT_BEAST, [](CProjectile &pr) { Particles_BeastProjectileTrail(&pr, 2.0f, 0.25f, 48); }},
  {PRT_BEAST_BIG,
   [](CProjectile &pr) {
     Particles_BeastBigProjectileTrail(&pr, 4.0f, 0.25f, 0.0f, 64);
     Particles_AfterBurner(&pr, pr.m_tmStartTime, 1.0f, 0);
   }},
  {PRT_DEMON_FIREBALL,
   [](CProjectile &pr) {
     Particles_BeastBigProjectileTrail(&pr, 4.0f, 0.25f, 0.0f, 64);
     Particles_AfterBurner(&pr, pr.m_tmStartTime, 1.0f, 0);
   }},
  {PRT_BEAST_GIANT,
   [](CProjectile &pr) {
     Particles_BeastBigProjectileTrail(&pr, 4.0f, 0.25f, 0.0f, 64);
     Particles_AfterBurner(&pr, pr.m_tmStartTime, 1.0f, 0);
   }},
  {PRT_DEVIL_GUIDED, [](CProjectile &pr) { Particles_BeastBigProjectileTrail(&pr, 6.0f, 0.375f, 0.0f, 64); }},
  {PRT_BEAST_DEBRIS, [](CProjectile &pr) { Particles_BeastProjectileDebrisTrail(&pr, 0.2f); }},
  {PRT_BEAST_BIG_DEBRIS, [](CProjectile &pr) { Particles_BeastProjectileDebrisTrail(&pr, 0.25f); }},
  {PRT_BEAST_GIANT_DEBRIS, [](CProjectile &pr) { Particles_BeastProjectileDebrisTrail(&pr, 0.3f); }},
  {PRT_WIND_BLAST, [](CProjectile &pr) { Particles_Windblast(&pr, pr.m_fStretch / 4.0f, pr.m_tmStartTime + 3.0f); }},
  {PRT_AFTERBURNER_DEBRIS, [](CProjectile &pr) { Particles_AfterBurner(&pr, pr.m_tmStartTime, pr.m_fStretch, 0); }},
  {PRT_METEOR,
   [](CProjectile &pr) {
     // The stretch scales both effects: a meteor stretched by 2 passes 2 to its trail and 8 to the
     // afterburner.
     Particles_MeteorTrail(&pr, pr.m_fStretch, 1.0f, pr.en_vCurrentTranslationAbsolute);
     Particles_AfterBurner(&pr, pr.m_tmStartTime, pr.m_fStretch * 4.0f, 2);
   }},
  {PRT_FLAME, [](CProjectile &pr) { pr.RenderFlameStream(); }},
  {PRT_SHOOTER_FLAME, [](CProjectile &pr) { pr.RenderShooterFlame(); }},
};

// A link can still point at an entity that has been deleted, so a null test alone is not enough.
// Null is tested first because the second test dereferences the pointer.
BOOL Exists(CEntity *pen) { return pen != nullptr && !pen->IsDeleted(); }

// The weapons entity's owner, when it is alive; the stream is drawn only from a living flamer.
BOOL PlayerAlive(CPlayerWeapons &pw) {
  CEntity *penPlayer = pw.m_penPlayer.ep_pen;
  return penPlayer != nullptr && (penPlayer->GetFlags() & ENF_ALIVE);
}

// The flamer's nozzle, the point one unit in front of it, and the way it points.
struct Nozzle {
  CPlacement3D plNozzle, plFront;
  FLOAT3D vDirection;
  explicit Nozzle(CPlayerWeapons &pw) {
    // This call has to come first: it fills both placements, and the direction is then worked out
    // from the nozzle's angles.
    pw.GetFlamerSourcePlacement(plNozzle, plFront);
    AnglesToDirectionVector(plNozzle.pl_OrientationAngle, vDirection);
  }
};

// Normalizes a copy, so the entity's own velocity stays as it is: (0, 0, -20) gives (0, 0, -1). An
// entity that is not movable gets a zero vector.
FLOAT3D Heading(CEntity &en) {
  CMovableEntity *pmen = dynamic_cast<CMovableEntity *>(&en);
  return pmen != nullptr ? FLOAT3D(pmen->en_vCurrentTranslationAbsolute).Normalize() : FLOAT3D(0, 0, 0);
}

}  // namespace

// A kind without a row draws nothing.
void CProjectile::RenderParticles() {
  for (const KindTrail &kt : _aktTrails) {
    if (kt.kt_prtKind == m_prtType) {
      kt.kt_pDraw(*this);
      return;
    }
  }
}

// Uses the interpolated time, in step with the interpolated placements the streams are drawn at.
// The difference is taken in TIME and only then narrowed: a start at 12.0 seen at 12.3 gives 0.3.
FLOAT CProjectile::Age() const { return (FLOAT)(_pTimer->GetLerpedCurrentTick() - (TIME)m_tmStartTime); }

// Each flame draws the piece of the stream from itself to the next newer one; the newest draws the piece
// at the nozzle, and the one before it reaches straight for the nozzle's front.
void CProjectile::RenderFlameStream() {
  // The link leads towards the nozzle. With flames A, B and C from oldest to newest, A links to B,
  // B to C, and C to the weapons entity.
  CEntity *penLink = m_penFlameLink.ep_pen;
  if (!Exists(penLink)) return;
  const CPlacement3D plOwn = GetLerpedPlacement();
  const FLOAT3D vOwn = Heading(*this);
  if (CProjectile *pprLink = vl::OfClass<CProjectile>(penLink)) {
    // Looks one link further to learn whether the neighbour is the newest flame. If that second
    // link is gone or is not a weapons entity, the piece ends at the neighbour itself.
    CEntity *penSource = pprLink->m_penFlameLink.ep_pen;
    if (CPlayerWeapons *ppw = Exists(penSource) ? vl::OfClass<CPlayerWeapons>(penSource) : nullptr) {
      if (!PlayerAlive(*ppw)) return;
      const Nozzle nz(*ppw);
      // The age of 0.05 at the front matches the one the nozzle piece starts with, so the two
      // pieces meet there with equal values.
      Particles_FlameThrower(plOwn, nz.plFront, vOwn, nz.vDirection, Age(), 0.05f, (INDEX)en_ulID, FALSE);
      return;
    }
    // This piece ends with the neighbour's placement, heading and age, the same values the
    // neighbour's own piece starts from, which keeps the stream joined.
    Particles_FlameThrower(plOwn, pprLink->GetLerpedPlacement(), vOwn, Heading(*pprLink), Age(), pprLink->Age(),
                           (INDEX)en_ulID, FALSE);
    return;
  }
  if (CPlayerWeapons *ppw = vl::OfClass<CPlayerWeapons>(penLink)) {
    if (!PlayerAlive(*ppw)) return;
    const Nozzle nz(*ppw);
    Particles_FlameThrower(nz.plFront, nz.plNozzle, nz.vDirection, nz.vDirection, 0.05f, 0.0f, (INDEX)en_ulID, TRUE);
    Particles_FlameThrowerStart(nz.plNozzle, ppw->m_tmFlamerStartTime, ppw->m_tmFlamerStopTime);
  }
}

void CProjectile::RenderShooterFlame() {
  CEntity *penLink = m_penFlameLink.ep_pen;
  if (!Exists(penLink)) return;
  if (CProjectile *pprLink = vl::OfClass<CProjectile>(penLink)) {
    Particles_ShooterFlame(GetLerpedPlacement(), pprLink->GetLerpedPlacement(), Age(), pprLink->Age());
  } else if (penLink->IsOfClass(vl::names::Shooter)) {
    // At the shooter's end the flame has age 0, and the placement is the plain one, not the
    // interpolated one used for projectiles.
    Particles_ShooterFlame(GetLerpedPlacement(), penLink->GetPlacement(), Age(), 0.0f);
  }
}
