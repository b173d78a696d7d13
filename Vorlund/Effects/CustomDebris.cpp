#include <Vorlund/Effects/CustomDebris.h>
#include <Vorlund/Logic/SoundHolder.h>
#include <vector>

VL_PROPERTIES(CCustomDebris,
  VL_PROPERTY(STRING, 0x01, m_strName, "Name", 'N', CTString("Marker")),
  VL_PROPERTY(STRING, 0x03, m_strDescription, "", 0, CTString("")),
  VL_PROPERTY(FLOAT, 0x1D, m_fLaunchPower, "CC: Debris Launch Power", 'L', 1.0f),
  VL_PROPERTY_ENUM(EntityInfoBodyType, 0x19, m_eibtBodyType, "Body Type", 0, EIBT_ROCK),
  VL_PROPERTY_ENUM(DebrisParticlesType, 0x1E, m_dptParticles, "CC: Trail particles", 0, DPT_NONE),
  VL_PROPERTY_ENUM(BasicEffectType, 0x1F, m_betStain, "CC: Leave stain", 0, BEF_NONE),
  VL_PROPERTY(FLOAT, 0x20, m_fLaunchCone, "CC: Launch cone", 0, 45.0f),
  VL_PROPERTY(FLOAT, 0x21, m_fRndRotH, "CC: Rotation heading", 0, 720.0f),
  VL_PROPERTY(FLOAT, 0x22, m_fRndRotP, "CC: Rotation pitch", 0, 720.0f),
  VL_PROPERTY(FLOAT, 0x23, m_fRndRotB, "CC: Rotation banking", 0, 720.0f),
  VL_PROPERTY(BOOL, 0x29, m_bImmaterialASAP, "Immaterial ASAP", 0, TRUE),
  VL_PROPERTY(FLOAT, 0x36, m_fDustRandom, "Dust Debris Random", 0, 0.25f),
  VL_PROPERTY(FLOAT, 0x37, m_fDustStretch, "Dust Debris Stretch", 0, 1.0f))
VL_COMPONENTS(CCustomDebris,
  VL_COMPONENT(MODEL, CCustomDebris::MODEL_AXIS, "EFNMModels\\Editor\\Axis.mdl"),
  VL_COMPONENT(TEXTURE, CCustomDebris::TEXTURE_VECTOR, "EFNMModels\\Editor\\Vector.tex"))
VL_STATES(CCustomDebris, VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CCustomDebris, vl::names::CustomDebris, "Thumbnails\\Marker.tbn")

SLONG CCustomDebris::GetUsedMemory() {
  SLONG slUsed = CEntity::GetUsedMemory() + (SLONG)(sizeof(CCustomDebris) - sizeof(CEntity));
  return slUsed + m_strName.Length() + m_strDescription.Length();
}

const CTString &CCustomDebris::GetDescription() const {
  m_strDescription.PrintF("-><none>");
  return m_strDescription;
}

// Each burst copies the holders anew, and nothing else would remove the copies: one whose sound does
// not loop ends once it has played, as the copies debris releases do. Model holders stand for pieces
// that no burst throws yet; any other child is not the burst's.
void CCustomDebris::SpawnCustomDebris(CEntity *penEnemy) {
  if (penEnemy == nullptr) return;
  const CPlacement3D plEnemy = penEnemy->GetPlacement();
  // Copying may change the template's list while it is walked.
  const std::vector<CEntity *> apenChildren = en_apenChildren;
  for (CEntity *penChild : apenChildren) {
    if (penChild->IsDeleted() || !penChild->IsOfClass(vl::names::SoundHolder)) continue;
    CEntity *penCopy = GetWorld()->CopyEntityInWorld(*penChild, plEnemy, TRUE);
    if (penCopy == nullptr) continue;
    penCopy->SetParent(nullptr);
    penCopy->SendEvent(EStart());
    if (CSoundHolder *psh = vl::OfClass<CSoundHolder>(penCopy)) psh->EndOncePlayed();
  }
}

BOOL CCustomDebris::Main(const CEntityEvent &__eeInput) {
  vl::InitAsEditorOnly(*this, MODEL_AXIS, TEXTURE_VECTOR);
  return TRUE;
}
