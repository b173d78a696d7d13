#pragma once
// The placed model's block of properties and the code that works on it, for every class that carries
// the block: the model holder (CModelHolder2) and the movable model (CMovableModel), which are not one
// C++ class (one is rational, the other moves under the engine's physics). Each class opens its members
// with VL_MODEL_HOLDER_MEMBERS and its property table with VL_MODEL_HOLDER_PROPERTIES; the procedures
// below are templates over the class and read the block by its member names.
#include <Vorlund/Common/Finite.h>
#include <Vorlund/Common/Global.h>
#include <Vorlund/Movers/HolderShading.h>
#include <Vorlund/World/Light.h>
#include <Vorlund/World/WorldSettingsController.h>
#include <Engine/Render/Color.h>
#include <algorithm>
#include <cmath>
#include <cstddef>

enum ShadowType : INDEX {
  ST_NONE = 0,
  ST_CLUSTER = 1,
  ST_POLYGONAL = 2,
};
VL_DECLARE_ENUM(ShadowType);

enum CustomShadingType : INDEX {
  CST_NONE = 0,
  CST_FULL_CUSTOMIZED = 1,
  CST_CONSTANT_SHADING = 2,
};
VL_DECLARE_ENUM(CustomShadingType);

// The members bound to the block, n 1 to 100, and the model file of the last set-up (not saved: after a
// load the first set-up only remembers it).
#define VL_MODEL_HOLDER_MEMBERS                                                            \
  CTFileName m_fnModel;                                                                    \
  CTFileName m_fnmTexture;                                                                 \
  CTFileName m_fnmReflection;                                                              \
  CTFileName m_fnmSpecular;                                                                \
  CTFileName m_fnmBump;                                                                    \
  FLOAT m_fStretchAll;                                                                     \
  FLOAT m_fStretchX;                                                                       \
  FLOAT m_fStretchY;                                                                       \
  FLOAT m_fStretchZ;                                                                       \
  CTString m_strName;                                                                      \
  CTString m_strDescription;                                                               \
  BOOL m_bColliding;                                                                       \
  INDEX m_iModelAnimation;                                                                 \
  INDEX m_iTextureAnimation;                                                               \
  ShadowType m_stClusterShadows;                                                           \
  BOOL m_bBackground;                                                                      \
  BOOL m_bTargetable;                                                                      \
  CustomShadingType m_cstCustomShading;                                                    \
  ANGLE3D m_aShadingDirection;                                                             \
  COLOR m_colLight;                                                                        \
  COLOR m_colAmbient;                                                                      \
  CTFileName m_fnmLightAnimation;                                                          \
  INDEX m_iLightAnimation;                                                                 \
  CAnimObject m_aoLightAnimation;                                                          \
  BOOL m_bAttachments;                                                                     \
  BOOL m_bActive;                                                                          \
  FLOAT m_fMipAdd;                                                                         \
  FLOAT m_fMipMul;                                                                         \
  FLOAT m_fMipFadeDist; /* fade start, in mip units */                                     \
  FLOAT m_fMipFadeLen;  /* fade length, in mip units */                                    \
  FLOAT m_rMipFadeDistMetric;                                                              \
  FLOAT m_fMipFadeLenMetric;                                                               \
  BOOL m_bRandomStretch;                                                                   \
  FLOAT m_fStretchRndX;                                                                    \
  FLOAT m_fStretchRndY;                                                                    \
  FLOAT m_fStretchRndZ;                                                                    \
  FLOAT m_fStretchRndAll;                                                                  \
  FLOAT3D m_fStretchRandom; /* the rolled factors, saved so a roll stays */                \
  CEntityPointer m_penDestruction;                                                         \
  FLOAT3D m_vDamage; /* kicks of the hits less than three ticks apart */                   \
  FLOAT m_tmLastDamage;                                                                    \
  CEntityPointer m_penDestroyTarget;                                                       \
  CEntityPointer m_penLastDamager;                                                         \
  FLOAT m_tmSpraySpawned;                                                                  \
  FLOAT m_fSprayDamage; /* since the last spray */                                         \
  CEntityPointer m_penSpray;                                                               \
  FLOAT m_fMaxDamageAmmount; /* the largest single hit since the last spray */             \
  FLOAT m_fClassificationStretch;                                                          \
  COLOR m_colBurning; /* the damage tint */                                                \
  INDEX m_dmtLastDamageType;                                                               \
  FLOAT m_fChainSawCutDamage;                                                              \
  INDEX m_iFirstRandomAnimation;                                                           \
  FLOAT m_fMaxTessellationLevel;                                                           \
  CTFileName m_fnmLastModel

// The block's rows, by the same numbers, kinds and keys in every class that carries it; a class gives
// its name's default and its own rows for n 21 (targetable) and n 60 (the destruction).
#define VL_MODEL_HOLDER_PROPERTIES(strDefaultName, rowTargetable, rowDestruction)                                   \
  VL_PROPERTY(FILENAME, 1, m_fnModel, "Model", 'M', CTFileName("Models\\Editor\\Axis.mdl")),                          \
  VL_PROPERTY(FILENAME, 2, m_fnmTexture, "Texture", 'T', CTFileName("Models\\Editor\\Vector.tex")),                   \
  VL_PROPERTY(FILENAME, 22, m_fnmReflection, "Reflection", 0, CTFileName("")),                                        \
  VL_PROPERTY(FILENAME, 23, m_fnmSpecular, "Specular", 0, CTFileName("")),                                            \
  VL_PROPERTY(FILENAME, 24, m_fnmBump, "Bump", 0, CTFileName("")),                                                    \
  VL_PROPERTY(FLOAT, 3, m_fStretchAll, "StretchAll", 'S', 1.0f),                                                      \
  VL_PROPERTY(FLOAT, 4, m_fStretchX, "StretchX", 'X', 1.0f),                                                          \
  VL_PROPERTY(FLOAT, 5, m_fStretchY, "StretchY", 'Y', 1.0f),                                                          \
  VL_PROPERTY(FLOAT, 6, m_fStretchZ, "StretchZ", 'Z', 1.0f),                                                          \
  VL_PROPERTY(STRING, 7, m_strName, "Name", 'N', CTString(strDefaultName)),                                           \
  VL_PROPERTY(STRING, 12, m_strDescription, "", 0, CTString("")),                                                     \
  VL_PROPERTY(BOOL, 8, m_bColliding, "Colliding", 'L', FALSE),                                                        \
  VL_PROPERTY(ANIMATION, 9, m_iModelAnimation, "Model animation", 0, 0),                                              \
  VL_PROPERTY(ANIMATION, 10, m_iTextureAnimation, "Texture animation", 0, 0),                                         \
  VL_PROPERTY_ENUM(ShadowType, 11, m_stClusterShadows, "Shadows", 'W', ST_CLUSTER),                                   \
  VL_PROPERTY(BOOL, 13, m_bBackground, "Background", 'B', FALSE),                                                     \
  rowTargetable,                                                                                                      \
  VL_PROPERTY_ENUM(CustomShadingType, 14, m_cstCustomShading, "Custom shading", 'H', CST_NONE),                       \
  VL_PROPERTY(ANGLE3D, 15, m_aShadingDirection, "Light direction", 'D', ANGLE3D(45, 45, 45)),                         \
  VL_PROPERTY(COLOR, 16, m_colLight, "Light color", 'O', 0xFFFFFF00u),                                                \
  VL_PROPERTY(COLOR, 17, m_colAmbient, "Ambient color", 'A', 0x00000000u),                                            \
  VL_PROPERTY(FILENAME, 18, m_fnmLightAnimation, "Light animation file", 0, CTFileName("")),                          \
  VL_PROPERTY(ANIMATION, 19, m_iLightAnimation, "Light animation", 0, 0),                                             \
  VL_PROPERTY(ANIMOBJECT, 20, m_aoLightAnimation, "", 0),                                                             \
  VL_PROPERTY(BOOL, 25, m_bAttachments, "Attachments", 0, TRUE),                                                      \
  VL_PROPERTY(BOOL, 26, m_bActive, "Active", 0, TRUE),                                                                \
  VL_PROPERTY(FLOAT, 31, m_fMipAdd, "Mip Add", 0, 0.0f),                                                              \
  VL_PROPERTY(FLOAT, 32, m_fMipMul, "Mip Mul", 0, 1.0f),                                                              \
  VL_PROPERTY(FLOAT, 33, m_fMipFadeDist, "", 0, 0.0f),                                                                \
  VL_PROPERTY(FLOAT, 34, m_fMipFadeLen, "", 0, 0.0f),                                                                 \
  VL_PROPERTY(RANGE, 35, m_rMipFadeDistMetric, "Mip Fade Dist (Metric)", 0, -1.0f),                                   \
  VL_PROPERTY(FLOAT, 36, m_fMipFadeLenMetric, "Mip Fade Len (Metric)", 0, -1.0f),                                     \
  VL_PROPERTY(BOOL, 50, m_bRandomStretch, "Apply RND stretch", 0, FALSE),                                             \
  VL_PROPERTY(FLOAT, 52, m_fStretchRndX, "Stretch RND X (%)", 0, 0.2f),                                               \
  VL_PROPERTY(FLOAT, 51, m_fStretchRndY, "Stretch RND Y (%)", 0, 0.2f),                                               \
  VL_PROPERTY(FLOAT, 53, m_fStretchRndZ, "Stretch RND Z (%)", 0, 0.2f),                                               \
  VL_PROPERTY(FLOAT, 54, m_fStretchRndAll, "Stretch RND All (%)", 0, 0.0f),                                           \
  VL_PROPERTY(FLOAT3D, 55, m_fStretchRandom, "", 0, FLOAT3D(1, 1, 1)),                                                \
  rowDestruction,                                                                                                     \
  VL_PROPERTY(FLOAT3D, 61, m_vDamage, "", 0, FLOAT3D(0, 0, 0)),                                                       \
  VL_PROPERTY(FLOAT, 62, m_tmLastDamage, "", 0, -1000.0f),                                                            \
  VL_PROPERTY_X(ENTITYPTR, nullptr, 63, m_penDestroyTarget, "Destruction Target", 0, 0xFFFFFFFFu, 0, nullptr),        \
  VL_PROPERTY(ENTITYPTR, 64, m_penLastDamager, "", 0, nullptr),                                                       \
  VL_PROPERTY(FLOAT, 65, m_tmSpraySpawned, "", 0, 0.0f),                                                              \
  VL_PROPERTY(FLOAT, 66, m_fSprayDamage, "", 0, 0.0f),                                                                \
  VL_PROPERTY(ENTITYPTR, 67, m_penSpray, "", 0, nullptr),                                                             \
  VL_PROPERTY(FLOAT, 68, m_fMaxDamageAmmount, "", 0, 0.0f),                                                           \
  VL_PROPERTY(FLOAT, 70, m_fClassificationStretch, "Classification stretch", 0, 1.0f),                                \
  VL_PROPERTY(COLOR, 80, m_colBurning, "", 0, 0xFFFFFFFFu),                                                           \
  VL_PROPERTY_X(ENUM, &DamageType_enum, 90, m_dmtLastDamageType, "", 0, 0, 0, (INDEX)DMT_CHAINSAW),                   \
  VL_PROPERTY(FLOAT, 91, m_fChainSawCutDamage, "Chain saw cut dammage", 'C', 300.0f),                                 \
  VL_PROPERTY(INDEX, 93, m_iFirstRandomAnimation, "First random animation", 'R', -1),                                 \
  VL_PROPERTY(FLOAT, 100, m_fMaxTessellationLevel, "Max tessellation level", 0, 0.0f)

namespace vl::model {

inline constexpr char strAxisModel[] = "Models\\Editor\\Axis.mdl";
inline constexpr char strVectorTexture[] = "Models\\Editor\\Vector.tex";
inline constexpr INDEX iWscShadeBlending = 9;  // "Wsc shade" in the world's blending table
// A mip factor this large keeps the model from being drawn.
inline constexpr FLOAT fHiddenMip = 3e38f;

// A name that would be read from outside the data root is refused and named once.
inline BOOL BelowRoot(const CTFileName &fnm, const char *strWhat) {
  if (fnm.IsEmpty() || CFileSystem::IsNameBelowRoot(fnm)) return TRUE;
  WarningMessage("Model holder: %s '%s' is not a file below the data root\n", strWhat, fnm.c_str());
  return FALSE;
}

inline FLOAT ClampStretch(FLOAT f) {
  if (std::fabs(f) < 0.01f) return 0.01f;  // a tiny negative value loses its sign
  if (std::fabs(f) > 1000.0f) return f < 0 ? -1000.0f : 1000.0f;
  return f;
}

inline ULONG Looping(BOOL bLoop) { return bLoop ? (ULONG)AOF_LOOPING : 0u; }

// The first texture that fails is named and the ones after it stay unloaded; the set-up goes on.
template <class T> void LoadTextures(T &en) {
  CModelObject &mo = *en.GetModelObject();
  try {
    mo.mo_toTexture.SetData_t(en.m_fnmTexture);
    mo.mo_toTexture.PlayAnim(en.m_iTextureAnimation, AOF_LOOPING);
    mo.mo_toReflection.SetData_t(en.m_fnmReflection);
    mo.mo_toSpecular.SetData_t(en.m_fnmSpecular);
    mo.mo_toBump.SetData_t(en.m_fnmBump);
  } catch (const CEngineError &err) {
    WarningMessage("%s", err.what());
  }
}

// A file that cannot be loaded is named and forgotten, so the warning does not come again.
template <class T> void LoadLightAnimation(T &en) {
  try {
    en.m_aoLightAnimation.SetData_t(en.m_fnmLightAnimation);
  } catch (const CEngineError &err) {
    WarningMessage(TRANS("Cannot load '%s': %s"), en.m_fnmLightAnimation.c_str(), err.what());
    en.m_fnmLightAnimation = CTFileName("");
  }
  if (en.m_aoLightAnimation.GetData() != nullptr) en.m_aoLightAnimation.PlayAnim(en.m_iLightAnimation, AOF_LOOPING);
}

// Clamps the stretch, rolls the random part once when asked, and stretches the model.
template <class T> void ApplyStretch(T &en) {
  en.m_fStretchX = ClampStretch(en.m_fStretchX);
  en.m_fStretchY = ClampStretch(en.m_fStretchY);
  en.m_fStretchZ = ClampStretch(en.m_fStretchZ);
  // 'StretchAll' has no sign to keep: a negative one becomes the smallest.
  en.m_fStretchAll = std::min(std::max(en.m_fStretchAll, 0.01f), 1000.0f);

  if (en.m_bRandomStretch) {
    // Rolled once per request; the factors are saved with the level.
    en.m_bRandomStretch = FALSE;
    en.m_fStretchRndX = std::clamp(en.m_fStretchRndX, 0.0f, 1.0f);
    en.m_fStretchRndY = std::clamp(en.m_fStretchRndY, 0.0f, 1.0f);
    en.m_fStretchRndZ = std::clamp(en.m_fStretchRndZ, 0.0f, 1.0f);
    en.m_fStretchRndAll = std::clamp(en.m_fStretchRndAll, 0.0f, 1.0f);
    // Each in its own statement: the order of the rolls is part of the behaviour.
    const FLOAT fX = 1 + en.m_fStretchRndX * (2 * en.FRnd() - 1);
    const FLOAT fY = 1 + en.m_fStretchRndY * (2 * en.FRnd() - 1);
    const FLOAT fZ = 1 + en.m_fStretchRndZ * (2 * en.FRnd() - 1);
    const FLOAT fAll = 1 + en.m_fStretchRndAll * (2 * en.FRnd() - 1);
    en.m_fStretchRandom = FLOAT3D(fX, fY, fZ) * fAll;
  }
  en.GetModelObject()->StretchModel(FLOAT3D(en.m_fStretchAll * en.m_fStretchX * en.m_fStretchRandom(1),
                                            en.m_fStretchAll * en.m_fStretchY * en.m_fStretchRandom(2),
                                            en.m_fStretchAll * en.m_fStretchZ * en.m_fStretchRandom(3)));
  en.ModelChangeNotify();
}

// The model, its animation, textures, attachments, stretch, shadow and background flags, light animation
// and description. The physics and collision flags are each class's own.
// A changed model brings its own textures; a repeated set-up keeps the designer's. fnmModel is the
// class's model property, whose last set-up the entity keeps in m_fnmLastModel.
template <class T> void FollowModelTextures(T &en, CModelObject &mo, const CTFileName &fnmModel) {
  if (en.m_fnmLastModel.IsEmpty()) {
    en.m_fnmLastModel = fnmModel;
  } else if (!(en.m_fnmLastModel == fnmModel)) {
    en.m_fnmLastModel = fnmModel;
    mo.AutoSetTextures();
    en.m_fnmTexture = mo.mo_toTexture.GetName();
    en.m_fnmReflection = mo.mo_toReflection.GetName();
    en.m_fnmSpecular = mo.mo_toSpecular.GetName();
    en.m_fnmBump = mo.mo_toBump.GetName();
  }
}

template <class T> void SetupModel(T &en) {
  if (en.m_fnModel.IsEmpty() || !BelowRoot(en.m_fnModel, "model")) en.m_fnModel = CTFileName(strAxisModel);
  for (CTFileName *pfnm : {&en.m_fnmReflection, &en.m_fnmSpecular, &en.m_fnmBump}) {
    if (*pfnm == strVectorTexture) *pfnm = CTFileName("");
  }
  if (en.m_bActive) en.InitAsModel();
  else en.InitAsEditorModel();
  en.SetModel(en.m_fnModel);
  CModelObject &mo = *en.GetModelObject();

  INDEX iAnim = en.m_iModelAnimation;
  TIME tmPhase = 0;
  if (en.m_iFirstRandomAnimation >= 0) {
    const INDEX ctRange = mo.GetAnimsCt() - en.m_iFirstRandomAnimation;
    // A first animation the model does not have leaves nothing to pick from: the set animation plays.
    if (ctRange > 0) {
      const INDEX k = std::clamp((INDEX)(en.FRnd() * ctRange), (INDEX)0, ctRange - 1);
      iAnim = en.m_iFirstRandomAnimation + k;
      tmPhase = en.FRnd() * 10.0f;
    }
  }
  mo.PlayAnim(iAnim, AOF_LOOPING);
  mo.OffsetPhase(tmPhase);

  FollowModelTextures(en, mo, en.m_fnModel);
  if (en.m_bAttachments) mo.AutoSetAttachments();
  else mo.RemoveAllAttachmentModels();

  LoadTextures(en);
  ApplyStretch(en);
  en.ModelChangeNotify();

  if (en.m_stClusterShadows == ST_CLUSTER) en.SetFlags(en.GetFlags() | ENF_CLUSTERSHADOWS);
  else en.SetFlags(en.GetFlags() & ~ENF_CLUSTERSHADOWS);
  if (en.m_bBackground) en.SetFlags(en.GetFlags() | ENF_BACKGROUND);
  else en.SetFlags(en.GetFlags() & ~ENF_BACKGROUND);

  LoadLightAnimation(en);

  const CTFileName fnmModel = en.m_fnModel.FileName(), fnmTexture = en.m_fnmTexture.FileName();
  if (en.m_penDestruction != nullptr) {
    en.m_strDescription.PrintF("%s,%s -> %s", fnmModel.c_str(), fnmTexture.c_str(), en.m_penDestruction->GetName().c_str());
  } else {
    en.m_strDescription.PrintF("%s,%s undestroyable", fnmModel.c_str(), fnmTexture.c_str());
  }
}

template <class T> void PrecomputeFade(T &en) {
  if (en.m_fMipFadeLenMetric > en.m_rMipFadeDistMetric) en.m_fMipFadeLenMetric = en.m_rMipFadeDistMetric;
  if (en.m_rMipFadeDistMetric > 0) {
    // Where floats overflow, in double: a distance near the largest float has a finite mip; a negative
    // length fades at once.
    const DOUBLE dDist = std::log2((DOUBLE)en.m_rMipFadeDistMetric * 1024.0 * 0.003125);
    const DOUBLE dLen = std::max((DOUBLE)en.m_fMipFadeLenMetric, 0.0);
    const DOUBLE dEnd = std::log2(((DOUBLE)en.m_rMipFadeDistMetric + dLen) * 1024.0 * 0.003125);
    en.m_fMipFadeDist = vl::FloatOr(std::log2(en.m_rMipFadeDistMetric * 1024.0f * 0.003125f), dDist);
    en.m_fMipFadeLen = vl::FloatOr(std::log2((en.m_rMipFadeDistMetric + en.m_fMipFadeLenMetric) * 1024.0f * 0.003125f) - en.m_fMipFadeDist,
                                   dEnd - dDist);
  } else {
    en.m_fMipFadeDist = 0;
    en.m_fMipFadeLen = 0;
  }
}

// The fade with distance, then the designer's mip scale and offset.
template <class T> void FadeMip(T &en, FLOAT &fMipFactor) {
  if (en.m_fMipFadeDist > 0) {
    CModelObject *pmo = en.GetModelObject();
    if (pmo == nullptr) return;
    if (fMipFactor > en.m_fMipFadeDist) {
      fMipFactor = fHiddenMip;
      return;
    }
    FLOAT f = en.m_fMipFadeDist - fMipFactor;
    if (en.m_fMipFadeLen > 0) f /= en.m_fMipFadeLen;
    else if (f > 0) f = 1;
    f = std::clamp(f, 0.0f, 1.0f);
    pmo->mo_colBlendColor = (pmo->mo_colBlendColor & 0xFFFFFF00u) | (COLOR)(UBYTE)(f * 255);
  }
  fMipFactor = fMipFactor * en.m_fMipMul + en.m_fMipAdd;
}

template <class T> BOOL AdjustShading(T &en, FLOAT3D &vLightDirection, COLOR &colLight, COLOR &colAmbient) {
  switch (en.m_cstCustomShading) {
    case CST_FULL_CUSTOMIZED: {
      vl::shading::Customized(en.m_aoLightAnimation, en.m_colLight, en.m_colAmbient, colLight, colAmbient);
      const CWorldSettingsController *pwsc = GetWSC(&en);
      if (pwsc != nullptr && pwsc->m_bShadeModels) {
        const COLOR colShade = en.GetWorld()->GetTables().wt_atbBlendings[iWscShadeBlending].tb_colMultiply;
        colLight = MulColors(colLight, colShade);
        colAmbient = MulColors(colAmbient, colShade);
      }
      vLightDirection = vl::shading::LightFrom(en.m_aShadingDirection);
      break;
    }
    case CST_CONSTANT_SHADING: vl::shading::Constant(colLight, colAmbient); break;
    default: break;
  }
  if (en.m_colBurning != 0xFFFFFFFFu) {
    colAmbient = MulColors(colAmbient, en.m_colBurning);
    colLight = MulColors(colLight, en.m_colBurning);
    return TRUE;
  }
  return en.m_stClusterShadows != ST_NONE;
}

// The anim data behind the block's three animation properties; nullptr for any other.
template <class T> CAnimData *BlockAnimData(T &en, SLONG slPropertyOffset, BOOL &bOfBlock) {
  CModelObject *pmo = en.GetModelObject();
  bOfBlock = TRUE;
  if (slPropertyOffset == (SLONG)offsetof(T, m_iModelAnimation)) return pmo != nullptr ? pmo->GetData() : nullptr;
  if (slPropertyOffset == (SLONG)offsetof(T, m_iTextureAnimation)) return pmo != nullptr ? pmo->mo_toTexture.GetData() : nullptr;
  if (slPropertyOffset == (SLONG)offsetof(T, m_iLightAnimation)) return en.m_aoLightAnimation.GetData();
  bOfBlock = FALSE;
  return nullptr;
}

// The block's share of the memory figure: the class's own size and its texts.
template <class T> SLONG BlockUsedMemory(T &en) {
  SLONG sl = (SLONG)(sizeof(T) - sizeof(typename T::Base));
  const CTString *apstr[] = {&en.m_fnModel, &en.m_fnmTexture, &en.m_fnmReflection, &en.m_fnmSpecular, &en.m_fnmBump,
                             &en.m_strName, &en.m_strDescription, &en.m_fnmLightAnimation};
  for (const CTString *pstr : apstr) {
    sl += (SLONG)pstr->Length();
  }
  return sl;
}

// An animation change: the three animations named, each played where it has data.
template <class T> void ChangeAnim(T &en, const EChangeAnim &e) {
  en.m_iModelAnimation = e.iModelAnim;
  en.m_iTextureAnimation = e.iTextureAnim;
  en.m_iLightAnimation = e.iLightAnim;
  if (en.m_aoLightAnimation.GetData() != nullptr) en.m_aoLightAnimation.PlayAnim(en.m_iLightAnimation, Looping(e.bLightLoop));
  CModelObject *pmo = en.GetModelObject();
  if (pmo != nullptr && pmo->GetData() != nullptr) pmo->PlayAnim(en.m_iModelAnimation, Looping(e.bModelLoop));
  if (pmo != nullptr && pmo->mo_toTexture.GetData() != nullptr) {
    pmo->mo_toTexture.PlayAnim(en.m_iTextureAnimation, Looping(e.bTextureLoop));
  }
}

// The model's children are told, from a copy of the list: they may leave it while they are told.
inline void SendToChildren(CEntity &en, const CEntityEvent &ee) {
  for (CEntity *penChild : std::vector<CEntity *>(en.en_apenChildren)) penChild->SendEvent(ee);
}

}  // namespace vl::model
