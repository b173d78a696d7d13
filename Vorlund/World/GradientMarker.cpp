/*
 * Answers the engine's gradient queries from the marker's placement and colours, and keeps cached
 * shadows in step with them. Main, OnEnd and each placement set outside loading go through
 * UncacheGradientShadows, which passes this marker to the world bases. GetGradient may also
 * correct m_fHeight in the marker itself, not just in the record.
 */
#include <Vorlund/World/GradientMarker.h>
#include <Vorlund/World/WorldBase.h>

VL_PROPERTIES(CGradientMarker,
  VL_PROPERTY(FLOAT, 0x01, m_fHeight, "Height", 'H', -10.0f),
  VL_PROPERTY(BOOL, 0x02, m_bDarkLight, "Dark light", 'D', TRUE),
  VL_PROPERTY(COLOR, 0x03, m_colColor0, "Color 0", 'C', 0x7F7F7FFFu),
  VL_PROPERTY(COLOR, 0x04, m_colColor1, "Color 1", 'A', 0xFFFFFFFFu))
VL_COMPONENTS(CGradientMarker,
  VL_COMPONENT(MODEL, CGradientMarker::MODEL_GRADIENT, "EFNMModels\\Editor\\GradientMarker.mdl"),
  VL_COMPONENT(TEXTURE, CGradientMarker::TEXTURE_GRADIENT, "EFNMModels\\Editor\\GradientMarker.tex"))
VL_STATES(CGradientMarker, VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CGradientMarker, vl::names::GradientMarker, "Thumbnails\\GradientMarker.tbn")

void CGradientMarker::UncacheGradientShadows() {
  // A marker that is in no world has no world bases to tell.
  CWorld *pwo = GetWorld();
  if (pwo == nullptr) return;
  pwo->ForEachEntity([this](CEntity *pen) {
    if (CWorldBase *pwb = vl::OfClass<CWorldBase>(pen)) pwb->UncacheGradientShadows(this);
  });
}

// A world being read back restores its entities one by one: its world bases' slots are not there yet,
// and the shadows are computed anew after loading anyway.
void CGradientMarker::SetPlacement_internal(const CPlacement3D &plNew, const FLOATmatrix3D &mRotation, BOOL bNear) {
  // The new placement is stored before the shadows are dropped, so shadows computed afterwards see
  // the new position.
  CEntity::SetPlacement_internal(plNew, mRotation, bNear);
  if (GetWorld() != nullptr && !GetWorld()->IsReadingEntities()) UncacheGradientShadows();
}

void CGradientMarker::OnEnd() {
  // Must come before the base class ends the entity, because the world bases are found through
  // GetWorld.
  UncacheGradientShadows();
  CEntity::OnEnd();
}

BOOL CGradientMarker::IsImportant() const { return TRUE; }

const CTString &CGradientMarker::GetGradientName() const { return m_strName; }

// 0 counts as pointing up; a height that is not a number fails both tests and stays.
BOOL CGradientMarker::GetGradient(INDEX iGradient, CGradientParameters &gpGradient) {
  // The order of the two tests decides the sign of 0: it becomes 0.001 here and then fails the
  // next test. Swapped, 0 would end as -0.001. A height of -0.0002 becomes -0.001.
  if (m_fHeight >= 0.0f && m_fHeight < 0.001f) m_fHeight = 0.001f;
  if (m_fHeight <= 0.0f && m_fHeight > -0.001f) m_fHeight = -0.001f;
  const FLOAT3D vUp(en_mRotation(1, 2), en_mRotation(2, 2), en_mRotation(3, 2));
  const FLOAT3D &vPos = en_plPlacement.pl_PositionVector;
  const FLOAT fH = vUp(1) * vPos(1) + vUp(2) * vPos(2) + vUp(3) * vPos(3);
  gpGradient.gp_vDirection = vUp;
  gpGradient.gp_fHeight0 = fH;
  // An unturned marker at height 50 with the default height of -10 has colour 0 at 50 and colour 1
  // at 40.
  gpGradient.gp_fHeight1 = fH + m_fHeight;
  gpGradient.gp_bDarkLight = m_bDarkLight;
  gpGradient.gp_colColor0 = m_colColor0;
  gpGradient.gp_colColor1 = m_colColor1;
  return TRUE;
}

BOOL CGradientMarker::Main(const CEntityEvent &__eeInput) {
  vl::InitAsEditorOnly(*this, MODEL_GRADIENT, TEXTURE_GRADIENT);
  if (m_strName == "Marker") m_strName = "Gradient marker";
  // New colours or a new height involve no move, so SetPlacement_internal would not drop the
  // shadows for them.
  UncacheGradientShadows();
  return TRUE;
}
