#include <Vorlund/Projectiles/Mine.h>
#include <vector>

VL_PROPERTIES(CMine,
  VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("Mine")),
  VL_PROPERTY(RANGE, 2, m_fSenseRange, "Sense Range", 0, 3.0f),
  VL_PROPERTY(FLOAT, 3, m_fDamage, "Damage", 0, 50.0f),
  VL_PROPERTY(FLOAT, 4, m_fDamageRadius, "Damage Radius", 0, 5.0f),
  VL_PROPERTY(FLOAT, 5, m_tmRespawnTime, "Respawn Time", 0, -1.0f),
  VL_PROPERTY(STRING, 6, m_strDescription, "", 0, CTString("")),
  VL_PROPERTY(BOOL, 7, m_bSpawnEffect, "Spawn Effect", 'X', TRUE),
  VL_PROPERTY(BOOL, 8, m_bArmed, "", 0, TRUE),
  VL_PROPERTY(FLOAT, 9, m_tmExploded, "", 0, 0.0f))
VL_COMPONENTS(CMine,
  VL_COMPONENT(MODEL, CMine::MODEL_MINE, "EFNMModels\\Weapons\\GrenadeLauncher\\Grenade\\Grenade.mdl"),
  VL_COMPONENT(TEXTURE, CMine::TEXTURE_MINE, "EFNMModels\\Weapons\\GrenadeLauncher\\Grenade\\Grenade.tex"),
  VL_COMPONENT(CLASS, CMine::CLASS_BASIC_EFFECT, "EFNMClasses\\BasicEffect.ecl"))
VL_STATES(CMine,
  VL_PROCEDURE(Main, 1),
  VL_STEP(FirstWait, 0x581b0000),
  VL_STEP(AfterFirstWait, 0x581b0001),
  VL_STEP(WaitBetweenScans, 0x581b0002),
  VL_STEP(AfterWait, 0x581b0003),
  VL_STEP(Pass, 0x581b0004),
  VL_STEP(EndOfMain, 0x581b0005))
VL_CLASS_RECORD(CMine, vl::names::Mine, "Thumbnails\\Mine.tbn")

namespace {

constexpr FLOAT SCAN_PERIOD = 0.1f;
// A wall or floor nearer than this takes a stain, a shock wave and a flat blast.
constexpr FLOAT STAIN_REACH = 3.5f;
// The flat blast stands this far off the surface, so that it is not drawn into it.
constexpr FLOAT BLAST_LIFT = 0.02f;
constexpr FLOAT TELEPORT_STRETCH = 3.0f;

// The candidates of one scan; kept, so that a scan allocates nothing once it has grown.
std::vector<CEntity *> _apenNear;

}  // namespace

SLONG CMine::GetUsedMemory() {
  return CRationalEntity::GetUsedMemory() + (SLONG)(sizeof(CMine) - sizeof(CRationalEntity)) + m_strName.Length() +
         m_strDescription.Length();
}

const CTString &CMine::GetDescription() const {
  m_strDescription.PrintF("-><none>");
  return m_strDescription;
}

// Only what stands within the range is looked at, through the engine's spatial query, so that a scan
// costs what is near and not the size of the level.
BOOL CMine::SomeoneInRange() {
  _apenNear.clear();
  GetWorld()->FindEntitiesNear(GetPlacement().pl_PositionVector, m_fSenseRange, _apenNear);
  for (CEntity *pen : _apenNear) {
    if (pen->IsDerivedFromClass(vl::names::EnemyBase) || pen->IsDerivedFromClass(vl::names::Player)) return TRUE;
  }
  return FALSE;
}

void CMine::SpawnEffect(const CPlacement3D &pl, BasicEffectType bet, const FLOAT3D &vStretch, const FLOAT3D &vNormal) {
  CEntityPointer penEffect = CreateEntity(pl, CLASS_BASIC_EFFECT);
  ESpawnEffect eSpawn;
  eSpawn.betType = bet;
  eSpawn.vNormal = vNormal;
  eSpawn.vStretch = vStretch;
  eSpawn.colMuliplier = 0xFFFFFFFF;
  penEffect->Initialize(eSpawn);
}

void CMine::Explode() {
  const FLOAT r = m_fDamageRadius;
  const FLOAT3D vPos = GetPlacement().pl_PositionVector;
  SpawnEffect(GetPlacement(), BEF_CANNON_NOLIGHT, FLOAT3D(r, r, r));
  FLOAT3D vPoint;
  FLOATplane3D plPlane;
  FLOAT fDistanceToEdge;
  if (GetNearestPolygon(vPoint, plPlane, fDistanceToEdge) != nullptr && (vPoint - vPos).Length() < STAIN_REACH) {
    const FLOAT3D vNormal = plPlane.Normal();
    const ANGLE3D aNone(0, 0, 0);
    SpawnEffect(CPlacement3D(vPoint, aNone), BEF_EXPLOSIONSTAIN, FLOAT3D(r, r, r), vNormal);
    SpawnEffect(CPlacement3D(vPoint, aNone), BEF_SHOCKWAVE, FLOAT3D(r, r, r) / 2.0f, vNormal);
    SpawnEffect(CPlacement3D(vPoint + vNormal * BLAST_LIFT, aNone), BEF_GRENADE_PLANE, FLOAT3D(r, r, r) / 2.0f, vNormal);
  }
  InflictRangeDamage(this, DMT_EXPLOSION, m_fDamage, vPos, r / 2.0f, r);
  Disarm();
  m_tmExploded = (FLOAT)_pTimer->CurrentTick();
}

void CMine::Arm() {
  SetCollisionFlags(ECF_TOUCHMODEL);
  m_bArmed = TRUE;
  SwitchToModel();
  if (m_bSpawnEffect) {
    SpawnEffect(GetPlacement(), BEF_TELEPORT, FLOAT3D(TELEPORT_STRETCH, TELEPORT_STRETCH, TELEPORT_STRETCH));
  }
}

void CMine::Disarm() {
  SetCollisionFlags(ECF_IMMATERIAL);
  m_bArmed = FALSE;
  SwitchToEditorModel();
}

BOOL CMine::Main(const CEntityEvent &__eeInput) {
  InitAsModel();
  SetPhysicsFlags(0);
  SetCollisionFlags(ECF_TOUCHMODEL);
  SetModel(MODEL_MINE);
  SetModelMainTexture(TEXTURE_MINE);
  return vl::WaitFor(*this, SCAN_PERIOD, stFirstWait);
}

BOOL CMine::FirstWait(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stAfterFirstWait); }

BOOL CMine::AfterFirstWait(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stPass); }

// An armed mine goes off once for everyone in range; a spent one with a respawn time arms itself again
// through the event that arms it.
BOOL CMine::Pass(const CEntityEvent &__eeInput) {
  if (m_bArmed) {
    if (SomeoneInRange()) Explode();
  } else if (m_tmRespawnTime > 0 && (FLOAT)_pTimer->CurrentTick() > m_tmExploded + m_tmRespawnTime) {
    SendEvent(EActivate());
  }
  return vl::WaitFor(*this, SCAN_PERIOD, stWaitBetweenScans);
}

BOOL CMine::WaitBetweenScans(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<ETrigger>()) {
    if (m_bArmed) Explode();
  } else if (__eeInput.Is<EActivate>()) {
    Arm();
  } else if (__eeInput.Is<EDeactivate>()) {
    Disarm();
  } else {
    vl::OnTimer(*this, __eeInput, stAfterWait);
  }
  // Its start and everything else are taken and ignored.
  return TRUE;
}

BOOL CMine::AfterWait(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stPass); }

BOOL CMine::EndOfMain(const CEntityEvent &__eeInput) { return TRUE; }
