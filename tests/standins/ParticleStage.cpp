// Something for the particle renderers to draw around: a movable entity without a shape of its own,
// whose placement, ID and gravity the renderers read. Tests open a particle pass for it and call the
// renderers directly.
#include <Vorlund/Common/ClassUnit.h>

class VL_API CParticleStage : public CMovableEntity {
  VL_ENTITY_CLASS(CParticleStage, CMovableEntity, 9720)
};
VL_NO_PROPERTIES(CParticleStage)
VL_NO_COMPONENTS(CParticleStage)
VL_NO_STATES(CParticleStage)
VL_CLASS_RECORD(CParticleStage, "Particle Stage", "")
