// The cannon ball: its tables, its launch and launch ray, what it does to what it rolls through and to
// what it touches, the signs that make it explode, and its blasts.
#include <Vorlund/Projectiles/CannonBall.h>
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Common/SpawnHelpers.h>
#include <Vorlund/Enemies/Framework/EnemyBase.h>
#include <Vorlund/Particles/Particles.h>
#include <Vorlund/Player/Player.h>
#include <algorithm>

VL_ENUM_DESCRIPTOR(CannonBallType, {CBT_IRON, ""}, {CBT_NUKE, ""});

VL_PROPERTIES(CCannonBall,
  VL_PROPERTY(ENTITYPTR, 1, m_penLauncher, "", 0, nullptr),
  VL_PROPERTY(FLOAT, 2, m_fLaunchPower, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 3, m_fBallSize, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 10, m_tmLauncherIgnoreTime, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 11, m_tmLaunchTime, "", 0, 0.0f),
  VL_PROPERTY(INDEX, 12, m_iBounceChannel, "", 0, 0),
  VL_PROPERTY(BOOL, 13, m_bBounceFinished, "", 0, FALSE),
  VL_PROPERTY(SOUNDOBJECT, 20, m_soBounce0, "", 0),
  VL_PROPERTY(SOUNDOBJECT, 21, m_soBounce1, "", 0),
  VL_PROPERTY(SOUNDOBJECT, 22, m_soBounce2, "", 0),
  VL_PROPERTY(SOUNDOBJECT, 23, m_soBounce3, "", 0),
  VL_PROPERTY(SOUNDOBJECT, 24, m_soBounce4, "", 0),
  VL_PROPERTY_ENUM(CannonBallType, 30, m_cbtBallType, "", 0, CBT_IRON),
  VL_PROPERTY(FLOAT, 40, m_fVisibilityDelay, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 41, m_fBoxChangeDelay, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 42, m_tmExplosionTime, "", 0, 0.0f))
VL_COMPONENTS(CCannonBall,
  VL_COMPONENT(CLASS, CCannonBall::CLASS_BASIC_EFFECT, "EFNMClasses\\BasicEffect.ecl"),
  VL_COMPONENT(CLASS, CCannonBall::CLASS_LIGHT, "EFNMClasses\\Light.ecl"),
  VL_COMPONENT(MODEL, CCannonBall::MODEL_BALL, "EFNMModels\\Weapons\\Cannon\\Projectile\\CannonBall.mdl"),
  VL_COMPONENT(TEXTURE, CCannonBall::TEXTURE_NUKE_BALL, "EFNMModels\\Weapons\\Cannon\\Projectile\\NukeBall.tex"),
  VL_COMPONENT(TEXTURE, CCannonBall::TEXTURE_IRON_BALL, "EFNMModels\\Weapons\\Cannon\\Projectile\\IronBall.tex"),
  VL_COMPONENT(SOUND, CCannonBall::SOUND_BALL_BOUNCE, "EFNMModels\\Weapons\\Cannon\\Sounds\\Bounce.wav"),
  VL_COMPONENT(TEXTURE, CCannonBall::TEXTURE_BALL_REFLECTION, "EFNMModels\\ReflectionTextures\\BWRiples01.tex"),
  VL_COMPONENT(TEXTURE, CCannonBall::TEXTURE_BALL_SPECULAR, "EFNMModels\\SpecularTextures\\Medium.tex"))
VL_STATES(CCannonBall,
  VL_PROCEDURE(Main, 1),
  VL_PROCEDURE(Bounce, 0x01fa0002),
  VL_STEP(BounceUntilDone, 0x01fa0003),
  VL_STEP(BounceDone, 0x01fa0004),
  VL_STEP(WaitForLaunch, 0x01fa0005),
  VL_STEP(CallBounce, 0x01fa0006),
  VL_STEP(Explode, 0x01fa0007),
  VL_STEP(NukeBlast, 0x01fa0008),
  VL_STEP(WaitNextBlast, 0x01fa0009),
  VL_STEP(Exploded, 0x01fa000a))
VL_CLASS_RECORD(CCannonBall, vl::names::CannonBall, "", .dec_OnPrecache = &CCannonBall_Precache)

template VL_API void ClearToDefault<ELaunchCannonBall>(ELaunchCannonBall &);
template VL_API void ClearToDefault<EForceExplode>(EForceExplode &);
template VL_API void ClearToDefault<CannonBallType>(CannonBallType &);

namespace {

constexpr FLOAT FULL_IMPACT_SPEED = 140, FULL_IMPACT = 750;
// What it rolls on through without damage or a stop: the impact must beat this.
constexpr FLOAT THRESHOLD_OF_THE_LIFELESS = 100;
// A ball lives 30 s at most, and explodes within a tick and a half of a launch ray hit that stops it.
constexpr FLOAT LIFE_TIME = 30, BOX_CHANGE_GRACE = 0.5f;
// Enemies within this range hear the blast of a player's ball.
constexpr FLOAT BLAST_ALARM_RANGE = 250;

// A blast: its offset from the ball (world axes), the explosion's and the shock wave's stretch, what it
// shows, and for the nuke the wait after it.
struct Blast {
  FLOAT3D bl_vOffset = FLOAT3D(0, 0, 0);
  FLOAT bl_fExplosionStretch = 0;
  FLOAT bl_fShockwaveStretch = 0;
  BOOL bl_bShockwave = FALSE;
  BOOL bl_bStain = FALSE;
  BOOL bl_bLight = FALSE;
  FLOAT bl_tmWaitAfter = 0;
};
const Blast _ablIron[] = {
  {.bl_fExplosionStretch = 3, .bl_fShockwaveStretch = 3, .bl_bShockwave = TRUE, .bl_bStain = TRUE, .bl_bLight = TRUE},
  {.bl_vOffset = FLOAT3D(1, 1.5f, 1.5f), .bl_fExplosionStretch = 3, .bl_fShockwaveStretch = 3},
  {.bl_vOffset = FLOAT3D(-2, 1, -1.5f), .bl_fExplosionStretch = 3, .bl_fShockwaveStretch = 3},
  {.bl_vOffset = FLOAT3D(-1, 0.5f, 1), .bl_fExplosionStretch = 4, .bl_fShockwaveStretch = 4},
};
const Blast _ablNuke[] = {
  {.bl_fExplosionStretch = 6, .bl_fShockwaveStretch = 6, .bl_bShockwave = TRUE, .bl_bStain = TRUE, .bl_bLight = TRUE,
   .bl_tmWaitAfter = 0.15f},
  {.bl_vOffset = FLOAT3D(4, 5, 5), .bl_fExplosionStretch = 4, .bl_fShockwaveStretch = 6, .bl_tmWaitAfter = 0.2f},
  {.bl_vOffset = FLOAT3D(-5, 3, -4), .bl_fExplosionStretch = 4, .bl_fShockwaveStretch = 6, .bl_tmWaitAfter = 0.15f},
  {.bl_vOffset = FLOAT3D(-3, 2, 3), .bl_fExplosionStretch = 4, .bl_fShockwaveStretch = 6, .bl_tmWaitAfter = 0.15f},
  {.bl_vOffset = FLOAT3D(2, 1, 4), .bl_fExplosionStretch = 4, .bl_fShockwaveStretch = 6, .bl_bShockwave = TRUE,
   .bl_tmWaitAfter = 0.2f},
  {.bl_vOffset = FLOAT3D(-2, 5, -4), .bl_fExplosionStretch = 4, .bl_fShockwaveStretch = 6, .bl_tmWaitAfter = 0.18f},
  {.bl_vOffset = FLOAT3D(-3, 2, 2), .bl_fExplosionStretch = 4, .bl_fShockwaveStretch = 6, .bl_tmWaitAfter = 0.25f},
  {.bl_vOffset = FLOAT3D(0, 4, -1), .bl_fExplosionStretch = 4, .bl_fShockwaveStretch = 6, .bl_tmWaitAfter = 0.15f},
  {.bl_vOffset = FLOAT3D(2, 0, -3), .bl_fExplosionStretch = 4, .bl_fShockwaveStretch = 6, .bl_bShockwave = TRUE,
   .bl_tmWaitAfter = 0.25f},
  {.bl_vOffset = FLOAT3D(-1, 2, 0), .bl_fExplosionStretch = 4, .bl_fShockwaveStretch = 6, .bl_tmWaitAfter = 0.125f},
  {.bl_vOffset = FLOAT3D(3, 1, 1), .bl_fExplosionStretch = 4, .bl_fShockwaveStretch = 6, .bl_tmWaitAfter = 0.1f},
  {.bl_vOffset = FLOAT3D(3, 2, 2), .bl_fExplosionStretch = 4, .bl_fShockwaveStretch = 6, .bl_tmWaitAfter = 0.125f},
  {.bl_vOffset = FLOAT3D(3, 2, 2), .bl_fExplosionStretch = 4, .bl_fShockwaveStretch = 6, .bl_bShockwave = TRUE},
};
constexpr INDEX CT_NUKE_BLASTS = (INDEX)(sizeof(_ablNuke) / sizeof(_ablNuke[0]));

// One blast's range damage, before the launcher's multiplier: the iron ball's four add up to 25, the
// nuke's thirteen to 1000.
struct BlastDamage {
  FLOAT bd_fAmount = 0;
  FLOAT bd_fHotSpot = 0;
  FLOAT bd_fFallOff = 0;
};
constexpr BlastDamage IRON_BLAST = {.bd_fAmount = 6.25f, .bd_fHotSpot = 2, .bd_fFallOff = 16};
constexpr BlastDamage NUKE_BLAST = {.bd_fAmount = 1000.0f / 13.0f, .bd_fHotSpot = 15, .bd_fFallOff = 50};

FLOAT Now() { return (FLOAT)_pTimer->CurrentTick(); }

FLOAT HealthOf(CEntity *pen) {
  const CLiveEntity *plen = dynamic_cast<CLiveEntity *>(pen);
  return plen != nullptr ? plen->GetHealth() : 0.0f;
}

// A destructible brush's health, 0 for one without it.
FLOAT BrushHealth(CEntity *pen) {
  const CEntityProperty *pep = pen->PropertyForName("Health");
  return pep != nullptr && pep->ep_eptType == CEntityProperty::EPT_FLOAT ? pen->PropertyValue<FLOAT>(pep) : 0.0f;
}

}  // namespace

void CCannonBall_Precache(CDLLEntityClass *pdec, INDEX iUser) {
  for (BasicEffectType bet : {BEF_CANNON, BEF_CANNONEXPLOSIONSTAIN, BEF_CANNONSHOCKWAVE}) {
    pdec->PrecacheClass(CCannonBall::CLASS_BASIC_EFFECT, bet);
  }
  pdec->PrecacheModel(CCannonBall::MODEL_BALL);
  for (SLONG idTexture : {CCannonBall::TEXTURE_IRON_BALL, CCannonBall::TEXTURE_NUKE_BALL,
                          CCannonBall::TEXTURE_BALL_REFLECTION, CCannonBall::TEXTURE_BALL_SPECULAR}) {
    pdec->PrecacheTexture(idTexture);
  }
  pdec->PrecacheSound(CCannonBall::SOUND_BALL_BOUNCE);
}

// ---- engine operations

void CCannonBall::Read_t(CTStream *istr) { CMovableModelEntity::Read_t(istr); }

// Unseen for its first instants, while it is still in the cannon's mouth.
BOOL CCannonBall::AdjustShadingParameters(FLOAT3D &vLightDirection, COLOR &colLight, COLOR &colAmbient) {
  if (CModelObject *pmo = GetModelObject()) {
    const BOOL bHidden = _pTimer->GetLerpedCurrentTick() < (TIME)m_tmLaunchTime + m_fVisibilityDelay;
    pmo->SetModelColor(bHidden ? 0x00000000 : 0xFFFFFFFF);
  }
  return CMovableModelEntity::AdjustShadingParameters(vLightDirection, colLight, colAmbient);
}

// A trail only above half of full speed, from a moment after the launch.
void CCannonBall::RenderParticles() {
  if (GetRenderType() != RT_MODEL) return;
  const FLOAT fSpeedRatio = std::min(en_vCurrentTranslationAbsolute.Length() / FULL_IMPACT_SPEED, 1.0f);
  const INDEX ctParticles = (INDEX)(std::max(fSpeedRatio - 0.5f, 0.0f) * 256);
  if (_pTimer->GetLerpedCurrentTick() > (TIME)m_tmLaunchTime + 0.075) {
    Particles_BeastBigProjectileTrail(this, 2, 1, 0.75f, ctParticles);
  }
}

// It grows into its rolling box at once after the launch.
void CCannonBall::PreMoving() {
  if (m_fBoxChangeDelay > 0 && Now() > m_tmLaunchTime + m_fBoxChangeDelay) {
    ChangeCollisionBoxIndexWhenPossible(1);
    m_fBoxChangeDelay = 0;
  }
  CMovableModelEntity::PreMoving();
}

// At rest, at the end of its life, or stuck in its launch box: it explodes.
void CCannonBall::PostMoving() {
  CMovableModelEntity::PostMoving();
  const FLOAT tmNow = Now();
  const BOOL bStuck = GetCollisionBoxIndex() == 0 && tmNow > m_tmLaunchTime + m_fBoxChangeDelay + BOX_CHANGE_GRACE;
  if (en_vCurrentTranslationAbsolute.Length() < 1.0f || tmNow >= m_tmExplosionTime - CTimer::TimeEpsilon || bStuck) {
    SendEvent(EForceExplode());
  }
}

// ---- the ball's own operations

void CCannonBall::Initialize() {
  InitAsModel();
  SetPhysicsFlags(EPF_PROJECTILE_BOUNCING);
  SetCollisionFlags(ECF_CANNONBALL);
  SetModel(MODEL_BALL);
  SetModelMainTexture(m_cbtBallType == CBT_IRON ? TEXTURE_IRON_BALL : TEXTURE_NUKE_BALL);
  if (CModelObject *pmo = GetModelObject()) {
    pmo->StretchModel(FLOAT3D(m_fBallSize, m_fBallSize, m_fBallSize));
    pmo->mo_toReflection.SetData(GetTextureDataForComponent(TEXTURE_BALL_REFLECTION));
    pmo->mo_toSpecular.SetData(GetTextureDataForComponent(TEXTURE_BALL_SPECULAR));
  }
  ModelChangeNotify();
  LaunchAsFreeProjectile(FLOAT3D(0, 0, -m_fLaunchPower), dynamic_cast<CMovableEntity *>(m_penLauncher.ep_pen));
  // It rolls to a stop, bounces off what it meets, and hardly hurts itself doing so.
  en_fAcceleration = 0;
  en_fDeceleration = 5;
  en_fBounceDampNormal = 0.5f;
  en_fBounceDampParallel = 0.75f;
  en_fCollisionSpeedLimit = 40;
  en_fCollisionDamageFactor = 10;
  SetHealth(50000);
  if (CModelObject *pmo = GetModelObject()) pmo->PlayAnim(2, AOF_ONCE);
}

FLOAT CCannonBall::CalculateDamageToInflict() {
  return Clamp(en_vCurrentTranslationAbsolute.Length() / FULL_IMPACT_SPEED * FULL_IMPACT, 0.0f, FULL_IMPACT);
}

// Rolls on through the living whose health (a player's with twice its armour) its impact beats; explodes
// on the rest. Model holders and the larva's batteries are hit like the living, a holder always ends it,
// and an enemy may ask to end it whatever its health. Nothing else it passes through counts.
BOOL CCannonBall::BallTouchExplode(CEntityPointer penHit) {
  CEntity *pen = penHit.ep_pen;
  if (pen == nullptr) return FALSE;
  const FLOAT fDamage = CalculateDamageToInflict();
  FLOAT fThreshold = THRESHOLD_OF_THE_LIFELESS;
  BOOL bForced = FALSE;
  if (pen->GetFlags() & ENF_ALIVE) {
    fThreshold = HealthOf(pen);
    if (CEnemyBase *penEnemy = vl::DerivedOf<CEnemyBase>(pen)) bForced = penEnemy->ForcesCannonballToExplode();
  } else if (pen->IsOfClass(vl::names::ModelHolder2) || pen->IsOfClass(vl::names::DavidorLarvaBattery)) {
    fThreshold = HealthOf(pen);
  } else {
    return FALSE;
  }
  if (pen->IsOfClass(vl::names::ModelHolder2)) bForced = TRUE;
  if (const CPlayer *ppl = vl::OfClass<CPlayer>(pen)) fThreshold += 2 * ppl->m_fArmor;
  InflictDirectDamage(pen, m_penLauncher.ep_pen, DMT_CANNONBALL, fDamage * GetValkorDamageMultiplier(m_penLauncher.ep_pen),
                      GetPlacement().pl_PositionVector, FLOAT3D(en_vCurrentTranslationAbsolute).SafeNormalize());
  return !(fDamage > fThreshold && !bForced);
}

void CCannonBall::SpawnEffect(const CPlacement3D &plEffect, const ESpawnEffect &eSpawn) {
  CEntity *penEffect = CreateEntity(plEffect, CLASS_BASIC_EFFECT);
  penEffect->Initialize(eSpawn);
}

void CCannonBall::Explosion(FLOAT3D vOffset, const FLOAT3D &vStretchExplosion, const FLOAT3D &vStretchShockwave,
                            BOOL bHasExplosion, BOOL bHasShockWave, BOOL bHasStain, BOOL bHasLight) {
  ESpawnEffect eSpawn;
  eSpawn.colMuliplier = 0xFFFFFFFF;
  if (bHasExplosion) {
    eSpawn.betType = bHasLight ? BEF_CANNON : BEF_CANNON_NOLIGHT;
    eSpawn.vStretch = vStretchExplosion;
    CPlacement3D pl = GetPlacement();
    pl.pl_PositionVector += vOffset;
    SpawnEffect(pl, eSpawn);
    SpawnRangeSound(m_penLauncher.ep_pen, this, SNDT_PLAYER, 100);
  }
  // The surface beside it is marked and shaken.
  FLOAT3D vPoint;
  FLOATplane3D plPlane;
  FLOAT fDistanceToEdge;
  if (GetNearestPolygon(vPoint, plPlane, fDistanceToEdge) != nullptr &&
      (vPoint - GetPlacement().pl_PositionVector).Length() < 3.5f) {
    eSpawn.vNormal = plPlane.Normal();
    eSpawn.vStretch = vStretchShockwave;
    const CPlacement3D plSurface(vPoint, ANGLE3D(0, 0, 0));
    if (bHasStain) {
      eSpawn.betType = BEF_CANNONEXPLOSIONSTAIN;
      SpawnEffect(plSurface, eSpawn);
    }
    if (bHasShockWave) {
      eSpawn.betType = BEF_CANNONSHOCKWAVE;
      SpawnEffect(plSurface, eSpawn);
    }
  }
  RangeDamage();
}

void CCannonBall::RangeDamage() {
  const BlastDamage &bd = m_cbtBallType == CBT_IRON ? IRON_BLAST : NUKE_BLAST;
  InflictRangeDamage(m_penLauncher.ep_pen, DMT_CANNONBALL_EXPLOSION, bd.bd_fAmount * GetValkorDamageMultiplier(m_penLauncher.ep_pen),
                     GetPlacement().pl_PositionVector, bd.bd_fHotSpot, bd.bd_fFallOff);
}

// Loud bounces take the five sound objects in turn.
void CCannonBall::BounceSound(FLOAT fSpeed) {
  const FLOAT fVolume = Clamp(fSpeed / 6.0f, 0.0f, 1.0f);
  if (fVolume < 0.1f) return;
  CSoundObject *apso[] = {&m_soBounce0, &m_soBounce1, &m_soBounce2, &m_soBounce3, &m_soBounce4};
  CSoundObject &so = *apso[Clamp(m_iBounceChannel, 0, 4)];
  m_iBounceChannel = (m_iBounceChannel + 1) % 5;
  so.Set3DParameters(70, 10, fVolume, 1);
  PlaySound(so, SOUND_BALL_BOUNCE, SOF_3D);
}

// ---- the state machine

BOOL CCannonBall::Main(const CEntityEvent &__eeInput) {
  const ELaunchCannonBall &eLaunch = vl::InitEvent<ELaunchCannonBall>(__eeInput);
  m_penLauncher = eLaunch.penLauncher;
  m_fLaunchPower = eLaunch.fLaunchPower;
  m_cbtBallType = eLaunch.cbtType;
  m_fBallSize = eLaunch.fSize;
  m_fVisibilityDelay = 0.05f;
  m_bBounceFinished = FALSE;
  m_fBoxChangeDelay = 0.0001f;
  m_tmExplosionTime = Now() + LIFE_TIME;
  Initialize();
  SendEvent(EReturn());
  return vl::WaitForEvents(*this, stWaitForLaunch);
}

// The launch ray: what stands in the mouth of the cannon is met at once; a hit that stops the ball
// explodes it within a tick and a half.
BOOL CCannonBall::WaitForLaunch(const CEntityEvent &__eeInput) {
  return vl::OnEvent<EReturn>(*this, __eeInput, [&] {
    CCastRay cr(m_penLauncher.ep_pen, GetPlacement(), m_fLaunchPower * 1.5f * (FLOAT)CTimer::TickQuantum);
    cr.cr_bHitTranslucentPortals = FALSE;
    cr.cr_ttHitModels = CCastRay::TT_COLLISIONBOX;
    cr.cr_fTestR = m_fBallSize * 0.375f;
    GetWorld()->CastRay(cr);
    m_tmLauncherIgnoreTime = Now() + 0.1f;
    m_tmLaunchTime = Now();
    if (cr.cr_penHit != nullptr && cr.cr_penHit->GetRenderType() == RT_MODEL && BallTouchExplode(cr.cr_penHit)) {
      m_tmExplosionTime = Now() + 1.5f * (FLOAT)CTimer::TickQuantum;
    }
    return vl::GoOn(*this, stCallBounce);
  });
}

BOOL CCannonBall::CallBounce(const CEntityEvent &__eeInput) {
  return vl::CallThen<EEnd>(*this, __eeInput, stBounce, stExplode);
}

// A ball that starts inside something cannot get out: it explodes at once.
BOOL CCannonBall::Bounce(const CEntityEvent &__eeInput) {
  if (CheckForCollisionNow(0)) return vl::Done(*this, EEnd());
  return vl::WaitFor(*this, m_cbtBallType == CBT_IRON ? 10.0f : 5.0f, stBounceUntilDone);
}

BOOL CCannonBall::BounceUntilDone(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EPass>()) {
    CEntity *penOther = __eeInput.As<EPass>().penOther.ep_pen;
    if (penOther == nullptr || penOther->IsOfClass(vl::names::Twister)) return TRUE;
    if (penOther == m_penLauncher.ep_pen && !(Now() > m_tmLauncherIgnoreTime)) return TRUE;
    if (BallTouchExplode(penOther)) return vl::GoOn(*this, stBounceDone);
    return TRUE;
  }
  if (__eeInput.Is<ETouch>()) {
    const ETouch &eTouch = __eeInput.As<ETouch>();
    CEntity *penOther = eTouch.penOther.ep_pen;
    if (penOther != nullptr && penOther->IsOfClass(vl::names::CannonBall)) return vl::GoOn(*this, stBounceDone);
    // A destructible brush takes the impact, without the power-up, and ends the ball.
    if (penOther != nullptr &&
        (penOther->IsOfClass(vl::names::MovingBrush) || penOther->IsOfClass(vl::names::DestroyableArchitecture)) &&
        BrushHealth(penOther) > 0) {
      InflictDirectDamage(penOther, m_penLauncher.ep_pen, DMT_CANNONBALL, CalculateDamageToInflict(),
                          GetPlacement().pl_PositionVector, FLOAT3D(en_vCurrentTranslationAbsolute).SafeNormalize());
      return vl::GoOn(*this, stBounceDone);
    }
    BounceSound(eTouch.plCollision.Normal() % en_vCurrentTranslationAbsolute);
    return TRUE;
  }
  if (__eeInput.Is<EForceExplode>() || __eeInput.Is<EDeath>()) return vl::GoOn(*this, stBounceDone);
  return vl::OnTimer(*this, __eeInput, stBounceDone);
}

BOOL CCannonBall::BounceDone(const CEntityEvent &__eeInput) {
  UnsetTimer();
  m_bBounceFinished = TRUE;
  return vl::Done(*this, EEnd());
}

// Gone from sight and still; a player's blast alarms the enemies around.
BOOL CCannonBall::Explode(const CEntityEvent &__eeInput) {
  SwitchToEditorModel();
  ForceFullStop();
  CEntity *penLauncher = m_penLauncher.ep_pen;
  if (penLauncher != nullptr && penLauncher->IsDerivedFromClass(vl::names::Player)) {
    ESound eSound;
    eSound.sndtType = SNDT_EXPLOSION;
    eSound.penTarget = penLauncher;
    const FLOAT3D &v = GetPlacement().pl_PositionVector;
    const FLOAT3D vRange(BLAST_ALARM_RANGE, BLAST_ALARM_RANGE, BLAST_ALARM_RANGE);
    SendEventInRange(eSound, FLOATaabbox3D(v - vRange, v + vRange));
  }
  if (m_cbtBallType != CBT_IRON) {
    // The nuke's blasts are counted by the bounce channel, which rings no more.
    m_iBounceChannel = 0;
    return vl::GoOn(*this, stNukeBlast);
  }
  for (const Blast &bl : _ablIron) {
    Explosion(bl.bl_vOffset, FLOAT3D(1, 1, 1) * bl.bl_fExplosionStretch, FLOAT3D(1, 1, 1) * bl.bl_fShockwaveStretch, TRUE,
              bl.bl_bShockwave, bl.bl_bStain, bl.bl_bLight);
  }
  return vl::GoOn(*this, stExploded);
}

BOOL CCannonBall::NukeBlast(const CEntityEvent &__eeInput) {
  const Blast &bl = _ablNuke[Clamp(m_iBounceChannel, 0, CT_NUKE_BLASTS - 1)];
  Explosion(bl.bl_vOffset, FLOAT3D(1, 1, 1) * bl.bl_fExplosionStretch, FLOAT3D(1, 1, 1) * bl.bl_fShockwaveStretch, TRUE,
            bl.bl_bShockwave, bl.bl_bStain, bl.bl_bLight);
  if (++m_iBounceChannel >= CT_NUKE_BLASTS) return vl::GoOn(*this, stExploded);
  return vl::WaitFor(*this, bl.bl_tmWaitAfter, stWaitNextBlast);
}

// Whatever comes between two blasts is taken and dropped.
BOOL CCannonBall::WaitNextBlast(const CEntityEvent &__eeInput) {
  vl::OnTimer(*this, __eeInput, stNukeBlast);
  return TRUE;
}

BOOL CCannonBall::Exploded(const CEntityEvent &__eeInput) {
  Destroy();
  return TRUE;
}
