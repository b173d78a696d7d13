// What a hit does to the player: the session's filters and factor, armour, knock-back, blood sprays,
// wound sounds; and, for a corpse, bursting into gibs and the stain left under it.
#include <Engine/Render/ForceFeedback.h>
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Common/EventRouting.h>
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Common/SpawnHelpers.h>
#include <Vorlund/CutScenes/Camera.h>
#include <Vorlund/Effects/BasicEffect.h>
#include <Vorlund/Effects/BloodSpray.h>
#include <Vorlund/Player/Player.h>
#include <Vorlund/Player/PlayerConsole.h>
#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// Times are kept in FLOAT fields, so a stored tick may sit a hair off the tick it was taken in; spans
// between ticks are compared with the engine's slack for the same time.
constexpr TIME TM_SLACK = CTimer::TimeEpsilon;

constexpr FLOAT BLOWUP_IMPULSE = 70.0f;

BOOL IsAlive(const CEntity *pen) { return (pen->GetFlags() & ENF_ALIVE) != 0; }
}  // namespace

void CPlayer::ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                            const FLOAT3D &vDirection) {
  // Own explosions and projectiles are forgiven at the easy levels; an own knife or chainsaw never hurts.
  if (penInflictor == this) {
    if (dmtType == DMT_CLOSERANGE || dmtType == DMT_CHAINSAW) return;
    if ((dmtType == DMT_EXPLOSION || dmtType == DMT_PROJECTILE || dmtType == DMT_CANNONBALL_EXPLOSION) &&
        SP_Difficulty() <= GD_EASY) {
      return;
    }
  }
  if (m_ulPlayerFlags & PLF_NOTCONNECTED) return;
  if (cht_bGod && CheatsEnabled()) return;
  const TIME tmNow = _pTimer->CurrentTick();
  if (m_tmInvulnerability - tmNow > 0 && dmtType != DMT_ABYSS && dmtType != DMT_TELEFRAG) return;
  const FLOAT fSpawnInvulnerability = SP_FLOAT(SP_SPAWN_INVULNERABILITY);
  if (fSpawnInvulnerability > 0 && tmNow - m_tmSpawned < fSpawnInvulnerability) return;
  if (!SP_BOOL(SP_FRIENDLY_FIRE) && SP_BOOL(SP_COOPERATIVE) && penInflictor != nullptr && penInflictor != this &&
      penInflictor->IsOfClass(vl::names::Player)) {
    return;
  }
  if (dmtType == DMT_HEAT && !IsAlive(this)) return;

  // A factor that enlarges damage leaves the player's own hits as they are.
  const FLOAT fFactor = SP_FLOAT(SP_DAMAGE_TO_PLAYERS);
  if (!(fFactor > 1 && penInflictor == this)) fDamageAmmount *= fFactor;
  if (!(fDamageAmmount > 0)) return;
  // Saturated where twice it is still a number: the armour's split of an infinite hit would leave health
  // not a number, and the player would never die.
  fDamageAmmount = std::min(fDamageAmmount, FLT_MAX / 2);

  FLOAT fSubHealth = fDamageAmmount;
  if (dmtType != DMT_DROWNING) {
    const FLOAT fSubArmor = fDamageAmmount * 2.0f / 3.0f;
    fSubHealth = fDamageAmmount - fSubArmor;
    m_fArmor -= fSubArmor;
    if (m_fArmor < 0) {
      fSubHealth -= m_fArmor;
      m_fArmor = 0;
    }
  }

  // Being hurt ends the cut scene, or hands the break to the camera's own target.
  if (fSubHealth > 0 && m_penActiveCamera != nullptr) {
    CCamera *pcam = dynamic_cast<CCamera *>(m_penActiveCamera.ep_pen);
    if (pcam != nullptr && pcam->m_penOnBreak != nullptr) {
      SendToTarget(pcam->m_penOnBreak, EET_TRIGGER, this);
    } else {
      m_penActiveCamera = nullptr;
    }
  }

  // Scripted actions cost armour but never health.
  if (m_penCurrentActionMarker != nullptr) return;

  DamageImpact(dmtType, fSubHealth, vHitPoint, vDirection);
  CLiveEntity::ReceiveDamage(penInflictor, dmtType, fSubHealth, vHitPoint, vDirection);

  if (fDamageAmmount > 1 && IsAlive(this)) {
    m_fWoundAmount += fDamageAmmount;
    m_tmLastWound = tmNow;
  }

  ESound eSound;
  eSound.sndtType = SNDT_PLAYER;
  eSound.penTarget = this;
  FLOATaabbox3D boxRange(GetPlacement().pl_PositionVector);
  boxRange.Expand(10.0f);
  SendEventInRange(eSound, boxRange);

  const BOOL bLocal = _pNetwork->IsPlayerLocal(this);
  if (dmtType == DMT_DROWNING) {
    SetRandomMouthPitch(0.9f, 1.1f);
    PlaySound(m_soMouth, GenderSound(SOUND_DROWN), SOF_3D);
    if (bLocal) IFeel_PlayEffect("WoundWater");
    m_tmLastDrownSound = tmNow;
    PlaySound(m_soBubbles, SOUND_BUBBLES, SOF_3D | SOF_VOLUMETRIC | SOF_LOCAL);
    m_soBubbles.Set3DParameters(25.0f, 5.0f, 2.0f, 0.5f + FRnd());
    SpawnBubbles(10 + (INDEX)(10 * FRnd()));
  } else if (m_fWoundAmount > 1 && IsAlive(this)) {
    SLONG idSound;
    const char *strEffect;
    if (m_pstState == PST_DIVE) {
      idSound = SOUND_WOUNDWATER;
      strEffect = "WoundWater";
    } else if (m_fWoundAmount < 5) {
      idSound = SOUND_WOUNDWEAK;
      strEffect = "WoundWeak";
    } else if (m_fWoundAmount < 25) {
      idSound = SOUND_WOUNDMEDIUM;
      strEffect = "WoundMedium";
    } else {
      idSound = SOUND_WOUNDSTRONG;
      strEffect = "WoundStrong";
    }
    SetRandomMouthPitch(0.9f, 1.1f);
    if (tmNow - m_tmLastWoundSound > 1 + TM_SLACK) {
      m_tmLastWoundSound = tmNow;
      PlaySound(m_soMouth, GenderSound(idSound), SOF_3D);
      if (bLocal) IFeel_PlayEffect(strEffect);
    }
  }
}

void CPlayer::DamageImpact(INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint, const FLOAT3D &vDirection) {
  if (GetRenderType() != RT_MODEL || dmtType == DMT_SPIKES || dmtType == DMT_ABYSS) return;
  // Written as bounds so that a damage that is not a number becomes 0.
  if (!(fDamageAmmount >= 0)) fDamageAmmount = 0;
  if (fDamageAmmount > 5000) fDamageAmmount = 5000;

  FLOAT fKick = fDamageAmmount;
  if (dmtType == DMT_EXPLOSION || dmtType == DMT_IMPACT || dmtType == DMT_CANNONBALL_EXPLOSION) {
    fKick = fDamageAmmount * 1.5f;
  } else if (dmtType == DMT_CLOSERANGE || dmtType == DMT_DROWNING || dmtType == DMT_CHAINSAW) {
    fKick = fDamageAmmount / 10.0f;
  }

  // Hits close together make one series: each takes back the push of the series so far.
  const TIME tmNow = _pTimer->CurrentTick();
  if (tmNow - m_tmLastDamageImpact >= 3 * CTimer::TickQuantum - TM_SLACK) m_vDamageImpulse = FLOAT3D(0, 0, 0);
  m_tmLastDamageImpact = tmNow;

  const FLOAT3D vG = en_vGravityDir;
  const FLOAT3D vKickDir = vDirection.ManhattanNorm() > 0.5f ? vDirection : -vG;
  const FLOAT3D vOldImpulse = m_vDamageImpulse;
  m_vDamageImpulse = vOldImpulse + vKickDir * fKick;

  const EntityInfo *pei = static_cast<const EntityInfo *>(GetEntityInfo());
  const BOOL bKnockBack = dmtType != DMT_CLOSERANGE && dmtType != DMT_DROWNING && dmtType != DMT_IMPACT &&
                          dmtType != DMT_BRUSH && dmtType != DMT_BURNING && dmtType != DMT_CHAINSAW;
  // A body without a mass has nothing to divide the push by.
  if (bKnockBack && pei != nullptr && pei->eil_fMass > 0) {
    FLOAT fMassFactor = 200.0f / pei->eil_fMass;
    if (!IsAlive(this)) fMassFactor /= 3.0f;
    const FLOAT fOld = vOldImpulse.Length();
    if (fOld != 0) GiveImpulseTranslationAbsolute(-vOldImpulse / std::sqrt(fOld) * fMassFactor);
    const FLOAT fNew = m_vDamageImpulse.Length();
    if (fNew != 0) GiveImpulseTranslationAbsolute(m_vDamageImpulse / std::sqrt(fNew) * fMassFactor);
  }

  if (fDamageAmmount > m_fMaxSprayDamage) m_fMaxSprayDamage = fDamageAmmount;

  if (tmNow - 8 * CTimer::TickQuantum >= m_tmLastSpray - TM_SLACK || fDamageAmmount + m_fSprayDamage > 50) {
    m_penSpray = CreateEntity(CPlacement3D(vHitPoint, ANGLE3D(0, 0, 0)), CLASS_BLOOD_SPRAY);
    m_penSpray->SetParent(this);

    // Spill away from the body, across gravity, mirrored on the side that was hit. A hit straight along
    // gravity from the player has no side: the spill then only falls away.
    const FLOAT3D vHitOffset = vHitPoint - GetPlacement().pl_PositionVector;
    FLOAT3D vSide = vHitOffset - vG * (vHitOffset % vG);
    if (vSide.Length() > 0 && std::isfinite(vSide.Length())) {
      vSide.Normalize();
      vSide(1) /= 5.0f;
    } else {
      vSide = FLOAT3D(0, 0, 0);
    }
    const FLOAT3D vProjection = vSide * (vDirection % vSide);
    const FLOAT3D vSpill = vDirection - vProjection * 2.0f - vG * 0.5f;

    ESpawnSpray eSpawnSpray;
    eSpawnSpray.sptType = SPT_BLOOD;
    if (m_fMaxSprayDamage > 10) {
      eSpawnSpray.fDamagePower = 3.0f;
    } else if (fDamageAmmount + m_fSprayDamage > 50) {
      eSpawnSpray.fDamagePower = 2.0f;
    } else {
      eSpawnSpray.fDamagePower = 1.0f;
    }
    eSpawnSpray.fSizeMultiplier = 1.0f;
    eSpawnSpray.vDirection = vSpill;
    eSpawnSpray.penOwner = this;
    eSpawnSpray.colSprayColor = 0xFFFFFFFF;
    m_penSpray->Initialize(eSpawnSpray);

    m_tmLastSpray = tmNow;
    m_fSprayDamage = 0;
    m_fMaxSprayDamage = 0;
  }
  m_fSprayDamage += fDamageAmmount;
}

BOOL CPlayer::ShouldBlowUp() {
  return SP_BOOL(SP_GIBS) && GetHealth() <= 0 && m_vDamageImpulse.Length() > BLOWUP_IMPULSE &&
         GetRenderType() == RT_MODEL;
}

void CPlayer::BlowUp() {
  // The pieces fly with what the series of hits had beyond the bursting strength.
  const FLOAT fImpulse = m_vDamageImpulse.Length();
  FLOAT3D vSpeed(0, 0, 0);
  if (fImpulse > 0) {
    vSpeed = m_vDamageImpulse - m_vDamageImpulse * (BLOWUP_IMPULSE / fImpulse);
    const FLOAT fSpeed = vSpeed.Length();
    vSpeed = fSpeed > 0 ? vSpeed / std::sqrt(fSpeed) * 0.75f : FLOAT3D(0, 0, 0);
  }
  const FLOAT3D vG = en_vGravityDir;
  const FLOAT3D vBodySpeed = en_vCurrentTranslationAbsolute - vG * (en_vCurrentTranslationAbsolute % vG);

  Debris_Begin(EIBT_FLESH, DPT_BLOODTRAIL, BEF_BLOODSTAIN, 2.0f, vSpeed, vBodySpeed, 1.0f, 0.0f, 0xFFFFFF00);

  const INDEX iBlood = SP_INDEX(SP_BLOOD);
  static constexpr SLONG aidFruitModels[5] = {MODEL_FLESH_APPLE, MODEL_FLESH_BANANA, MODEL_FLESH_BURGER,
                                              MODEL_FLESH_LOLLY, MODEL_FLESH_ORANGE};
  static constexpr SLONG aidFruitTextures[5] = {TEXTURE_FLESH_APPLE, TEXTURE_FLESH_BANANA, TEXTURE_FLESH_BURGER,
                                                TEXTURE_FLESH_LOLLY, TEXTURE_FLESH_ORANGE};
  SLONG idModel = MODEL_FLESH;
  SLONG idTexture = iBlood == 2 ? TEXTURE_FLESH_RED : TEXTURE_FLESH_GREEN;
  for (INDEX iDebris = 0; iDebris < 4; iDebris++) {
    if (iBlood == 3) {
      const INDEX iFruit = (INDEX)(IRnd() % 5);
      idModel = aidFruitModels[iFruit];
      idTexture = aidFruitTextures[iFruit];
    }
    const FLOAT fZ = 0.2f + 0.6f * FRnd();
    const FLOAT fY = 0.2f + 0.6f * FRnd();
    const FLOAT fX = 0.2f + 0.6f * FRnd();
    const INDEX iAnim = (INDEX)(IRnd() % 4);
    Debris_Spawn(this, this, idModel, idTexture, 0, 0, 0, iAnim, 0.5f, FLOAT3D(fX, fY, fZ));
  }

  LeaveStain(FALSE);
  PlaySound(m_soBody, SOUND_BLOWUP, SOF_3D);
  SwitchToEditorModel();

  const FLOAT fBodySpeed = en_vCurrentTranslationAbsolute.Length();
  if (fBodySpeed > 30) en_vCurrentTranslationAbsolute = en_vCurrentTranslationAbsolute * (30.0f / fBodySpeed);
}

void CPlayer::LeaveStain(BOOL bGrow) {
  FLOATaabbox3D box;
  GetBoundingBox(box);
  FLOAT3D vPoint;
  FLOATplane3D plPlane;
  FLOAT fDistanceToEdge;
  if (GetNearestPolygon(vPoint, plPlane, fDistanceToEdge) == nullptr) return;
  if (!((vPoint - GetPlacement().pl_PositionVector).Length() < 0.5f)) return;
  // One stain per place, however long the body lies there.
  if (!((vPoint - m_vLastStainPos).Length() > 1.0f)) return;
  m_vLastStainPos = vPoint;

  const FLOAT fSize = box.Size().Length();
  ESpawnEffect eSpawnEffect;
  if (bGrow) {
    eSpawnEffect.betType = BEF_BLOODSTAINGROW;
    eSpawnEffect.vStretch = FLOAT3D(fSize * 1.5f, fSize * 1.5f, 1.0f);
  } else {
    eSpawnEffect.betType = BEF_BLOODSTAIN;
    eSpawnEffect.vStretch = FLOAT3D(fSize * 0.75f, fSize * 0.75f, 1.0f);
  }
  eSpawnEffect.vNormal = plPlane.Normal();
  eSpawnEffect.vDirection = FLOAT3D(0, 0, 0);
  eSpawnEffect.colMuliplier = 0xFFFFFFFF;

  // Lifted off the floor by a random hair, so stains on one floor do not flicker into each other.
  const FLOAT3D vPos = vPoint + plPlane.Normal() * ((1.0f / 50.0f) * (0.5f + FRnd()));
  CEntity *penStain = CreateEntity(CPlacement3D(vPos, ANGLE3D(0, 0, 0)), CLASS_BASIC_EFFECT);
  penStain->Initialize(eSpawnEffect);
}
