// The model holder's tables, its model set-up and what it answers the renderer and the editor. Its life
// (events, damage, destruction) is in ModelHolder2Damage.cpp.
#include <Vorlund/Movers/ModelDestruction.h>
#include <Vorlund/Movers/ModelHolder2.h>
#include <Vorlund/Player/Player.h>

VL_ENUM_DESCRIPTOR(ShadowType, {ST_NONE, "None"}, {ST_CLUSTER, "Cluster shadows"}, {ST_POLYGONAL, "Polygonal"});
VL_ENUM_DESCRIPTOR(CustomShadingType, {CST_NONE, "None"}, {CST_FULL_CUSTOMIZED, "Full customized"},
                   {CST_CONSTANT_SHADING, "Constant shading"});
template VL_API void ClearToDefault<ShadowType>(ShadowType &);
template VL_API void ClearToDefault<CustomShadingType>(CustomShadingType &);

VL_PROPERTIES(CModelHolder2,
  VL_MODEL_HOLDER_PROPERTIES("",
    VL_PROPERTY(BOOL, 21, m_bTargetable, "Targetable", 0, FALSE),
    VL_PROPERTY_X(ENTITYPTR, nullptr, 60, m_penDestruction, "Destruction", 'Q', 0x00000020u, 0, nullptr)),
  VL_PROPERTY(ENTITYPTR, 101, m_penHidden, "", 0, nullptr),
  VL_PROPERTY(INDEX, 102, m_iVisibleMask, "VisibleMask", 0, 0xFFFF),
  VL_PROPERTY(INDEX, 103, m_iCutGeneration, "", 0, 0))
VL_COMPONENTS(CModelHolder2,
  VL_COMPONENT(CLASS, CModelHolder2::CLASS_BLOODSPRAY, "EFNMClasses\\BloodSpray.ecl"))
VL_STATES(CModelHolder2,
  VL_PROCEDURE(Main, 1),
  VL_STEP(EventLoop, 0x00d20001),
  VL_PROCEDURE(Die, 0x00d20000),
  VL_STEP(AfterLoop, 0x00d20002))
VL_CLASS_RECORD(CModelHolder2, vl::names::ModelHolder2, "Thumbnails\\ModelHolder.tbn")

namespace {
// Game time in which a holder is drawn whatever its mask, so the first frame shows everything.
constexpr FLOAT tmMaskFree = 0.05f;
}  // namespace

// Callers test the result: null means the holder has no destruction to take body type or health
// from.
CModelDestruction *CModelHolder2::GetDestructionEntity() const { return vl::OfClass<CModelDestruction>(m_penDestruction.ep_pen); }

void CModelHolder2::Precache() { PrecacheClass(CLASS_BLOODSPRAY, 0); }

SLONG CModelHolder2::GetUsedMemory() { return CRationalEntity::GetUsedMemory() + vl::model::BlockUsedMemory(*this); }

FLOAT3D CModelHolder2::GetClassificationBoxStretch() {
  return FLOAT3D(m_fClassificationStretch, m_fClassificationStretch, m_fClassificationStretch);
}

CAnimData *CModelHolder2::GetAnimData(SLONG slPropertyOffset) {
  BOOL bOfBlock;
  // The flag, not the pointer, decides who answers: a property of the block may have no animation
  // data, and its null is then the final answer instead of a question for the base class.
  CAnimData *pad = vl::model::BlockAnimData(*this, slPropertyOffset, bOfBlock);
  return bOfBlock ? pad : CEntity::GetAnimData(slPropertyOffset);
}

void CModelHolder2::MirrorAndStretch(FLOAT fStretch, BOOL bMirrorX) {
  // Changes only the properties, not the model shown, which follows at the next stretch or set-up.
  // Calls add up: 2 and then 3 make 6, and mirroring twice restores the sign of X.
  m_fStretchAll *= fStretch;
  if (bMirrorX) m_fStretchX = -m_fStretchX;
}

void *CModelHolder2::GetEntityInfo() {
  // With a destruction linked, the holder answers with that destruction's body type, so changing
  // it there changes every holder linked to it.
  if (const CModelDestruction *pmd = GetDestructionEntity()) return GetStdEntityInfo(pmd->m_eibtBodyType);
  return CEntity::GetEntityInfo();
}

BOOL CModelHolder2::FillEntityStatistics(CEntityStatistics *pes) {
  pes->es_strName = m_fnModel.FileName() + ", " + m_fnmTexture.FileName();
  pes->es_ctCount = 1;
  pes->es_ctAmmount = 1;
  pes->es_fValue = 0;
  if (const CModelDestruction *pmd = GetDestructionEntity()) {
    pes->es_strName += " (destroyable)";
    // The value counted is the health set in the destruction, not what is left of it after damage;
    // a holder without one counts 0.
    pes->es_fValue = pmd->m_fHealth;
  }
  pes->es_iScore = 0;
  return TRUE;
}

// ---- set-up

void CModelHolder2::SetupModel() {
  vl::model::SetupModel(*this);
  SetPhysicsFlags(0);
  // Both must hold: a holder switched off lets things pass even when set to collide. The flags
  // come after the shared set-up, so these are the ones that stand.
  SetCollisionFlags(m_bColliding && m_bActive ? ECF_MODEL_HOLDER : ECF_IMMATERIAL);
}

// ---- rendering

void CModelHolder2::AdjustMipFactor(FLOAT &fMipFactor) {
  // Hidden when mask and viewing player share no bit: mask 5 (binary 101) hides it from player bit
  // 2 (010) and shows it to bits 1 and 4. The fade runs afterwards in either case, working on the
  // factor left here.
  if (((ULONG)m_iVisibleMask & _ulViewingPlayerMask) == 0 && _pTimer->CurrentTick() > tmMaskFree) fMipFactor = vl::model::fHiddenMip;
  vl::model::FadeMip(*this, fMipFactor);
}

BOOL CModelHolder2::AdjustShadingParameters(FLOAT3D &vLightDirection, COLOR &colLight, COLOR &colAmbient) {
  return vl::model::AdjustShading(*this, vLightDirection, colLight, colAmbient);
}
