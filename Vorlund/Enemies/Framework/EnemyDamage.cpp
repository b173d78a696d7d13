// What a hit does to an enemy and how its body looks and ends: damage weighed by body and game, the
// push back, greying by fire, bursts for the blow-up, blood sprays, the alarms to the enemies around,
// wounds, the model's colouring, the difficulty's speeds, the blow-up into debris and blood stains.
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Common/SpawnHelpers.h>
#include <Vorlund/Effects/BloodSpray.h>
#include <Vorlund/Enemies/Framework/EnemyBase.h>
#include <Vorlund/Player/PlayerConsole.h>
#include <algorithm>
#include <cmath>

namespace {
// Hits closer together than this belong to one burst; blood sprays come at most this often.
constexpr TIME tmBurstGap = 3 * CTimer::TickQuantum;
constexpr TIME tmSprayGap = 8 * CTimer::TickQuantum;
// More damage than this since the last spray sprays at once, and harder.
constexpr FLOAT fSprayFlood = 50.0f;
// Fire greys a body down to this much of each channel, never darker.
constexpr FLOAT fDarkestBurnt = 32.0f;
// The gore setting's red flesh and fruit; any other value gives green flesh.
constexpr INDEX iGoreRed = 2;
constexpr INDEX iGoreFruit = 3;
// The stain lies this close to the body's position, and never this close to the last one.
constexpr FLOAT fStainReach = 0.5f;
constexpr FLOAT fStainSpacing = 1.0f;
// A blown-up body neither shows in the game, nor moves, nor collides.
constexpr ULONG ulPhysicsGone = 0;
// Debris sprays are kept off the body's edges.
FLOAT3D DebrisRatio(CEntity &en) {
  const FLOAT fX = en.FRnd() * 0.6f + 0.2f;
  const FLOAT fY = en.FRnd() * 0.6f + 0.2f;
  const FLOAT fZ = en.FRnd() * 0.6f + 0.2f;
  return FLOAT3D(fX, fY, fZ);
}
// Both sides of a time compare as the engine's timers do.
BOOL AtLeast(TIME tmPassed, TIME tmGap) { return tmPassed >= tmGap - CTimer::TimeEpsilon; }
}  // namespace

void CEnemyBase::ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                               const FLOAT3D &vDirection) {
  if (m_bTemplate) return;
  const EntityInfo &ei = BodyInfo();
  const FLOAT fDamage =
      fDamageAmmount * DamageStrength((EntityInfoBodyType)ei.eil_eibtBodyType, dmtType) * GetGameDamageMultiplier();
  if (fDamage == 0) return;

  // Explosions push harder, melee and drowning far less, and fire hardly at all, though it greys the body.
  FLOAT fKick = fDamage;
  switch (dmtType) {
    case DMT_EXPLOSION:
    case DMT_IMPACT:
    case DMT_CANNONBALL_EXPLOSION: fKick *= 1.5f; break;
    case DMT_CLOSERANGE:
    case DMT_DROWNING:
    case DMT_CHAINSAW: fKick /= 10.0f; break;
    case DMT_BURNING: {
      fKick /= 100000.0f;
      // Without a full health there is no share of it that the fire took.
      if (m_fMaxHealth > 0) {
        const FLOAT fGrey = fDamage / m_fMaxHealth * 255.0f;
        const FLOAT fLeft = Clamp((FLOAT)(m_colBurning >> 24) - fGrey, fDarkestBurnt, 255.0f);
        const COLOR colChannel = (COLOR)(INDEX)fLeft & 0xFF;
        m_colBurning = (colChannel << 24) | (colChannel << 16) | (colChannel << 8) | (m_colBurning & 0xFF);
      }
      break;
    }
    default: break;
  }

  const TIME tmNow = _pTimer->CurrentTick();
  const TIME tmSinceLast = tmNow - m_tmLastDamage;
  m_tmLastDamage = (FLOAT)tmNow;
  if (AtLeast(tmSinceLast, tmBurstGap)) m_vDamageSum = FLOAT3D(0, 0, 0);

  // A push always has an upward part; a hit without a direction pushes straight up.
  const BOOL bHasDirection = Abs(vDirection(1)) + Abs(vDirection(2)) + Abs(vDirection(3)) > 0.5f;
  const FLOAT3D vPush = bHasDirection ? vDirection : -en_vGravityDir;
  const FLOAT3D vSumBefore = m_vDamageSum;
  m_vDamageSum += (vPush - en_vGravityDir * 0.5f) * fKick;

  // The burst's push so far is taken back and the whole sum given again: it grows with the square root of
  // the damage. A body without mass is not pushed; a dead one a third as much.
  if (ei.eil_fMass > 0) {
    FLOAT fStrength = 300.0f / ei.eil_fMass;
    if (!(GetFlags() & ENF_ALIVE)) fStrength /= 3.0f;
    const FLOAT fBefore = vSumBefore.Length();
    if (fBefore > 0) GiveImpulseTranslationAbsolute(-vSumBefore / std::sqrt(fBefore) * fStrength);
    const FLOAT fSum = m_vDamageSum.Length();
    if (fSum > 0) GiveImpulseTranslationAbsolute(m_vDamageSum / std::sqrt(fSum) * fStrength);
  }

  if (m_fMaxDamageAmmount < fDamageAmmount) m_fMaxDamageAmmount = fDamageAmmount;
  const BOOL bSprayDue = AtLeast(tmNow - m_tmSpraySpawned, tmSprayGap) || fDamage + m_fSprayDamage > fSprayFlood;
  const BOOL bBleeds = dmtType != DMT_CHAINSAW && !(dmtType == DMT_BURNING && GetHealth() < 0);
  if (bSprayDue && m_fSpiritStartTime == 0 && bBleeds) SpawnBloodSpray(fDamage, vHitPoint, vDirection);
  m_fSprayDamage += fDamage;

  if (GetFlags() & ENF_ALIVE) {
    CMovableModelEntity::ReceiveDamage(penInflictor, dmtType, fDamage, vHitPoint, vDirection);
    return;
  }
  // The engine hurts only the living; a dead body still takes the hit, so that it can blow up.
  if (IsDeleted()) return;
  SetHealth(GetHealth() - fDamage);
  EDamage eDamage;
  eDamage.penInflictor = penInflictor;
  eDamage.vDirection = vDirection;
  eDamage.vHitPoint = vHitPoint;
  eDamage.fAmount = fDamage;
  eDamage.dmtType = dmtType;
  SendEvent(eDamage);
}

// The spray rides on the body (electric sparks stay where they struck) and spills the hit's direction
// mirrored about the body's side, tilted up.
void CEnemyBase::SpawnBloodSpray(FLOAT fDamage, const FLOAT3D &vHitPoint, const FLOAT3D &vDirection) {
  CEntity *penSpray = CreateEntity(CPlacement3D(vHitPoint, ANGLE3D(0, 0, 0)), CLASS_BLOOD_SPRAY);
  m_penBloodSpray = penSpray;
  if (m_sptSprayType != SPT_ELECTRICITY_SPARKS) penSpray->SetParent(this);
  ESpawnSpray eSpawn;
  eSpawn.sptType = m_sptSprayType;
  if (m_fMaxDamageAmmount > 10) eSpawn.fDamagePower = 3.0f;
  else if (fDamage + m_fSprayDamage > fSprayFlood) eSpawn.fDamagePower = 2.0f;
  else eSpawn.fDamagePower = 1.0f;
  eSpawn.fSizeMultiplier = 1.0f;
  const FLOAT3D vHit = vHitPoint - GetPlacement().pl_PositionVector;
  FLOAT3D vSide = Flattened(vHit);
  const FLOAT fSide = vSide.Length();
  vSide = fSide >= 1e-6f ? vSide / fSide : FLOAT3D(0, 0, -1);
  vSide(1) /= 5.0f;
  eSpawn.vDirection = vDirection - vSide * (2.0f * (vDirection % vSide)) - en_vGravityDir * 0.5f;
  eSpawn.penOwner = this;
  eSpawn.colSprayColor = 0xFFFFFFFF;
  penSpray->Initialize(eSpawn);
  m_tmSpraySpawned = (FLOAT)_pTimer->CurrentTick();
  m_fSprayDamage = 0;
  m_fMaxDamageAmmount = 0;
}

// Enemies near a wounded one hear it yell at its enemy, and join in when they can see that enemy.
void CEnemyBase::WoundedNotify(const EDamage &eDamage) {
  if (m_penEnemy == nullptr || eDamage.dmtType == DMT_CLOSERANGE || eDamage.dmtType == DMT_CHAINSAW) return;
  ESound eSound;
  eSound.sndtType = SNDT_YELL;
  eSound.penTarget = m_penEnemy;
  const FLOAT3D &v = GetPlacement().pl_PositionVector;
  SendEventInRange(eSound, FLOATaabbox3D(v - FLOAT3D(25, 25, 25), v + FLOAT3D(25, 25, 25)));
}

void CEnemyBase::SeeNotify() {
  if (m_penEnemy == nullptr) return;
  ESound eSound;
  eSound.sndtType = SNDT_SHOUT;
  eSound.penTarget = m_penEnemy;
  const FLOAT3D &v = GetPlacement().pl_PositionVector;
  SendEventInRange(eSound, FLOATaabbox3D(v - FLOAT3D(50, 50, 50), v + FLOAT3D(50, 50, 50)));
}

BOOL CEnemyBase::BeWounded(const CEntityEvent &__eeInput) {
  StopMoving();
  const INDEX iAnim = AnimForDamage(vl::InitEvent<EDamage>(__eeInput).fAmount);
  return vl::WaitFor(*this, GetAnimLength(iAnim), stWaitWoundAnim);
}

// What the wound does not take goes on to Active.
BOOL CEnemyBase::WaitWoundAnim(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stWoundOver); }

BOOL CEnemyBase::WoundOver(const CEntityEvent &__eeInput) { return vl::Done(*this); }

// The level's tint, the dead body's fade, the blinking the session may ask for and the fire's grey.
BOOL CEnemyBase::AdjustShadingParameters(FLOAT3D &vLightDirection, COLOR &colLight, COLOR &colAmbient) {
  colAmbient = AddColors(colAmbient, m_colColor);
  if (m_bFadingOut) {
    const FLOAT fLeft = std::max(0.0f, (FLOAT)(m_tmFadeStart + m_fFadeDuration - _pTimer->CurrentTick()));
    const FLOAT fAlpha = m_fFadeDuration > 0 ? Clamp(fLeft / m_fFadeDuration, 0.0f, 1.0f) : 0.0f;
    SetModelColor((GetModelColor() & 0xFFFFFF00) | (COLOR)(INDEX)(fAlpha * 255.0f));
  } else if (SP_BOOL(SP_MORVANE_MODE)) {
    if (GetHealth() <= 0) {
      SetModelColor(0);
    } else {
      // Each enemy blinks at its own phase: visible for the fades and tIn, invisible for tOut.
      const DOUBLE tmIn = ent_tmMorvaneIn, tmOut = ent_tmMorvaneOut, tmFade = ent_tmMorvaneFade;
      const DOUBLE tmExist = tmFade + tmIn + tmFade;
      const DOUBLE tmTotal = tmExist + tmOut;
      DOUBLE fShown = 1.0;
      const DOUBLE tmLerped = _pTimer->GetLerpedCurrentTick();
      if (tmLerped > 0.1 && tmTotal > 0) {
        const DOUBLE tmPhase = std::fmod(tmLerped + (DOUBLE)en_ulID * 123.456, tmTotal);
        if (tmPhase <= 0 || tmPhase >= tmExist) {
          fShown = 0;
        } else {
          const DOUBLE fRatio = tmPhase / tmExist, fFade = tmFade / tmExist;
          if (fRatio < fFade) fShown = fRatio / fFade;
          else if (fRatio > 1 - fFade) fShown = (1 - fRatio) / fFade;
          fShown = Clamp(fShown, 0.0, 1.0);
        }
      }
      SetModelColor(0xFFFFFF00 | (COLOR)(INDEX)(fShown * 255.0));
    }
  }
  if (m_colBurning != 0xFFFFFFFF) {
    colAmbient = MulColors(colAmbient, m_colBurning);
    colLight = MulColors(colLight, m_colBurning);
  }
  return CMovableModelEntity::AdjustShadingParameters(vLightDirection, colLight, colAmbient);
}

// A session without an enemy speed (0, or less) leaves the enemy as its class made it.
void CEnemyBase::AdjustDifficulty() {
  const FLOAT fSpeed = SP_FLOAT(SP_ENEMY_MOVEMENT_SPEED);
  if (!(fSpeed > 0)) return;
  m_fAttackRunSpeed *= fSpeed;
  m_aAttackRotateSpeed *= fSpeed;
  m_fCloseRunSpeed *= fSpeed;
  m_aCloseRotateSpeed *= fSpeed;
  m_fAttackFireTime *= 1.0f / fSpeed;
  m_fCloseFireTime *= 1.0f / fSpeed;
}

BOOL CEnemyBase::ShouldBlowUp() {
  if (IsOfClass(vl::names::DavidorLarva)) return TRUE;
  return SP_BOOL(SP_GIBS) && GetHealth() <= 0 && m_vDamageSum.Length() > m_fBlowUpLimit && m_fSpiritStartTime == 0;
}

void CEnemyBase::BlowUpBase() { BlowUp(); }

void CEnemyBase::BlowUp() {
  BlowUpNotify();
  // The debris flies with the part of the burst above the limit, as fast as its square root; a sum not
  // above the limit has no such part, and the debris falls where the body stood.
  FLOAT3D vSpeed(0, 0, 0);
  const FLOAT fSum = m_vDamageSum.Length();
  if (fSum > 0 && fSum > m_fBlowUpLimit) {
    vSpeed = m_vDamageSum - m_vDamageSum * (m_fBlowUpLimit / fSum);
    vSpeed = vSpeed / std::sqrt(vSpeed.Length()) * 0.75f;
  }
  const FLOAT3D vBody = Flattened(en_vCurrentTranslationAbsolute);
  const BOOL bGibs = SP_BOOL(SP_GIBS);
  const INDEX iGore = SP_INDEX(SP_BLOOD);
  const INDEX ctPieces = DebrisPieces(m_iDebrisCount);
  if (bGibs && !m_bStoneDebris) {
    const SLONG idFleshTexture = iGore == iGoreRed ? TEXTURE_FLESH_RED : TEXTURE_FLESH_GREEN;
    Debris_Begin(EIBT_FLESH, DPT_BLOODTRAIL, BEF_BLOODSTAIN, m_fDebrisSize, vSpeed, vBody, 1.0f, 0.0f, 0xFFFFFF00);
    // IRnd mod 5: orange first, then apple, banana, burger and lolly-pop.
    static const SLONG aidFruit[5][2] = {{MODEL_FLESH_ORANGE, TEXTURE_FLESH_ORANGE}, {MODEL_FLESH_APPLE, TEXTURE_FLESH_APPLE},
                                         {MODEL_FLESH_BANANA, TEXTURE_FLESH_BANANA}, {MODEL_FLESH_BURGER, TEXTURE_FLESH_BURGER},
                                         {MODEL_FLESH_LOLLY, TEXTURE_FLESH_LOLLY}};
    for (INDEX i = 0; i < ctPieces; i++) {
      SLONG idModel = MODEL_FLESH, idTexture = idFleshTexture;
      if (iGore == iGoreFruit) {
        const ULONG ulFruit = IRnd() % 5;
        idModel = aidFruit[ulFruit][0];
        idTexture = aidFruit[ulFruit][1];
      }
      const INDEX iAnim = (INDEX)(IRnd() % 4);
      const FLOAT3D vRatio = DebrisRatio(*this);
      Debris_Spawn(this, this, idModel, idTexture, 0, 0, 0, iAnim, 0.5f, vRatio);
    }
    LeaveStain(FALSE);
  } else if (bGibs) {
    Debris_Begin(EIBT_ROBOT, DPT_SMOKETRAIL, BEF_EXPLOSIONSTAIN, m_fDebrisSize, vSpeed, vBody, 1.0f, 0.0f, 0xFFFFFF00);
    for (INDEX i = 0; i < ctPieces; i++) {
      const INDEX iAnim = (INDEX)(IRnd() % 4);
      const FLOAT3D vRatio = DebrisRatio(*this);
      Debris_Spawn(this, this, MODEL_STONE, TEXTURE_STONE, 0, 0, 0, iAnim, 0.2f, vRatio);
    }
    ESpawnEffect eSpawn;
    eSpawn.betType = BEF_BOMB;
    const FLOAT fStretch = m_fDebrisSize * 0.3f;
    eSpawn.vStretch = FLOAT3D(fStretch, fStretch, fStretch);
    eSpawn.colMuliplier = 0xFFFFFFFF;
    SpawnEffect(GetPlacement(), eSpawn);
  }
  SwitchToEditorModel();
  SetPhysicsFlags(ulPhysicsGone);
  SetCollisionFlags(ECF_IMMATERIAL);
}

void CEnemyBase::LeaveStain(BOOL bGrow) {
  FLOAT3D vPoint;
  FLOATplane3D plPlane;
  FLOAT fDistanceToEdge;
  if (GetNearestPolygon(vPoint, plPlane, fDistanceToEdge) == nullptr) return;
  if ((vPoint - GetPlacement().pl_PositionVector).Length() >= fStainReach) return;
  if ((vPoint - m_vLastStainPosition).Length() <= fStainSpacing) return;
  m_vLastStainPosition = vPoint;
  FLOATaabbox3D box;
  GetBoundingBox(box);
  const FLOAT fSize = box.Size().Length();
  ESpawnEffect eSpawn;
  if (bGrow) {
    eSpawn.betType = BEF_BLOODSTAINGROW;
    eSpawn.vStretch = FLOAT3D(1.5f * fSize, 1.5f * fSize, 1.0f);
  } else {
    eSpawn.betType = BEF_BLOODSTAIN;
    eSpawn.vStretch = FLOAT3D(0.75f * fSize, 0.75f * fSize, 1.0f);
  }
  eSpawn.vNormal = plPlane.Normal();
  eSpawn.vDirection = FLOAT3D(0, 0, 0);
  eSpawn.colMuliplier = 0xFFFFFFFF;
  // Lifted off the surface a little, by a different bit each time.
  const FLOAT fLift = (1.0f / 50.0f) * (FRnd() + 0.5f);
  SpawnEffect(CPlacement3D(vPoint + plPlane.Normal() * fLift, ANGLE3D(0, 0, 0)), eSpawn);
}

CEntity *CEnemyBase::SpawnEffect(const CPlacement3D &pl, const ESpawnEffect &eSpawn) {
  CEntity *penEffect = CreateEntity(pl, CLASS_BASIC_EFFECT);
  penEffect->Initialize(eSpawn);
  return penEffect;
}
