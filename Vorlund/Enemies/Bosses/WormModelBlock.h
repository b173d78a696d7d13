#pragma once
// The look both worm classes carry: a model, its four textures and a stretch, for the worm's members
// (CWorm, on the engine's movable model) and for the worm marker's goal look (CWormMarker, rational),
// which are not one C++ class. Each class opens its members with VL_WORM_MODEL_MEMBERS and puts
// VL_WORM_MODEL_PROPERTIES in its property table with its own numbers; the procedures below are
// templates over the class and read the block by its member names.
#include <Vorlund/Common/Global.h>
#include <Vorlund/Movers/ModelHolderBlock.h>
#include <algorithm>
#include <cmath>

// The nine members bound to the block, and the model file of the last set-up (not saved: after a load
// the first set-up only remembers it).
#define VL_WORM_MODEL_MEMBERS \
  CTFileName m_fnmModel;      \
  CTFileName m_fnmTexture;    \
  CTFileName m_fnmReflection; \
  CTFileName m_fnmSpecular;   \
  CTFileName m_fnmBump;       \
  FLOAT m_fStretchAll;        \
  FLOAT m_fStretchX;          \
  FLOAT m_fStretchY;          \
  FLOAT m_fStretchZ;          \
  CTFileName m_fnmLastModel

// The block's nine rows in table order; each class numbers them its own way.
#define VL_WORM_MODEL_PROPERTIES(nModel, nTexture, nReflection, nSpecular, nBump, nAll, nX, nY, nZ)            \
  VL_PROPERTY(FILENAME, nModel, m_fnmModel, "Model", 'M', CTFileName(vl::wormmodel::strAxisModel)),            \
  VL_PROPERTY(FILENAME, nTexture, m_fnmTexture, "Texture", 'T', CTFileName(vl::wormmodel::strVectorTexture)),  \
  VL_PROPERTY(FILENAME, nReflection, m_fnmReflection, "Reflection", 0, CTFileName("")),                       \
  VL_PROPERTY(FILENAME, nSpecular, m_fnmSpecular, "Specular", 0, CTFileName("")),                             \
  VL_PROPERTY(FILENAME, nBump, m_fnmBump, "Bump", 0, CTFileName("")),                                         \
  VL_PROPERTY(FLOAT, nAll, m_fStretchAll, "StretchAll", 'S', 1.0f),                                           \
  VL_PROPERTY(FLOAT, nX, m_fStretchX, "StretchX", 'X', 1.0f),                                                 \
  VL_PROPERTY(FLOAT, nY, m_fStretchY, "StretchY", 'Y', 1.0f),                                                 \
  VL_PROPERTY(FLOAT, nZ, m_fStretchZ, "StretchZ", 'Z', 1.0f)

namespace vl::wormmodel {

inline constexpr char strAxisModel[] = "Models\\Editor\\Axis.mdl";
inline constexpr char strVectorTexture[] = "Models\\Editor\\Vector.tex";
inline constexpr FLOAT fMinStretch = 0.01f;
inline constexpr FLOAT fMaxStretch = 1000.0f;
inline constexpr INDEX iAnimation = 0;
inline constexpr ULONG ulAnimationFlags = AOF_LOOPING;
static_assert(AOF_LOOPING == 2);

// Model: the entity starts as a model. Switch: an entity that shows its editor model turns to its model.
enum class Mode { Model, Switch };

// Below the smallest a factor loses its sign; above the largest it keeps it. What is no number is the
// smallest.
inline FLOAT ClampAxis(FLOAT f) {
  if (!(std::fabs(f) >= fMinStretch)) return fMinStretch;
  if (std::fabs(f) > fMaxStretch) return f < 0 ? -fMaxStretch : fMaxStretch;
  return f;
}

// The corrected factors stay in the properties, so the editor shows them.
template <class T> void ApplyStretch(T &en) {
  en.m_fStretchX = ClampAxis(en.m_fStretchX);
  en.m_fStretchY = ClampAxis(en.m_fStretchY);
  en.m_fStretchZ = ClampAxis(en.m_fStretchZ);
  en.m_fStretchAll = en.m_fStretchAll >= fMinStretch ? std::min(en.m_fStretchAll, fMaxStretch) : fMinStretch;
  en.GetModelObject()->StretchModel(
      FLOAT3D(en.m_fStretchAll * en.m_fStretchX, en.m_fStretchAll * en.m_fStretchY, en.m_fStretchAll * en.m_fStretchZ));
  en.ModelChangeNotify();
}

// One attempt over the four slots: the first that fails is named and the ones after it stay unloaded.
template <class T> void LoadTextures(T &en) {
  CModelObject &mo = *en.GetModelObject();
  try {
    mo.mo_toTexture.SetData_t(en.m_fnmTexture);
    mo.mo_toReflection.SetData_t(en.m_fnmReflection);
    mo.mo_toSpecular.SetData_t(en.m_fnmSpecular);
    mo.mo_toBump.SetData_t(en.m_fnmBump);
  } catch (const CEngineError &err) {
    WarningMessage("%s", err.what());
  }
}

template <class T> void SetupModel(T &en, Mode mode) {
  if (en.m_fnmModel.IsEmpty()) en.m_fnmModel = CTFileName(strAxisModel);
  for (CTFileName *pfnm : {&en.m_fnmReflection, &en.m_fnmSpecular, &en.m_fnmBump}) {
    if (*pfnm == strVectorTexture) *pfnm = CTFileName("");
  }
  if (mode == Mode::Model) en.InitAsModel();
  else en.SwitchToModel();
  en.SetModel(en.m_fnmModel);
  CModelObject &mo = *en.GetModelObject();
  mo.PlayAnim(iAnimation, ulAnimationFlags);
  mo.OffsetPhase(0);

  vl::model::FollowModelTextures(en, mo, en.m_fnmModel);
  // The engine's attachments are set up and then taken off again: worm models carry none.
  mo.AutoSetAttachments();
  mo.RemoveAllAttachmentModels();

  LoadTextures(en);
  ApplyStretch(en);
  en.ModelChangeNotify();
  // Never with cluster shadows, never as background.
  en.SetFlags(en.GetFlags() & ~(ENF_CLUSTERSHADOWS | ENF_BACKGROUND));
}

// The block's share of the memory figure: its texts.
template <class T> SLONG BlockTextLengths(const T &en) {
  SLONG sl = 0;
  for (const CTString *pstr : {&en.m_fnmModel, &en.m_fnmTexture, &en.m_fnmReflection, &en.m_fnmSpecular, &en.m_fnmBump}) {
    sl += (SLONG)pstr->Length();
  }
  return sl;
}

}  // namespace vl::wormmodel
