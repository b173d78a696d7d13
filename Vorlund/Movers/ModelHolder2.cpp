// The model holder's tables, its model set-up and what it answers the renderer and the editor. Its life
// (events, damage, destruction) is in ModelHolder2Damage.cpp.
#include <Vorlund/Movers/ModelDestruction.h>
#include <Vorlund/Movers/ModelHolder2.h>
#include <Vorlund/Player/Player.h>
#include <Vorlund/World/WorldSettingsController.h>
#include <Engine/Render/Color.h>
#include <algorithm>
#include <cmath>

VL_ENUM_DESCRIPTOR(ShadowType, {ST_NONE, "None"}, {ST_CLUSTER, "Cluster shadows"}, {ST_POLYGONAL, "Polygonal"});
VL_ENUM_DESCRIPTOR(CustomShadingType, {CST_NONE, "None"}, {CST_FULL_CUSTOMIZED, "Full customized"},
                   {CST_CONSTANT_SHADING, "Constant shading"});
template VL_API void ClearToDefault<ShadowType>(ShadowType &);
template VL_API void ClearToDefault<CustomShadingType>(CustomShadingType &);

VL_PROPERTIES(CModelHolder2,
  VL_PROPERTY(FILENAME, 1, m_fnModel, "Model", 'M', CTFileName("Models\\Editor\\Axis.mdl")),
  VL_PROPERTY(FILENAME, 2, m_fnmTexture, "Texture", 'T', CTFileName("Models\\Editor\\Vector.tex")),
  VL_PROPERTY(FILENAME, 22, m_fnmReflection, "Reflection", 0, CTFileName("")),
  VL_PROPERTY(FILENAME, 23, m_fnmSpecular, "Specular", 0, CTFileName("")),
  VL_PROPERTY(FILENAME, 24, m_fnmBump, "Bump", 0, CTFileName("")),
  VL_PROPERTY(FLOAT, 3, m_fStretchAll, "StretchAll", 'S', 1.0f),
  VL_PROPERTY(FLOAT, 4, m_fStretchX, "StretchX", 'X', 1.0f),
  VL_PROPERTY(FLOAT, 5, m_fStretchY, "StretchY", 'Y', 1.0f),
  VL_PROPERTY(FLOAT, 6, m_fStretchZ, "StretchZ", 'Z', 1.0f),
  VL_PROPERTY(STRING, 7, m_strName, "Name", 'N', CTString("")),
  VL_PROPERTY(STRING, 12, m_strDescription, "", 0, CTString("")),
  VL_PROPERTY(BOOL, 8, m_bColliding, "Colliding", 'L', FALSE),
  VL_PROPERTY(ANIMATION, 9, m_iModelAnimation, "Model animation", 0, 0),
  VL_PROPERTY(ANIMATION, 10, m_iTextureAnimation, "Texture animation", 0, 0),
  VL_PROPERTY_ENUM(ShadowType, 11, m_stClusterShadows, "Shadows", 'W', ST_CLUSTER),
  VL_PROPERTY(BOOL, 13, m_bBackground, "Background", 'B', FALSE),
  VL_PROPERTY(BOOL, 21, m_bTargetable, "Targetable", 0, FALSE),
  VL_PROPERTY_ENUM(CustomShadingType, 14, m_cstCustomShading, "Custom shading", 'H', CST_NONE),
  VL_PROPERTY(ANGLE3D, 15, m_aShadingDirection, "Light direction", 'D', ANGLE3D(45, 45, 45)),
  VL_PROPERTY(COLOR, 16, m_colLight, "Light color", 'O', 0xFFFFFF00u),
  VL_PROPERTY(COLOR, 17, m_colAmbient, "Ambient color", 'A', 0x00000000u),
  VL_PROPERTY(FILENAME, 18, m_fnmLightAnimation, "Light animation file", 0, CTFileName("")),
  VL_PROPERTY(ANIMATION, 19, m_iLightAnimation, "Light animation", 0, 0),
  VL_PROPERTY(ANIMOBJECT, 20, m_aoLightAnimation, "", 0),
  VL_PROPERTY(BOOL, 25, m_bAttachments, "Attachments", 0, TRUE),
  VL_PROPERTY(BOOL, 26, m_bActive, "Active", 0, TRUE),
  VL_PROPERTY(FLOAT, 31, m_fMipAdd, "Mip Add", 0, 0.0f),
  VL_PROPERTY(FLOAT, 32, m_fMipMul, "Mip Mul", 0, 1.0f),
  VL_PROPERTY(FLOAT, 33, m_fMipFadeDist, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 34, m_fMipFadeLen, "", 0, 0.0f),
  VL_PROPERTY(RANGE, 35, m_rMipFadeDistMetric, "Mip Fade Dist (Metric)", 0, -1.0f),
  VL_PROPERTY(FLOAT, 36, m_fMipFadeLenMetric, "Mip Fade Len (Metric)", 0, -1.0f),
  VL_PROPERTY(BOOL, 50, m_bRandomStretch, "Apply RND stretch", 0, FALSE),
  VL_PROPERTY(FLOAT, 52, m_fStretchRndX, "Stretch RND X (%)", 0, 0.2f),
  VL_PROPERTY(FLOAT, 51, m_fStretchRndY, "Stretch RND Y (%)", 0, 0.2f),
  VL_PROPERTY(FLOAT, 53, m_fStretchRndZ, "Stretch RND Z (%)", 0, 0.2f),
  VL_PROPERTY(FLOAT, 54, m_fStretchRndAll, "Stretch RND All (%)", 0, 0.0f),
  VL_PROPERTY(FLOAT3D, 55, m_fStretchRandom, "", 0, FLOAT3D(1, 1, 1)),
  VL_PROPERTY_X(ENTITYPTR, nullptr, 60, m_penDestruction, "Destruction", 'Q', 0x00000020u, 0, nullptr),
  VL_PROPERTY(FLOAT3D, 61, m_vDamage, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT, 62, m_tmLastDamage, "", 0, -1000.0f),
  VL_PROPERTY_X(ENTITYPTR, nullptr, 63, m_penDestroyTarget, "Destruction Target", 0, 0xFFFFFFFFu, 0, nullptr),
  VL_PROPERTY(ENTITYPTR, 64, m_penLastDamager, "", 0, nullptr),
  VL_PROPERTY(FLOAT, 65, m_tmSpraySpawned, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 66, m_fSprayDamage, "", 0, 0.0f),
  VL_PROPERTY(ENTITYPTR, 67, m_penSpray, "", 0, nullptr),
  VL_PROPERTY(FLOAT, 68, m_fMaxDamageAmmount, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 70, m_fClassificationStretch, "Classification stretch", 0, 1.0f),
  VL_PROPERTY(COLOR, 80, m_colBurning, "", 0, 0xFFFFFFFFu),
  VL_PROPERTY_X(ENUM, &DamageType_enum, 90, m_dmtLastDamageType, "", 0, 0, 0, (INDEX)DMT_CHAINSAW),
  VL_PROPERTY(FLOAT, 91, m_fChainSawCutDamage, "Chain saw cut dammage", 'C', 300.0f),
  VL_PROPERTY(INDEX, 93, m_iFirstRandomAnimation, "First random animation", 'R', -1),
  VL_PROPERTY(FLOAT, 100, m_fMaxTessellationLevel, "Max tessellation level", 0, 0.0f),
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
constexpr char strAxisModel[] = "Models\\Editor\\Axis.mdl";
constexpr char strVectorTexture[] = "Models\\Editor\\Vector.tex";
constexpr INDEX iWscShadeBlending = 9;  // "Wsc shade" in the world's blending table
// A mip factor this large keeps the model from being drawn.
constexpr FLOAT fHiddenMip = 3e38f;
// Game time in which a holder is drawn whatever its mask, so the first frame shows everything.
constexpr FLOAT tmMaskFree = 0.05f;

// A name that would be read from outside the data root is refused and named once.
BOOL BelowRoot(const CTFileName &fnm, const char *strWhat) {
  if (fnm.IsEmpty() || CFileSystem::IsNameBelowRoot(fnm)) return TRUE;
  WarningMessage("Model holder: %s '%s' is not a file below the data root\n", strWhat, fnm.c_str());
  return FALSE;
}

FLOAT ClampStretch(FLOAT f) {
  if (std::fabs(f) < 0.01f) return 0.01f;  // a tiny negative value loses its sign
  if (std::fabs(f) > 1000.0f) return f < 0 ? -1000.0f : 1000.0f;
  return f;
}

UBYTE Channel(COLOR col, INDEX iShift) { return (UBYTE)((col >> iShift) & 0xFF); }

// One channel of the light animation's blend between two frame colours, as a factor of 0 to 1.
FLOAT AnimatedChannel(COLOR col0, COLOR col1, FLOAT fRatio, INDEX iShift) {
  const INDEX i0 = Channel(col0, iShift), i1 = Channel(col1, iShift);
  INDEX v;
  if (fRatio == 0) v = i0;
  else if (fRatio == 1.0f) v = i1;
  else v = (INDEX)(i0 + fRatio * (i1 - i0));
  return v / 255.0f;
}

COLOR ScaledColor(COLOR col, FLOAT fR, FLOAT fG, FLOAT fB) {
  return RGBAToColor((UBYTE)(Channel(col, 24) * fR), (UBYTE)(Channel(col, 16) * fG), (UBYTE)(Channel(col, 8) * fB), 0);
}
}  // namespace

CModelDestruction *CModelHolder2::GetDestructionEntity() const { return vl::OfClass<CModelDestruction>(m_penDestruction.ep_pen); }

void CModelHolder2::Precache() { PrecacheClass(CLASS_BLOODSPRAY, 0); }

SLONG CModelHolder2::GetUsedMemory() {
  SLONG sl = CRationalEntity::GetUsedMemory() + (SLONG)(sizeof(CModelHolder2) - sizeof(CRationalEntity));
  const CTString *apstr[] = {&m_fnModel, &m_fnmTexture, &m_fnmReflection, &m_fnmSpecular, &m_fnmBump, &m_strName,
                             &m_strDescription, &m_fnmLightAnimation};
  for (const CTString *pstr : apstr) {
    sl += (SLONG)pstr->Length();
  }
  return sl;
}

FLOAT3D CModelHolder2::GetClassificationBoxStretch() {
  return FLOAT3D(m_fClassificationStretch, m_fClassificationStretch, m_fClassificationStretch);
}

CAnimData *CModelHolder2::GetAnimData(SLONG slPropertyOffset) {
  CModelObject *pmo = GetModelObject();
  if (slPropertyOffset == (SLONG)offsetof(CModelHolder2, m_iModelAnimation)) return pmo != nullptr ? pmo->GetData() : nullptr;
  if (slPropertyOffset == (SLONG)offsetof(CModelHolder2, m_iTextureAnimation)) {
    return pmo != nullptr ? pmo->mo_toTexture.GetData() : nullptr;
  }
  if (slPropertyOffset == (SLONG)offsetof(CModelHolder2, m_iLightAnimation)) return m_aoLightAnimation.GetData();
  return CEntity::GetAnimData(slPropertyOffset);
}

void CModelHolder2::MirrorAndStretch(FLOAT fStretch, BOOL bMirrorX) {
  m_fStretchAll *= fStretch;
  if (bMirrorX) m_fStretchX = -m_fStretchX;
}

void *CModelHolder2::GetEntityInfo() {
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
    pes->es_fValue = pmd->m_fHealth;
  }
  pes->es_iScore = 0;
  return TRUE;
}

// ---- set-up

void CModelHolder2::SetupModel() {
  if (m_fnModel.IsEmpty() || !BelowRoot(m_fnModel, "model")) m_fnModel = CTFileName(strAxisModel);
  for (CTFileName *pfnm : {&m_fnmReflection, &m_fnmSpecular, &m_fnmBump}) {
    if (*pfnm == strVectorTexture) *pfnm = CTFileName("");
  }
  if (m_bActive) InitAsModel();
  else InitAsEditorModel();
  SetModel(m_fnModel);
  CModelObject &mo = *GetModelObject();

  INDEX iAnim = m_iModelAnimation;
  TIME tmPhase = 0;
  if (m_iFirstRandomAnimation >= 0) {
    const INDEX ctRange = mo.GetAnimsCt() - m_iFirstRandomAnimation;
    // A first animation the model does not have leaves nothing to pick from: the set animation plays.
    if (ctRange > 0) {
      const INDEX k = std::clamp((INDEX)(FRnd() * ctRange), (INDEX)0, ctRange - 1);
      iAnim = m_iFirstRandomAnimation + k;
      tmPhase = FRnd() * 10.0f;
    }
  }
  mo.PlayAnim(iAnim, AOF_LOOPING);
  mo.OffsetPhase(tmPhase);

  // A changed model brings its own textures; a repeated set-up keeps the designer's.
  if (m_fnmLastModel.IsEmpty()) {
    m_fnmLastModel = m_fnModel;
  } else if (!(m_fnmLastModel == m_fnModel)) {
    m_fnmLastModel = m_fnModel;
    mo.AutoSetTextures();
    m_fnmTexture = mo.mo_toTexture.GetName();
    m_fnmReflection = mo.mo_toReflection.GetName();
    m_fnmSpecular = mo.mo_toSpecular.GetName();
    m_fnmBump = mo.mo_toBump.GetName();
  }
  if (m_bAttachments) mo.AutoSetAttachments();
  else mo.RemoveAllAttachmentModels();

  LoadTextures();
  ApplyStretch();
  ModelChangeNotify();

  SetPhysicsFlags(0);
  SetCollisionFlags(m_bColliding && m_bActive ? ECF_MODEL_HOLDER : ECF_IMMATERIAL);
  if (m_stClusterShadows == ST_CLUSTER) SetFlags(GetFlags() | ENF_CLUSTERSHADOWS);
  else SetFlags(GetFlags() & ~ENF_CLUSTERSHADOWS);
  if (m_bBackground) SetFlags(GetFlags() | ENF_BACKGROUND);
  else SetFlags(GetFlags() & ~ENF_BACKGROUND);

  LoadLightAnimation();

  const CTFileName fnmModel = m_fnModel.FileName(), fnmTexture = m_fnmTexture.FileName();
  if (m_penDestruction != nullptr) {
    m_strDescription.PrintF("%s,%s -> %s", fnmModel.c_str(), fnmTexture.c_str(), m_penDestruction->GetName().c_str());
  } else {
    m_strDescription.PrintF("%s,%s undestroyable", fnmModel.c_str(), fnmTexture.c_str());
  }
}

// The first texture that fails is named and the ones after it stay unloaded; the set-up goes on.
void CModelHolder2::LoadTextures() {
  CModelObject &mo = *GetModelObject();
  try {
    mo.mo_toTexture.SetData_t(m_fnmTexture);
    mo.mo_toTexture.PlayAnim(m_iTextureAnimation, AOF_LOOPING);
    mo.mo_toReflection.SetData_t(m_fnmReflection);
    mo.mo_toSpecular.SetData_t(m_fnmSpecular);
    mo.mo_toBump.SetData_t(m_fnmBump);
  } catch (const CEngineError &err) {
    WarningMessage("%s", err.what());
  }
}

// A file that cannot be loaded is named and forgotten, so the warning does not come again.
void CModelHolder2::LoadLightAnimation() {
  try {
    m_aoLightAnimation.SetData_t(m_fnmLightAnimation);
  } catch (const CEngineError &err) {
    WarningMessage(TRANS("Cannot load '%s': %s"), m_fnmLightAnimation.c_str(), err.what());
    m_fnmLightAnimation = CTFileName("");
  }
  if (m_aoLightAnimation.GetData() != nullptr) m_aoLightAnimation.PlayAnim(m_iLightAnimation, AOF_LOOPING);
}

void CModelHolder2::ApplyStretch() {
  m_fStretchX = ClampStretch(m_fStretchX);
  m_fStretchY = ClampStretch(m_fStretchY);
  m_fStretchZ = ClampStretch(m_fStretchZ);
  // 'StretchAll' has no sign to keep: a negative one becomes the smallest.
  m_fStretchAll = std::min(std::max(m_fStretchAll, 0.01f), 1000.0f);

  if (m_bRandomStretch) {
    // Rolled once per request; the factors are saved with the level.
    m_bRandomStretch = FALSE;
    m_fStretchRndX = std::clamp(m_fStretchRndX, 0.0f, 1.0f);
    m_fStretchRndY = std::clamp(m_fStretchRndY, 0.0f, 1.0f);
    m_fStretchRndZ = std::clamp(m_fStretchRndZ, 0.0f, 1.0f);
    m_fStretchRndAll = std::clamp(m_fStretchRndAll, 0.0f, 1.0f);
    // Each in its own statement: the order of the rolls is part of the behaviour.
    const FLOAT fX = 1 + m_fStretchRndX * (2 * FRnd() - 1);
    const FLOAT fY = 1 + m_fStretchRndY * (2 * FRnd() - 1);
    const FLOAT fZ = 1 + m_fStretchRndZ * (2 * FRnd() - 1);
    const FLOAT fAll = 1 + m_fStretchRndAll * (2 * FRnd() - 1);
    m_fStretchRandom = FLOAT3D(fX, fY, fZ) * fAll;
  }
  GetModelObject()->StretchModel(FLOAT3D(m_fStretchAll * m_fStretchX * m_fStretchRandom(1),
                                         m_fStretchAll * m_fStretchY * m_fStretchRandom(2),
                                         m_fStretchAll * m_fStretchZ * m_fStretchRandom(3)));
  ModelChangeNotify();
}

void CModelHolder2::PrecomputeFade() {
  if (m_fMipFadeLenMetric > m_rMipFadeDistMetric) m_fMipFadeLenMetric = m_rMipFadeDistMetric;
  if (m_rMipFadeDistMetric > 0) {
    m_fMipFadeDist = std::log2(m_rMipFadeDistMetric * 1024.0f * 0.003125f);
    m_fMipFadeLen = std::log2((m_rMipFadeDistMetric + m_fMipFadeLenMetric) * 1024.0f * 0.003125f) - m_fMipFadeDist;
  } else {
    m_fMipFadeDist = 0;
    m_fMipFadeLen = 0;
  }
}

// ---- rendering

void CModelHolder2::AdjustMipFactor(FLOAT &fMipFactor) {
  if (((ULONG)m_iVisibleMask & _ulViewingPlayerMask) == 0 && _pTimer->CurrentTick() > tmMaskFree) fMipFactor = fHiddenMip;
  if (m_fMipFadeDist > 0) {
    CModelObject *pmo = GetModelObject();
    if (pmo == nullptr) return;
    if (fMipFactor > m_fMipFadeDist) {
      fMipFactor = fHiddenMip;
      return;
    }
    FLOAT f = m_fMipFadeDist - fMipFactor;
    if (m_fMipFadeLen > 0) f /= m_fMipFadeLen;
    else if (f > 0) f = 1;
    f = std::clamp(f, 0.0f, 1.0f);
    pmo->mo_colBlendColor = (pmo->mo_colBlendColor & 0xFFFFFF00u) | (COLOR)(UBYTE)(f * 255);
  }
  fMipFactor = fMipFactor * m_fMipMul + m_fMipAdd;
}

BOOL CModelHolder2::AdjustShadingParameters(FLOAT3D &vLightDirection, COLOR &colLight, COLOR &colAmbient) {
  switch (m_cstCustomShading) {
    case CST_FULL_CUSTOMIZED: {
      if (m_aoLightAnimation.GetData() != nullptr) {
        INDEX iFrame0, iFrame1;
        FLOAT fRatio;
        m_aoLightAnimation.GetFrame(iFrame0, iFrame1, fRatio);
        const COLOR col0 = (COLOR)iFrame0, col1 = (COLOR)iFrame1;
        const FLOAT fR = AnimatedChannel(col0, col1, fRatio, 24);
        const FLOAT fG = AnimatedChannel(col0, col1, fRatio, 16);
        const FLOAT fB = AnimatedChannel(col0, col1, fRatio, 8);
        colLight = ScaledColor(m_colLight, fR, fG, fB);
        colAmbient = ScaledColor(m_colAmbient, fR, fG, fB);
      } else {
        colLight = m_colLight;
        colAmbient = m_colAmbient;
      }
      const CWorldSettingsController *pwsc = GetWSC(this);
      if (pwsc != nullptr && pwsc->m_bShadeModels) {
        const COLOR colShade = GetWorld()->GetTables().wt_atbBlendings[iWscShadeBlending].tb_colMultiply;
        colLight = MulColors(colLight, colShade);
        colAmbient = MulColors(colAmbient, colShade);
      }
      AnglesToDirectionVector(m_aShadingDirection, vLightDirection);
      vLightDirection = -vLightDirection;
      break;
    }
    case CST_CONSTANT_SHADING: {
      auto sum = [&](INDEX iShift) { return (UBYTE)std::min<INDEX>(Channel(colLight, iShift) + Channel(colAmbient, iShift), 255); };
      const COLOR colSum = RGBAToColor(sum(24), sum(16), sum(8), 0);
      colLight = 0;
      colAmbient = colSum;
      break;
    }
    default: break;
  }
  if (m_colBurning != 0xFFFFFFFFu) {
    colAmbient = MulColors(colAmbient, m_colBurning);
    colLight = MulColors(colLight, m_colBurning);
    return TRUE;
  }
  return m_stClusterShadows != ST_NONE;
}
