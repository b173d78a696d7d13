// The moving brush's start-up and main loop: what starts a run, touches, blocks and the bounce pause,
// damage and the blow-up into debris, the teleport to a stop marker, its sounds, and what it offers the
// engine (forces, mirrors, visibility).
#include <Vorlund/Common/EventRouting.h>
#include <Vorlund/Common/Finite.h>
#include <Vorlund/Common/SoundSetting.h>
#include <Vorlund/Common/SpawnHelpers.h>
#include <Vorlund/Movers/BrushDamage.h>
#include <Vorlund/Movers/MovingBrush.h>
#include <Vorlund/Movers/MovingBrushMarker.h>
#include <Vorlund/World/Light.h>
#include <Vorlund/World/MirrorMarker.h>
#include <Vorlund/World/WorldBase.h>
#include <cmath>

namespace {
constexpr TIME tmStartUpWait = 0.1f;
constexpr TIME tmBouncePause = 0.2f;
// The teleport looks this far along the chain for a marker to stop at.
constexpr INDEX ctTeleportSteps = 50;
constexpr INDEX ctMirrorMarkers = 5;
constexpr INDEX iFirstMarkerMirror = 9;
}  // namespace

// ---- start-up and the main loop

BOOL CMovingBrush::Main(const CEntityEvent &__eeInput) {
  InitAsBrush();
  SetPhysicsFlags(EPF_BRUSH_PUSHING);
  SetCollisionFlags(ECF_BRUSH_SOLID);
  SetHealth(m_fHealth);
  SetFlags(m_bZoning ? GetFlags() | ENF_ZONING : GetFlags() & ~ENF_ZONING);
  SetFlags(m_bDynamicShadows ? GetFlags() | ENF_DYNAMICSHADOWS : GetFlags() & ~ENF_DYNAMICSHADOWS);
  ForceFullStop();
  return vl::WaitFor(*this, tmStartUpWait, stStartUpWait);
}

BOOL CMovingBrush::StartUpWait(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stReadFirstMarker); }

// The first marker's event goes out now, at level start.
BOOL CMovingBrush::ReadFirstMarker(const CEntityEvent &__eeInput) {
  m_bValidMarker = ReadMarkerSettings();
  return vl::WaitForEvents(*this, stMainLoop);
}

// What a running leg, wait or pause leaves unhandled comes here, so the run mark keeps starts out.
BOOL CMovingBrush::MainLoop(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EBegin>()) {
    if (m_bAutoStart) {
      StartBanking();
      if (!m_bMoving && m_bValidMarker) Call(stRunRoute, TRUE, EVoid());
    }
    return TRUE;
  }
  if (__eeInput.Is<EStart>() || __eeInput.Is<ETrigger>()) {
    if (!m_bMoving && m_bValidMarker) Call(stRunRoute, TRUE, EVoid());
    return TRUE;
  }
  if (__eeInput.Is<EStop>()) return TRUE;
  if (__eeInput.Is<EActivate>()) {
    if (!m_bRotating) StartBanking();
    return TRUE;
  }
  if (__eeInput.Is<EDeactivate>()) {
    StopBanking();
    return TRUE;
  }
  if (__eeInput.Is<ETeleportMovingBrush>()) {
    Call(stTeleportToStop, TRUE, EVoid());
    return TRUE;
  }
  // Damage starts a run whatever the first marker said.
  if (__eeInput.Is<EHit>()) {
    if (!m_bMoving) {
      StartBanking();
      Call(stRunRoute, TRUE, EVoid());
    }
    return TRUE;
  }
  if (__eeInput.Is<ETouch>()) {
    HandleTouch(__eeInput.As<ETouch>());
    return TRUE;
  }
  if (__eeInput.Is<EBlock>()) {
    HandleBlock(__eeInput.As<EBlock>(), FALSE);
    return TRUE;
  }
  if (__eeInput.Is<EDeath>()) {
    BlowUp(__eeInput.As<EDeath>());
    UnsetTimer();
    return vl::GoOn(*this, stEndMain);
  }
  return FALSE;
}

// A blown-up brush reacts to nothing more.
BOOL CMovingBrush::EndMain(const CEntityEvent &__eeInput) { return vl::Done(*this); }

// ---- touches and blocks

BOOL CMovingBrush::AcceptsToucher(CEntity *pen) const {
  if (pen == nullptr || !(pen->GetFlags() & ENF_ALIVE)) return FALSE;
  return !m_bPlayersOnly || pen->IsDerivedFromClass(vl::names::Player);
}

void CMovingBrush::HandleTouch(const ETouch &eTouch) {
  CEntity *penOther = eTouch.penOther;
  if (penOther == nullptr) return;
  // The plane's normal points toward the brush, the way the toucher came in.
  const FLOAT3D vInto = eTouch.plCollision.Normal();
  if (m_fTouchDamage != 0) {
    InflictDirectDamage(penOther, this, DMT_SPIKES, m_fTouchDamage, penOther->GetPlacement().pl_PositionVector, vInto);
  }
  if (m_tdeSendEventOnDamage != TDE_DAMAGEONLY && AcceptsToucher(penOther)) {
    SendToTarget(m_penTouchEvent, m_eetTouchEvent, nullptr);
  }
  if (!m_bMoving && m_bMoveOnTouch && AcceptsToucher(penOther) && m_bValidMarker) {
    StartBanking();
    Call(stRunRoute, TRUE, EVoid());
    return;
  }
  // A bull that drives into the brush faster than its health breaks it.
  if (m_bBlowupByBull && penOther->IsOfClass(vl::names::Zuzazero)) {
    CMovableEntity *pmenBull = MovableOf(penOther);
    const FLOAT fSpeed = pmenBull != nullptr ? pmenBull->en_vCurrentTranslationAbsolute % vInto : 0.0f;
    if (fSpeed > m_fHealth) ReceiveDamage(penOther, DMT_IMPACT, 2 * m_fHealth, FLOAT3D(0, 0, 0), FLOAT3D(0, 0, 0));
  }
}

// A standing brush has no leg to reverse: a bounce from the main loop turns back its banking only, and
// the pause then leaves it standing.
BOOL CMovingBrush::HandleBlock(const EBlock &eBlock, BOOL bInLeg) {
  if (eBlock.penOther != nullptr) {
    InflictDirectDamage(eBlock.penOther, this, DMT_BRUSH, m_fBlockDamage, FLOAT3D(0, 0, 0), eBlock.plCollision.Normal());
  }
  if (m_ebaAction == BA_SKIPMARKER) return bInLeg;
  if (m_ebaAction != BA_BOUNCE) return FALSE;
  SetDesiredTranslation(m_bMoveToMarker ? -m_vDesiredTranslation : FLOAT3D(0, 0, 0));
  if (bInLeg && m_bRotating) StartBanking();
  else if (m_bRotating) SetDesiredRotation(ANGLE3D(0, 0, -vl::PerSpan(360.0f, m_fRotationSpeed)));
  else if (m_fRotationSpeed == 0) SetDesiredRotation(-m_aDesiredRotation);
  // From the main loop the pause takes the place of a run waiting at a marker: the run is over, and the
  // brush must take starts again.
  if (!bInLeg) LeaveMovingState();
  Call(stBouncePause, TRUE, EVoid());
  return FALSE;
}

BOOL CMovingBrush::BouncePause(const CEntityEvent &__eeInput) { return vl::WaitFor(*this, tmBouncePause, stWaitBouncing); }

// A block or a stop during the pause is handled by the leg or the main loop beneath it.
BOOL CMovingBrush::WaitBouncing(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stResumeAfterBounce); }

BOOL CMovingBrush::ResumeAfterBounce(const CEntityEvent &__eeInput) {
  SetDesiredTranslation(m_bMoveToMarker ? m_vDesiredTranslation : FLOAT3D(0, 0, 0));
  if (m_bRotating) SetDesiredRotation(ANGLE3D(0, 0, vl::PerSpan(360.0f, m_fRotationSpeed)));
  else if (m_fRotationSpeed == 0) SetDesiredRotation(m_aDesiredRotation);
  return vl::Done(*this);
}

// ---- the collision set while running

void CMovingBrush::EnterMovingState() {
  if (m_bMoving) return;
  if (m_bVeryBigBrush) SetCollisionFlags(ECF_BRUSH_VERYBIG);
  m_bMoving = TRUE;
}

void CMovingBrush::LeaveMovingState() {
  if (!m_bMoving) return;
  if (m_bVeryBigBrush) SetCollisionFlags(ECF_BRUSH_SOLID);
  m_bMoving = FALSE;
}

// ---- sounds

void CMovingBrush::PlayStartSound() { vl::PlaySetting(*this, m_penSoundStart, m_soStart); }
void CMovingBrush::PlayStopSound() { vl::PlaySetting(*this, m_penSoundStop, m_soStop); }
void CMovingBrush::PlayFollowSound() { vl::PlaySetting(*this, m_penSoundFollow, m_soFollow); }
void CMovingBrush::StopFollowSound() { m_soFollow.Stop(); }

// ---- damage and the blow-up

void CMovingBrush::ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                                 const FLOAT3D &vDirection) {
  if (m_bMoveOnDamage) {
    SendEvent(EHit());
    return;
  }
  if (m_tdeSendEventOnDamage != TDE_TOUCHONLY && AcceptsToucher(penInflictor)) {
    SendToTarget(m_penTouchEvent, m_eetTouchEvent, penInflictor);
  }
  if (m_fHealth < 0) return;
  if (m_bBlowupByBull) {
    if (dmtType != DMT_IMPACT || penInflictor == nullptr || !penInflictor->IsOfClass(vl::names::Zuzazero)) return;
    vl::brush::TakeDamage(*this, penInflictor, DMT_IMPACT, 2 * m_fHealth, vHitPoint, vDirection);
    // The engine kills with the hit that takes the health to zero: the brush's blow of 1 kills the bull.
    if (auto *plenBull = dynamic_cast<CLiveEntity *>(penInflictor)) plenBull->SetHealth(1.0f);
    InflictDirectDamage(penInflictor, this, DMT_IMPACT, 1.0f, GetPlacement().pl_PositionVector, FLOAT3D(0, 1, 0));
    return;
  }
  if (m_bBlowupByDamager) {
    if (dmtType == DMT_DAMAGER) vl::brush::TakeDamage(*this, penInflictor, dmtType, fDamageAmmount, vHitPoint, vDirection);
    return;
  }
  if (dmtType == DMT_EXPLOSION || dmtType == DMT_PROJECTILE || dmtType == DMT_CANNONBALL) {
    vl::brush::TakeDamage(*this, penInflictor, dmtType, fDamageAmmount, vHitPoint, vDirection);
  }
}


void CMovingBrush::BlowUp(const EDeath &eDeath) {
  FLOATaabbox3D box;
  GetSize(box);
  const INDEX ctPieces = DebrisPieces(m_ctDebrises);
  if (ctPieces > 0) {
    const FLOAT3D vSize = box.Size();
    const FLOAT fPieceSize = std::cbrt(vSize(1) * vSize(2) * vSize(3) / ctPieces) * m_fCubeFactor;
    Debris_Begin(EIBT_ROCK, DPT_NONE, BEF_NONE, fPieceSize, FLOAT3D(1, 2, 3), FLOAT3D(0, 0, 0),
                 m_fDebrisBlowPower / 2 + 1, m_fDebrisBlowPower, m_colDebrises);
    for (INDEX i = 0; i < ctPieces; i++) {
      // Each draw in its own statement: the order of the draws is part of the behaviour.
      const FLOAT fZ = FRnd() * 0.8f + 0.1f;
      const FLOAT fY = FRnd() * 0.8f + 0.1f;
      const FLOAT fX = FRnd() * 0.8f + 0.1f;
      const INDEX iAnim = (INDEX)(IRnd() % 4);
      Debris_Spawn(this, this, MODEL_STONE, TEXTURE_STONE, 0, 0, 0, iAnim, 1.0f, FLOAT3D(fX, fY, fZ));
    }
  }
  for (CEntity *penChild : en_apenChildren) penChild->SendEvent(EBrushDestroyed());
  SendToTarget(m_penBlowupEvent, m_eetBlowupEvent, eDeath.eLastDamage.penInflictor);
  m_tdeSendEventOnDamage = TDE_TOUCHONLY;
  m_fHealth = -1.0f;
  m_bMoveOnDamage = FALSE;
  ForceFullStop();
  // Everything returns to its default, the targets and the run-time state with it; the sounds stop.
  SetDefaultProperties();
  NotifyCollisionChanged();
  SetFlags(GetFlags() | ENF_HIDDEN);
  SetCollisionFlags(ECF_IMMATERIAL);
  for (CEntity *penChild : en_apenChildren) penChild->SendEvent(ERangeModelDestruction());
}

// ---- the teleport to the stop marker

// The first marker along the chain that says stop, or its last marker; the target stays.
BOOL CMovingBrush::TeleportToStop(const CEntityEvent &__eeInput) {
  EnterMovingState();
  if (CMovingBrushMarker *pmbm = vl::OfClass<CMovingBrushMarker>(m_penTarget)) {
    INDEX iStep = 0;
    for (; iStep < ctTeleportSteps && !pmbm->m_bStopMoving; iStep++) {
      CMovingBrushMarker *pmbmNext = vl::OfClass<CMovingBrushMarker>(pmbm->GetTarget());
      if (pmbmNext == nullptr) break;
      pmbm = pmbmNext;
    }
    if (iStep < ctTeleportSteps) {
      SetPlacement(pmbm->GetPlacement());
      // Nothing is interpolated between where it was and where it is.
      en_plLastPlacement = GetPlacement();
      ForceFullStop();
      m_soStart.Stop();
      m_soStop.Stop();
      m_soFollow.Stop();
    }
  }
  m_bMoveToMarker = FALSE;
  LeaveMovingState();
  return vl::Done(*this);
}

// ---- what the brush offers the engine

void CMovingBrush::Precache() {
  PrecacheClass(CLASS_DEBRIS);
  PrecacheModel(MODEL_STONE);
  PrecacheTexture(TEXTURE_STONE);
}

// The world's standard forces.
void CMovingBrush::GetForce(INDEX iForce, const FLOAT3D &vPoint, CForceStrength &fsGravity, CForceStrength &fsField) {
  GetStdForce(iForce, vPoint, fsGravity, fsField);
}

const CTString &CMovingBrush::GetMirrorName(INDEX iMirror) {
  static const CTString strNone("");
  static const CTString strNotSet("Marker not set");
  static const CTString astrStandard[8] = {"std mirror 1", "std mirror 2", "std mirror 3", "std mirror 4",
                                           "std mirror 5", "std mirror 6", "std mirror 7", "std mirror 8"};
  if (iMirror >= 1 && iMirror < iFirstMarkerMirror) return astrStandard[iMirror - 1];
  if (iMirror >= iFirstMarkerMirror && iMirror < iFirstMarkerMirror + ctMirrorMarkers) {
    CMirrorMarker *pmm = vl::OfClass<CMirrorMarker>(m_penMirror[iMirror - iFirstMarkerMirror]);
    return pmm != nullptr ? pmm->GetMirrorName() : strNotSet;
  }
  return strNone;
}

BOOL CMovingBrush::GetMirror(INDEX iMirror, CMirrorParameters &mpMirror) {
  if (iMirror >= 1 && iMirror < iFirstMarkerMirror) {
    mpMirror.mp_iKind = CMirrorParameters::MPT_MIRROR;
    return TRUE;
  }
  if (iMirror >= iFirstMarkerMirror && iMirror < iFirstMarkerMirror + ctMirrorMarkers) {
    CMirrorMarker *pmm = vl::OfClass<CMirrorMarker>(m_penMirror[iMirror - iFirstMarkerMirror]);
    if (pmm == nullptr) return FALSE;
    pmm->GetMirror(mpMirror);
    return TRUE;
  }
  return FALSE;
}

ULONG CMovingBrush::GetVisTweaks() { return m_cbClassificationBits | m_vbVisibilityBits; }
