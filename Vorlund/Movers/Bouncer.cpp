/*
 * Turns a touch on a bouncer into a jump of the entity that touched it. JumpFromBouncer reads the
 * bouncer's settings and passes them to the toucher's own FakeJump, so a throw leaves nothing
 * behind in the bouncer. Main sets up the solid brush and settles the normal multiplier.
 */
#include <Vorlund/Movers/Bouncer.h>

VL_PROPERTIES(CBouncer,
  VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("Bouncer")),
  VL_PROPERTY(STRING, 2, m_strDescription, "", 0, CTString("")),
  VL_PROPERTY(FLOAT, 4, m_fSpeed, "Speed [m/s]", 'S', 20.0f),
  VL_PROPERTY(ANGLE3D, 5, m_aDirection, "Direction", 'D', ANGLE3D(0, 90, 0)),
  VL_PROPERTY(FLOAT, 6, m_tmControl, "Control time", 'T', 5.0f),
  VL_PROPERTY(BOOL, 7, m_bConverted, "", 0, TRUE),
  VL_PROPERTY(FLOAT, 10, m_fMaxExitSpeed, "Max exit speed", 'M', 200.0f),
  VL_PROPERTY(FLOAT, 12, m_fNormalMultiplier, "Normal component multiplier", 'O', 1.0f),
  VL_PROPERTY(FLOAT, 13, m_fParallelMultiplier, "Parallel component multiplier", 'P', 0.0f))
VL_NO_COMPONENTS(CBouncer)
VL_STATES(CBouncer, VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CBouncer, vl::names::Bouncer, "Thumbnails\\Bouncer.tbn")

void JumpFromBouncer(CEntity *penToBounce, CEntity *penBouncer) {
  const CBouncer *pbo = vl::OfClass<CBouncer>(penBouncer);
  if (pbo == nullptr || penToBounce == nullptr) return;
  if (penToBounce->GetRenderType() != RT_MODEL || !(penToBounce->GetPhysicsFlags() & EPF_MOVABLE)) return;
  CMovableEntity *pmen = MovableOf(penToBounce);
  // One in the air is not thrown again.
  if (pmen == nullptr || pmen->GetReference() == nullptr) return;
  FLOAT3D vDirection;
  // The angles are used as they stand, without the bouncer's own placement: turning the brush does
  // not turn the throw. The default pitch of 90 points straight up.
  AnglesToDirectionVector(pbo->m_aDirection, vDirection);
  // The jump starts from the toucher's velocity; its part across the direction is turned back.
  pmen->FakeJump(pmen->en_vCurrentTranslationAbsolute, vDirection, pbo->m_fSpeed, -pbo->m_fParallelMultiplier,
                 pbo->m_fNormalMultiplier, pbo->m_fMaxExitSpeed, pbo->m_tmControl);
}

// Stands as the level placed it; bouncing is the toucher's business.
BOOL CBouncer::Main(const CEntityEvent &__eeInput) {
  InitAsBrush();
  SetPhysicsFlags(EPF_NOIMPACT);
  SetCollisionFlags(ECF_BRUSH_SOLID);
  // The property defaults to TRUE, so it takes a stored FALSE to get here; setting the mark spares
  // the multiplier on a later run.
  if (!m_bConverted) {
    m_fNormalMultiplier = 0.0f;
    m_bConverted = TRUE;
  }
  return vl::Done(*this);
}
