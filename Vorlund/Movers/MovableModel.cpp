// The movable model's tables and record, its set-up, its movement and what it answers the renderer.
#include <Vorlund/Common/EventRouting.h>
#include <Vorlund/Common/Finite.h>
#include <Vorlund/Movers/MovableModel.h>
#include <Vorlund/Player/Player.h>
#include <Engine/Entities/EntityStatistics.h>
#include <cmath>
#include <cstdlib>

// Listed in the order of the enumeration's values, 0 to 5, which aulOnBlock below follows too.
VL_ENUM_DESCRIPTOR(EBlockAction, {EBA_STOP, "Stop"}, {EBA_SLIDE, "Slide"}, {EBA_CLIMBORSLIDE, "Climb or Slide"},
                   {EBA_BOUNCE, "Bounce"}, {EBA_PUSH, "Push"}, {EBA_STOPEXACT, "Stop exact"});
template VL_API void ClearToDefault<EBlockAction>(EBlockAction &);

// Each start copy has the id of its speed plus ten: Z translation is 104, its copy 114. Health
// defaults to -1, which ReceiveDamage takes as beyond harm.
VL_PROPERTIES(CMovableModel,
  VL_MODEL_HOLDER_PROPERTIES("Movable Model",
    VL_PROPERTY(BOOL, 21, m_bTargetable, "", 0, TRUE),
    VL_PROPERTY(ENTITYPTR, 60, m_penDestruction, "", 0, nullptr)),
  VL_PROPERTY(FLOAT, 102, m_fXTranslation, "X Translation", 0, 0.0f),
  VL_PROPERTY(FLOAT, 103, m_fYTranslation, "Y Translation", 0, 0.0f),
  VL_PROPERTY(FLOAT, 104, m_fZTranslation, "Z Translation", 0, 0.0f),
  VL_PROPERTY(FLOAT, 105, m_fHeadingRotation, "Heading Rotation", 0, 0.0f),
  VL_PROPERTY(FLOAT, 106, m_fPitchRotation, "Pitch Rotation", 0, 0.0f),
  VL_PROPERTY(FLOAT, 107, m_fBankingRotation, "Banking Rotation", 0, 0.0f),
  VL_PROPERTY(BOOL, 111, m_bRelativeTranslation, "Relative Translation", 0, TRUE),
  VL_PROPERTY(FLOAT, 112, m_fStartXTranslation, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 113, m_fStartYTranslation, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 114, m_fStartZTranslation, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 115, m_fStartHeadingRotation, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 116, m_fStartPitchRotation, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 117, m_fStartBankingRotation, "", 0, 0.0f),
  VL_PROPERTY(BOOL, 120, m_bOrientedByGravity, "Oriented by Gravity", 0, TRUE),
  VL_PROPERTY(BOOL, 121, m_bTranslatedByGravity, "Translated by Gravity", 0, TRUE),
  VL_PROPERTY_ENUM(EBlockAction, 122, m_ebaAction, "On Block:", 0, EBA_STOP),
  VL_PROPERTY(FLOAT, 123, m_fAcceleration, "Acceleration", 0, 1000.0f),
  VL_PROPERTY(FLOAT, 124, m_fDeceleration, "Deceleration", 0, 1000.0f),
  VL_PROPERTY(FLOAT, 125, m_fHealth, "Health", 0, -1.0f),
  VL_PROPERTY(ENTITYPTR, 126, m_penDeathTarget, "Death Target", 0, nullptr),
  VL_PROPERTY(BOOL, 127, m_bHeadingBySpeed, "Heading=Heading/Z Translation", 0, FALSE),
  VL_PROPERTY(INDEX, 128, m_iShownToMask, "", 0, 0),
  VL_PROPERTY(ENTITYPTR, 129, m_penShownTo, "", 0, nullptr),
  VL_PROPERTY(ENTITYPTR, 130, m_penViewTarget, "View Target", 0, nullptr),
  VL_PROPERTY(FLOAT, 131, m_fStartHealth, "", 0, -1.0f),
  VL_PROPERTY(FLOAT, 132, m_fMaxRotationSpeed, "Max Rotation Speed", 0, 1000.0f),
  VL_PROPERTY(FLOAT, 133, m_fMaxHealth, "Max Health", 0, -1.0f),
  VL_PROPERTY(BOOL, 134, m_bPlanePhysicTest, "Plane physic test", 0, FALSE))
VL_COMPONENTS(CMovableModel,
  VL_COMPONENT(CLASS, CMovableModel::CLASS_BLOODSPRAY, "EFNMClasses\\BloodSpray.ecl"))
VL_STATES(CMovableModel,
  VL_PROCEDURE(Main, 1),
  VL_STEP(FirstWait, 0x08380000),
  VL_STEP(AfterFirstWait, 0x08380001),
  VL_STEP(MoveLoop, 0x08380004),
  VL_STEP(LoopWait, 0x08380002),
  VL_STEP(AfterLoopWait, 0x08380003),
  VL_STEP(AfterLoop, 0x08380005))
VL_CLASS_RECORD(CMovableModel, vl::names::MovableModel, "Thumbnails\\ModelHolder.tbn")

namespace {
// Both the wait before the first pass and the period of the movement loop.
constexpr TIME tmMoveTick = 0.05f;
// The on-block mode's bits of the physics flags, by 'On Block:'.
constexpr ULONG aulOnBlock[] = {EPF_ONBLOCK_STOP, EPF_ONBLOCK_SLIDE, EPF_ONBLOCK_CLIMBORSLIDE,
                                EPF_ONBLOCK_BOUNCE, EPF_ONBLOCK_PUSH, EPF_ONBLOCK_STOPEXACT};
// Guards the table's order at two places: each asserted value is the mode's index shifted left by
// 29 bits, 3 giving 0x60000000 and 5 giving 0xA0000000.
static_assert(aulOnBlock[EBA_BOUNCE] == 0x60000000 && aulOnBlock[EBA_STOPEXACT] == 0xA0000000);
// A view target within this many degrees of the facing is not turned to.
constexpr FLOAT fViewTolerance = 0.5f;
// Degrees per second for each degree off target: 3 degrees off asks for 60 per second, a speed
// that would close the gap in 0.05 s.
constexpr FLOAT fViewTurnRate = 20.0f;

// A mode outside the enumeration (a level's number) stops, as the first does.
ULONG OnBlockBits(EBlockAction eba) {
  // Signed, so that a negative number fails the range test instead of indexing the table; both -1
  // and 7 give the stop bits.
  const INDEX i = (INDEX)eba;
  return i >= 0 && i < (INDEX)(sizeof(aulOnBlock) / sizeof(aulOnBlock[0])) ? aulOnBlock[i] : EPF_ONBLOCK_STOP;
}

// Changes one flag and keeps the others, which is how the on-block bits set in Main survive each
// pass of MoveLoop.
void SetPhysicsFlag(CEntity &en, ULONG ulFlag, BOOL bOn) {
  en.SetPhysicsFlags(bOn ? en.GetPhysicsFlags() | ulFlag : en.GetPhysicsFlags() & ~ulFlag);
}
}  // namespace

SLONG CMovableModel::GetUsedMemory() { return CMovableModelEntity::GetUsedMemory() + vl::model::BlockUsedMemory(*this); }

FLOAT3D CMovableModel::GetClassificationBoxStretch() {
  return FLOAT3D(m_fClassificationStretch, m_fClassificationStretch, m_fClassificationStretch);
}

CAnimData *CMovableModel::GetAnimData(SLONG slPropertyOffset) {
  BOOL bOfBlock;
  CAnimData *pad = vl::model::BlockAnimData(*this, slPropertyOffset, bOfBlock);
  // The flag decides, not the pointer: an offset belonging to the block is answered with whatever
  // the block gave.
  return bOfBlock ? pad : CEntity::GetAnimData(slPropertyOffset);
}

BOOL CMovableModel::AdjustShadingParameters(FLOAT3D &vLightDirection, COLOR &colLight, COLOR &colAmbient) {
  return vl::model::AdjustShading(*this, vLightDirection, colLight, colAmbient);
}

void CMovableModel::MirrorAndStretch(FLOAT fStretch, BOOL bMirrorX) {
  // Works on the current stretch, so calls add up: stretching by 2 twice gives 4, and mirroring
  // twice restores the sign.
  m_fStretchAll *= fStretch;
  if (bMirrorX) m_fStretchX = -m_fStretchX;
}

BOOL CMovableModel::FillEntityStatistics(CEntityStatistics *pes) {
  pes->es_strName = m_fnModel.FileName() + ", " + m_fnmTexture.FileName();
  pes->es_ctCount = 1;
  pes->es_ctAmmount = 1;
  pes->es_fValue = 0;
  pes->es_iScore = 0;
  return TRUE;
}

// Shown to one player only: every other player's view skips it. That is told once per change of whom it
// is shown to, not in every frame of every other view.
void CMovableModel::AdjustMipFactor(FLOAT &fMipFactor) {
  // The mask alone can't tell "everyone" from player 0, since both are 1; the null m_penShownTo
  // left by EStop is what shows the model to all.
  if (m_iShownToMask != 0 && (ULONG)m_iShownToMask != _ulViewingPlayerMask && m_penShownTo != nullptr) {
    if (!m_bHidingTold) {
      CPrintF(TRANS("Don't render for %s\n"), m_penShownTo->GetName().c_str());
      m_bHidingTold = TRUE;
    }
    // Returns before FadeMip, which would otherwise work on the hiding factor.
    fMipFactor = vl::model::fHiddenMip;
    return;
  }
  vl::model::FadeMip(*this, fMipFactor);
}

void CMovableModel::ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                                  const FLOAT3D &vDirection) {
  // A health of -1 is the designer's "cannot be hurt".
  if (m_fHealth == -1.0f || !m_bActive) return;
  if (dmtType == DMT_BURNING) {
    // Burning darkens the colour by 4 a hit, down to 32: a red of 255 becomes 251, and 34 becomes
    // 32. The red byte is written to all three colour channels and the low byte is kept. The
    // signed type lets a red below 4 go negative and still end at 32.
    const INDEX iRed = (INDEX)((m_colBurning >> 24) & 0xFF) - 4;
    const UBYTE ub = (UBYTE)(iRed < 32 ? 32 : iRed);
    m_colBurning = ((COLOR)ub << 24) | ((COLOR)ub << 16) | ((COLOR)ub << 8) | (m_colBurning & 0xFF);
  }
  // Stored before the base class applies the damage, because the EDeath handler passes it to the
  // death target as the cause.
  m_penLastDamager = penInflictor;
  CMovableModelEntity::ReceiveDamage(penInflictor, dmtType, fDamageAmmount, vHitPoint, vDirection);
}

// ---- movement

ANGLE3D CMovableModel::CappedRotation() {
  // Works on a copy, so the slowing and the cap never build up in the properties from one call to
  // the next.
  ANGLE3D aRotation(m_fHeadingRotation, m_fPitchRotation, m_fBankingRotation);
  if (m_bHeadingBySpeed) {
    // The velocity in the model's own axes: its sideways part, whole units per second, slows the turn.
    CPlacement3D plSpeed(en_vCurrentTranslationAbsolute, ANGLE3D(0, 0, 0));
    // The velocity travels as a position, and the reference placement sits at the origin, so only
    // the model's orientation acts on it.
    plSpeed.AbsoluteToRelative(CPlacement3D(FLOAT3D(0, 0, 0), GetPlacement().pl_OrientationAngle));
    const FLOAT fSpeed = std::fabs(vl::WholePart(plSpeed.pl_PositionVector(1)));
    // Divides by the square root of the speed: at 4 units per second a turn of 90 becomes 45.
    // Speeds of 0 and 1 leave the turn alone, which also avoids dividing by zero.
    if (fSpeed > 1) aRotation = aRotation * (1.0f / std::sqrt(fSpeed));
  }
  for (INDEX i = 1; i <= 3; i++) {
    // Whole degrees are compared with the cap: 1000.7 is not above 1000.
    const FLOAT fMagnitude = std::fabs(vl::WholePart(aRotation(i)));
    if (fMagnitude > 0 && fMagnitude > m_fMaxRotationSpeed) {
      // Scaling keeps the sign: with a cap of 1000, -1500 becomes -1000. The test above keeps a
      // zero magnitude out of the division. The same quotient is worked out in FLOAT and in
      // DOUBLE, where a product too large for FLOAT still fits.
      aRotation(i) = vl::FloatOr(aRotation(i) * m_fMaxRotationSpeed / fMagnitude, (DOUBLE)aRotation(i) * m_fMaxRotationSpeed / fMagnitude);
    }
  }
  return aRotation;
}

void CMovableModel::PreMoving() {
  if (!m_bActive) {
    SetDesiredTranslation(FLOAT3D(0, 0, 0));
    SetDesiredRotation(ANGLE3D(0, 0, 0));
    CMovableModelEntity::PreMoving();
    return;
  }
  // A view target replaces the rotation speeds altogether, so neither CappedRotation nor its cap
  // applies; translation goes on as usual.
  if (m_penViewTarget != nullptr) {
    FLOAT3D vToTarget = m_penViewTarget->GetPlacement().pl_PositionVector - GetPlacement().pl_PositionVector;
    const FLOAT fDistance = vToTarget.Length();
    ANGLE3D aTurn(0, 0, 0);
    // A target at the model's own position gives no direction to turn to.
    if (fDistance > 0) {
      vToTarget = vToTarget / fDistance;
      ANGLE3D aToTarget;
      DirectionVectorToAngles(vToTarget, aToTarget);
      CPlacement3D plToTarget(FLOAT3D(0, 0, 0), aToTarget);
      // Makes the direction relative to the model's own orientation, so the angles left are how
      // far it still has to turn.
      plToTarget.AbsoluteToRelative(GetPlacement());
      const ANGLE3D &aDelta = plToTarget.pl_OrientationAngle;
      // The three angles count as one offset: 3, 4 and 0 degrees make 5, over the tolerance, and
      // ask for 60, 80 and 0 degrees per second.
      const FLOAT fDelta = std::sqrt(aDelta(1) * aDelta(1) + aDelta(2) * aDelta(2) + aDelta(3) * aDelta(3));
      if (fDelta > fViewTolerance) aTurn = aDelta * fViewTurnRate;
    }
    // Set even when aTurn is zero, so that the turn of an earlier tick doesn't carry on once the
    // target is faced.
    SetDesiredRotation(aTurn);
  } else {
    SetDesiredRotation(CappedRotation());
  }
  SetDesiredTranslation(FLOAT3D(m_fXTranslation, m_fYTranslation, m_fZTranslation));
  CMovableModelEntity::PreMoving();
}

// ---- states

BOOL CMovableModel::Main(const CEntityEvent &__eeInput) {
  vl::model::SetupModel(*this);
  m_fStartXTranslation = m_fXTranslation;
  m_fStartYTranslation = m_fYTranslation;
  m_fStartZTranslation = m_fZTranslation;
  m_fStartHeadingRotation = m_fHeadingRotation;
  m_fStartPitchRotation = m_fPitchRotation;
  m_fStartBankingRotation = m_fBankingRotation;
  SetHealth(m_fHealth);
  // Kept apart from m_fHealth, which MoveLoop overwrites; EDeath restores the health from this
  // copy.
  m_fStartHealth = m_fHealth;
  vl::model::PrecomputeFade(*this);
  SetPhysicsFlags(EPF_WALKER);
  SetFlags(GetFlags() | ENF_ALIVE);
  // The old mode must be cleared first, because modes share bits: bounce or'ed with stop exact
  // would give 0xE0000000, which is neither. The mode is read only here, so a later change of
  // m_ebaAction waits for Main to run again.
  SetPhysicsFlags((GetPhysicsFlags() & ~EPF_ONBLOCK_MASK) | OnBlockBits(m_ebaAction));
  en_fAcceleration = m_fAcceleration;
  en_fDeceleration = m_fDeceleration;
  SetCollisionFlags(m_bColliding && m_bActive ? ECF_MODEL : ECF_IMMATERIAL);
  return vl::WaitFor(*this, tmMoveTick, stFirstWait);
}

BOOL CMovableModel::FirstWait(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stAfterFirstWait); }

BOOL CMovableModel::AfterFirstWait(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stMoveLoop); }

BOOL CMovableModel::MoveLoop(const CEntityEvent &__eeInput) {
  en_fAcceleration = m_fAcceleration;
  en_fDeceleration = m_fDeceleration;
  // The engine's health wins: the property follows it within one pass, and a value written
  // straight to m_fHealth is replaced here.
  if (GetHealth() != m_fHealth) m_fHealth = GetHealth();
  SetPhysicsFlag(*this, EPF_ORIENTEDBYGRAVITY, m_bOrientedByGravity);
  SetPhysicsFlag(*this, EPF_TRANSLATEDBYGRAVITY, m_bTranslatedByGravity);
  // 'Colliding' decides only the first 0.05 s: from here on an active model is solid.
  SetCollisionFlags(m_bActive ? ECF_MODEL : ECF_IMMATERIAL);
  SetPhysicsFlag(*this, EPF_ABSOLUTETRANSLATE, !m_bRelativeTranslation);
  if (m_bActive) {
    // With a view target this holds only until PreMoving, which sets the rotation again.
    SetDesiredRotation(CappedRotation());
    SetDesiredTranslation(FLOAT3D(m_fXTranslation, m_fYTranslation, m_fZTranslation));
  } else {
    SetDesiredTranslation(FLOAT3D(0, 0, 0));
    SetDesiredRotation(ANGLE3D(0, 0, 0));
  }
  return vl::WaitFor(*this, tmMoveTick, stLoopWait);
}

// Every event is answered with TRUE. The handlers mostly change state that MoveLoop and PreMoving
// read, so a switch takes full effect, collision included, on the next pass.
BOOL CMovableModel::LoopWait(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EStop>()) {
    m_iShownToMask = 1;
    m_penShownTo = nullptr;
    m_bHidingTold = FALSE;
  } else if (__eeInput.Is<EStart>()) {
    CEntity *penCaused = __eeInput.As<EStart>().penCaused.ep_pen;
    if (penCaused != nullptr && penCaused->IsOfClass(vl::names::Player)) {
      const auto *ppl = dynamic_cast<const CPlayerEntity *>(penCaused);
      const INDEX iPlayer = ppl != nullptr ? ppl->GetMyPlayerIndex() : 0;
      // One bit per player: index 3 gives 8. The index is cut to 0 to 31 because a wider shift is
      // undefined in C++.
      const INDEX iMask = (INDEX)(1u << ((ULONG)iPlayer & 31u));
      // A repeated EStart from the same player changes nothing, so the message isn't told again.
      if (iMask != m_iShownToMask || m_penShownTo.ep_pen != penCaused) m_bHidingTold = FALSE;
      m_iShownToMask = iMask;
      m_penShownTo = penCaused;
    }
  } else if (__eeInput.Is<EActivate>()) {
    SwitchToModel();
    // Needed after a death, which cleared the flag.
    SetFlags(GetFlags() | ENF_ALIVE);
    m_bActive = TRUE;
  } else if (__eeInput.Is<EDeactivate>()) {
    SwitchToEditorModel();
    m_bActive = FALSE;
  } else if (__eeInput.Is<EDeath>()) {
    // The model is not destroyed: it stops, goes inactive with its health back, and waits for EActivate.
    SendToTarget(m_penDeathTarget, EET_TRIGGER, m_penLastDamager);
    ForceFullStop();
    // m_bActive turns false when EDeactivate is handled, not on this line.
    SendEvent(EDeactivate());
    SetHealth(m_fStartHealth);
    SetFlags(GetFlags() & ~ENF_ALIVE);
  } else if (__eeInput.Is<ERangeModelDestruction>()) {
    // The children are told while the model still exists to reach them.
    vl::model::SendToChildren(*this, ERangeModelDestruction());
    Destroy();
  } else if (__eeInput.Is<EChangeAnim>()) {
    vl::model::ChangeAnim(*this, __eeInput.As<EChangeAnim>());
  }
  // Reached after every branch above, so the timer event, which none of them takes, leads on to
  // AfterLoopWait and the next pass.
  vl::OnTimer(*this, __eeInput, stAfterLoopWait);
  return TRUE;
}

BOOL CMovableModel::AfterLoopWait(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stMoveLoop); }

BOOL CMovableModel::AfterLoop(const CEntityEvent &__eeInput) { return TRUE; }
