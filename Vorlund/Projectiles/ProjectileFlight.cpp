// A projectile's life from its launch event on: the set-up by kind, the flight of its moving type (the
// three unguided flights are here, the homing ones in ProjectileHoming.cpp), the contact rules all of
// them share, and the end: the explosion, the linger, the destruction.
#include <Vorlund/Common/SpawnHelpers.h>
#include <Vorlund/Projectiles/Projectile.h>
#include <cmath>

BOOL CProjectile::Main(const CEntityEvent &__eeInput) {
  const ELaunchProjectile &eLaunch = vl::InitEvent<ELaunchProjectile>(__eeInput);
  m_penLauncher = eLaunch.penLauncher;
  m_prtType = eLaunch.prtType;
  // A launcher's speed or stretch that is no number (a designer's value gone wrong) is taken as none, so
  // nothing that is not finite reaches a placement or a velocity.
  m_fLaunchSpeed = std::isfinite(eLaunch.fSpeed) ? eLaunch.fSpeed : 0.0f;
  m_penTarget = eLaunch.penTarget;
  if (m_fStretch != 0) m_fStretch = std::isfinite(eLaunch.fStretch) ? eLaunch.fStretch : 1.0f;
  SetPredictable(TRUE);
  m_tmIgnoreLauncherUntil = (FLOAT)(_pTimer->CurrentTick() + 1.0 + m_tmIgnoreLauncherUntil);
  m_penLastDamaged = nullptr;
  PrepareTrail();
  SetupByKind();
  if (m_bLightOn) SetupLightSource(TRUE);
  m_tmStartTime = (FLOAT)_pTimer->CurrentTick();
  // A moving type without a flight goes straight to the end.
  if (FlightOf(m_pmtMovingType) == 0) return vl::GoOn(*this, stExplode);
  return vl::GoOn(*this, stCallFlight);
}

SLONG CProjectile::FlightOf(INDEX pmt) {
  static constexpr SLONG aslFlights[] = {stProjectileFly,           stProjectileSlide,     stProjectileGuidedFly,
                                         stProjectileGuidedFastFly, stProjectileFlyRebounding,
                                         stProjectileGuidedSlide,   stProjectileGuidedPE};
  return pmt >= 0 && pmt < (INDEX)(sizeof(aslFlights) / sizeof(aslFlights[0])) ? aslFlights[pmt] : 0;
}

BOOL CProjectile::CallFlight(const CEntityEvent &__eeInput) {
  return vl::CallThen<EEnd>(*this, __eeInput, FlightOf(m_pmtMovingType), stExplode);
}

BOOL CProjectile::Explode(const CEntityEvent &__eeInput) {
  ExplodeByKind();
  if (m_fWaitAfterDeath > 0) {
    // Its trail and light fade where it ended. Out of collision it would fall through the floor, so it
    // is taken off gravity too.
    SwitchToEditorModel();
    ForceFullStop();
    SetCollisionFlags(ECF_IMMATERIAL);
    SetPhysicsFlags(GetPhysicsFlags() & ~EPF_TRANSLATEDBYGRAVITY);
    if (m_bLightOn) SetupLightSource(FALSE);
    return vl::WaitFor(*this, m_fWaitAfterDeath, stLingerAfterDeath);
  }
  Destroy();
  return vl::Done(*this, EVoid());
}

BOOL CProjectile::LingerAfterDeath(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] {
    Destroy();
    return vl::Done(*this, EVoid());
  });
}

// ---- what counts as a hit

BOOL CProjectile::LauncherFilter(CEntity *penOther) const {
  return penOther != m_penLauncher.ep_pen || _pTimer->CurrentTick() > (TIME)m_tmIgnoreLauncherUntil;
}

BOOL CProjectile::KindFilter(CEntity *penOther) const {
  if (m_bCanHitSameKind) return TRUE;
  const CProjectile *pprOther = vl::OfClass<CProjectile>(penOther);
  return pprOther == nullptr || pprOther->m_prtType != m_prtType;
}

BOOL CProjectile::TwisterFilter(CEntity *penOther) { return penOther == nullptr || !penOther->IsOfClass(vl::names::Twister); }

// The pieces an explosion throws start at one point: a projectile of the same kind that would not count
// as a hit in flight does not count at the start either, or the pieces would end each other at once.
// (What lay there before them comes first: the overlap found is the oldest.)
BOOL CProjectile::HitOverlapAtStart(BOOL bSkipLauncher) {
  CEntity *penOverlap = nullptr;
  if (!CheckForCollisionNow(0, &penOverlap)) return FALSE;
  if (bSkipLauncher && penOverlap == m_penLauncher.ep_pen) return FALSE;
  if (!KindFilter(penOverlap)) return FALSE;
  ProjectileTouch(penOverlap);
  return vl::Done(*this, EEnd());
}

// Cancels the flight's timer and goes to the flight's last step, which returns EEnd.
BOOL CProjectile::EndVia(SLONG stEnd) {
  UnsetTimer();
  return vl::GoOn(*this, stEnd);
}

// The waits of the three unguided flights, each known by its last step: a touch, a pass, the projectile's
// death and the timer. An event a wait lists is taken, even when it changes nothing.
BOOL CProjectile::UnguidedWait(const CEntityEvent &ee, SLONG stEnd) {
  if (ee.Is<ETouch>()) {
    const ETouch &eTouch = ee.As<ETouch>();
    CEntity *penOther = eTouch.penOther.ep_pen;
    m_tmIgnoreLauncherUntil = 0;
    if (stEnd == stSlideEnd) return SlideTouch(penOther);
    if (stEnd == stReboundEnd && penOther != nullptr && penOther->GetRenderType() == RT_BRUSH && m_iRebounds > 0) {
      Rebound(eTouch);
      return TRUE;
    }
    if (!KindFilter(penOther)) return TRUE;
    ProjectileTouch(penOther);
    return EndVia(stEnd);
  }
  if (ee.Is<EPass>()) {
    CEntity *penOther = ee.As<EPass>().penOther.ep_pen;
    // The straight flight's laser never counts a pass through whoever fired it.
    const BOOL bLaserLauncher = stEnd == stFlyEnd && m_prtType == PRT_LASER && penOther == m_penLauncher.ep_pen;
    if (bLaserLauncher || !LauncherFilter(penOther) || !KindFilter(penOther) || !TwisterFilter(penOther)) return TRUE;
    ProjectileTouch(penOther);
    // A sliding flame burns on through enemies, a wind blast through whatever moves.
    if (stEnd == stSlideEnd && penOther != nullptr) {
      if (m_prtType == PRT_FLAME && penOther->IsDerivedFromClass(vl::names::EnemyBase)) return TRUE;
      if (m_prtType == PRT_WIND_BLAST && penOther->IsDerivedFromClass(CMovableEntity_DLLClass.dec_strName)) return TRUE;
    }
    return EndVia(stEnd);
  }
  if (ee.Is<EDeath>()) {
    if (!m_bExplodesWhenKilled) return TRUE;
    ProjectileHit();
    return EndVia(stEnd);
  }
  return vl::OnTimer(*this, ee, [&] {
    ProjectileHit();
    return EndVia(stEnd);
  });
}

BOOL CProjectile::SlideTouch(CEntity *penOther) {
  const BOOL bBrush = penOther != nullptr && (penOther->GetRenderType() & RT_BRUSH) != 0;
  // A flame sets the first brush it meets on fire, and no other.
  if (m_prtType == PRT_FLAME && bBrush && !m_bFlameLeft) {
    SpawnFlame(m_penLauncher.ep_pen, penOther, GetPlacement().pl_PositionVector);
    m_bFlameLeft = TRUE;
  }
  if (bBrush) BounceSound();
  if (!bBrush && KindFilter(penOther)) {
    ProjectileTouch(penOther);
    return EndVia(stSlideEnd);
  }
  // Slowed down to a crawl by what it slides along, it explodes where it is.
  if (en_vCurrentTranslationAbsolute.Length() < 0.25f * en_vDesiredTranslationRelative.Length()) {
    ProjectileHit();
    return EndVia(stSlideEnd);
  }
  return TRUE;
}

// The velocity it hit with is mirrored by the wall, and so is the way it faces, so that a shot that keeps
// its speed flies on along the new way. (One that stops at the contact has no velocity of its own left.)
void CProjectile::Rebound(const ETouch &eTouch) {
  const FLOAT3D n = eTouch.plCollision.Normal();
  auto Reflect = [&](const FLOAT3D &v) { return v - n * (2.0f * (n % v)); };
  en_vCurrentTranslationAbsolute = Reflect(eTouch.vVelocity);
  FLOATmatrix3D m = GetRotationMatrix();
  for (INDEX i = 1; i <= 3; i++) m.SetColumn(i, Reflect(m.GetColumn(i)));
  CPlacement3D pl = GetPlacement();
  DecomposeRotationMatrixNoSnap(pl.pl_OrientationAngle, m);
  SetPlacement(pl);
  m_iRebounds--;
}

// Each unguided flight: the overlap test, the fly time, the wait; the straight one does not hit its
// launcher at the start.
BOOL CProjectile::ProjectileFly(const CEntityEvent &__eeInput) {
  if (HitOverlapAtStart(TRUE)) return TRUE;
  return vl::WaitFor(*this, m_fFlyTime, stFlyUntilHit);
}
BOOL CProjectile::FlyUntilHit(const CEntityEvent &__eeInput) { return UnguidedWait(__eeInput, stFlyEnd); }
BOOL CProjectile::FlyEnd(const CEntityEvent &__eeInput) { return vl::Done(*this, EEnd()); }

BOOL CProjectile::ProjectileSlide(const CEntityEvent &__eeInput) {
  if (HitOverlapAtStart(FALSE)) return TRUE;
  return vl::WaitFor(*this, m_fFlyTime, stSlideUntilHit);
}
BOOL CProjectile::SlideUntilHit(const CEntityEvent &__eeInput) { return UnguidedWait(__eeInput, stSlideEnd); }
BOOL CProjectile::SlideEnd(const CEntityEvent &__eeInput) { return vl::Done(*this, EEnd()); }

BOOL CProjectile::ProjectileFlyRebounding(const CEntityEvent &__eeInput) {
  if (HitOverlapAtStart(FALSE)) return TRUE;
  return vl::WaitFor(*this, m_fFlyTime, stReboundUntilHit);
}
BOOL CProjectile::ReboundUntilHit(const CEntityEvent &__eeInput) { return UnguidedWait(__eeInput, stReboundEnd); }
BOOL CProjectile::ReboundEnd(const CEntityEvent &__eeInput) { return vl::Done(*this, EEnd()); }
