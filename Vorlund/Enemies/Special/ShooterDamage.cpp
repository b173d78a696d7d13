// The damage a shooter takes: none while indestructible or from another shooter, otherwise all of it, with
// a spray of its destruction's particles at most once per eight ticks.
#include <Vorlund/Effects/BloodSpray.h>
#include <Vorlund/Enemies/Special/Shooter.h>
#include <Vorlund/Movers/ModelDestruction.h>

namespace {
// Times are whole ticks kept as FLOAT seconds, so they are compared half a tick short, where rounding
// cannot move a tick across the line.
constexpr FLOAT fSprayTicks = 8.0f - 0.5f;
// A spray's power by the amount of the hit: above these, 3 and 2; 1 below.
constexpr FLOAT fStrongHit = 50.0f;
constexpr FLOAT fMediumHit = 25.0f;
}  // namespace

void CShooter::ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                             const FLOAT3D &vDirection) {
  // Shooters in a row do not shoot each other down.
  if (m_bIndestructible || vl::OfClass<CShooter>(penInflictor) != nullptr) return;
  const CModelDestruction *pmd = GetDestructionEntity();
  if (pmd != nullptr && _pTimer->CurrentTick() - m_tmSpraySpawned >= fSprayTicks * _pTimer->TickQuantum) {
    SpawnSpray(*pmd, fDamageAmmount, vHitPoint, vDirection);
  }
  CLiveEntity::ReceiveDamage(penInflictor, dmtType, fDamageAmmount, vHitPoint, vDirection);
}

void CShooter::SpawnSpray(const CModelDestruction &md, FLOAT fAmount, const FLOAT3D &vHitPoint, const FLOAT3D &vDirection) {
  CEntity *penSpray = CreateEntity(CPlacement3D(vHitPoint, ANGLE3D(0, 0, 0)), CLASS_BLOODSPRAY);
  m_penSpray = penSpray;
  penSpray->SetParent(this);

  // Mirrored on the outward normal of a cylinder around the shooter's up axis, its first component a
  // fifth, and lifted.
  const FLOATmatrix3D &m = GetRotationMatrix();
  const FLOAT3D vUp(m(1, 2), m(2, 2), m(3, 2));
  const FLOAT3D vToHit = vHitPoint - GetPlacement().pl_PositionVector;
  FLOAT3D vNormal = vToHit - vUp * (vToHit % vUp);
  // A hit on the axis itself has no outward normal: the up axis stands in, where a normalised zero
  // would spill the spray nowhere.
  if (vNormal.Length() < 1e-6f) vNormal = vUp;
  else vNormal.Normalize();
  vNormal(1) /= 5.0f;

  ESpawnSpray eSpawn;
  eSpawn.sptType = md.m_sptType;
  eSpawn.fDamagePower = fAmount > fStrongHit ? 3.0f : fAmount > fMediumHit ? 2.0f : 1.0f;
  eSpawn.fSizeMultiplier = 1.0f;
  eSpawn.vDirection = vDirection - vNormal * (2 * (vDirection % vNormal)) + vUp * 0.5f;
  eSpawn.penOwner = this;
  eSpawn.colSprayColor = 0xFFFFFFFFu;
  penSpray->Initialize(eSpawn);
  m_tmSpraySpawned = _pTimer->CurrentTick();
}
