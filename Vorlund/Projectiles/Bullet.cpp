// The hit-scan bullet: its tables, its aim and spreads, the launch with its passages through what lets
// bullets through, the marks it leaves, and the tracer.
#include <Vorlund/Projectiles/Bullet.h>
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Common/SpawnHelpers.h>
#include <algorithm>
#include <cmath>
#include <numbers>

VL_PROPERTIES(CBullet,
  VL_PROPERTY(ENTITYPTR, 1, m_penOwner, "", 0, nullptr),
  VL_PROPERTY(FLOAT, 2, m_fDamage, "", 0, 0.0f),
  VL_PROPERTY(FLOAT3D, 3, m_vTarget, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT3D, 4, m_vTargetBase, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT3D, 6, m_vHitPoint, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(INDEX, 8, m_iSpareIndex, "", 0, 0),
  VL_PROPERTY_ENUM(DamageType, 9, m_dmtDamageType, "", 0, DMT_BULLET),
  VL_PROPERTY(FLOAT, 10, m_fBulletWidth, "", 0, 0.0f))
VL_COMPONENTS(CBullet, VL_COMPONENT(CLASS, CBullet::CLASS_BASIC_EFFECT, "EFNMClasses\\BasicEffect.ecl"))
VL_STATES(CBullet, VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CBullet, vl::names::Bullet, "", .dec_OnPrecache = &CBullet_Precache)

template VL_API void ClearToDefault<EBulletInit>(EBulletInit &);

// A polygon lets bullets through when it is a portal or shot through.
constexpr ULONG BPOF_BULLETS_PASS = BPOF_PORTAL | BPOF_SHOOTTHRU;
static_assert(BPOF_BULLETS_PASS == 0x810);
// The surface of water: it splashes, from above and from below.
constexpr INDEX SURFACE_WATER = 12;

void CBullet_Precache(CDLLEntityClass *pdec, INDEX iUser) {
  for (BasicEffectType bet : {BEF_BULLETSTAINSTONE, BEF_BULLETSTAINSAND, BEF_BULLETSTAINREDSAND, BEF_BULLETSTAINWATER,
                              BEF_BULLETSTAINSTONENOSOUND, BEF_BULLETSTAINSANDNOSOUND, BEF_BULLETSTAINREDSANDNOSOUND,
                              BEF_BULLETSTAINWATERNOSOUND, BEF_BLOODSPILL, BEF_BULLETTRAIL}) {
    pdec->PrecacheClass(CBullet::CLASS_BASIC_EFFECT, bet);
  }
}

// Nothing but its operations moves it: no model, no shape, no timer.
BOOL CBullet::Main(const CEntityEvent &__eeInput) {
  const EBulletInit &eInit = vl::InitEvent<EBulletInit>(__eeInput);
  m_penOwner = eInit.penOwner;
  m_fDamage = eInit.fDamage;
  InitAsVoid();
  SetPhysicsFlags(0);
  SetCollisionFlags(ECF_IMMATERIAL);
  m_iSpareIndex = 0;
  return TRUE;
}

void CBullet::CalcTarget(FLOAT fRange) {
  FLOAT3D vDirection;
  AnglesToDirectionVector(GetPlacement().pl_OrientationAngle, vDirection);
  m_vTarget = GetPlacement().pl_PositionVector + vDirection * fRange;
  m_vTargetBase = m_vTarget;
}

void CBullet::CalcTarget(CEntity *pen, FLOAT fRange) {
  // An entity without a body record is aimed at where it stands.
  const EntityInfo *pei = static_cast<const EntityInfo *>(pen->GetEntityInfo());
  FLOAT3D vAim;
  GetEntityInfoPosition(pen, pei != nullptr ? pei->eil_afTargetOffset : nullptr, vAim);
  const FLOAT3D vDirection = (vAim - GetPlacement().pl_PositionVector).SafeNormalize();
  m_vTarget = GetPlacement().pl_PositionVector + vDirection * fRange;
  m_vTargetBase = m_vTarget;
}

void CBullet::CalcJitterTarget(FLOAT fR) {
  const FLOAT fZ = FRnd() * 2.0f - 1.0f;
  const FLOAT fA = FRnd() * 360.0f * (FLOAT)std::numbers::pi / 180.0f;
  const FLOAT fRho2 = 1.0f - fZ * fZ;
  const FLOAT fRho = fRho2 > 0 ? std::sqrt(fRho2) : 0.0f;
  const FLOAT fLength = fR * FRnd();
  m_vTarget = m_vTargetBase + FLOAT3D(fRho * std::cos(fA), fRho * std::sin(fA), fZ) * fLength;
}

void CBullet::CalcJitterTargetFixed(FLOAT fX, FLOAT fY, FLOAT fJitter) {
  const FLOAT fA = fX + fJitter * (FRnd() * 2.0f - 1.0f);
  const FLOAT fB = fY + fJitter * (FRnd() * 2.0f - 1.0f);
  const FLOATmatrix3D &m = GetRotationMatrix();
  const FLOAT3D vRight(m(1, 1), m(2, 1), m(3, 1));
  const FLOAT3D vUp(m(1, 2), m(2, 2), m(3, 2));
  m_vTarget = m_vTargetBase + vRight * fA + vUp * fB;
}

namespace {

// What a bullet needs of a brush polygon it met, read before the damage, which may change the brush.
struct PolygonHit {
  FLOAT3D ph_vNormal = FLOAT3D(0, 0, 0);
  INDEX ph_iSurface = 0;
  BOOL ph_bPasses = FALSE;
  BOOL ph_bInWater = FALSE;
};

PolygonHit ReadPolygon(const CWorld &wo, const CBrushPolygon &bpo) {
  const CBrushSector *pbsc = bpo.GetSector();
  const auto &act = const_cast<CWorld &>(wo).GetTables().wt_actContents;
  const INDEX iContent = pbsc != nullptr ? Clamp(pbsc->GetContentType(), 0, (INDEX)act.size() - 1) : 0;
  return {.ph_vNormal = bpo.bpo_plPlane.Normal(),
          .ph_iSurface = bpo.GetSurfaceType(),
          .ph_bPasses = (bpo.bpo_ulFlags & BPOF_BULLETS_PASS) != 0,
          .ph_bInWater = (act[(size_t)iContent].ct_ulFlags & CTF_WATER) != 0};
}

BOOL IsFlesh(CEntity *pen) {
  const EntityInfo *pei = static_cast<const EntityInfo *>(pen->GetEntityInfo());
  return pei != nullptr && pei->eil_eibtBodyType == EIBT_FLESH;
}

}  // namespace

void CBullet::LaunchBullet(BOOL bSound, BOOL bTrail, BOOL bHitFX) {
  CWorld *pwo = GetWorld();
  CCastRay cr(m_penOwner.ep_pen, GetPlacement().pl_PositionVector, m_vTarget);
  cr.cr_bHitPortals = TRUE;
  cr.cr_bHitTranslucentPortals = TRUE;
  cr.cr_ttHitModels = CCastRay::TT_COLLISIONBOX;
  cr.cr_bPhysical = FALSE;
  cr.cr_fTestR = m_fBulletWidth;
  // Damage and marks go along the bullet's heading, not along a spread pellet's way.
  FLOAT3D vDirection;
  AnglesToDirectionVector(GetPlacement().pl_OrientationAngle, vDirection);
  const FLOAT fDamage = m_fDamage * GetValkorDamageMultiplier(m_penOwner.ep_pen);

  m_bLaunchHit = FALSE;
  for (INDEX iCast = 0; iCast < MAX_CASTS; iCast++) {
    if (iCast == 0) pwo->CastRay(cr);
    else pwo->ContinueCast(cr);
    CEntity *penHit = cr.cr_penHit;
    if (penHit == nullptr) break;
    const BOOL bPolygon = penHit->GetRenderType() == RT_BRUSH && cr.cr_pbpoBrushPolygon != nullptr;
    const PolygonHit ph = bPolygon ? ReadPolygon(*pwo, *cr.cr_pbpoBrushPolygon) : PolygonHit{};
    const BOOL bFlesh = !bPolygon && IsFlesh(penHit);
    const BOOL bAcid = bFlesh && (penHit->IsOfClass(vl::names::Gizmo) || penHit->IsOfClass(vl::names::Beast));
    InflictDirectDamage(penHit, m_penOwner.ep_pen, m_dmtDamageType, fDamage, cr.cr_vHit, vDirection);
    m_vHitPoint = cr.cr_vHit;
    m_bLaunchHit = TRUE;

    if (bPolygon) {
      FLOAT3D vNormal = ph.ph_vNormal;
      BulletHitType bht = SurfaceToBulletHitType(ph.ph_iSurface);
      if (ph.ph_bInWater) {
        // Met from under the water: the surface splashes downwards; anything else in it is hit under water.
        if (ph.ph_iSurface == SURFACE_WATER) {
          vNormal = -vNormal;
          bht = BHT_BRUSH_WATER;
        } else {
          bht = BHT_BRUSH_UNDER_WATER;
        }
      }
      if (!ph.ph_bPasses || ph.ph_iSurface == SURFACE_WATER) {
        SpawnBulletHitEffect(this, bht, bSound, vNormal, cr.cr_vHit, vDirection, FLOAT3D(0, 0, 0));
      }
      if (ph.ph_bPasses) continue;
      break;
    }
    if (bFlesh) {
      // The blood goes on the wall behind the body; that look damages nothing and counts no cast.
      const FLOAT3D vFleshHit = cr.cr_vHit;
      pwo->ContinueCast(cr);
      FLOAT3D vDistance(0, 0, 0), vNormal(0, 0, 0);
      if (cr.cr_penHit != nullptr && cr.cr_penHit->GetRenderType() == RT_BRUSH && cr.cr_pbpoBrushPolygon != nullptr) {
        vDistance = cr.cr_vHit - vFleshHit;
        vNormal = cr.cr_pbpoBrushPolygon->bpo_plPlane.Normal();
      }
      SpawnBulletHitEffect(this, bAcid ? BHT_ACID : BHT_FLESH, bSound, vNormal, cr.cr_vHit, vDirection, vDistance);
    }
    // A body, or a model of any other stuff, stops it.
    break;
  }
  if (bTrail) SpawnTrail();
}

void CBullet::DestroyBullet() { Destroy(); }

void CBullet::SetDamage(FLOAT fDamage) { m_fDamage = fDamage; }

void CBullet::SpawnTrail() {
  const FLOAT3D &vPos = GetPlacement().pl_PositionVector;
  const FLOAT3D vEnd = m_bLaunchHit ? m_vHitPoint : m_vTarget;
  const FLOAT3D vDelta = vEnd - vPos;
  const FLOAT fLength = vDelta.Length();
  if (!(fLength >= 1.0f)) return;
  // At most twenty units of the way are drawn, a stretch of it chosen at random.
  const FLOAT fTrail = std::min(fLength, 20.0f);
  FLOAT3D vStart = vPos;
  if (fTrail < fLength) vStart = vPos + (vEnd - vPos) * (FRnd() * (fLength - fTrail) / fLength);

  ESpawnEffect eSpawn;
  eSpawn.betType = BEF_BULLETTRAIL;
  eSpawn.vNormal = vDelta / fLength;
  eSpawn.vStretch = FLOAT3D(0.1f, fTrail, 1.0f);
  const FLOAT fH = FRnd(), fS = FRnd(), fV = FRnd(), fA = FRnd();
  eSpawn.colMuliplier = HSVToColor((UBYTE)(8 + 32 * fH), (UBYTE)(8 + 32 * fS), (UBYTE)(224 + 32 * fV)) |
                        (COLOR)(UBYTE)(32 + 128 * fA);
  const FLOAT3D vAlong = (m_vTarget - vPos).SafeNormalize();
  CEntity *penTrail = CreateEntity(CPlacement3D(vStart - vAlong * 0.1f, GetPlacement().pl_OrientationAngle),
                                   CLASS_BASIC_EFFECT);
  penTrail->Initialize(eSpawn);
}
